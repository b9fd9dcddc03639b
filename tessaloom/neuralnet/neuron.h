// The computing unit of the feed-forward network, with the settings that
// decide how every neuron computes. Those settings are static: one set for the
// whole process, shared by every network (building any network overwrites
// them with its own).
#ifndef TESSALOOM_NEURALNET_NEURON_H_
#define TESSALOOM_NEURALNET_NEURON_H_

#include <cstdint>

namespace tessaloom {

// How a neuron combines its inputs x[0..n-1] with its weights w[0..n-1].
enum INPUT_TYPE : std::int32_t {
  INPUT_SUM = 0,   // w[0]*x[0] + ... + w[n-1]*x[n-1]
  INPUT_MIN = 1,   // smallest input (weights not used)
  INPUT_MAX = 2,   // largest input (weights not used)
  INPUT_AVG = 3,   // weighted sum divided by n
  INPUT_PROD = 4,  // (w[0]*x[0]) * ... * (w[n-1]*x[n-1])
};

// The activation function applied to the combined input.
enum ACT_TYPE : std::int32_t {
  ACT_SIGM = 0,     // logistic
  ACT_LIN = 1,      // clipped linear
  ACT_TANHYP = 2,   // hyperbolic tangent
  ACT_IDENT = 3,    // identity
};

// The function applied after the activation.
enum OUTPUT_TYPE : std::int32_t {
  OUTPUT_NONE = 0,  // the activation value is the output
  OUTPUT_BIN = 1,   // 1.0 at or above the output threshold, else 0.0
};

// The neuron settings of one network.
struct TNeuronProp {
  INPUT_TYPE input_type;
  ACT_TYPE activation_type;
  double activation_slope;
  double activation_threshold;
  OUTPUT_TYPE output_type;
  double output_threshold;
};

class Neuron {
 public:
  // A neuron with `n` (at least 1) random weights, each one of 0.01 .. 0.99
  // or 0.10000000149011612 in place of 0. Turns `flat_spot_elimination` back
  // on for the whole process. Throws std::invalid_argument for `n` below 1.
  explicit Neuron(int n);
  ~Neuron();
  Neuron(Neuron const& source);
  // Takes the source's weight count and a copy of its weights; returns a
  // copy of the result.
  Neuron operator=(Neuron source);

  // Computes this neuron from the `n` values `x` with the shared settings and
  // stores the result in `output` and in `out[index]`. At most
  // `weight_count` inputs are read.
  void calcValue(double const* x, int n, double* out, int index);

  // Computes the `m` neurons of `layer`, all from the same `n` values `x`,
  // with the shared settings; neuron j's result goes to `out[j]` and to its
  // `output`. Allocates nothing.
  static void calcVec(Neuron** layer, double const* x, int n, double* out, int m);

  // The derivative of the activation function at this neuron's `net_input`.
  double Act_Abl();
  // The derivative for each of the `m` neurons of `layer`, into `out[0..m-1]`;
  // the logistic one from the neurons' stored `exp_term`.
  static void Act_AblVec(Neuron** layer, double* out, int m);

  // Sets the shared input, activation and output functions, the slope, the
  // threshold and the output threshold (and `combined_type`); leaves
  // `flat_spot_elimination` as it is.
  static void SetCalcParams(INPUT_TYPE input, ACT_TYPE activation, OUTPUT_TYPE output,
                            double slope, double threshold, double output_threshold);

  std::int32_t weight_count;
  double output;      // value after the last computation
  double exp_term;    // exp(slope * (threshold - net_input)) of the last logistic computation
  double net_input;   // combined input of the last computation
  double* weights;    // owned; weight i multiplies input i

  // Settings shared by every neuron of every network (defined once, in the
  // library, so that the library and its host see the same ones).
  static INPUT_TYPE input_type;            // initially INPUT_SUM
  static ACT_TYPE activation_type;         // initially ACT_SIGM
  static OUTPUT_TYPE output_type;          // initially OUTPUT_NONE
  // (activation_type + 4 * output_type) * 5 + input_type: 0 exactly for the
  // all-default combination, which has its own fast computation.
  static std::int64_t combined_type;
  static double output_threshold;
  static double activation_slope;
  static double activation_threshold;
  static bool flat_spot_elimination;       // initially true
};

}  // namespace tessaloom

#endif  // TESSALOOM_NEURALNET_NEURON_H_
