/*
 * Checks the built-in chord-root network in three forms: the record ChordAnalysisNeuronalNet with
 * its weight table, the global network NetForSingleChordAnalysis and the query function
 * ChordRootNetWinner. Queries are 24-slot vectors with 1.0 at the intervals of a chord, mostly
 * taken from kRootCases. A query leaves its outputs in the global network, so a test has to read
 * them before the next query. Calculation settings are shared between networks, so the test that
 * changes them also puts them back.
 */
#include "tessaloom/neuralnet/chord_root_net.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tessaloom/platform/number_text.h"

namespace tessaloom {
namespace {

using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

// Intervals must lie in 0 to 23, as the index is not checked. {0, 3, 8} gives 1.0 in slots 0, 3
// and 8 and 0.0 elsewhere.
std::vector<double> Inputs(std::initializer_list<int> intervals) {
  std::vector<double> in(24, 0.0);
  for (int i : intervals) in[static_cast<std::size_t>(i)] = 1.0;
  return in;
}

struct RootCase {
  std::vector<int> intervals;
  int winner;
};

// The winner counts from the same zero as the intervals, so {0, 3, 8} expects 8 and not its lowest
// note 0. ConcurrentQueries picks rows with % 8, so that number must follow the number of rows.
const RootCase kRootCases[] = {
    {{0, 4, 7}, 0},  {{0, 3, 8}, 8},     {{0, 5, 9}, 5},     {{0, 4, 9}, 9},
    {{0, 3, 7}, 0},  {{0, 4, 7, 10}, 0}, {{0, 4, 7, 11}, 0}, {{0, 3, 6}, 0},
};

std::vector<double> InputsOf(const RootCase& c) {
  std::vector<double> in(24, 0.0);
  for (int i : c.intervals) in[static_cast<std::size_t>(i)] = 1.0;
  return in;
}

// How far the winning output lies ahead of the runner-up.
double Margin(const std::vector<double>& out, int winner) {
  // Lies below any sigmoid output, so the first losing output replaces it. Outputs 0.9, 0.2 and
  // 0.1 with winner 0 give a margin of 0.7.
  double other = -1.0;
  for (std::size_t k = 0; k < out.size(); ++k) {
    if (static_cast<int>(k) != winner) other = std::max(other, out[k]);
  }
  return out[static_cast<std::size_t>(winner)] - other;
}

TEST(ChordRootNetTest, RecordAndTable) {
  const TPredefinedWeights& r = ChordAnalysisNeuronalNet;
  EXPECT_EQ(r.fixed_prop.input_count, 24u);
  EXPECT_EQ(r.fixed_prop.output_count, 12u);
  EXPECT_EQ(r.dyn_prop.hidden_layer_count, 2);
  EXPECT_EQ(r.dyn_prop.neurons_per_hidden_layer[0], 15);
  EXPECT_EQ(r.dyn_prop.neurons_per_hidden_layer[1], 15);
  EXPECT_EQ(r.dyn_prop.neuron_prop.input_type, INPUT_SUM);
  EXPECT_EQ(r.dyn_prop.neuron_prop.activation_type, ACT_SIGM);
  EXPECT_EQ(r.dyn_prop.neuron_prop.activation_slope, 0.2);
  EXPECT_EQ(r.dyn_prop.neuron_prop.activation_threshold, 2.0);
  EXPECT_EQ(r.dyn_prop.neuron_prop.output_type, OUTPUT_NONE);
  EXPECT_EQ(r.dyn_prop.neuron_prop.output_threshold, 0.0);
  EXPECT_EQ(r.weights, weight_definitions);
  EXPECT_EQ(weight_definitions[0], -12.8459);
  EXPECT_EQ(weight_definitions[1], 84.8939);
  EXPECT_EQ(weight_definitions[2], 22.1978);
  for (double w : weight_definitions) {
    EXPECT_GE(w, -161.907);
    EXPECT_LE(w, 203.975);
    // Every value is its own six-digit text, so text files keep it exactly.
    const std::string text = platform::GeneralText(w, 6);
    // Stays 0.0 when parsing fails, so an unreadable text fails the comparison for a nonzero
    // weight too.
    double back = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    EXPECT_EQ(back, w) << text;
  }
}

TEST(ChordRootNetTest, GlobalNetworkHoldsTheTable) {
  EXPECT_EQ(ChordRootNetInputCount(), 24);
  TPredefinedWeights w = NetForSingleChordAnalysis.get_weights();
  // 765 is 24*15 + 15*15 + 15*12, the connections between the four layers. The caller owns the
  // array, so it is copied here before the delete.
  const std::vector<double> got(w.weights, w.weights + 765);
  delete[] w.weights;
  EXPECT_EQ(got, std::vector<double>(std::begin(weight_definitions), std::end(weight_definitions)));
}

TEST(ChordRootNetTest, WinnersHoldWithAMargin) {
  for (const RootCase& c : kRootCases) {
    EXPECT_EQ(ChordRootNetWinner(InputsOf(c)), c.winner) << ::testing::PrintToString(c.intervals);
    EXPECT_GT(Margin(NetForSingleChordAnalysis.get_outputs(), c.winner), 0.5)
        << ::testing::PrintToString(c.intervals);
  }
}

TEST(ChordRootNetTest, OtherNetworksCannotChangeTheAnswers) {
  // Other settings, set by another network and by SetCalcParams.
  int hidden[] = {3};
  NeuronalNet other(2, 1, hidden, 2, INPUT_MAX, ACT_TANHYP, 5.0, -1.0, OUTPUT_BIN, 0.9);
  // The first round runs under the settings of the other network, the second under those set at
  // the end of the first.
  for (int round = 0; round < 2; ++round) {
    for (const RootCase& c : kRootCases) EXPECT_EQ(ChordRootNetWinner(InputsOf(c)), c.winner);
    Neuron::SetCalcParams(INPUT_SUM, ACT_SIGM, OUTPUT_NONE, 1.0, 0.0, 0.0);
  }
  // The network used directly follows the shared settings, as every network does.
  NetForSingleChordAnalysis.use(Inputs({0, 3, 8}));
  const std::vector<double> shared = NetForSingleChordAnalysis.get_outputs();
  // The query calculates with the record's own settings and overwrites the global network's
  // outputs, which is why they now differ from the saved ones.
  ChordRootNetWinner(Inputs({0, 3, 8}));
  EXPECT_NE(NetForSingleChordAnalysis.get_outputs(), shared);
  // Constructing a network sets the shared settings, so this object brings back the record's slope
  // 0.2 and threshold 2.0, for the check below and for later tests.
  NeuronalNet restore(TFixedNetProp{1, 1}, ChordAnalysisNeuronalNet.dyn_prop);
  NetForSingleChordAnalysis.use(Inputs({0, 3, 8}));
  EXPECT_EQ(NetForSingleChordAnalysis.winner(), 8);
}

TEST(ChordRootNetTest, ShortAndLongInputs) {
  // Missing inputs count as 0.0, extra ones are ignored.
  EXPECT_EQ(ChordRootNetWinner(std::vector<double>{1, 0, 0, 1, 0, 0, 0, 0, 1}), 8);
  std::vector<double> longer = Inputs({0, 5, 9});
  // Slots 24 to 39 become 1.0, so reading past the 24th input would disturb the sums.
  longer.resize(40, 1.0);
  EXPECT_EQ(ChordRootNetWinner(longer), 5);
  const int any = ChordRootNetWinner({});
  EXPECT_GE(any, 0);
  EXPECT_LT(any, 12);
}

TEST(ChordRootNetTest, ConcurrentQueries) {
  std::vector<std::thread> threads;
  std::vector<int> wrong(8, 0);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t, &wrong] {
      for (int i = 0; i < 2000; ++i) {
        // At the same i the threads stand on different rows, so outputs mixed up between queries
        // would show as a wrong winner.
        const RootCase& c = kRootCases[static_cast<std::size_t>((t + i) % 8)];
        // Each thread counts in its own element, so the counters need no lock; they are compared
        // after the joins.
        if (ChordRootNetWinner(InputsOf(c)) != c.winner) ++wrong[static_cast<std::size_t>(t)];
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(wrong, std::vector<int>(8, 0));
}

TEST(ChordRootNetTest, PropertyFileRoundTrip) {
  NeuronalNet copy(ChordAnalysisNeuronalNet);
  const std::string text = copy.weights_to_text(4, -1.0, -1.0, {});
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "tessaloom_builtin_net.txt";
  std::ofstream(path, std::ios::binary) << text;
  CaptureStdout();
  // The properties come first because they give the shape of the network that then takes the
  // weights.
  const TNetProp p = copy.load_net_properties_from_file(path.c_str());
  NeuronalNet loaded(p.fixed_prop, p.dyn_prop);
  const bool ok = loaded.load_weights_from_file(path.c_str());
  GetCapturedStdout();
  // Removed before the assertion, so a failed load leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(ok);
  EXPECT_EQ(p.fixed_prop.input_count, 24u);
  EXPECT_EQ(p.fixed_prop.output_count, 12u);
  EXPECT_EQ(p.dyn_prop.hidden_layer_count, 2);
  EXPECT_EQ(p.dyn_prop.neurons_per_hidden_layer[0], 15);
  EXPECT_EQ(p.dyn_prop.neurons_per_hidden_layer[1], 15);
  EXPECT_EQ(p.dyn_prop.neuron_prop.activation_slope, 0.2);
  EXPECT_EQ(p.dyn_prop.neuron_prop.activation_threshold, 2.0);
  // Exactly the same weights: the network takes the record back.
  TPredefinedWeights w = loaded.get_weights();
  const std::vector<double> got(w.weights, w.weights + 765);
  delete[] w.weights;
  EXPECT_EQ(got, std::vector<double>(std::begin(weight_definitions), std::end(weight_definitions)));
  EXPECT_TRUE(loaded.acquire_weights(ChordAnalysisNeuronalNet));
}

}  // namespace
}  // namespace tessaloom
