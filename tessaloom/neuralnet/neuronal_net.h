// A feed-forward network: a vector of input values, one to four hidden layers
// and an output layer, every neuron connected to every value of the layer
// before it; with backpropagation training, text reports and the readers of
// its property file.
//
// The neuron settings are stored in `dyn_prop`, but the computation uses the
// shared settings of `Neuron`, which every construction overwrites: building
// a network with other settings changes the answers of all existing ones.
// A network is not synchronised; use it from one thread at a time.
#ifndef TESSALOOM_NEURALNET_NEURONAL_NET_H_
#define TESSALOOM_NEURALNET_NEURONAL_NET_H_

#include <cstdint>
#include <string>
#include <vector>

#include "tessaloom/neuralnet/net_properties.h"
#include "tessaloom/neuralnet/neuron.h"
#include "tessaloom/neuralnet/training_pattern.h"

namespace tessaloom {

// The largest number of weights (and of values in any one layer) a network
// may have; larger shapes are refused.
inline constexpr std::uint64_t kMaxNetWeights = std::uint64_t{1} << 24;

class NeuronalNet {
 public:
  // Every constructor and `BuildNet` refuse a shape with a hidden-layer count
  // outside 1..4, no input, an empty hidden layer or more than
  // `kMaxNetWeights` weights by throwing std::invalid_argument; the network
  // (and the shared settings) then stay as they were.
  NeuronalNet(TFixedNetProp fixed, TDynNetProp dyn);
  NeuronalNet(int input_count, int hidden_layer_count, int* neurons_per_hidden_layer,
              int output_count, INPUT_TYPE input_type, ACT_TYPE activation_type,
              double activation_slope, double activation_threshold, OUTPUT_TYPE output_type,
              double output_threshold);
  // Builds the record's network and takes its weights when its properties
  // fit (random weights otherwise).
  explicit NeuronalNet(TPredefinedWeights predefined);
  // The same; the pointer is not read.
  NeuronalNet(TPredefinedWeights predefined, double* unused);
  NeuronalNet(NeuronalNet const& source);
  // Rebuilds this network as a copy of `source`; returns a copy of the result.
  NeuronalNet operator=(NeuronalNet source);
  ~NeuronalNet();

  // (Re)builds the structure with random weights and sets the shared neuron
  // settings to `dyn.neuron_prop`; `first_step` 1, `momentum_amount` 0.6.
  void BuildNet(TFixedNetProp fixed, TDynNetProp dyn);

  // Copies the values into `inputs` from position 0; values beyond the input
  // count are ignored, missing ones keep their previous values.
  void setInput(std::vector<double> const& values);
  // The forward pass over the current inputs. Allocates nothing.
  void use();
  void use(std::vector<double> values);
  std::vector<double> get_outputs();
  // The first output neuron with the largest output; 0 without outputs.
  int winner();
  int get_input_neuron_count();

  // Copies the record's weights when its properties equal this network's;
  // false, with the network unchanged, otherwise.
  bool acquire_weights(TPredefinedWeights predefined);
  // The properties and a new array (owned by the caller) of all weights.
  TPredefinedWeights get_weights();
  void set_momentum_amount(double amount);
  double get_momentum_amount();
  // Sets the shared `Neuron::flat_spot_elimination`.
  void enable_flat_spot_elimination(bool enable);

  // One backpropagation step with momentum on `pattern`; returns the error
  // sqrt(sum of squared output differences) after the step. Throws
  // std::invalid_argument for a pattern with fewer inputs or outputs than the
  // network has.
  double train(training_pattern pattern);
  // sqrt of the summed squared differences between `targets` and the last
  // outputs (not divided by their number). Throws std::out_of_range for too
  // few targets.
  double getRMS(std::vector<double> targets);
  // Shuffled training cycles until the average error is within `max_error`
  // or `max_cycles` is reached; prints the cycle and error at the end.
  // Returns the last cycle's average error; 0.0 without training when
  // `max_cycles` is not above 0 or there are no patterns. Refuses (before any
  // training) patterns too short for the network.
  double batch_train(std::vector<training_pattern> patterns, double max_error, double max_cycles);
  // Indices of the patterns whose largest wanted output is not the winner.
  std::vector<int> batch_verify(std::vector<training_pattern> patterns);
  // Prints a report and returns true for the first two patterns with equal
  // inputs and different outputs.
  bool check_learn_data_for_duplicates(std::vector<training_pattern> patterns);

  // The text report in `mode` 0..4 (see the report writer); `overall_error`
  // and `cycles` are left out when -1.0.
  std::string weights_to_text(int mode, double overall_error, double cycles,
                              std::vector<training_pattern> patterns);
  // Largest property or weight file the readers take: room for the mode-4
  // report of the largest network the limits allow (2^24 weights of at most
  // 13 characters and a line end each).
  static constexpr std::uint64_t kMaxFileSize = std::uint64_t{256} << 20;
  // Reads the counts and settings of a property file; changes nothing. All
  // zeros, and nothing printed, when the file is no regular file, cannot be
  // read whole or is larger than kMaxFileSize. Never throws.
  TNetProp load_net_properties_from_file(char const* path);
  // Reads the weights of a property file into this network. False, with the
  // network unchanged, when the file is no regular file, cannot be read
  // whole, is larger than kMaxFileSize, has no "weight definitions" line,
  // holds fewer weights than the network or a line too long. Never throws.
  bool load_weights_from_file(char const* path);
  // A description of the network, to standard error.
  void trace();

  double* inputs;
  Neuron** hidden_layers[4];
  Neuron** output_layer;
  double* layer_buffers[5];
  std::vector<double> previous_changes;
  std::int32_t first_step;
  double momentum_amount;
  TFixedNetProp fixed_prop;
  TDynNetProp dyn_prop;

 private:
  void Release();
  // Copies weights, training state and properties of a network of the same
  // shape.
  void CopyStateFrom(NeuronalNet const& source);
  // Calls `f(neuron)` for every neuron in the weight order.
  template <class F>
  void ForEachNeuron(F&& f) const {
    for (int l = 0; l < dyn_prop.hidden_layer_count; ++l) {
      for (int i = 0; i < dyn_prop.neurons_per_hidden_layer[l]; ++i) f(*hidden_layers[l][i]);
    }
    for (std::uint64_t k = 0; k < fixed_prop.output_count; ++k) f(*output_layer[k]);
  }
  std::uint64_t TotalWeightCount() const;
};

}  // namespace tessaloom

#endif  // TESSALOOM_NEURALNET_NEURONAL_NET_H_
