#include "tessaloom/neuralnet/chord_root_net.h"

#include <algorithm>
#include <mutex>

#include "tessaloom/neuralnet/layer_calc.h"

namespace tessaloom {
namespace {

// Serialises every locked use of the built-in network.
std::mutex s_netForSingleChordAnalysisLock;

// Built on first use, so that no initializer of another file can find it
// unbuilt; the reference below makes that first use happen at load time.
NeuronalNet& BuiltInNet() {
  static NeuronalNet net(ChordAnalysisNeuronalNet);
  return net;
}

}  // namespace

NeuronalNet& NetForSingleChordAnalysis = BuiltInNet();

int ChordRootNetWinner(std::span<const double> inputs) {
  static const neuralnet_internal::LayerCalcSettings settings =
      neuralnet_internal::LayerCalcSettingsFor(ChordAnalysisNeuronalNet.dyn_prop.neuron_prop);
  NeuronalNet& net = BuiltInNet();
  std::lock_guard<std::mutex> lock(s_netForSingleChordAnalysisLock);
  const std::size_t in = static_cast<std::size_t>(net.fixed_prop.input_count);
  const std::size_t n = std::min(inputs.size(), in);
  std::copy(inputs.begin(), inputs.begin() + static_cast<std::ptrdiff_t>(n), net.inputs);
  std::fill(net.inputs + n, net.inputs + in, 0.0);
  neuralnet_internal::ForwardPass(net, settings);
  return net.winner();
}

int ChordRootNetInputCount() {
  NeuronalNet& net = BuiltInNet();
  std::lock_guard<std::mutex> lock(s_netForSingleChordAnalysisLock);
  return net.get_input_neuron_count();
}

}  // namespace tessaloom
