/*
 * Builds, copies, runs and frees a layered network, and moves its weights in and out as one flat
 * array. Construction, copying and assignment all go through BuildNet, which checks the shape,
 * allocates a complete new structure and then swaps it in, setting the process-wide neuron
 * settings on the way. A run copies the inputs into a work buffer, passes values from layer to
 * layer between two buffers and leaves the answers in the output neurons, where get_outputs and
 * winner read them. Weight transfers walk the neurons in one fixed order, so an exported array can
 * be read back by a network of the same shape.
 */
#include "tessaloom/neuralnet/neuronal_net.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "tessaloom/neuralnet/layer_calc.h"

namespace tessaloom {
namespace {

// Neurons (hidden and output together) a network may have.
constexpr std::uint64_t kMaxNetNeurons = std::uint64_t{1} << 20;

// The allocated parts of a network, built completely before it replaces a
// network's old structure, so that a failed build changes nothing.
struct Structure {
  double* inputs = nullptr;
  Neuron** hidden[4] = {nullptr, nullptr, nullptr, nullptr};
  Neuron** output = nullptr;
  double* buffers[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
  int hidden_count = 0;
  int hidden_sizes[4] = {0, 0, 0, 0};
  int output_size = 0;

  Structure() = default;
  Structure(const Structure&) = delete;
  Structure& operator=(const Structure&) = delete;
  // Frees whatever is still held, whether that is a half-built network, an old one handed over by
  // Release or nothing after the pointers were moved out. The sizes must match the layer arrays,
  // because they bound the loops that delete the neurons.
  ~Structure() {
    delete[] inputs;
    for (int l = 0; l < 4; ++l) FreeLayer(hidden[l], hidden_sizes[l]);
    FreeLayer(output, output_size);
    for (double* b : buffers) delete[] b;
  }

  static void FreeLayer(Neuron** layer, int size) {
    if (layer == nullptr) return;
    // Entries not yet filled are null after a failed build, and deleting null does nothing.
    for (int i = 0; i < size; ++i) delete layer[i];
    delete[] layer;
  }

  // A layer of `size` neurons with `weights` weights each. The array is
  // registered (zeroed) before the neurons are made, so that a failure half
  // way frees what was made.
  static Neuron** MakeLayer(Neuron**& slot, int& slot_size, int size, int weights) {
    slot = new Neuron*[static_cast<std::size_t>(size)]();
    slot_size = size;
    for (int i = 0; i < size; ++i) slot[i] = new Neuron(weights);
    return slot;
  }
};

// Limits each count before using it in arithmetic, so it must run before any allocation or
// narrowing to int. Zero outputs are accepted; zero inputs or an empty hidden layer are not, since
// every neuron needs at least one weight.
void CheckShape(const TFixedNetProp& fixed, const TDynNetProp& dyn) {
  const int h = dyn.hidden_layer_count;
  if (h < 1 || h > 4) throw std::invalid_argument("NeuronalNet: hidden layer count must be 1 to 4");
  if (fixed.input_count < 1 || fixed.input_count > kMaxNetWeights)
    throw std::invalid_argument("NeuronalNet: input count out of range");
  if (fixed.output_count > kMaxNetNeurons)
    throw std::invalid_argument("NeuronalNet: output count out of range");
  std::uint64_t neurons = fixed.output_count;
  for (int l = 0; l < h; ++l) {
    const std::int32_t size = dyn.neurons_per_hidden_layer[l];
    if (size < 1 || static_cast<std::uint64_t>(size) > kMaxNetNeurons)
      throw std::invalid_argument("NeuronalNet: hidden layer size out of range");
    neurons += static_cast<std::uint64_t>(size);
  }
  // The single limits are not enough: two hidden layers of 2^20 neurons each pass the loop, but
  // their sum is refused here.
  if (neurons > kMaxNetNeurons) throw std::invalid_argument("NeuronalNet: too many neurons");
  // Every factor is at most 2^24, so no product or sum can overflow.
  std::uint64_t weights = fixed.input_count * static_cast<std::uint64_t>(dyn.neurons_per_hidden_layer[0]);
  for (int l = 1; l < h; ++l)
    weights += static_cast<std::uint64_t>(dyn.neurons_per_hidden_layer[l - 1]) *
               static_cast<std::uint64_t>(dyn.neurons_per_hidden_layer[l]);
  // The last hidden layer feeds the outputs. For 12 inputs, hidden layers of 8 and 5 and 3 outputs
  // the total is 96 + 40 + 15 = 151 weights.
  weights += static_cast<std::uint64_t>(dyn.neurons_per_hidden_layer[h - 1]) * fixed.output_count;
  if (weights > kMaxNetWeights) throw std::invalid_argument("NeuronalNet: too many weights");
}

// Compares the doubles exactly, without a tolerance, so a slope that went through rounded text may
// no longer match. A NaN setting never equals itself and makes the result false.
bool SameNeuronProp(const TNeuronProp& a, const TNeuronProp& b) {
  return a.input_type == b.input_type && a.activation_type == b.activation_type &&
         a.activation_slope == b.activation_slope &&
         a.activation_threshold == b.activation_threshold && a.output_type == b.output_type &&
         a.output_threshold == b.output_threshold;
}

TFixedNetProp FixedProp(int input_count, int output_count) {
  // A negative count becomes a huge one, which the shape check refuses.
  return TFixedNetProp{static_cast<std::uint64_t>(static_cast<std::int64_t>(input_count)),
                       static_cast<std::uint64_t>(static_cast<std::int64_t>(output_count))};
}

TDynNetProp DynProp(int hidden_layer_count, const int* neurons_per_hidden_layer,
                    INPUT_TYPE input_type, ACT_TYPE activation_type, double slope,
                    double threshold, OUTPUT_TYPE output_type, double output_threshold) {
  TDynNetProp dyn{};
  dyn.hidden_layer_count = hidden_layer_count;
  // A null pointer or a count outside 1 to 4 leaves the sizes at zero and avoids reading or
  // writing past four entries. No error is raised here; CheckShape refuses the record later.
  if (neurons_per_hidden_layer != nullptr && hidden_layer_count >= 1 && hidden_layer_count <= 4) {
    for (int l = 0; l < hidden_layer_count; ++l) dyn.neurons_per_hidden_layer[l] = neurons_per_hidden_layer[l];
  }
  dyn.neuron_prop = TNeuronProp{input_type, activation_type, slope, threshold, output_type, output_threshold};
  return dyn;
}

}  // namespace

namespace neuralnet_internal {

// Only buffers 0 and 1 take part, swapping roles at each layer, so a layer never overwrites the
// values it is reading. With two hidden layers the values go from buffer 0 to 1, back to 0, and
// the output layer writes to 1. BuildNet makes at least two buffers, each as wide as the widest
// layer, so every step fits.
void ForwardPass(NeuronalNet& net, const LayerCalcSettings& settings) {
  const int h = net.dyn_prop.hidden_layer_count;
  const int in = static_cast<int>(net.fixed_prop.input_count);
  // Works on a copy because buffer 0 is overwritten from the second hidden layer on, while the
  // inputs must survive for another run.
  std::copy(net.inputs, net.inputs + in, net.layer_buffers[0]);
  int n = in;
  for (int l = 0; l < h; ++l) {
    const int size = net.dyn_prop.neurons_per_hidden_layer[l];
    CalcLayer(settings, net.hidden_layers[l], net.layer_buffers[l % 2], n,
              net.layer_buffers[(l + 1) % 2], size);
    n = size;
  }
  // After h layers the newest values are in buffer h % 2: buffer 1 for one hidden layer, buffer 0
  // for two.
  CalcLayer(settings, net.output_layer, net.layer_buffers[h % 2], n,
            net.layer_buffers[(h + 1) % 2], static_cast<int>(net.fixed_prop.output_count));
}

}  // namespace neuralnet_internal

// The pointers start as null because BuildNet releases the previous structure, and on this first
// call there must be nothing to free.
NeuronalNet::NeuronalNet(TFixedNetProp fixed, TDynNetProp dyn)
    : inputs(nullptr),
      hidden_layers{nullptr, nullptr, nullptr, nullptr},
      output_layer(nullptr),
      layer_buffers{nullptr, nullptr, nullptr, nullptr, nullptr},
      first_step(1),
      momentum_amount(0.6),
      fixed_prop{0, 0},
      dyn_prop{} {
  BuildNet(fixed, dyn);
}

NeuronalNet::NeuronalNet(int input_count, int hidden_layer_count, int* neurons_per_hidden_layer,
                         int output_count, INPUT_TYPE input_type, ACT_TYPE activation_type,
                         double activation_slope, double activation_threshold,
                         OUTPUT_TYPE output_type, double output_threshold)
    : NeuronalNet(FixedProp(input_count, output_count),
                  DynProp(hidden_layer_count, neurons_per_hidden_layer, input_type,
                          activation_type, activation_slope, activation_threshold, output_type,
                          output_threshold)) {}

NeuronalNet::NeuronalNet(TPredefinedWeights predefined)
    : NeuronalNet(predefined.fixed_prop, predefined.dyn_prop) {
  // The result is ignored on purpose of the constructor's contract: a record with a null weight
  // pointer still yields a usable network with its random weights.
  acquire_weights(predefined);
}

NeuronalNet::NeuronalNet(TPredefinedWeights predefined, double* /*unused*/)
    : NeuronalNet(predefined) {}

// Runs BuildNet, so copying a network also sets the shared neuron settings to those of the source.
NeuronalNet::NeuronalNet(NeuronalNet const& source)
    : NeuronalNet(source.fixed_prop, source.dyn_prop) {
  CopyStateFrom(source);
}

// The parameter is already an independent copy, so assigning a network to itself works. If the
// rebuild throws, this network keeps its old structure.
NeuronalNet NeuronalNet::operator=(NeuronalNet source) {
  BuildNet(source.fixed_prop, source.dyn_prop);
  CopyStateFrom(source);
  return *this;
}

NeuronalNet::~NeuronalNet() { Release(); }

// Hands the arrays to a local Structure, whose destructor frees them, and clears the members. The
// layer sizes come from fixed_prop and dyn_prop, so these must still describe the old structure
// when this runs.
void NeuronalNet::Release() {
  Structure old;
  old.inputs = inputs;
  old.output = output_layer;
  old.output_size = output_layer != nullptr ? static_cast<int>(fixed_prop.output_count) : 0;
  for (int l = 0; l < 4; ++l) {
    old.hidden[l] = hidden_layers[l];
    old.hidden_sizes[l] = hidden_layers[l] != nullptr ? dyn_prop.neurons_per_hidden_layer[l] : 0;
    hidden_layers[l] = nullptr;
  }
  for (int b = 0; b < 5; ++b) {
    old.buffers[b] = layer_buffers[b];
    layer_buffers[b] = nullptr;
  }
  inputs = nullptr;
  output_layer = nullptr;
  // `old` frees everything on leaving.
}

void NeuronalNet::BuildNet(TFixedNetProp fixed, TDynNetProp dyn) {
  CheckShape(fixed, dyn);
  const int h = dyn.hidden_layer_count;
  const int in = static_cast<int>(fixed.input_count);
  const int out = static_cast<int>(fixed.output_count);
  int width = std::max(in, out);
  // Every buffer gets the width of the widest layer, inputs and outputs included. With 12 inputs,
  // hidden layers of 8 and 20 and 3 outputs that is 20 values.
  for (int l = 0; l < h; ++l) width = std::max(width, dyn.neurons_per_hidden_layer[l]);

  Structure made;
  made.inputs = new double[static_cast<std::size_t>(in)]();
  // Each neuron gets one weight per value of the layer before it: the input count for layer 0,
  // otherwise the size of the previous hidden layer.
  for (int l = 0; l < h; ++l) {
    Structure::MakeLayer(made.hidden[l], made.hidden_sizes[l], dyn.neurons_per_hidden_layer[l],
                         l == 0 ? in : dyn.neurons_per_hidden_layer[l - 1]);
  }
  Structure::MakeLayer(made.output, made.output_size, out, dyn.neurons_per_hidden_layer[h - 1]);
  // Makes h + 1 buffers; the remaining slots stay null.
  for (int b = 0; b <= h; ++b) made.buffers[b] = new double[static_cast<std::size_t>(width)]();

  // Only now, with everything allocated, does anything outside change.
  Neuron::SetCalcParams(dyn.neuron_prop.input_type, dyn.neuron_prop.activation_type,
                        dyn.neuron_prop.output_type, dyn.neuron_prop.activation_slope,
                        dyn.neuron_prop.activation_threshold, dyn.neuron_prop.output_threshold);
  // Has to come before the new properties are stored, because Release reads the old counts to know
  // how many neurons to delete.
  Release();
  // Exchanging with null moves ownership to the network, so the destructor of the local structure
  // finds nothing to free.
  inputs = std::exchange(made.inputs, nullptr);
  for (int l = 0; l < 4; ++l) hidden_layers[l] = std::exchange(made.hidden[l], nullptr);
  output_layer = std::exchange(made.output, nullptr);
  for (int b = 0; b < 5; ++b) layer_buffers[b] = std::exchange(made.buffers[b], nullptr);
  first_step = 1;
  momentum_amount = 0.6;
  fixed_prop = fixed;
  dyn_prop = dyn;
}

std::uint64_t NeuronalNet::TotalWeightCount() const {
  std::uint64_t total = 0;
  ForEachNeuron([&](const Neuron& n) { total += static_cast<std::uint64_t>(n.weight_count); });
  return total;
}

// Pairs the neurons of both networks by their position in the common weight order. Inputs and last
// outputs are not carried over, so a copy needs setInput and use before its outputs mean anything.
void NeuronalNet::CopyStateFrom(NeuronalNet const& source) {
  std::vector<const Neuron*> from;
  source.ForEachNeuron([&](const Neuron& n) { from.push_back(&n); });
  std::size_t i = 0;
  ForEachNeuron([&](Neuron& n) {
    // The length is taken from the receiving neuron, so a source of another shape would be read
    // past its end. Callers rebuild this network with the source's properties first.
    std::copy(from[i]->weights, from[i]->weights + n.weight_count, n.weights);
    ++i;
  });
  previous_changes = source.previous_changes;
  first_step = source.first_step;
  momentum_amount = source.momentum_amount;
  fixed_prop = source.fixed_prop;
  dyn_prop = source.dyn_prop;
}

// With three inputs, passing two values replaces positions 0 and 1 and leaves position 2 as it
// was.
void NeuronalNet::setInput(std::vector<double> const& values) {
  const std::size_t n = std::min<std::size_t>(values.size(), fixed_prop.input_count);
  std::copy(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n), inputs);
}

void NeuronalNet::use() {
  neuralnet_internal::ForwardPass(*this, neuralnet_internal::SharedLayerCalcSettings());
}

void NeuronalNet::use(std::vector<double> values) {
  setInput(values);
  use();
}

// Reads the value stored in each output neuron and not a work buffer, so it reports the last run.
// Before the first run the values are 0.0.
std::vector<double> NeuronalNet::get_outputs() {
  const int out = static_cast<int>(fixed_prop.output_count);
  std::vector<double> result(static_cast<std::size_t>(out));
  for (int k = 0; k < out; ++k) result[static_cast<std::size_t>(k)] = output_layer[k]->output;
  return result;
}

int NeuronalNet::winner() {
  const int out = static_cast<int>(fixed_prop.output_count);
  int best = 0;
  for (int k = 1; k < out; ++k) {
    // The strict comparison keeps the earlier neuron on a tie: outputs 0.2, 0.9, 0.9 give 1.
    if (output_layer[k]->output > output_layer[best]->output) best = k;
  }
  return best;
}

int NeuronalNet::get_input_neuron_count() { return static_cast<int>(fixed_prop.input_count); }

// Every comparison is made before the first weight is written, so a refusal leaves nothing half
// copied. The length of the weight array can't be checked: it must hold as many values as the
// network has weights.
bool NeuronalNet::acquire_weights(TPredefinedWeights predefined) {
  const TDynNetProp& dyn = predefined.dyn_prop;
  if (predefined.weights == nullptr) return false;
  if (predefined.fixed_prop.input_count != fixed_prop.input_count ||
      predefined.fixed_prop.output_count != fixed_prop.output_count ||
      dyn.hidden_layer_count != dyn_prop.hidden_layer_count ||
      !SameNeuronProp(dyn.neuron_prop, dyn_prop.neuron_prop))
    return false;
  // Only the layers in use are compared, so leftover values in the unused size entries don't cause
  // a refusal.
  for (int l = 0; l < dyn_prop.hidden_layer_count; ++l) {
    if (dyn.neurons_per_hidden_layer[l] != dyn_prop.neurons_per_hidden_layer[l]) return false;
  }
  const double* from = predefined.weights;
  // The read position moves on by each neuron's weight count, which splits the flat array without
  // an index table.
  ForEachNeuron([&](Neuron& n) {
    std::copy(from, from + n.weight_count, n.weights);
    from += n.weight_count;
  });
  return true;
}

// The record carries this network's properties, so acquire_weights on a network with the same
// properties accepts it. The array is a separate copy, and later training doesn't change it.
TPredefinedWeights NeuronalNet::get_weights() {
  TPredefinedWeights result{fixed_prop, dyn_prop, nullptr};
  result.weights = new double[static_cast<std::size_t>(TotalWeightCount())];
  double* to = result.weights;
  ForEachNeuron([&](const Neuron& n) { to = std::copy(n.weights, n.weights + n.weight_count, to); });
  return result;
}

// Takes any value without a range check. BuildNet puts 0.6 back, so a different amount has to be
// set after a rebuild.
void NeuronalNet::set_momentum_amount(double amount) { momentum_amount = amount; }

double NeuronalNet::get_momentum_amount() { return momentum_amount; }

// Affects all networks in the process, not just this one, and lasts until the next neuron is
// constructed, which turns it on again.
void NeuronalNet::enable_flat_spot_elimination(bool enable) { Neuron::flat_spot_elimination = enable; }

}  // namespace tessaloom
