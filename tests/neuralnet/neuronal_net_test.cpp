/*
 * Checks how a network is built, fed, copied and refused, and how its weights travel as one flat
 * array. Dyn and TFixedNetProp describe a shape, the constructor or BuildNet turns it into layers
 * of neurons, use runs the forward pass, and get_weights and acquire_weights export and import the
 * weights. Each network stores its own settings, but the neurons calculate with static ones that
 * the latest successful construction sets. Tests that compare outputs of several networks
 * therefore depend on the order in which those networks are built.
 */
#include "tessaloom/neuralnet/neuronal_net.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace tessaloom {
namespace {

// Stores at most four sizes but keeps the full length as the layer count. A five-entry list thus
// gives a record with count 5, which the refusal test needs, without writing past the array.
TDynNetProp Dyn(std::vector<int> hidden, double slope = 0.2, double threshold = 2.0) {
  TDynNetProp d{};
  d.hidden_layer_count = static_cast<int>(hidden.size());
  for (std::size_t l = 0; l < hidden.size() && l < 4; ++l) d.neurons_per_hidden_layer[l] = hidden[l];
  d.neuron_prop = TNeuronProp{INPUT_SUM, ACT_SIGM, slope, threshold, OUTPUT_NONE, 0.0};
  return d;
}

std::vector<double> Weights(NeuronalNet& net) {
  TPredefinedWeights w = net.get_weights();
  // The caller owns the array from get_weights and must release it with delete[]; the unique_ptr
  // does so on return.
  std::unique_ptr<double[]> owned(w.weights);
  std::size_t total = 0;
  int before = static_cast<int>(net.fixed_prop.input_count);
  for (int l = 0; l < net.dyn_prop.hidden_layer_count; ++l) {
    // Each layer adds its size times the size of the layer before it. For 24 inputs, 15 and 15
    // hidden neurons and 12 outputs that is 360 + 225 + 180 = 765.
    total += static_cast<std::size_t>(before * net.dyn_prop.neurons_per_hidden_layer[l]);
    before = net.dyn_prop.neurons_per_hidden_layer[l];
  }
  total += static_cast<std::size_t>(before) * net.fixed_prop.output_count;
  return std::vector<double>(owned.get(), owned.get() + total);
}

void SetOutputs(NeuronalNet& net, std::vector<double> values) {
  // Writing the outputs directly, without a forward pass, allows exact ties for the winner test.
  for (std::size_t k = 0; k < values.size(); ++k) net.output_layer[k]->output = values[k];
}

TEST(NeuronalNetTest, WeightOrderAndCount) {
  NeuronalNet net(TFixedNetProp{24, 12}, Dyn({15, 15}));
  const std::vector<double> w = Weights(net);
  ASSERT_EQ(w.size(), 360u + 225u + 180u);
  // Hidden layer 0 neuron 1 weight 3, hidden layer 1 neuron 2 weight 4,
  // output neuron 11 weight 14.
  EXPECT_EQ(w[24 + 3], net.hidden_layers[0][1]->weights[3]);
  // Index 360 + 2 * 15 + 4 = 394: all of hidden layer 0 is skipped first, then two neurons of 15
  // weights each.
  EXPECT_EQ(w[360 + 2 * 15 + 4], net.hidden_layers[1][2]->weights[4]);
  // The output layer starts at 585, and 585 + 11 * 15 + 14 = 764 is the last entry.
  EXPECT_EQ(w[764], net.output_layer[11]->weights[14]);
  EXPECT_EQ(net.get_momentum_amount(), 0.6);
  EXPECT_EQ(net.first_step, 1);
  EXPECT_TRUE(net.previous_changes.empty());
  EXPECT_EQ(net.get_input_neuron_count(), 24);
}

TEST(NeuronalNetTest, AcquiredWeightsGiveTheSameOutputs) {
  NeuronalNet a(TFixedNetProp{24, 12}, Dyn({15, 15}));
  NeuronalNet b(TFixedNetProp{24, 12}, Dyn({15, 15}));
  TPredefinedWeights w = a.get_weights();
  std::unique_ptr<double[]> owned(w.weights);
  // The import succeeds only because both networks were built from equal properties. The array
  // still belongs to this test, which uses it again for the constructors below.
  ASSERT_TRUE(b.acquire_weights(w));
  for (int pattern = 0; pattern < 50; ++pattern) {
    std::vector<double> in(24);
    // Inputs cycle through 0, 0.25, 0.5, 0.75 and 1; pattern 1 with i = 2 gives 13 % 5 = 3, so
    // 0.75.
    for (int i = 0; i < 24; ++i) in[static_cast<std::size_t>(i)] = ((pattern * 7 + i * 3) % 5) * 0.25;
    a.use(in);
    b.use(in);
    EXPECT_EQ(a.get_outputs(), b.get_outputs());
  }
  // The predefined-weights constructor does the same.
  NeuronalNet c(w);
  c.use(std::vector<double>(24, 1.0));
  a.use(std::vector<double>(24, 1.0));
  EXPECT_EQ(c.get_outputs(), a.get_outputs());
  double unused = 9.0;
  NeuronalNet d(w, &unused);  // the pointer is not read
  d.use(std::vector<double>(24, 1.0));
  EXPECT_EQ(d.get_outputs(), a.get_outputs());
}

TEST(NeuronalNetTest, AcquireWeightsComparesTheProperties) {
  NeuronalNet net(TFixedNetProp{3, 2}, Dyn({2, 2}));
  const std::vector<double> before = Weights(net);
  // 6 + 4 + 4 = 14 weights, the exact number acquire_weights reads for this shape, since the
  // record carries no length.
  std::vector<double> table(3 * 2 + 2 * 2 + 2 * 2, 0.5);
  TPredefinedWeights other{TFixedNetProp{3, 2}, Dyn({2, 2}, 0.25), table.data()};
  EXPECT_FALSE(net.acquire_weights(other));  // slope differs
  other.dyn_prop = Dyn({2, 2});
  other.fixed_prop.output_count = 3;
  EXPECT_FALSE(net.acquire_weights(other));
  other.fixed_prop.output_count = 2;
  other.dyn_prop.neuron_prop.output_type = OUTPUT_BIN;
  EXPECT_FALSE(net.acquire_weights(other));
  // All three refusals must leave the weights as they were.
  EXPECT_EQ(Weights(net), before);
  other.dyn_prop = Dyn({2, 2});
  other.dyn_prop.neurons_per_hidden_layer[2] = 77;  // beyond the two layers: not compared
  EXPECT_TRUE(net.acquire_weights(other));
  EXPECT_EQ(Weights(net), table);
  // With equal properties but a null array the call returns false and reads nothing.
  other.weights = nullptr;
  EXPECT_FALSE(net.acquire_weights(other));
  // A record never equal to itself (a NaN setting) leaves the random weights
  // of the constructor.
  NeuronalNet mismatch(TPredefinedWeights{TFixedNetProp{3, 2}, Dyn({2, 2}, std::nan("")), table.data()});
  EXPECT_NE(Weights(mismatch), table);
}

TEST(NeuronalNetTest, WinnerIsTheFirstLargestOutput) {
  NeuronalNet net(TFixedNetProp{1, 4}, Dyn({1}));
  // Outputs 1 and 2 tie at 0.7 and the lower index wins, so a later output has to be strictly
  // larger to take over.
  SetOutputs(net, {0.2, 0.7, 0.7, 0.1});
  EXPECT_EQ(net.winner(), 1);
  SetOutputs(net, {0.9, 0.7, 0.7, 0.1});
  EXPECT_EQ(net.winner(), 0);
  // Zero outputs are a legal shape, unlike zero inputs, and the winner is then 0.
  NeuronalNet none(TFixedNetProp{1, 0}, Dyn({1}));
  none.use(std::vector<double>{1.0});
  EXPECT_EQ(none.winner(), 0);
  EXPECT_TRUE(none.get_outputs().empty());
}

TEST(NeuronalNetTest, ShortAndLongInputVectors) {
  NeuronalNet net(TFixedNetProp{24, 12}, Dyn({15, 15}));
  std::vector<double> first(24);
  for (int i = 0; i < 24; ++i) first[static_cast<std::size_t>(i)] = i * 0.1;
  net.use(first);
  // Only the first three inputs are overwritten. The others keep their values from the previous
  // call, so the network sees 1, 2, 3, 0.3, 0.4 and so on.
  net.use(std::vector<double>{1.0, 2.0, 3.0});
  std::vector<double> expected = first;
  expected[0] = 1.0, expected[1] = 2.0, expected[2] = 3.0;
  EXPECT_EQ(std::vector<double>(net.inputs, net.inputs + 24), expected);
  const std::vector<double> out = net.get_outputs();
  net.use(expected);
  EXPECT_EQ(net.get_outputs(), out);
  // Values beyond the input count are cut.
  std::vector<double> longer = expected;
  longer.resize(100, 42.0);
  net.use(longer);
  EXPECT_EQ(net.get_outputs(), out);
}

TEST(NeuronalNetTest, ForwardPassThroughFourLayers) {
  // Four hidden layers are the most a network accepts. Slope 1 and threshold 0 reduce the logistic
  // to the plain form in sig.
  NeuronalNet net(TFixedNetProp{2, 1}, Dyn({1, 1, 1, 1}, 1.0, 0.0));
  for (Neuron** layer : {net.hidden_layers[0], net.hidden_layers[1], net.hidden_layers[2], net.hidden_layers[3]}) {
    for (int i = 0; i < layer[0]->weight_count; ++i) layer[0]->weights[i] = 1.0;
  }
  net.output_layer[0]->weights[0] = -2.0;
  net.use(std::vector<double>{0.5, -0.5});
  auto sig = [](double v) { return 1.0 / (1.0 + std::exp(-v)); };
  // The inputs cancel to 0, so the hidden outputs are 0.5, 0.622, 0.651 and 0.657, and the result
  // is sig(-1.314), about 0.212.
  const double h = sig(sig(sig(sig(0.0))));
  EXPECT_DOUBLE_EQ(net.get_outputs()[0], sig(-2.0 * h));
}

TEST(NeuronalNetTest, SharedSettingsFollowTheLastConstruction) {
  NeuronalNet first(TFixedNetProp{3, 2}, Dyn({4}, 0.2));
  const std::vector<double> in = {1.0, 0.0, 1.0};
  first.use(in);
  const std::vector<double> out = first.get_outputs();
  // This changes the static slope to 1, so the first network gives other outputs although its
  // weights are untouched.
  NeuronalNet second(TFixedNetProp{3, 2}, Dyn({4}, 1.0));
  first.use(in);
  EXPECT_NE(first.get_outputs(), out);
  // The shape is irrelevant here; only the slope 0.2, which becomes the shared one again, matters.
  NeuronalNet third(TFixedNetProp{1, 1}, Dyn({1}, 0.2));
  first.use(in);
  EXPECT_EQ(first.get_outputs(), out);
  // The stored settings stay the network's own.
  EXPECT_EQ(first.dyn_prop.neuron_prop.activation_slope, 0.2);
  EXPECT_EQ(Neuron::activation_slope, 0.2);
}

TEST(NeuronalNetTest, CopiesKeepTheTrainingState) {
  NeuronalNet net(TFixedNetProp{2, 1}, Dyn({2}));
  // One training step clears first_step and fills previous_changes, which gives the copies some
  // state to carry over.
  net.train(training_pattern{{1.0, 0.0}, {1.0}, 0.5, "p"});
  net.set_momentum_amount(0.3);
  NeuronalNet copy(net);
  EXPECT_EQ(copy.first_step, 0);
  EXPECT_EQ(copy.previous_changes, net.previous_changes);
  EXPECT_EQ(copy.get_momentum_amount(), 0.3);
  EXPECT_EQ(Weights(copy), Weights(net));
  // A different shape on purpose: assignment has to replace all layers, not just copy weights into
  // them.
  NeuronalNet other(TFixedNetProp{5, 3}, Dyn({4, 4, 4}));
  other = net;
  EXPECT_EQ(other.fixed_prop.input_count, 2u);
  EXPECT_EQ(other.dyn_prop.hidden_layer_count, 1);
  EXPECT_EQ(Weights(other), Weights(net));
  EXPECT_EQ(other.previous_changes, net.previous_changes);
  copy.hidden_layers[0][0]->weights[0] += 1.0;  // independent storage
  EXPECT_NE(Weights(copy), Weights(net));
  // A rebuild starts training afresh but keeps the list of changes.
  const std::vector<double> changes = net.previous_changes;
  net.BuildNet(net.fixed_prop, net.dyn_prop);
  EXPECT_EQ(net.first_step, 1);
  // The 0.3 set earlier is lost, because BuildNet puts the default momentum back.
  EXPECT_EQ(net.get_momentum_amount(), 0.6);
  EXPECT_EQ(net.previous_changes, changes);
}

TEST(NeuronalNetTest, ExplicitArgumentConstructor) {
  // With a layer count of 2 only 3 and 2 are used, which makes 12 + 6 + 10 = 28 weights; the 99s
  // must not show up anywhere.
  int sizes[] = {3, 2, 99, 99};
  NeuronalNet net(4, 2, sizes, 5, INPUT_MAX, ACT_TANHYP, 0.5, 0.25, OUTPUT_BIN, 0.75);
  EXPECT_EQ(net.fixed_prop.input_count, 4u);
  EXPECT_EQ(net.fixed_prop.output_count, 5u);
  EXPECT_EQ(net.dyn_prop.neurons_per_hidden_layer[1], 2);
  EXPECT_EQ(net.dyn_prop.neurons_per_hidden_layer[2], 0);  // only the used entries are copied
  EXPECT_EQ(net.dyn_prop.neuron_prop.output_threshold, 0.75);
  EXPECT_EQ(Neuron::input_type, INPUT_MAX);
  EXPECT_EQ(Neuron::combined_type, (2 + 4) * 5 + 2);
  EXPECT_EQ(Weights(net).size(), 4u * 3 + 3 * 2 + 2 * 5);
}

TEST(NeuronalNetTest, RefusesShapesOutsideTheLimits) {
  NeuronalNet net(TFixedNetProp{2, 2}, Dyn({3}));
  const std::vector<double> weights = Weights(net);
  // Puts a known slope in the static settings, so that a refused build which had already stored
  // its 9.0 would be noticed at the end.
  Neuron::SetCalcParams(INPUT_SUM, ACT_SIGM, OUTPUT_NONE, 0.2, 2.0, 0.0);
  const struct { TFixedNetProp fixed; TDynNetProp dyn; } bad[] = {
      {{2, 2}, Dyn({})},
      {{2, 2}, Dyn({1, 1, 1, 1, 1})},
      {{0, 2}, Dyn({3})},
      {{2, 2}, Dyn({3, 0})},
      {{2, 2}, Dyn({-4})},
      {{std::uint64_t{1} << 40, 2}, Dyn({3})},
      {{2, std::uint64_t{1} << 40}, Dyn({3})},
      {{100000, 2}, Dyn({100000})},  // 10^10 weights
  };
  for (const auto& b : bad) {
    // The table entries are const, so the telltale slope goes into a copy.
    TDynNetProp dyn = b.dyn;
    dyn.neuron_prop.activation_slope = 9.0;
    EXPECT_THROW(net.BuildNet(b.fixed, dyn), std::invalid_argument);
    EXPECT_THROW(NeuronalNet(b.fixed, dyn), std::invalid_argument);
  }
  // Nothing changed: not the network, not the shared settings.
  EXPECT_EQ(Weights(net), weights);
  EXPECT_EQ(net.dyn_prop.hidden_layer_count, 1);
  EXPECT_EQ(Neuron::activation_slope, 0.2);
  int sizes[] = {2};
  // This constructor takes signed counts, so negative ones have to be refused rather than turned
  // into huge unsigned numbers.
  EXPECT_THROW(NeuronalNet(-1, 1, sizes, 2, INPUT_SUM, ACT_SIGM, 1, 0, OUTPUT_NONE, 0), std::invalid_argument);
  EXPECT_THROW(NeuronalNet(2, 1, sizes, -2, INPUT_SUM, ACT_SIGM, 1, 0, OUTPUT_NONE, 0), std::invalid_argument);
  EXPECT_THROW(NeuronalNet(2, 1, nullptr, 2, INPUT_SUM, ACT_SIGM, 1, 0, OUTPUT_NONE, 0), std::invalid_argument);
  // The array has one entry, so the layer count 7 must be refused before any size is read.
  EXPECT_THROW(NeuronalNet(2, 7, sizes, 2, INPUT_SUM, ACT_SIGM, 1, 0, OUTPUT_NONE, 0), std::invalid_argument);
}

TEST(NeuronalNetTest, FlatSpotSwitchActsOnEveryNetwork) {
  NeuronalNet a(TFixedNetProp{1, 1}, Dyn({1}));
  a.enable_flat_spot_elimination(false);
  EXPECT_FALSE(Neuron::flat_spot_elimination);
  // Building any network turns the static switch back on, for the first one too. Code that wants
  // it off must clear it after the last construction.
  NeuronalNet b(TFixedNetProp{1, 1}, Dyn({1}));
  EXPECT_TRUE(Neuron::flat_spot_elimination);
}

}  // namespace
}  // namespace tessaloom
