// The network's property-file reader on arbitrary bytes: it must never crash
// and never change the network it is called on. A shape it reads is built
// when it is small, and refused cleanly when it is out of range.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "tessaloom/neuralnet/neuronal_net.h"
#include "tests/fuzz/scratch_file.h"
#include "tests/fuzz/small_net.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The reader reports what it reads on standard output.
  fuzz::SilenceStdout();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = fuzz::ScratchPath("fuzz_net_properties");
  fuzz::WriteScratch(path, data, size);

  tessaloom::NeuronalNet net = fuzz::MakeSmallNet();
  const std::vector<double> before = fuzz::SmallNetWeights(net);
  const tessaloom::TNetProp p = net.load_net_properties_from_file(path.c_str());
  if (fuzz::SmallNetWeights(net) != before || net.fixed_prop.input_count != 3 || net.dyn_prop.hidden_layer_count != 1)
    std::abort();

  // Small shapes are built (or refused, when out of range) and given the
  // file's weights; large ones are left alone to keep the runs fast.
  bool small = p.fixed_prop.input_count <= 64 && p.fixed_prop.output_count <= 64;
  for (int l = 0; l < 4; ++l) small = small && p.dyn_prop.neurons_per_hidden_layer[l] <= 64;
  if (!small) return 0;
  try {
    tessaloom::NeuronalNet built(p.fixed_prop, p.dyn_prop);
    built.load_weights_from_file(path.c_str());
    built.use(std::vector<double>(static_cast<std::size_t>(p.fixed_prop.input_count), 1.0));
    const int w = built.winner();
    if (w < 0 || (p.fixed_prop.output_count > 0 && static_cast<std::uint64_t>(w) >= p.fixed_prop.output_count))
      std::abort();
  } catch (const std::invalid_argument&) {
    // An out-of-range shape is refused.
  }
  return 0;
}
