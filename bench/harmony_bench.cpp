// The harmonic analysis as hosts use it: a lead sheet re-analysed at every
// edit, and song books of many chords in one run. Each benchmark analyses one
// sequence with one centre search; items are chords, so the rate gives the
// time per chord. Sizes 1k, 10k and 100k chords show how the time grows.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tessaloom/harmony/harm_anls_chords.h"
#include "tessaloom/harmony/harmonic_analyse.h"
#include "tessaloom/theory/chord_lite.h"
#include "tessaloom/theory/chord_name_prefs.h"

namespace {

using tessaloom::CHarmAnlsChords;
using tessaloom::CHarmonicAnalyse;

// The symbols at beats 0, 1, 2, ..., repeated up to n chords.
CHarmAnlsChords Repeated(std::vector<std::string> const& symbols, std::size_t n) {
  // Each entry of symbols is parsed once and the result copied round the list, so a long sequence
  // of few symbols costs few parses. The pop loop with n = 6 gives C, Am, Dm7, G7, C, Am at beats
  // 0 to 5. symbols must not be empty when n is above 0, because its size is the divisor.
  std::vector<tessaloom::CChordLite> parsed;
  for (std::string const& symbol : symbols) parsed.emplace_back(symbol, tessaloom::CurrentChordNamePrefs);
  CHarmAnlsChords chords;
  chords.reserve(n);
  for (std::size_t i = 0; i < n; ++i) chords.push_back({parsed[i % parsed.size()], static_cast<double>(i)});
  return chords;
}

CHarmAnlsChords PopLoop(std::size_t n) { return Repeated({"C", "Am", "Dm7", "G7"}, n); }

// Six cadences of three chords, in C, F, Bb, Eb, Ab and Db, each a fourth above the last. After 18
// chords the list starts over, so 1000 chords are 55 rounds and 10 chords more.
CHarmAnlsChords TwoFiveOnesThroughSixKeys(std::size_t n) {
  return Repeated({"Dm7", "G7", "Cmaj7", "Gm7", "C7", "Fmaj7", "Cm7", "F7", "Bbmaj7", "Fm7", "Bb7", "Ebmaj7", "Bbm7",
                   "Eb7", "Abmaj7", "Ebm7", "Ab7", "Dbmaj7"},
                  n);
}

CHarmAnlsChords RandomChords(std::size_t n) {
  static const char* roots[] = {"C", "C#", "Db", "D", "Eb", "E", "F", "F#", "Gb", "G", "Ab", "A", "Bb", "B"};
  static const char* kinds[] = {"", "m", "7", "m7", "maj7", "dim", "m7b5", "sus4", "6", "9"};
  std::vector<std::string> symbols;
  std::mt19937 random(20240611);
  // 14 and 10 are the lengths of the two tables and have to change with them. C#/Db and F#/Gb are
  // both listed, so those two keys turn up about twice as often as each of the others.
  for (std::size_t i = 0; i < n; ++i) symbols.push_back(std::string(roots[random() % 14]) + kinds[random() % 10]);
  return Repeated(symbols, n);
}

CHarmAnlsChords OneChord(std::size_t n) { return Repeated({"C"}, n); }

CHarmAnlsChords CadenceBeforeNoChords(std::size_t n) {
  CHarmAnlsChords chords = Repeated({"N.C."}, n);
  const CHarmAnlsChords cadence = Repeated({"C", "G7", "C"}, 3);
  // Both lists put chord i at beat i, so overwriting an entry keeps its position. The test against
  // n keeps the copy inside a list shorter than three.
  for (std::size_t i = 0; i < 3 && i < n; ++i) chords[i] = cadence[i];
  return chords;
}

// The first 32 chord symbols of a public-domain lead sheet of
// tests/corpora/openewld-sample, two beats each.
CHarmAnlsChords LeadSheet() {
  CHarmAnlsChords chords = Repeated(
      {"A7", "Dm",  "Gm", "Dm", "Gm", "A7", "A7",  "Dm", "Bm7",   "Dm", "Am7b5", "D7", "A7", "D7", "Gm",    "Bbm",
       "C7", "Bbm", "C7", "F",  "A7", "Dm", "Em7", "Dm", "Em7b5", "A7", "A7",    "Dm", "A7", "Dm", "Cm7b5", "A7"},
      32);
  // The list holds 32 symbols, so Repeated goes round once; beats 0..31 become 0, 2, ..., 62.
  for (auto& chord : chords) chord.mPosition *= 2;
  return chords;
}

void Analyse(benchmark::State& state, CHarmAnlsChords (*make)(std::size_t)) {
  const CHarmAnlsChords chords = make(static_cast<std::size_t>(state.range(0)));
  const auto kind = static_cast<CHarmonicAnalyse::TAnalyse>(state.range(1));
  for (auto _ : state) {
    // A new analyser for each pass, so nothing found in one pass carries over to the next.
    CHarmonicAnalyse analyser;
    analyser.AnalyseFromChords(chords, {}, kind);
    benchmark::DoNotOptimize(analyser.mHarmSignKeys.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int kind = 1; kind <= 3; ++kind) {
    // Argument 0 is the chord count and argument 1 the kind, the order in which Analyse reads
    // them. Three kinds times three sizes make nine runs per sequence.
    for (int n : {1000, 10000, 100000}) b->Args({n, kind});
  }
  b->ArgNames({"chords", "kind"})->Unit(benchmark::kMicrosecond);
}

void BM_HarmonyPopLoop(benchmark::State& state) { Analyse(state, PopLoop); }
void BM_HarmonyTwoFiveOneSixKeys(benchmark::State& state) { Analyse(state, TwoFiveOnesThroughSixKeys); }
void BM_HarmonyRandomChords(benchmark::State& state) { Analyse(state, RandomChords); }
void BM_HarmonyOneChordRepeated(benchmark::State& state) { Analyse(state, OneChord); }
void BM_HarmonyCadenceBeforeNoChords(benchmark::State& state) { Analyse(state, CadenceBeforeNoChords); }
BENCHMARK(BM_HarmonyPopLoop)->Apply(Sizes);
BENCHMARK(BM_HarmonyTwoFiveOneSixKeys)->Apply(Sizes);
BENCHMARK(BM_HarmonyRandomChords)->Apply(Sizes);
BENCHMARK(BM_HarmonyOneChordRepeated)->Apply(Sizes);
BENCHMARK(BM_HarmonyCadenceBeforeNoChords)->Apply(Sizes);

void BM_HarmonyLeadSheet(benchmark::State& state) {
  const CHarmAnlsChords chords = LeadSheet();
  // The kind is argument 0 here, not 1 as in Analyse, since the size is fixed.
  const auto kind = static_cast<CHarmonicAnalyse::TAnalyse>(state.range(0));
  for (auto _ : state) {
    CHarmonicAnalyse analyser;
    analyser.AnalyseFromChords(chords, {}, kind);
    benchmark::DoNotOptimize(analyser.mHarmSignKeys.data());
  }
  // 32 is the length of LeadSheet() and has to follow it.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 32);
}
BENCHMARK(BM_HarmonyLeadSheet)->ArgName("kind")->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

// The JSON text of the result of 100k chords.
void BM_HarmonyJson100k(benchmark::State& state) {
  CHarmonicAnalyse analyser;
  analyser.AnalyseFromChords(TwoFiveOnesThroughSixKeys(100000), {}, CHarmonicAnalyse::TAnalyse_TonicProgressions);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::ostringstream os;
    analyser.AppendJSONString(os);
    // str() copies the text, so that copy is timed along with the writing. The analyser does not
    // change between passes, so the last size times the iterations is the total.
    bytes = os.str().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 100000);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_HarmonyJson100k)->Unit(benchmark::kMillisecond);

}  // namespace
