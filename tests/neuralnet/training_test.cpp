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
  EXPECT_NEAR(net.getRMS({1.0}), 0.422815, 5e-7);

  EXPECT_NEAR(net.train(One(1.0, 1.0)), 0.412700, 5e-7);
  EXPECT_NEAR(net.output_layer[0]->weights[0], 0.564228, 5e-7);
  EXPECT_NEAR(net.hidden_layers[0][0]->weights[0], 0.512124, 5e-7);
  ASSERT_EQ(net.previous_changes.size(), 2u);
  // Output weights first, then the hidden layers from the top down.
  EXPECT_NEAR(net.previous_changes[0], 0.0642283, 5e-8);
  EXPECT_NEAR(net.previous_changes[1], 0.0121244, 5e-8);
  EXPECT_EQ(net.first_step, 0);

  EXPECT_NEAR(net.train(One(1.0, 1.0)), 0.396706, 5e-7);
  // The stored changes exclude the momentum part.
  EXPECT_NEAR(net.previous_changes[0], 0.0625490, 5e-8);
  EXPECT_NEAR(net.previous_changes[1], 0.0132237, 5e-8);
  EXPECT_NEAR(net.output_layer[0]->weights[0], 0.665314, 5e-7);
  EXPECT_NEAR(net.hidden_layers[0][0]->weights[0], 0.532623, 5e-7);
}

TEST(TrainingTest, RmsIsNotDividedByTheOutputCount) {
  int hidden[] = {1};
  NeuronalNet net(1, 1, hidden, 2, INPUT_SUM, ACT_SIGM, 1.0, 0.0, OUTPUT_NONE, 0.0);
  net.output_layer[0]->output = 0.0;
  net.output_layer[1]->output = 0.0;
  EXPECT_EQ(net.getRMS({1.0, 0.0}), 1.0);
  EXPECT_THROW(net.getRMS({1.0}), std::out_of_range);
}

TEST(TrainingTest, RefusesPatternsShorterThanTheNetwork) {
  int hidden[] = {2};
  NeuronalNet net(3, 1, hidden, 2, INPUT_SUM, ACT_SIGM, 1.0, 0.0, OUTPUT_NONE, 0.0);
  const double w = net.hidden_layers[0][0]->weights[0];
  EXPECT_THROW(net.train(training_pattern{{1.0, 1.0}, {1.0, 0.0}, 0.5, ""}), std::invalid_argument);
  EXPECT_THROW(net.train(training_pattern{{1.0, 1.0, 1.0}, {1.0}, 0.5, ""}), std::invalid_argument);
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
    const double error = net.batch_train(patterns, -1.0, 2.5);  // never equalled
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_GT(error, 0.0);
    EXPECT_EQ(net.first_step, 0);
  }
  {
    NeuronalNet net = TinyNet();
    CaptureStdout();
    EXPECT_EQ(net.batch_train(patterns, 0.5, 0), 0.0);
    EXPECT_EQ(net.batch_train({}, 0.5, 1e9), 0.0);  // no patterns: returns at once
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_EQ(net.first_step, 1);
  }
}

TEST(TrainingTest, BatchTrainLearnsAndKeepsTheCallersOrder) {
  int hidden[] = {4};
  NeuronalNet net(2, 1, hidden, 2, INPUT_SUM, ACT_SIGM, 1.0, 0.0, OUTPUT_NONE, 0.0);
  std::vector<training_pattern> patterns = {
      training_pattern{{1.0, 0.0}, {1.0, 0.0}, 0.5, "first"},
      training_pattern{{0.0, 1.0}, {0.0, 1.0}, 0.5, "second"},
      training_pattern{{1.0, 1.0}, {1.0, 0.0}, 0.5, "third"}};
  CaptureStdout();
  net.batch_train(patterns, 0.05, 5000);
  GetCapturedStdout();
  EXPECT_EQ(patterns[0].telling_name, "first");
  EXPECT_EQ(patterns[2].telling_name, "third");
  EXPECT_TRUE(net.batch_verify(patterns).empty());
}

TEST(TrainingTest, BatchVerifyListsWrongPatterns) {
  int hidden[] = {1};
  NeuronalNet net(1, 1, hidden, 2, INPUT_SUM, ACT_IDENT, 1.0, 0.0, OUTPUT_NONE, 0.0);
  net.hidden_layers[0][0]->weights[0] = 1.0;
  net.output_layer[0]->weights[0] = 0.2;  // outputs (0.2, 0.8) for input 1
  net.output_layer[1]->weights[0] = 0.8;
  const std::vector<training_pattern> patterns = {
      training_pattern{{1.0}, {0.9, 0.9}, 0.1, "tie goes to 0"},
      training_pattern{{1.0}, {0.1, 0.9}, 0.1, "right"},
      training_pattern{{-1.0}, {0.0, 1.0}, 0.1, "wrong"},
      training_pattern{{1.0}, {}, 0.1, "no outputs: class 0"}};
  EXPECT_EQ(net.batch_verify(patterns), (std::vector<int>{0, 2, 3}));
  // The network keeps the outputs of the last pattern.
  EXPECT_DOUBLE_EQ(net.get_outputs()[1], 0.8);
}

TEST(TrainingTest, DuplicateCheckReportsTheFirstContradiction) {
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
  EXPECT_FALSE(net.check_learn_data_for_duplicates({patterns[0], patterns[0], patterns[1]}));
  EXPECT_EQ(GetCapturedStdout(), "");
}

}  // namespace
}  // namespace tessaloom
