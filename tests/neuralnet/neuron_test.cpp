/*
 * Pins the arithmetic of a single neuron: input functions, activations, the output step and
 * derivatives. NeuronWith replaces the random weights with known ones, and Compute sends one input
 * list through calcVec as a one-neuron layer. The calculation settings and the flat-spot switch
 * are static members of Neuron, so they outlast a test and apply to every neuron. SetCalcParams
 * therefore has to run before the calculation it is meant for, and the switch has to be cleared
 * after the last neuron is built, because construction turns it on.
 */
#include "tessaloom/neuralnet/neuron.h"

#include <cmath>

#include <gtest/gtest.h>

namespace tessaloom {
namespace {

// Widening 0.1f gives about 0.10000000149, which is not the double 0.1, so the exact comparisons
// below need this value.
constexpr double kFlatSpot = static_cast<double>(0.1f);

// A neuron with the given weights (its random ones replaced).
Neuron NeuronWith(std::initializer_list<double> w) {
  // The list size becomes the weight count. An empty list would throw, since a neuron with zero
  // weights is refused.
  Neuron n(static_cast<int>(w.size()));
  int i = 0;
  for (double v : w) n.weights[i++] = v;
  return n;
}

double Compute(Neuron& n, std::initializer_list<double> x) {
  double out[1] = {0.0};
  Neuron* layer[1] = {&n};
  Neuron::calcVec(layer, std::data(x), static_cast<int>(x.size()), out, 1);
  // calcVec must leave the same value in the caller's array and in the neuron, where later layers
  // and the derivatives find it.
  EXPECT_EQ(out[0], n.output);
  return out[0];
}

TEST(NeuronTest, FastPathLogisticAndItsDerivative) {
  Neuron::SetCalcParams(INPUT_SUM, ACT_SIGM, OUTPUT_NONE, 0.2, 2.0, 0.0);
  EXPECT_EQ(Neuron::combined_type, 0);
  Neuron n = NeuronWith({1.5, 0.5});
  // The net input 1.5 + 0.5 equals the threshold 2, so the stored term is exp(0.2 * (2 - 2)) = 1
  // and the output 1 / (1 + 1) = 0.5. The derivative below is 0.5 * (1 - 0.5) = 0.25; the slope
  // 0.2 is not a factor in it.
  EXPECT_EQ(Compute(n, {1.0, 1.0}), 0.5);
  EXPECT_EQ(n.exp_term, 1.0);
  EXPECT_EQ(n.net_input, 2.0);
  Neuron* layer[1] = {&n};
  double d[1];
  Neuron::flat_spot_elimination = false;
  Neuron::Act_AblVec(layer, d, 1);
  EXPECT_EQ(d[0], 0.25);
  Neuron::flat_spot_elimination = true;
  Neuron::Act_AblVec(layer, d, 1);
  EXPECT_EQ(d[0], 0.25 + kFlatSpot);
}

TEST(NeuronTest, GeneralPathGivesTheFastPathResult) {
  Neuron n = NeuronWith({0.3, -1.7, 2.5});
  Neuron::SetCalcParams(INPUT_SUM, ACT_SIGM, OUTPUT_NONE, 0.2, 2.0, 0.0);
  // The net input is 0.3 - 0.85 + 5 = 4.45, so the exponent is 0.2 * (2 - 4.45) = -0.49. The
  // averaged form further down reaches the same exponent: 0.6 * (2/3 - 4.45/3) = -0.49.
  const double fast = Compute(n, {1.0, 0.5, 2.0});
  // The single-neuron form always takes the general path.
  double out[1];
  n.calcValue(std::data({1.0, 0.5, 2.0}), 3, out, 0);
  EXPECT_DOUBLE_EQ(out[0], fast);
  // The average of three inputs with three times the slope and a third of
  // the threshold gives the same logistic; the general path keeps its term.
  Neuron::SetCalcParams(INPUT_AVG, ACT_SIGM, OUTPUT_NONE, 0.6, 2.0 / 3.0, 0.0);
  EXPECT_NE(Neuron::combined_type, 0);
  EXPECT_NEAR(Compute(n, {1.0, 0.5, 2.0}), fast, 1e-12);
  EXPECT_DOUBLE_EQ(n.exp_term, std::exp(0.6 * (2.0 / 3.0 - n.net_input)));
}

TEST(NeuronTest, ClippedLinearActivation) {
  Neuron::SetCalcParams(INPUT_SUM, ACT_LIN, OUTPUT_NONE, 2.0, 0.0, 0.0);
  Neuron n = NeuronWith({1.0});
  // Slope times net input, cut to -1..1: 0.75 gives 1.5 and is cut to 1, while -3 gives -6 and is
  // cut to -1.
  const struct { double in, out; } cases[] = {{0.25, 0.5}, {0.75, 1.0}, {3.0, 1.0}, {-0.5, -0.5}, {-3.0, -1.0}};
  for (const auto& c : cases) EXPECT_EQ(Compute(n, {c.in}), c.out) << c.in;
}

TEST(NeuronTest, OtherActivationsAndOutputFunction) {
  Neuron n = NeuronWith({1.0});
  Neuron::SetCalcParams(INPUT_SUM, ACT_TANHYP, OUTPUT_NONE, 0.5, 1.0, 0.0);
  // The argument is slope * (net input - threshold) = 0.5 * (3 - 1) = 1. The identity activation
  // below ignores both settings.
  EXPECT_DOUBLE_EQ(Compute(n, {3.0}), std::tanh(1.0));
  Neuron::SetCalcParams(INPUT_SUM, ACT_IDENT, OUTPUT_NONE, 0.5, 1.0, 0.0);
  EXPECT_EQ(Compute(n, {-7.5}), -7.5);
  Neuron::SetCalcParams(INPUT_SUM, ACT_IDENT, OUTPUT_BIN, 0.0, 0.0, 0.5);
  EXPECT_EQ(Compute(n, {0.5}), 1.0);  // at the threshold
  EXPECT_EQ(Compute(n, {0.49}), 0.0);
}

TEST(NeuronTest, InputFunctions) {
  Neuron n = NeuronWith({10.0, 20.0, 30.0});
  // The identity activation passes the net input through unchanged. Minimum and maximum look at
  // the raw inputs: the weights 10, 20 and 30 leave no trace in -2 and 5.
  Neuron::SetCalcParams(INPUT_MIN, ACT_IDENT, OUTPUT_NONE, 1.0, 0.0, 0.0);
  EXPECT_EQ(Compute(n, {0.3, -2.0, 5.0}), -2.0);
  Neuron::SetCalcParams(INPUT_MAX, ACT_IDENT, OUTPUT_NONE, 1.0, 0.0, 0.0);
  EXPECT_EQ(Compute(n, {0.3, -2.0, 5.0}), 5.0);
  Neuron::SetCalcParams(INPUT_PROD, ACT_IDENT, OUTPUT_NONE, 1.0, 0.0, 0.0);
  // The product is taken over weight times input: 10 * 1, 20 * 0.5 and 30 * 2.
  EXPECT_EQ(Compute(n, {1.0, 0.5, 2.0}), 10.0 * 10.0 * 60.0);
  Neuron::SetCalcParams(INPUT_AVG, ACT_IDENT, OUTPUT_NONE, 1.0, 0.0, 0.0);
  EXPECT_EQ(Compute(n, {1.0, 1.0, 1.0}), 20.0);
  // A value outside the known input types yields a net input of 0 instead of failing.
  Neuron::SetCalcParams(static_cast<INPUT_TYPE>(9), ACT_IDENT, OUTPUT_NONE, 1.0, 0.0, 0.0);
  EXPECT_EQ(Compute(n, {1.0, 1.0, 1.0}), 0.0);
}

TEST(NeuronTest, NeverReadsPastItsWeights) {
  Neuron n = NeuronWith({2.0});
  Neuron::SetCalcParams(INPUT_SUM, ACT_IDENT, OUTPUT_NONE, 1.0, 0.0, 0.0);
  // Three inputs for a one-weight neuron: only the first counts.
  EXPECT_EQ(Compute(n, {1.0, 100.0, 100.0}), 2.0);
  Neuron::SetCalcParams(INPUT_MIN, ACT_IDENT, OUTPUT_NONE, 1.0, 0.0, 0.0);
  // Starting at -1 shows that calcValue really writes the 0.
  double out[1] = {-1.0};
  n.calcValue(nullptr, 0, out, 0);  // no input at all
  EXPECT_EQ(out[0], 0.0);
}

TEST(NeuronTest, LogisticDerivativeBounds) {
  // Output 0.01: exp term 99, beyond the bound of 50 on the stored term.
  Neuron::SetCalcParams(INPUT_SUM, ACT_SIGM, OUTPUT_NONE, 1.0, 0.0, 0.0);
  Neuron n = NeuronWith({1.0});
  EXPECT_NEAR(Compute(n, {-std::log(99.0)}), 0.01, 1e-15);
  Neuron* layer[1] = {&n};
  double d[1];
  // Cleared only now, because building the neuron above switched it on.
  Neuron::flat_spot_elimination = false;
  Neuron::Act_AblVec(layer, d, 1);
  EXPECT_EQ(d[0], 0.0);
  // The two derivative forms differ here. Act_AblVec drops to 0 because the stored term 99 exceeds
  // 50, while Act_Abl works from the net input and still gives 0.01 * 0.99 = 0.0099.
  EXPECT_NEAR(n.Act_Abl(), 0.0099, 1e-12);
  Neuron::flat_spot_elimination = true;
  Neuron::Act_AblVec(layer, d, 1);
  EXPECT_EQ(d[0], kFlatSpot);
  EXPECT_NEAR(n.Act_Abl(), 0.0099 + kFlatSpot, 1e-12);
  // Act_Abl bounds the exponent itself, with the double 0.1 beyond it.
  n.net_input = -60.0;
  EXPECT_EQ(n.Act_Abl(), 0.1);
  Neuron::flat_spot_elimination = false;
  EXPECT_EQ(n.Act_Abl(), 0.0);
  // The switch is static, so it is put back for whatever runs next.
  Neuron::flat_spot_elimination = true;
}

TEST(NeuronTest, OtherDerivatives) {
  Neuron n = NeuronWith({1.0});
  Neuron* layer[1] = {&n};
  double d[1];
  // Construction left the flat-spot switch on, yet the exact values in this test contain no extra
  // 0.1: that term belongs to the logistic derivative alone. Both ends of 0..1 count as inside.
  Neuron::SetCalcParams(INPUT_SUM, ACT_LIN, OUTPUT_NONE, 2.0, 0.5, 0.0);
  for (double v : {0.0, 1.0, -0.1, 1.1}) {
    n.net_input = v;  // tested against 0..1 without the threshold
    Neuron::Act_AblVec(layer, d, 1);
    EXPECT_EQ(d[0], (v >= 0.0 && v <= 1.0) ? 2.0 : 0.0) << v;
    EXPECT_EQ(n.Act_Abl(), d[0]);
  }
  Neuron::SetCalcParams(INPUT_SUM, ACT_TANHYP, OUTPUT_NONE, 0.5, 1.0, 0.0);
  n.net_input = 3.0;
  Neuron::Act_AblVec(layer, d, 1);
  EXPECT_DOUBLE_EQ(d[0], 0.5 * (1.0 - std::tanh(1.0) * std::tanh(1.0)));
  EXPECT_DOUBLE_EQ(n.Act_Abl(), d[0]);
  Neuron::SetCalcParams(INPUT_SUM, ACT_IDENT, OUTPUT_NONE, 0.5, 1.0, 0.0);
  Neuron::Act_AblVec(layer, d, 1);
  EXPECT_EQ(d[0], 1.0);
  // An unknown activation has derivative 0 in both forms.
  Neuron::SetCalcParams(INPUT_SUM, static_cast<ACT_TYPE>(7), OUTPUT_NONE, 0.5, 1.0, 0.0);
  Neuron::Act_AblVec(layer, d, 1);
  EXPECT_EQ(d[0], 0.0);
  EXPECT_EQ(n.Act_Abl(), 0.0);
}

TEST(NeuronTest, SetCalcParamsCombinesTheTypesAndKeepsFlatSpot) {
  Neuron::flat_spot_elimination = false;
  Neuron::SetCalcParams(INPUT_AVG, ACT_TANHYP, OUTPUT_BIN, 0.7, 0.3, 0.9);
  // The input type is the remainder modulo 5: the average gives 33 here, and the maximum with the
  // same other two types gives 32.
  EXPECT_EQ(Neuron::combined_type, (2 + 4 * 1) * 5 + 3);
  EXPECT_EQ(Neuron::activation_slope, 0.7);
  EXPECT_EQ(Neuron::activation_threshold, 0.3);
  EXPECT_EQ(Neuron::output_threshold, 0.9);
  EXPECT_FALSE(Neuron::flat_spot_elimination);
  Neuron n(1);  // any construction turns it back on
  EXPECT_TRUE(Neuron::flat_spot_elimination);
}

TEST(NeuronTest, RandomInitialWeightsAreHundredthsNeverZero) {
  Neuron n(1000);
  int distinct_low = 0;
  for (int i = 0; i < n.weight_count; ++i) {
    const double w = n.weights[i];
    const double hundredths = std::round(w * 100.0);
    const bool hundredth = hundredths >= 1.0 && hundredths <= 99.0 && w == hundredths * 0.01;
    // The second alternative is needed because 10 * 0.01 is the double 0.1, which differs from
    // kFlatSpot.
    EXPECT_TRUE(hundredth || w == kFlatSpot) << w;
    if (w < 0.5) ++distinct_low;
  }
  // About 500 of the 1000 weights should lie below 0.5, with a standard deviation near 16, so
  // chance alone practically never leaves these bounds.
  EXPECT_GT(distinct_low, 350);  // uniform, not all alike
  EXPECT_LT(distinct_low, 650);
}

TEST(NeuronTest, CopiesOwnTheirWeights) {
  Neuron a = NeuronWith({1.0, 2.0});
  Neuron b(a);
  b.weights[0] = 5.0;
  EXPECT_EQ(a.weights[0], 1.0);
  Neuron c(3);
  // Assignment also replaces the size: three weights become two.
  c = a;
  EXPECT_EQ(c.weight_count, 2);
  c.weights[1] = 9.0;
  EXPECT_EQ(a.weights[1], 2.0);
  EXPECT_THROW(Neuron(0), std::invalid_argument);
}

}  // namespace
}  // namespace tessaloom
