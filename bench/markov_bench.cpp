// The Markov chord-sequence model: training on synthetic symbol streams of
// growing size, sampling from a model of real lead sheets (bench/data), a
// request no sequence can satisfy, and saving and loading the model file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tessaloom/markov/markov_chord_text.h"
#include "tessaloom/markov/variable_length_markov_model.h"
#include "tessaloom/platform/file_read.h"

namespace {

using namespace tessaloom;
using Sequences = std::vector<std::vector<CMarkovObject>>;

// About 300 distinct chords (12 roots, 5 masks, 5 lengths) in sequences of
// 32, each chord followed by one of 4 fixed successors, so the histories
// settle as they do in song books rather than growing with every symbol.
Sequences Synthetic(std::size_t symbols) {
  static constexpr std::uint64_t kMasks[] = {0x91, 0x89, 0x491, 0x489, 0x891};
  static constexpr double kLengths[] = {1.0, 2.0, 4.0, 0.5, 3.0};
  std::vector<CMarkovObject> alphabet;
  for (int root = 0; root < 12; ++root) {
    for (std::uint64_t mask : kMasks) {
      for (double length : kLengths) {
        // The root serves twice, as the chord's key and as the second argument of CHarmAnlsChord,
        // so both run from 0 to 11 together.
        const CChordLite chord(CKeyEnh(root, TEnh_n), CKeyEnh_Undef, CSemitones(mask));
        alphabet.push_back(CMarkovObject::ChordWithLength({CHarmAnlsChord(chord, root, -1), length}));
      }
    }
  }
  // The fixed seed gives the same symbol stream in every run, so timings of different builds
  // compare the same work. Taking the raw output modulo the size, not a standard distribution,
  // keeps the stream the same across standard libraries too.
  std::mt19937 random(7);
  std::vector<std::array<std::size_t, 4>> successors(alphabet.size());
  for (auto& next : successors) {
    // The four draws are independent, so a chord may list the same successor twice, which then
    // comes up more often, or may list itself.
    for (auto& n : next) n = random() % alphabet.size();
  }
  Sequences sequences;
  std::size_t current = 0;
  for (std::size_t i = 0; i < symbols; ++i) {
    // Index 0 is a multiple of 32, so the first pass opens a sequence before back() is used. With
    // 10000 symbols this makes 313 sequences, the last one holding 16 symbols. The walk itself
    // goes on across the cut: current is not reset.
    if (i % 32 == 0) sequences.emplace_back();
    sequences.back().push_back(alphabet[current]);
    current = successors[current][random() % 4];
  }
  return sequences;
}

// Each sequence is learned between its own StartSequence and EndSequence, with the symbols added
// in order. The benchmarks share this function, so a change here alters the training time and also
// the models that are sampled, saved and loaded.
VariableLengthMarkovModel Train(Sequences const& sequences, std::uint64_t history) {
  VariableLengthMarkovModel model(history);
  for (auto const& sequence : sequences) {
    model.StartSequence();
    for (CMarkovObject const& symbol : sequence) model.LearnAddSymbol(symbol);
    model.EndSequence();
  }
  return model;
}

void BM_MarkovTrain(benchmark::State& state) {
  const auto symbols = static_cast<std::size_t>(state.range(0));
  // The stream is made outside the loop, so its cost is not part of the training time.
  const Sequences sequences = Synthetic(symbols);
  std::size_t distinct = 0;
  for (auto _ : state) {
    // A new model is trained in every pass, since learning into an old one would pile up counts.
    // Its destruction at the end of the pass is timed as well.
    VariableLengthMarkovModel model = Train(sequences, static_cast<std::uint64_t>(state.range(1)));
    distinct = model.Symbols().size();
    benchmark::DoNotOptimize(model);
  }
  // Counts input symbols, not distinct ones, so the items per second of the three sizes can be
  // compared directly.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
  state.counters["distinct"] = static_cast<double>(distinct);
}
// The product gives six runs, three sizes with each of two history lengths. The names follow the
// order in which the function reads range(0) and range(1).
BENCHMARK(BM_MarkovTrain)
    ->ArgNames({"symbols", "history"})
    ->ArgsProduct({{10000, 100000, 1000000}, {1, 3}})
    ->Unit(benchmark::kMillisecond);

// The lead sheets' chord text, a sheet per line, learned as the host's
// train command learns it.
VariableLengthMarkovModel& CorpusModel() {
  // Built on the first call and then shared by both sampling benchmarks, so reading and training
  // happen once. The reference is not const because the callers set the model's random source.
  static VariableLengthMarkovModel model = [] {
    const auto read = platform::ReadWholeFile(TESSALOOM_BENCH_DATA "/openewld_chord_text.txt");
    std::istringstream in(read.bytes);
    Sequences sheets;
    for (std::string line; std::getline(in, line);) {
      MarkovObjectsVectorForHarmChords(HarmChordsFromChordString(line), sheets.emplace_back());
    }
    return Train(sheets, 2);
  }();
  return model;
}

// The host's sample request: history of the model, back-off to one symbol,
// threshold 0, every acceptance, one sample.
TMarkovGenerateOptions Request(VariableLengthMarkovModel& model, double beats) {
  TMarkovGenerateOptions options;
  // The given sequence is a single object, a length with no chord, which stands for the gap of
  // that many beats to be filled.
  model.IteratorSequenceForObjects({CMarkovObject::LengthWithoutChord(beats)}, options.GivenSequence);
  options.HistoryLength = model.MaxHistoryLength();
  options.MinHistoryLength = 1;
  options.EvidenceHistoryLength = 1;
  options.AcceptLowEntropyAtMinHistory = true;
  options.AcceptExactFill = true;
  options.RepetitionFactor = 1.0;
  options.NumberOfSamples = 1;
  return options;
}

void Sample64Beats(benchmark::State& state, bool recursive) {
  VariableLengthMarkovModel& model = CorpusModel();
  // The model is shared, so the seed is set again here; both variants then start from the same
  // random source whatever ran before. It is set outside the loop, so later passes do not start
  // from the seed again.
  model.SetRandomSource(MarkovSeededRandomSource(1));
  const TMarkovGenerateOptions options = Request(model, 64.0);
  std::size_t found = 0;
  for (auto _ : state) {
    TMarkovSampledSequence best;
    std::vector<TMarkovSampledSequence> results;
    model.SampleSequenceWithLength(best, results, recursive, options);
    // An empty result counts as a failed request. The counter below is divided by the iterations,
    // so 90 hits in 100 passes show as 0.9.
    found += best.Objects.empty() ? 0 : 1;
    benchmark::DoNotOptimize(best);
  }
  state.counters["found"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}

void BM_MarkovSample64BeatsRecursive(benchmark::State& state) { Sample64Beats(state, true); }
void BM_MarkovSample64BeatsPlain(benchmark::State& state) { Sample64Beats(state, false); }
BENCHMARK(BM_MarkovSample64BeatsRecursive)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MarkovSample64BeatsPlain)->Unit(benchmark::kMicrosecond);

// One chord of 3 beats and a gap of 4: the search fails, and the driver
// stops at once instead of trying 10,000,000 times.
void BM_MarkovDoomedRequest(benchmark::State& state) {
  VariableLengthMarkovModel model(1);
  model.StartSequence();
  // The only chord learned lasts 3 beats, so repeating it gives 3 or 6 beats and steps over the 4
  // requested below.
  model.LearnAddSymbol(
      CMarkovObject::ChordWithLength({CHarmAnlsChord(CChordLite("C", ChordNamePrefsNonUTF8), 0, -1), 3.0}));
  model.EndSequence();
  const TMarkovGenerateOptions options = Request(model, 4.0);
  for (auto _ : state) {
    TMarkovSampledSequence best;
    std::vector<TMarkovSampledSequence> results;
    model.SampleSequenceWithLength(best, results, true, options);
    benchmark::DoNotOptimize(best);
  }
}
BENCHMARK(BM_MarkovDoomedRequest)->Unit(benchmark::kMicrosecond);

VariableLengthMarkovModel const& SyntheticModel(std::size_t symbols) {
  // A map keeps its elements in place when others are added, so references returned earlier stay
  // valid. The save and load benchmarks share the models, and each size is trained once.
  static std::map<std::size_t, VariableLengthMarkovModel> models;
  auto it = models.find(symbols);
  // The lookup comes first because the arguments of emplace are evaluated even when the key
  // exists, which would train the model again.
  if (it == models.end()) it = models.emplace(symbols, Train(Synthetic(symbols), 3)).first;
  return it->second;
}

// The process id keeps two benchmark runs at the same time from writing to one file.
std::string ScratchFile() { return "/tmp/tessaloom-markov-bench-" + std::to_string(::getpid()) + ".json"; }

void BM_MarkovSave(benchmark::State& state) {
  VariableLengthMarkovModel const& model = SyntheticModel(static_cast<std::size_t>(state.range(0)));
  const std::string path = ScratchFile();
  for (auto _ : state) {
    if (!model.SaveToFile(path)) state.SkipWithError("save failed");
  }
  std::remove(path.c_str());
  state.counters["histories"] = static_cast<double>(model.TransitionMap().size());
}

void BM_MarkovLoad(benchmark::State& state) {
  VariableLengthMarkovModel const& model = SyntheticModel(static_cast<std::size_t>(state.range(0)));
  const std::string path = ScratchFile();
  // Written once before the loop, so only loading is timed. This also makes the benchmark
  // independent of the save benchmark, which removes its own file.
  model.SaveToFile(path);
  for (auto _ : state) {
    // Each pass loads into a new, default-made model, so nothing from the previous pass is left in
    // it; making and destroying it is timed too.
    VariableLengthMarkovModel read;
    if (!VariableLengthMarkovModel::JSONDeserialization_Helper::VariableLengthMarkovModelFromJSONFile(path, read)) {
      state.SkipWithError("load failed");
    }
    benchmark::DoNotOptimize(read);
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_MarkovSave)->ArgName("symbols")->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkovLoad)->ArgName("symbols")->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
