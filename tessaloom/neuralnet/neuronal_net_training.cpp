// Training and verification of a network: backpropagation with momentum,
// shuffled training cycles, and the checks of a pattern set.
#include <algorithm>
#include <climits>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

#include "tessaloom/neuralnet/neuronal_net.h"
#include "tessaloom/platform/number_text.h"

namespace tessaloom {
namespace {

void Print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

// Longer patterns are accepted and their extra values ignored in training. Shorter ones must be
// refused, because train indexes both vectors by the network's own sizes without further checks.
bool FitsNetwork(const training_pattern& p, const TFixedNetProp& fixed) {
  return p.inputs.size() >= fixed.input_count && p.outputs.size() >= fixed.output_count;
}

// The minimal-standard generator (multiplier 48271, modulus 2^31 - 1).
class MinStdRandom {
 public:
  explicit MinStdRandom(std::uint32_t seed) {
    // A state of 0 would stay 0 under multiplication for good, so seeds that are multiples of the
    // modulus start at 1 instead.
    state_ = seed % kModulus;
    if (state_ == 0) state_ = 1;
  }
  // A value in 0 .. bound - 1, uniform by rejection of the incomplete top range.
  std::uint32_t Below(std::uint32_t bound) {
    constexpr std::uint32_t kRange = kModulus - 1;  // outputs are 1 .. kModulus - 1
    const std::uint32_t limit = kRange - kRange % bound;
    for (;;) {
      // The product needs 64 bits; in 32 bits it would wrap before the modulus is taken.
      state_ = static_cast<std::uint32_t>((std::uint64_t{state_} * 48271u) % kModulus);
      const std::uint32_t r = state_ - 1;
      if (r < limit) return r % bound;
    }
  }

 private:
  static constexpr std::uint32_t kModulus = 2147483647u;
  std::uint32_t state_;
};

// Keeps the low 32 bits of the microsecond count, so the order of the patterns differs from run to
// run.
std::uint32_t WallClockSeed() {
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(us));
}

// On a tie the lowest index wins: {0.2, 0.9, 0.9} gives 1. An empty vector gives 0.
std::size_t IndexOfLargest(const std::vector<double>& values) {
  std::size_t best = 0;
  for (std::size_t k = 1; k < values.size(); ++k) {
    if (values[k] > values[best]) best = k;
  }
  return best;
}

void AppendPatternValues(std::string& s, const training_pattern& p, std::size_t index) {
  s += platform::UnsignedText(index);
  s += ' ';
  s += p.telling_name;
  s += ": \nInput: ";
  for (double v : p.inputs) {
    s += platform::FixedText(v, 6);
    s += ' ';
  }
  s += "\nOutput: ";
  for (double v : p.outputs) {
    s += platform::FixedText(v, 6);
    s += ' ';
  }
  s += '\n';
}

}  // namespace

// One step: run the net, derive the error terms backwards, change the weights, run it again. The
// result is the distance between wanted and actual outputs after the change. The net needs at
// least one hidden layer, as the code uses layer h - 1 throughout.
double NeuronalNet::train(training_pattern pattern) {
  if (!FitsNetwork(pattern, fixed_prop))
    throw std::invalid_argument("NeuronalNet::train: pattern shorter than the network");
  const int h = dyn_prop.hidden_layer_count;
  const int in = static_cast<int>(fixed_prop.input_count);
  const int out = static_cast<int>(fixed_prop.output_count);
  const int* sizes = dyn_prop.neurons_per_hidden_layer;

  std::copy(pattern.inputs.begin(), pattern.inputs.begin() + in, inputs);
  use();

  // Error terms, all from the weights before any update.
  double* d = layer_buffers[h];
  Neuron::Act_AblVec(output_layer, d, out);
  for (int k = 0; k < out; ++k) d[k] *= pattern.outputs[static_cast<std::size_t>(k)] - output_layer[k]->output;
  // Runs from the top down because the terms of layer l are built from those of layer l + 1.
  // Buffer h belongs to the output layer, so h + 1 buffers are in use.
  for (int l = h - 1; l >= 0; --l) {
    double* e = layer_buffers[l];
    Neuron::Act_AblVec(hidden_layers[l], e, sizes[l]);
    Neuron** next = l == h - 1 ? output_layer : hidden_layers[l + 1];
    const int next_size = l == h - 1 ? out : sizes[l + 1];
    const double* next_terms = layer_buffers[l + 1];
    for (int i = 0; i < sizes[l]; ++i) {
      double sum = 0.0;
      // Weight i of a neuron belongs to the connection from neuron i of the layer below, so this
      // sums over the connections leading out of neuron i.
      for (int j = 0; j < next_size; ++j) sum += next[j]->weights[i] * next_terms[j];
      e[i] *= sum;
    }
  }

  // Weight updates: output layer, hidden layers from the top down. The m-th
  // weight in this order meets the m-th change of the previous step, which is
  // read and then replaced by this step's change (the momentum part excluded).
  std::size_t total = 0;
  // With 2 inputs, one hidden layer of 3 and 1 output this gives 3 * 2 + 1 * 3 = 9 weights.
  for (int l = 0; l < h; ++l)
    total += static_cast<std::size_t>(sizes[l]) * static_cast<std::size_t>(l == 0 ? in : sizes[l - 1]);
  total += static_cast<std::size_t>(out) * static_cast<std::size_t>(sizes[h - 1]);
  // Taken before the resize, while the old size still tells how many earlier changes exist. In the
  // first step none are used.
  const std::size_t with_momentum = first_step ? 0 : std::min(previous_changes.size(), total);
  previous_changes.resize(total);
  double* changes = previous_changes.data();
  std::size_t m = 0;
  const double momentum = momentum_amount;
  // With a term of 0.5, a learning rate of 0.1 and an input of 2, c is 0.1; a momentum of 0.9 and
  // an earlier change of 0.05 add 0.045, so the weight grows by 0.145 and 0.1 is stored. The
  // counter m runs on across the calls, so their order must stay the same in every step.
  auto update_layer = [&](Neuron** layer, int size, const double* terms, auto input_of) {
    for (int j = 0; j < size; ++j) {
      Neuron& neuron = *layer[j];
      const double step = terms[j] * pattern.learning_rate;
      for (int i = 0; i < neuron.weight_count; ++i, ++m) {
        const double c = step * input_of(i);
        double w = neuron.weights[i] + c;
        if (m < with_momentum) w += momentum * changes[m];
        neuron.weights[i] = w;
        changes[m] = c;
      }
    }
  };
  {
    Neuron** below = hidden_layers[h - 1];
    // Updating changes weights only, so the outputs read here are still those of the first run.
    update_layer(output_layer, out, layer_buffers[h], [below](int i) { return below[i]->output; });
  }
  for (int l = h - 1; l >= 1; --l) {
    Neuron** below = hidden_layers[l - 1];
    update_layer(hidden_layers[l], sizes[l], layer_buffers[l], [below](int i) { return below[i]->output; });
  }
  {
    const double* x = inputs;
    update_layer(hidden_layers[0], sizes[0], layer_buffers[0], [x](int i) { return x[i]; });
  }
  first_step = 0;

  use();
  double sum = 0.0;
  for (int k = 0; k < out; ++k) {
    const double diff = pattern.outputs[static_cast<std::size_t>(k)] - output_layer[k]->output;
    sum += diff * diff;
  }
  return std::sqrt(sum);
}

double NeuronalNet::getRMS(std::vector<double> targets) {
  const int out = static_cast<int>(fixed_prop.output_count);
  double sum = 0.0;
  for (int k = 0; k < out; ++k) {
    const double diff = targets.at(static_cast<std::size_t>(k)) - output_layer[k]->output;
    sum += diff * diff;
  }
  return std::sqrt(sum);
}

double NeuronalNet::batch_train(std::vector<training_pattern> patterns, double max_error,
                                double max_cycles) {
  MinStdRandom random(WallClockSeed());
  // Written as a negation so that a NaN also returns here, before any training.
  if (!(max_cycles > 0.0)) return 0.0;
  // With no pattern there is no average error to reach.
  if (patterns.empty()) return 0.0;
  // All patterns are checked before the first step, so one that is too short leaves the weights
  // untouched.
  for (const training_pattern& p : patterns) {
    if (!FitsNetwork(p, fixed_prop))
      throw std::invalid_argument("NeuronalNet::batch_train: pattern shorter than the network");
  }
  const std::size_t n = patterns.size();
  for (int cycle = 1;; ++cycle) {
    // Each position gets a pattern drawn from itself and those after it; the last one needs no
    // draw. Only this method's own copy is reordered.
    for (std::size_t p = 0; p + 1 < n; ++p) {
      const std::uint32_t r = random.Below(static_cast<std::uint32_t>(n - p));
      if (r != 0) std::swap(patterns[p], patterns[p + r]);
    }
    double sum = 0.0;
    // Each error is measured right after that pattern's own step, so the average is not that of
    // the finished net over all patterns.
    for (const training_pattern& p : patterns) sum += train(p);
    const double average = sum / static_cast<double>(n);
    // The counter stops at its largest value instead of overflowing.
    if ((-max_error <= average && average <= max_error) ||
        static_cast<double>(cycle) == max_cycles || cycle == INT_MAX) {
      Print("Abbruch bei Cycle " + platform::IntText(cycle) + "\n");
      Print("Fehler: " + platform::FixedText(average, 6) + "\n");
      return average;
    }
    // Reached with a fractional limit: for 2.5 the third cycle is neither equal to it nor below
    // it, and training ends without the messages.
    if (!(static_cast<double>(cycle) < max_cycles)) return average;
  }
}

// A pattern counts as recognised when its largest wanted output has the index that winner() gives;
// how close the values are does not matter. The indices come back in ascending order.
std::vector<int> NeuronalNet::batch_verify(std::vector<training_pattern> patterns) {
  std::vector<int> wrong;
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    use(patterns[i].inputs);
    if (IndexOfLargest(patterns[i].outputs) != static_cast<std::size_t>(winner()))
      wrong.push_back(static_cast<int>(i));
  }
  return wrong;
}

// Looks for equal inputs with different wanted outputs and stops at the first such pair. Exact
// repeats are passed over, and values are compared without tolerance.
bool NeuronalNet::check_learn_data_for_duplicates(std::vector<training_pattern> patterns) {
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    for (std::size_t j = 0; j < patterns.size(); ++j) {
      if (j == i || patterns[i].inputs != patterns[j].inputs ||
          patterns[i].outputs == patterns[j].outputs)
        continue;
      std::string s = "Warning: input-pattern " + platform::UnsignedText(i) + " (" +
                      patterns[i].telling_name + ") and " + platform::UnsignedText(j) + " (" +
                      patterns[j].telling_name + ") seem to contain inconsistencies.\n";
      AppendPatternValues(s, patterns[i], i);
      AppendPatternValues(s, patterns[j], j);
      Print(s);
      return true;
    }
  }
  return false;
}

}  // namespace tessaloom
