/*
 * Checks training by backpropagation with momentum against worked numbers and against numerically
 * measured error slopes, then the batch functions built on top of it. A training step runs the
 * pattern forward, changes the weights from the output layer down, and records the changes for the
 * momentum of the next step. The numeric checks need the static flat-spot switch off, and since
 * any new neuron turns it on, it is cleared again just before training. Tests of console messages
 * capture standard output around the call.
 */
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tessaloom/neuralnet/neuronal_net.h"

namespace tessaloom {
namespace {

using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

// 1 input, one hidden neuron, 1 output; both weights 0.5; logistic with
// slope 1 and threshold 0; flat-spot elimination off.
NeuronalNet TinyNet() {
  int hidden[] = {1};
  NeuronalNet net(1, 1, hidden, 1, INPUT_SUM, ACT_SIGM, 1.0, 0.0, OUTPUT_NONE, 0.0);
  net.hidden_layers[0][0]->weights[0] = 0.5;
  net.output_layer[0]->weights[0] = 0.5;
  net.enable_flat_spot_elimination(false);
  return net;
}

training_pattern One(double in, double out, double rate = 1.0, std::string name = "") {
  return training_pattern{{in}, {out}, rate, std::move(name)};
}

TEST(TrainingTest, TwoStepsWithMomentum) {
  NeuronalNet net = TinyNet();
  net.enable_flat_spot_elimination(false);  // the copy above built new neurons
  net.use(std::vector<double>{1.0});
  // The hidden output is sig(0.5) = 0.622459 and the network output sig(0.5 * 0.622459) =
  // 0.577185, which leaves the error 0.422815.
  EXPECT_NEAR(net.getRMS({1.0}), 0.422815, 5e-7);

  // The returned error is measured after the weight change, so it is already below the 0.422815
  // above.
  EXPECT_NEAR(net.train(One(1.0, 1.0)), 0.412700, 5e-7);
  EXPECT_NEAR(net.output_layer[0]->weights[0], 0.564228, 5e-7);
  EXPECT_NEAR(net.hidden_layers[0][0]->weights[0], 0.512124, 5e-7);
  ASSERT_EQ(net.previous_changes.size(), 2u);
  // Output weights first, then the hidden layers from the top down.
  EXPECT_NEAR(net.previous_changes[0], 0.0642283, 5e-8);
  // The hidden change uses the output weight from before its update: 0.103185 * 0.5 * 0.235004 =
  // 0.0121244. With the new weight 0.564228 it would come out near 0.0137.
  EXPECT_NEAR(net.previous_changes[1], 0.0121244, 5e-8);
  EXPECT_EQ(net.first_step, 0);

  EXPECT_NEAR(net.train(One(1.0, 1.0)), 0.396706, 5e-7);
  // The stored changes exclude the momentum part.
  EXPECT_NEAR(net.previous_changes[0], 0.0625490, 5e-8);
  EXPECT_NEAR(net.previous_changes[1], 0.0132237, 5e-8);
  // 0.564228 + 0.0625490 + 0.6 * 0.0642283 = 0.665314: the momentum part enters the weight but not
  // the stored change.
  EXPECT_NEAR(net.output_layer[0]->weights[0], 0.665314, 5e-7);
  EXPECT_NEAR(net.hidden_layers[0][0]->weights[0], 0.532623, 5e-7);
}

// Half the summed squared error of `net` for `in` and `targets` with the
// weights `w` (in the weight order).
double HalfSquaredError(NeuronalNet& net, std::vector<double> w, const std::vector<double>& in,
                        const std::vector<double>& targets) {
  // get_weights serves here only to obtain a record whose properties match. Its own array is freed
  // at once, and the local copy w takes its place for the import.
  TPredefinedWeights p = net.get_weights();
  delete[] p.weights;
  p.weights = w.data();
  EXPECT_TRUE(net.acquire_weights(p));
  net.use(in);
  double sum = 0.0;
  for (std::size_t k = 0; k < targets.size(); ++k) {
    const double d = targets[k] - net.get_outputs()[k];
    sum += d * d;
  }
  return 0.5 * sum;
}

std::vector<double> AllWeights(NeuronalNet& net) {
  TPredefinedWeights p = net.get_weights();
  // The 16 is fixed, so this helper fits only the network of the next test.
  std::vector<double> w(p.weights, p.weights + 16);
  delete[] p.weights;
  return w;
}

TEST(TrainingTest, StepsFollowTheErrorGradientThroughTwoHiddenLayers) {
  // 2 inputs, hidden layers of 3 and 2, 2 outputs: 6 + 6 + 4 weights. With
  // slope 1, threshold 0 and no flat-spot term every change is -rate times
  // the slope of half the squared error.
  int hidden[] = {3, 2};
  NeuronalNet net(2, 2, hidden, 2, INPUT_SUM, ACT_SIGM, 1.0, 0.0, OUTPUT_NONE, 0.0);
  // The error is measured on a separate copy, so that shifting weights does not disturb the
  // network being trained or its momentum.
  NeuronalNet probe(net);
  std::vector<double> w(16);
  // Spreads the weights over -0.6 to 0.9 so that neurons in a layer differ; m = 1 gives 0.15 * 7 -
  // 0.6 = 0.45.
  for (std::size_t m = 0; m < w.size(); ++m) w[m] = 0.15 * static_cast<double>((m * 7) % 11) - 0.6;
  const std::vector<double> in = {0.8, -0.3};
  const std::vector<double> targets = {1.0, 0.0};
  const double rate = 0.5;
  HalfSquaredError(net, w, in, targets);  // gives `net` the weights

  // Weight-order index of the m-th change: output layer, hidden layer 1, hidden layer 0.
  const std::size_t order[16] = {12, 13, 14, 15, 6, 7, 8, 9, 10, 11, 0, 1, 2, 3, 4, 5};
  std::vector<double> first_changes(16);
  for (int step = 0; step < 2; ++step) {
    std::vector<double> gradient_step(16);
    for (std::size_t k = 0; k < 16; ++k) {
      std::vector<double> up = w, down = w;
      up[k] += 1e-6;
      down[k] -= 1e-6;
      // Central difference: one weight is moved by 1e-6 both ways, and the error difference is
      // divided by the distance 2e-6.
      gradient_step[k] = -rate * (HalfSquaredError(probe, up, in, targets) -
                                  HalfSquaredError(probe, down, in, targets)) / 2e-6;
    }
    net.enable_flat_spot_elimination(false);  // the probe's neurons turned it on
    net.train(training_pattern{in, targets, rate, "step"});
    ASSERT_EQ(net.previous_changes.size(), 16u);
    const std::vector<double> after = AllWeights(net);
    for (std::size_t m = 0; m < 16; ++m) {
      // Change 0 belongs to weight 12, the first output weight, and change 10 to weight 0.
      const std::size_t k = order[m];
      EXPECT_NEAR(net.previous_changes[m], gradient_step[k], 1e-8) << "step " << step << ", change " << m;
      // The second step adds 0.6 times the first step's change of the same weight.
      const double momentum = step == 0 ? 0.0 : 0.6 * first_changes[m];
      EXPECT_NEAR(after[k], w[k] + net.previous_changes[m] + momentum, 1e-15) << "weight " << k;
    }
    // Kept for the momentum check of the second step, whose slopes are then measured from the
    // updated weights.
    first_changes = net.previous_changes;
    w = after;
  }
}

TEST(TrainingTest, RmsIsNotDividedByTheOutputCount) {
  int hidden[] = {1};
  NeuronalNet net(1, 1, hidden, 2, INPUT_SUM, ACT_SIGM, 1.0, 0.0, OUTPUT_NONE, 0.0);
  net.output_layer[0]->output = 0.0;
  net.output_layer[1]->output = 0.0;
  // The squared errors 1 and 0 sum to 1 and the root is 1; dividing by the two outputs would give
  // about 0.707.
  EXPECT_EQ(net.getRMS({1.0, 0.0}), 1.0);
  // Too few targets throw out_of_range here, whereas train refuses such a pattern with
  // invalid_argument.
  EXPECT_THROW(net.getRMS({1.0}), std::out_of_range);
}

TEST(TrainingTest, RefusesPatternsShorterThanTheNetwork) {
  int hidden[] = {2};
  NeuronalNet net(3, 1, hidden, 2, INPUT_SUM, ACT_SIGM, 1.0, 0.0, OUTPUT_NONE, 0.0);
  const double w = net.hidden_layers[0][0]->weights[0];
  EXPECT_THROW(net.train(training_pattern{{1.0, 1.0}, {1.0, 0.0}, 0.5, ""}), std::invalid_argument);
  EXPECT_THROW(net.train(training_pattern{{1.0, 1.0, 1.0}, {1.0}, 0.5, ""}), std::invalid_argument);
  // The first pattern fits, so an unchanged weight shows that the whole list is checked before the
  // first step.
  const std::vector<training_pattern> patterns = {
      training_pattern{{1.0, 1.0, 1.0}, {1.0, 0.0}, 0.5, "fits"},
      training_pattern{{1.0}, {1.0, 0.0}, 0.5, "short"}};
  EXPECT_THROW(net.batch_train(patterns, 0.0, 10), std::invalid_argument);
  EXPECT_EQ(net.hidden_layers[0][0]->weights[0], w);  // refused before any training
  EXPECT_EQ(net.first_step, 1);
}

TEST(TrainingTest, BatchTrainStopsAtTheErrorBoundOrTheCycleLimit) {
  const std::vector<training_pattern> patterns = {One(1.0, 1.0, 0.5, "a"), One(0.0, 0.0, 0.5, "b")};
  {
    NeuronalNet net = TinyNet();
    CaptureStdout();
    // The output lies between 0 and 1 and the bound is loose, so the first cycle already meets it.
    const double error = net.batch_train(patterns, 0.9, 100);
    EXPECT_EQ(GetCapturedStdout(), "Abbruch bei Cycle 1\nFehler: " + std::to_string(error) + "\n");
    EXPECT_LE(error, 0.9);
  }
  {
    NeuronalNet net = TinyNet();
    CaptureStdout();
    net.batch_train(patterns, -1.0, 3);  // a bound no error meets
    EXPECT_EQ(GetCapturedStdout().rfind("Abbruch bei Cycle 3\nFehler: ", 0), 0u);
  }
  {
    NeuronalNet net = TinyNet();
    CaptureStdout();
    // The message needs the cycle number to equal the limit. A limit of 2.5 still ends the
    // training, but without a message.
    const double error = net.batch_train(patterns, -1.0, 2.5);  // never equalled
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_GT(error, 0.0);
    EXPECT_EQ(net.first_step, 0);
  }
  {
    NeuronalNet net = TinyNet();
    CaptureStdout();
    // A limit of 0 trains nothing and returns 0, so a result of 0 does not prove that the network
    // has learned.
    EXPECT_EQ(net.batch_train(patterns, 0.5, 0), 0.0);
    EXPECT_EQ(net.batch_train({}, 0.5, 1e9), 0.0);  // no patterns: returns at once
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_EQ(net.first_step, 1);
  }
}

TEST(TrainingTest, BatchTrainLearnsAndKeepsTheCallersOrder) {
  int hidden[] = {4};
  NeuronalNet net(2, 1, hidden, 2, INPUT_SUM, ACT_SIGM, 1.0, 0.0, OUTPUT_NONE, 0.0);
  // The first input alone decides the class, a task the four hidden neurons can learn from random
  // starting weights.
  std::vector<training_pattern> patterns = {
      training_pattern{{1.0, 0.0}, {1.0, 0.0}, 0.5, "first"},
      training_pattern{{0.0, 1.0}, {0.0, 1.0}, 0.5, "second"},
      training_pattern{{1.0, 1.0}, {1.0, 0.0}, 0.5, "third"}};
  CaptureStdout();
  net.batch_train(patterns, 0.05, 5000);
  // Ends the capture and drops the text, which depends on the random weights.
  GetCapturedStdout();
  EXPECT_EQ(patterns[0].telling_name, "first");
  EXPECT_EQ(patterns[2].telling_name, "third");
  // An empty list means that each pattern's winner matches its largest target.
  EXPECT_TRUE(net.batch_verify(patterns).empty());
}

TEST(TrainingTest, BatchVerifyListsWrongPatterns) {
  int hidden[] = {1};
  // With the identity activation the outputs are simply input times weights, so every winner can
  // be read off.
  NeuronalNet net(1, 1, hidden, 2, INPUT_SUM, ACT_IDENT, 1.0, 0.0, OUTPUT_NONE, 0.0);
  net.hidden_layers[0][0]->weights[0] = 1.0;
  net.output_layer[0]->weights[0] = 0.2;  // outputs (0.2, 0.8) for input 1
  net.output_layer[1]->weights[0] = 0.8;
  const std::vector<training_pattern> patterns = {
      training_pattern{{1.0}, {0.9, 0.9}, 0.1, "tie goes to 0"},
      training_pattern{{1.0}, {0.1, 0.9}, 0.1, "right"},
      training_pattern{{-1.0}, {0.0, 1.0}, 0.1, "wrong"},
      training_pattern{{1.0}, {}, 0.1, "no outputs: class 0"}};
  // Input 1 makes output 1 the winner, which is right only for pattern 1; patterns 0 and 3 expect
  // class 0. Input -1 gives (-0.2, -0.8), so output 0 wins where pattern 2 expects 1.
  EXPECT_EQ(net.batch_verify(patterns), (std::vector<int>{0, 2, 3}));
  // The network keeps the outputs of the last pattern.
  EXPECT_DOUBLE_EQ(net.get_outputs()[1], 0.8);
}

TEST(TrainingTest, DuplicateCheckReportsTheFirstContradiction) {
  // The network has one input and the patterns have two: the check compares patterns with each
  // other and ignores the network's shape.
  NeuronalNet net = TinyNet();
  const std::vector<training_pattern> patterns = {
      training_pattern{{1.0, 0.5}, {1.0}, 0.1, "zero"},
      training_pattern{{0.0, 0.5}, {1.0}, 0.1, "one"},
      training_pattern{{1.0, 0.5}, {0.0}, 0.1, "two"}};
  CaptureStdout();
  EXPECT_TRUE(net.check_learn_data_for_duplicates(patterns));
  EXPECT_EQ(GetCapturedStdout(),
            "Warning: input-pattern 0 (zero) and 2 (two) seem to contain inconsistencies.\n"
            "0 zero: \nInput: 1.000000 0.500000 \nOutput: 1.000000 \n"
            "2 two: \nInput: 1.000000 0.500000 \nOutput: 0.000000 \n");
  CaptureStdout();
  // Exact repeats are accepted; only equal inputs with different outputs count as a contradiction.
  EXPECT_FALSE(net.check_learn_data_for_duplicates({patterns[0], patterns[0], patterns[1]}));
  EXPECT_EQ(GetCapturedStdout(), "");
}

}  // namespace
}  // namespace tessaloom
