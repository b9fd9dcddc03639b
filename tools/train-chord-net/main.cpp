// train-chord-net: trains the built-in chord-root network from the
// deterministic chord set of training_set.cpp and writes its weight table as
// the C source of the library (tessaloom/neuralnet/chord_root_weights.cpp).
//
//   train-chord-net [--out FILE] [--cycles N] [--rate R] [--seed S] [--all]
//
// Training stops once every training pattern is right with a margin of 0.5
// (checked every 100 cycles), or after N cycles; --all runs all N cycles.
// The same arguments always give the same table: the initial weights and the
// order of the patterns come from a generator with a fixed seed. The first
// three weights are held at fixed values, every weight stays within a fixed
// range, and the result is rounded to the six significant digits of the
// table, so that the table and the network's property file agree exactly.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tessaloom/neuralnet/chord_root_net.h"
#include "tessaloom/neuralnet/neuronal_net.h"
#include "tessaloom/platform/number_text.h"
#include "tools/train-chord-net/training_set.h"

namespace {

using tessaloom::NeuronalNet;
using tessaloom::training_pattern;
using namespace train_chord_net;

// HoldWeights copies these over the first three weights of the first neuron in the first hidden
// layer. They lie inside the range below and have six digits, so neither clamping nor rounding
// moves them.
constexpr double kFixedWeights[3] = {-12.8459, 84.8939, 22.1978};
constexpr double kMinWeight = -161.907;
constexpr double kMaxWeight = 203.975;
// The length of the flat weight table. It must match the network's shape, because main fills and
// rounds exactly this many entries.
constexpr int kWeightCount = 765;

struct Options {
  std::string out;
  int cycles = 6000;
  double rate = 0.01;
  unsigned seed = 20240611;
  // No argument sets this; main compares it with the smallest margin of the training score.
  double target_margin = 0.5;
  bool run_all = false;
};

// The minimal-standard generator, with a fixed seed.
class Random {
 public:
  // State 0 would stay 0 under multiplication, so a seed that reduces to 0 becomes 1: seeds 0, 1
  // and 2147483647 all start from state 1.
  explicit Random(unsigned seed) : state_(seed % 2147483647u == 0 ? 1 : seed % 2147483647u) {}
  // The product needs 64 bits before the modulus. With seed 1 the first state is 48271 and the
  // result 48270.
  std::uint32_t Next() {
    state_ = static_cast<std::uint32_t>((std::uint64_t{state_} * 48271u) % 2147483647u);
    return state_ - 1;  // 0 .. 2^31 - 3
  }
  // Values at or above the largest multiple of the bound are drawn again, so that every remainder
  // is equally likely. For bound 100 the limit is 2147483600, and the 46 values from there up are
  // rejected. The bound must not be 0.
  std::uint32_t Below(std::uint32_t bound) {
    constexpr std::uint32_t kRange = 2147483646u;
    const std::uint32_t limit = kRange - kRange % bound;
    for (;;) {
      const std::uint32_t r = Next();
      if (r < limit) return r % bound;
    }
  }

 private:
  std::uint32_t state_;
};

// Goes through the decimal text so that the double is the one a reader of the printed table gets:
// 1.2345678 becomes "1.23457" and then 1.23457.
double Round6(double v) {
  const std::string text = tessaloom::platform::GeneralText(v, 6);
  double r = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), r);
  return r;
}

// Keeps the held weights and the range after every change of the weights.
void HoldWeights(NeuronalNet& net) {
  double* first = net.hidden_layers[0][0]->weights;
  std::copy(std::begin(kFixedWeights), std::end(kFixedWeights), first);
  // Works on the network's own neurons by reference, so the clamped values take effect at once.
  // The calls below cover two hidden layers and the output layer; another hidden layer would need
  // its own call.
  auto clamp_layer = [](tessaloom::Neuron** layer, int size) {
    for (int j = 0; j < size; ++j) {
      tessaloom::Neuron& n = *layer[j];
      for (int i = 0; i < n.weight_count; ++i) n.weights[i] = std::clamp(n.weights[i], kMinWeight, kMaxWeight);
    }
  };
  clamp_layer(net.hidden_layers[0], net.dyn_prop.neurons_per_hidden_layer[0]);
  clamp_layer(net.hidden_layers[1], net.dyn_prop.neurons_per_hidden_layer[1]);
  clamp_layer(net.output_layer, static_cast<int>(net.fixed_prop.output_count));
}

// With no right pattern min_margin stays at 1.0, so it means something only together with right
// and total.
struct Score {
  std::size_t right = 0;
  std::size_t total = 0;
  double min_margin = 1.0;  // of the right ones
  std::vector<std::string> wrong;
};

double Margin(NeuronalNet& net, int root) {
  const std::vector<double> out = net.get_outputs();
  double other = -1.0;
  for (int k = 0; k < 12; ++k) {
    if (k != root) other = std::max(other, out[static_cast<std::size_t>(k)]);
  }
  return out[static_cast<std::size_t>(root)] - other;
}

Score Evaluate(NeuronalNet& net, const std::vector<Example>& examples) {
  Score s;
  for (const Example& e : examples) {
    // Only the inputs are read here, so the learning rate passed is 0.
    net.use(PatternFor(e, 0.0).inputs);
    ++s.total;
    if (net.winner() == e.root) {
      ++s.right;
      s.min_margin = std::min(s.min_margin, Margin(net, e.root));
    } else {
      s.wrong.push_back(e.name);
    }
  }
  return s;
}

// Every option but --all takes the next argument as its value, and a repeated option keeps the
// last one. Text that is no number reads as 0, which the final check refuses for cycles and rate.
bool ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--all") { o.run_all = true; continue; }
    if (i + 1 >= argc) return false;
    const std::string v = argv[++i];
    if (a == "--out") o.out = v;
    else if (a == "--cycles") o.cycles = std::atoi(v.c_str());
    else if (a == "--rate") o.rate = std::atof(v.c_str());
    else if (a == "--seed") o.seed = static_cast<unsigned>(std::strtoul(v.c_str(), nullptr, 10));
    else return false;
  }
  return o.cycles > 0 && o.rate > 0.0;
}

// Cuts the weight table out of the network's report and renames its declarations. The searched
// texts must match what weights_to_text writes: when one is absent, substr or replace throws
// std::out_of_range.
std::string SourceFile(NeuronalNet& net, double error, int cycles) {
  const std::string report = net.weights_to_text(2, error, cycles, {});
  std::string table = report.substr(report.find("static double weight_definitions[] ="));
  auto replace = [&](const std::string& from, const std::string& to) {
    table.replace(table.find(from), from.size(), to);
  };
  replace("static double weight_definitions[] =", "double weight_definitions[] =");
  replace("static TPredefinedWeights weights = ", "const TPredefinedWeights ChordAnalysisNeuronalNet = ");
  // No trailing blanks in the committed file.
  std::string clean;
  std::size_t start = 0;
  while (start < table.size()) {
    std::size_t end = table.find('\n', start);
    // A last line without a line break ends at the end of the text; start then passes the size and
    // the loop stops.
    if (end == std::string::npos) end = table.size();
    std::string line = table.substr(start, end - start);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    clean += line + "\n";
    start = end + 1;
  }
  return "// The trained weights of the built-in chord-root network, as the network's\n"
         "// C-source report writes them. Generated by tools/train-chord-net (" +
         std::to_string(cycles) + " cycles,\n// average error " +
         tessaloom::platform::GeneralText(error, 6) +
         "); run it again instead of editing this file.\n"
         "#include \"tessaloom/neuralnet/chord_root_net.h\"\n\n"
         "namespace tessaloom {\n\n" +
         clean + "\n}  // namespace tessaloom\n";
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!ParseArgs(argc, argv, opt)) {
    std::cerr << "usage: train-chord-net [--out FILE] [--cycles N] [--rate R] [--seed S] [--all]\n";
    return 2;
  }

  const std::vector<Example> training = TrainingExamples();
  const std::vector<Example> held_out = HeldOutExamples();
  std::vector<training_pattern> patterns;
  // The patterns are shuffled later, while the examples keep their order for the scoring.
  for (const Example& e : training) patterns.push_back(PatternFor(e, opt.rate));
  std::printf("training set: %zu voicings of %zu chord types; held-out set: %zu voicings\n",
              training.size(), ChordTypes().size(), held_out.size());

  // Takes only the shape from the built-in network; its weights are replaced before training.
  NeuronalNet net(tessaloom::ChordAnalysisNeuronalNet.fixed_prop,
                  tessaloom::ChordAnalysisNeuronalNet.dyn_prop);
  if (net.check_learn_data_for_duplicates(patterns)) {
    std::cerr << "train-chord-net: the training set contradicts itself\n";
    return 1;
  }
  std::printf("check_learn_data_for_duplicates: no contradicting patterns\n");

  // Initial weights as a new neuron draws them, from the fixed seed.
  Random random(opt.seed);
  // These draws and the shuffles share one generator, so an extra draw here would change every
  // later pattern order and the resulting table.
  std::vector<double> initial(kWeightCount);
  for (double& w : initial) {
    // Gives 0.00 to 0.99 in steps of 0.01; a zero is replaced by 0.1 in float precision.
    w = random.Below(100) * 0.01;
    if (w == 0.0) w = static_cast<double>(0.1f);
  }
  tessaloom::TPredefinedWeights start = tessaloom::ChordAnalysisNeuronalNet;
  // Redirects only the copy's pointer, so the built-in table stays untouched.
  start.weights = initial.data();
  net.acquire_weights(start);
  // Must follow acquire_weights, which has just put random values where the held weights belong.
  HoldWeights(net);

  double average = 0.0;
  int cycle = 0;
  for (cycle = 1; cycle <= opt.cycles; ++cycle) {
    // A Fisher-Yates shuffle that goes on from the previous cycle's order. With 5 patterns the
    // bounds are 5, 4, 3 and 2; the last place has no choice left. Writing p + 1 avoids an
    // unsigned wrap when there are no patterns.
    for (std::size_t p = 0; p + 1 < patterns.size(); ++p) {
      const std::uint32_t r = random.Below(static_cast<std::uint32_t>(patterns.size() - p));
      if (r != 0) std::swap(patterns[p], patterns[p + r]);
    }
    double sum = 0.0;
    for (const training_pattern& p : patterns) {
      sum += net.train(p);
      // Done after each pattern, not each cycle, so that the next pattern already trains against
      // the held and clamped weights.
      HoldWeights(net);
    }
    // Measured while the weights were still changing and before rounding; this figure goes into
    // the generated file.
    average = sum / static_cast<double>(patterns.size());
    if (cycle % 100 == 0) {
      const Score s = Evaluate(net, training);
      const Score h = Evaluate(net, held_out);
      std::printf("cycle %d: average error %.6f, %zu of %zu right, smallest margin %.4f; held out %zu of %zu\n",
                  cycle, average, s.right, s.total, s.min_margin, h.right, h.total);
      std::fflush(stdout);
      // The held-out score is only printed and has no say in stopping. Runs shorter than 100
      // cycles never get here.
      if (!opt.run_all && s.right == s.total && s.min_margin >= opt.target_margin) break;
    }
  }
  // A loop that runs out leaves cycle one too high, 6001 for 6000; after a break the value is
  // already right.
  cycle = std::min(cycle, opt.cycles);

  // The table keeps six significant digits: round, then judge the rounded net.
  tessaloom::TPredefinedWeights w = net.get_weights();
  // The range limits have six digits themselves, so rounding cannot push a weight outside them and
  // HoldWeights is not needed again.
  for (int i = 0; i < kWeightCount; ++i) w.weights[i] = Round6(w.weights[i]);
  net.acquire_weights(w);
  // The array from get_weights belongs to the caller and is released once the network has taken
  // the rounded values.
  delete[] w.weights;

  const Score train_score = Evaluate(net, training);
  const Score held_score = Evaluate(net, held_out);
  std::printf("training set: %zu of %zu right (%.2f%%), smallest margin %.4f\n", train_score.right,
              train_score.total, 100.0 * train_score.right / train_score.total, train_score.min_margin);
  for (const std::string& n : train_score.wrong) std::printf("  wrong: %s\n", n.c_str());
  std::printf("held-out set: %zu of %zu right (%.2f%%), smallest margin %.4f\n", held_score.right,
              held_score.total, 100.0 * held_score.right / held_score.total, held_score.min_margin);
  for (const std::string& n : held_score.wrong) std::printf("  wrong: %s\n", n.c_str());

  // The root is counted in semitones above the lowest note, like the intervals. In {0, 3, 8} the
  // notes 0 and 3 lie 4 and 7 semitones above 8 modulo 12, a major triad on 8.
  struct Case { std::vector<int> intervals; int root; };
  const Case cases[] = {{{0, 4, 7}, 0}, {{0, 3, 8}, 8},     {{0, 5, 9}, 5},     {{0, 4, 9}, 9},
                        {{0, 3, 7}, 0}, {{0, 4, 7, 10}, 0}, {{0, 4, 7, 11}, 0}, {{0, 3, 6}, 0}};
  bool all = true;
  for (const Case& c : cases) {
    std::vector<double> in(24, 0.0);
    for (int i : c.intervals) in[static_cast<std::size_t>(i)] = 1.0;
    net.use(in);
    const int win = net.winner();
    std::printf("  {");
    for (std::size_t i = 0; i < c.intervals.size(); ++i) std::printf(i ? ", %d" : "%d", c.intervals[i]);
    std::printf("}: winner %d (wanted %d), margin %.4f\n", win, c.root, Margin(net, c.root));
    // A wrong winner does not end the loop, so all cases are printed.
    all = all && win == c.root;
  }

  if (!opt.out.empty()) {
    // Binary mode keeps the line ends the same on every platform.
    std::ofstream file(opt.out, std::ios::binary | std::ios::trunc);
    file << SourceFile(net, average, cycle);
    // Also catches a failed open, since writing to an unopened stream leaves it in a failed state.
    if (!file) {
      std::cerr << "train-chord-net: cannot write " << opt.out << "\n";
      return 1;
    }
    std::printf("wrote %s\n", opt.out.c_str());
  }
  // Success needs every case and every training pattern right with the rounded weights; held-out
  // errors do not count. The table is written before this verdict, so exit code 1 can come with a
  // new file.
  return all && train_score.right == train_score.total ? 0 : 1;
}
