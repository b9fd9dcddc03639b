/*
 * Turns a layer's input values into neuron outputs and, for training, into activation derivatives.
 * A computation takes a settings record, either a snapshot of the statics or one made from a
 * network's record, and goes through a fast logistic loop or the general path in CalcOne. Both
 * leave the combined input and the output in the neuron, and the logistic cases also leave the
 * exponential term. The derivative methods read those stored values, so they must follow a
 * computation made with the same settings.
 */
#include "tessaloom/neuralnet/neuron.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tessaloom/neuralnet/layer_calc.h"
#include "tessaloom/platform/random.h"

namespace tessaloom {
namespace {

using neuralnet_internal::LayerCalcSettings;

// The flat-spot term is the single-precision 0.1.
constexpr double kFlatSpotTerm = static_cast<double>(0.1f);

// A draw of 37 gives 0.37. A draw of 0 is replaced, so no connection starts with weight zero.
double RandomInitialWeight() {
  const double w = platform::RandomBelow(100) * 0.01;
  return w == 0.0 ? kFlatSpotTerm : w;
}

// Minimum, maximum and product start from element 0, so an empty input has to return 0.0 before
// that element is read. A type outside the enumeration also gives 0.0.
double NetInput(INPUT_TYPE type, const double* w, const double* x, int n) {
  switch (type) {
    case INPUT_SUM:
    case INPUT_AVG: {
      double sum = 0.0;
      for (int i = 0; i < n; ++i) sum += w[i] * x[i];
      // The divisor is the count passed in, which CalcOne has already cut to the neuron's weight
      // count.
      return type == INPUT_SUM ? sum : sum / n;
    }
    case INPUT_MIN: {
      if (n < 1) return 0.0;
      double v = x[0];
      for (int i = 1; i < n; ++i) {
        if (x[i] < v) v = x[i];
      }
      return v;
    }
    case INPUT_MAX: {
      if (n < 1) return 0.0;
      double v = x[0];
      for (int i = 1; i < n; ++i) {
        if (x[i] > v) v = x[i];
      }
      return v;
    }
    case INPUT_PROD: {
      if (n < 1) return 0.0;
      double v = w[0] * x[0];
      for (int i = 1; i < n; ++i) v *= w[i] * x[i];
      return v;
    }
  }
  return 0.0;
}

// Steps 1 to 4 of one neuron's computation.
double CalcOne(const LayerCalcSettings& s, Neuron& neuron, const double* x, int n) {
  // Extra inputs are ignored, because reading past weight_count would run off the weight array.
  n = std::min(n, neuron.weight_count);
  const double v = NetInput(s.input_type, neuron.weights, x, n);
  neuron.net_input = v;
  double y;
  switch (s.activation_type) {
    case ACT_SIGM: {
      // The exponent is negated, so 1 / (1 + e) rises with v for a positive slope. At v equal to
      // the threshold e is 1 and the result is 0.5. The term is kept for Act_AblVec, which then
      // needs no second exponential.
      const double e = std::exp(s.slope * (s.threshold - v));
      neuron.exp_term = e;
      y = 1.0 / (1.0 + e);
      break;
    }
    case ACT_LIN:
      y = v - s.threshold;
      // The slope applies only strictly between 0 and 1, and the clamp comes afterwards. With
      // threshold 0.2 and slope 0.5, v = 0.8 gives 0.6 and then 0.3, while v = 1.5 gives 1.3,
      // which skips the slope and is clamped to 1.
      if (y > 0.0 && y < 1.0) y *= s.slope;
      y = std::clamp(y, -1.0, 1.0);
      break;
    case ACT_TANHYP:
      y = std::clamp(std::tanh(s.slope * (v - s.threshold)), -1.0, 1.0);
      break;
    default:
      y = v;
      break;
  }
  // The binary step replaces the activation value before it is stored, so output holds 1.0 or 0.0
  // while net_input keeps the unrounded sum.
  if (s.output_type == OUTPUT_BIN) y = y >= s.output_threshold ? 1.0 : 0.0;
  neuron.output = y;
  return y;
}

}  // namespace

namespace neuralnet_internal {

// The fast flag comes from combined_type and not from the three function settings. Assigning one
// of those statics directly would leave the flag stale, so changes have to go through
// SetCalcParams.
LayerCalcSettings SharedLayerCalcSettings() {
  return LayerCalcSettings{Neuron::input_type,         Neuron::activation_type,
                           Neuron::output_type,        Neuron::activation_slope,
                           Neuron::activation_threshold, Neuron::output_threshold,
                           Neuron::combined_type == 0};
}

// Works out the fast flag from the record itself and neither reads nor writes the statics, so a
// network can be computed with its own settings while the shared ones differ.
LayerCalcSettings LayerCalcSettingsFor(const TNeuronProp& prop) {
  return LayerCalcSettings{prop.input_type,
                           prop.activation_type,
                           prop.output_type,
                           prop.activation_slope,
                           prop.activation_threshold,
                           prop.output_threshold,
                           prop.input_type == INPUT_SUM && prop.activation_type == ACT_SIGM &&
                               prop.output_type == OUTPUT_NONE};
}

// The result array must not overlap the input array: out[j] is written while later neurons of the
// layer still have to read all of x.
void CalcLayer(const LayerCalcSettings& s, Neuron* const* layer, const double* x, int n,
               double* out, int m) {
  // This branch ignores the input, activation and output types in the record, so the flag may be
  // set only for weighted sum, logistic and no output function.
  if (s.fast) {
    for (int j = 0; j < m; ++j) {
      Neuron& neuron = *layer[j];
      const double* w = neuron.weights;
      const int count = std::min(n, neuron.weight_count);
      // Two accumulators let the additions overlap; the order of summation
      // is free.
      double sum0 = 0.0, sum1 = 0.0;
      int i = 0;
      for (; i + 1 < count; i += 2) {
        sum0 += w[i] * x[i];
        sum1 += w[i + 1] * x[i + 1];
      }
      // An odd count leaves one product over. With count 5 the loop handles positions 0 to 3 and
      // this line adds position 4.
      if (i < count) sum0 += w[i] * x[i];
      const double v = sum0 + sum1;
      const double e = std::exp((s.threshold - v) * s.slope);
      const double value = 1.0 / (e + 1.0);
      neuron.net_input = v;
      neuron.exp_term = e;
      neuron.output = value;
      out[j] = value;
    }
    return;
  }
  for (int j = 0; j < m; ++j) out[j] = CalcOne(s, *layer[j], x, n);
}

}  // namespace neuralnet_internal

INPUT_TYPE Neuron::input_type = INPUT_SUM;
ACT_TYPE Neuron::activation_type = ACT_SIGM;
OUTPUT_TYPE Neuron::output_type = OUTPUT_NONE;
std::int64_t Neuron::combined_type = 0;
double Neuron::output_threshold = 0.0;
// With slope 0 the logistic exponent is 0 for every finite input, so neurons answer 0.5 until
// SetCalcParams supplies a slope.
double Neuron::activation_slope = 0.0;
double Neuron::activation_threshold = 0.0;
bool Neuron::flat_spot_elimination = true;

// The count is checked before the allocation, since a negative value converted to size_t would
// request an enormous array. Setting the static at the end means that creating any neuron undoes
// an earlier switch-off, so flat-spot elimination has to be disabled after the networks are built.
Neuron::Neuron(int n) : weight_count(n), output(0.0), exp_term(0.0), net_input(0.0), weights(nullptr) {
  if (n < 1) throw std::invalid_argument("Neuron: a neuron needs at least one weight");
  weights = new double[static_cast<std::size_t>(n)];
  for (int i = 0; i < n; ++i) weights[i] = RandomInitialWeight();
  flat_spot_elimination = true;
}

Neuron::~Neuron() { delete[] weights; }

Neuron::Neuron(Neuron const& source)
    : weight_count(source.weight_count),
      output(source.output),
      exp_term(source.exp_term),
      net_input(source.net_input),
      weights(new double[static_cast<std::size_t>(std::max(source.weight_count, 0))]) {
  std::copy(source.weights, source.weights + std::max(source.weight_count, 0), weights);
}

// The new array is filled before the old one is released, so a failed allocation leaves this
// neuron intact. The output, exponential term and combined input keep their values from before the
// assignment.
Neuron Neuron::operator=(Neuron source) {
  double* copy = new double[static_cast<std::size_t>(std::max(source.weight_count, 0))];
  std::copy(source.weights, source.weights + std::max(source.weight_count, 0), copy);
  delete[] weights;
  weights = copy;
  weight_count = source.weight_count;
  return *this;
}

// Takes the general path even when the fast one would apply. Its single running sum adds in
// another order than calcVec, so the two can differ in the last bits.
void Neuron::calcValue(double const* x, int n, double* out, int index) {
  out[index] = CalcOne(neuralnet_internal::SharedLayerCalcSettings(), *this, x, n);
}

void Neuron::calcVec(Neuron** layer, double const* x, int n, double* out, int m) {
  neuralnet_internal::CalcLayer(neuralnet_internal::SharedLayerCalcSettings(), layer, x, n, out,
                                m);
}

double Neuron::Act_Abl() {
  const double v = net_input;
  const double s = activation_slope;
  // This is the exponent used by the logistic computation. The hyperbolic tangent case can share
  // it although its sign is reversed, because the tangent is squared there.
  const double x = (activation_threshold - v) * s;
  switch (activation_type) {
    case ACT_SIGM: {
      // Beyond 50 in either direction e / (1 + e)^2 is below 1e-21 and is treated as zero, which
      // also keeps the exponential from overflowing. In the middle, x = 0 gives e = 1 and a
      // derivative of 0.25, or about 0.35 with the flat-spot term.
      if (x < -50.0 || x > 50.0) return flat_spot_elimination ? 0.1 : 0.0;
      const double e = std::exp(x);
      const double d = e / ((1.0 + e) * (1.0 + e));
      return flat_spot_elimination ? d + kFlatSpotTerm : d;
    }
    case ACT_LIN:
      return (v >= 0.0 && v <= 1.0) ? s : 0.0;
    case ACT_TANHYP: {
      const double t = std::tanh(x);
      return s * (1.0 - t * t);
    }
    case ACT_IDENT:
      return 1.0;
  }
  return 0.0;
}

// The logistic case depends on exp_term, which only a logistic computation refreshes; the linear
// and tangent cases need just net_input. An unknown activation type yields 0.0.
void Neuron::Act_AblVec(Neuron** layer, double* out, int m) {
  const double s = activation_slope;
  const double t = activation_threshold;
  const bool flat = flat_spot_elimination;
  for (int j = 0; j < m; ++j) {
    const Neuron& neuron = *layer[j];
    double d = 0.0;
    switch (activation_type) {
      case ACT_SIGM: {
        // The bounds apply to the stored exponential term itself.
        const double e = neuron.exp_term;
        if (e >= -50.0 && e <= 50.0) {
          d = e / ((1.0 + e) * (1.0 + e));
          if (flat) d += kFlatSpotTerm;
        } else {
          d = flat ? kFlatSpotTerm : 0.0;
        }
        break;
      }
      case ACT_LIN:
        d = (neuron.net_input >= 0.0 && neuron.net_input <= 1.0) ? s : 0.0;
        break;
      case ACT_TANHYP: {
        const double th = std::tanh((t - neuron.net_input) * s);
        d = s * (1.0 - th * th);
        break;
      }
      case ACT_IDENT:
        d = 1.0;
        break;
    }
    out[j] = d;
  }
}

void Neuron::SetCalcParams(INPUT_TYPE input, ACT_TYPE activation, OUTPUT_TYPE output,
                           double slope, double threshold, double output_threshold_value) {
  input_type = input;
  activation_type = activation;
  output_type = output;
  // Packs the three choices into one number that is distinct for each combination of the
  // enumerators. Hyperbolic tangent (2), binary output (1) and average (3) give (2 + 4) * 5 + 3 =
  // 33.
  combined_type = (static_cast<std::int64_t>(activation) + 4 * static_cast<std::int64_t>(output)) * 5 +
                  static_cast<std::int64_t>(input);
  activation_slope = slope;
  activation_threshold = threshold;
  output_threshold = output_threshold_value;
}

}  // namespace tessaloom
