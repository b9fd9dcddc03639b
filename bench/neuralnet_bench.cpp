// Cost of the network: the chord-root query a music application makes for
// every chord it names, single training steps on the built-in shape and on
// one about 100 times larger (the cost per weight should stay flat), and one
// batch-training cycle.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>

#include "tessaloom/neuralnet/chord_root_net.h"
#include "tessaloom/neuralnet/neuronal_net.h"

namespace {

using tessaloom::NeuronalNet;
using tessaloom::training_pattern;

const std::vector<std::vector<double>>& ChordInputs() {
  static const std::vector<std::vector<double>> inputs = [] {
    const std::vector<std::vector<int>> chords = {{0, 4, 7},     {0, 3, 8},     {0, 5, 9},         {0, 4, 9},
                                                  {0, 3, 7},     {0, 4, 7, 10}, {0, 4, 7, 11},     {0, 3, 6},
                                                  {0, 7, 16, 22}, {0, 3, 10, 14}, {0, 4, 10, 14, 21}, {0, 5, 7}};
    std::vector<std::vector<double>> v;
    for (const auto& c : chords) {
      std::vector<double> in(24, 0.0);
      for (int i : c) in[static_cast<std::size_t>(i)] = 1.0;
      v.push_back(in);
    }
    return v;
  }();
  return inputs;
}

// The locked query with the built-in network's own settings.
void BM_ChordRootQuery(benchmark::State& state) {
  const auto& inputs = ChordInputs();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tessaloom::ChordRootNetWinner(inputs[i]));
    i = (i + 1) % inputs.size();
  }
}
BENCHMARK(BM_ChordRootQuery);

// The plain forward pass with its winner, as a caller holding the lock makes it.
void BM_BuiltInForwardPassWithWinner(benchmark::State& state) {
  NeuronalNet net(tessaloom::ChordAnalysisNeuronalNet);
  const auto& inputs = ChordInputs();
  std::size_t i = 0;
  for (auto _ : state) {
    net.use(inputs[i]);
    benchmark::DoNotOptimize(net.winner());
    i = (i + 1) % inputs.size();
  }
}
BENCHMARK(BM_BuiltInForwardPassWithWinner);

tessaloom::TDynNetProp Shape(int scale) {
  tessaloom::TDynNetProp d = tessaloom::ChordAnalysisNeuronalNet.dyn_prop;
  d.neurons_per_hidden_layer[0] = 15 * scale;
  d.neurons_per_hidden_layer[1] = 15 * scale;
  return d;
}

// One training step; range(0) multiplies every layer (1: 24-15-15-12 with
// 765 weights, 10: 240-150-150-120 with 76500).
void BM_TrainStep(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  const std::uint64_t in = 24u * static_cast<std::uint64_t>(scale);
  const std::uint64_t out = 12u * static_cast<std::uint64_t>(scale);
  NeuronalNet net(tessaloom::TFixedNetProp{in, out}, Shape(scale));
  training_pattern p{std::vector<double>(in, 0.0), std::vector<double>(out, 0.0), 0.01, "step"};
  for (std::uint64_t i = 0; i < in; i += 3) p.inputs[i] = 1.0;
  p.outputs[0] = 1.0;
  for (auto _ : state) benchmark::DoNotOptimize(net.train(p));
  const double weights = static_cast<double>(in * 15 * scale + 225.0 * scale * scale + 15.0 * scale * out);
  state.counters["weights"] = weights;
  state.counters["ns_per_weight"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * weights, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
      benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_TrainStep)->Arg(1)->Arg(10);

// One cycle of batch training over 200 patterns of the built-in shape.
void BM_BatchTrainCycle(benchmark::State& state) {
  NeuronalNet net(tessaloom::ChordAnalysisNeuronalNet);
  std::vector<training_pattern> patterns;
  for (int k = 0; k < 200; ++k) {
    training_pattern p{std::vector<double>(24, 0.0), std::vector<double>(12, 0.0), 0.01, "p"};
    for (int i = 0; i < 24; ++i) p.inputs[static_cast<std::size_t>(i)] = ((k * 7 + i * 5) % 4 == 0) ? 1.0 : 0.0;
    p.inputs[0] = 1.0;
    p.outputs[static_cast<std::size_t>(k % 12)] = 1.0;
    patterns.push_back(p);
  }
  // batch_train reports its end on standard output; keep that out of the table.
  std::fflush(stdout);
  const int saved = dup(1);
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, 1);
  for (auto _ : state) benchmark::DoNotOptimize(net.batch_train(patterns, 0.0, 1));
  std::fflush(stdout);
  dup2(saved, 1);
  close(null);
  close(saved);
  state.counters["patterns"] = 200;
}
BENCHMARK(BM_BatchTrainCycle)->Unit(benchmark::kMicrosecond);

}  // namespace
