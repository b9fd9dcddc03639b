// The chord-name parser, chord names and the compact chord's JSON, on the
// distinct chord symbols of a set of real lead sheets (bench/data). One
// iteration handles one symbol or one chord.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "tessaloom/platform/file_read.h"
#include "tessaloom/platform/json.h"
#include "tessaloom/theory/chord_lite.h"
#include "tessaloom/theory/chord_names.h"
#include "tessaloom/theory/chord_parser.h"

namespace {

using tessaloom::CChordHeavy;
using tessaloom::CChordLite;
using tessaloom::CChordNamePrefs;

// Read once, on the first call, into a function-local static, so the reference stays valid for the
// run and later calls cost no file access. The file has to give at least one line, because the
// loops below index entry 0 before they compare with size().
const std::vector<std::string>& Symbols() {
  static const std::vector<std::string> symbols = [] {
    std::vector<std::string> lines;
    const auto read = tessaloom::platform::ReadWholeFile(TESSALOOM_BENCH_DATA "/chord_symbols.txt");
    std::istringstream in(read.bytes);
    // A newline at the end of the file adds no empty entry, but a blank line in the middle becomes
    // an empty symbol.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }();
  return symbols;
}

// Entry i is the parse of Symbols()[i], made once, so benchmarks that take these chords leave
// parsing out of their time.
const std::vector<CChordLite>& Chords() {
  static const std::vector<CChordLite> chords = [] {
    std::vector<CChordLite> parsed;
    for (const std::string& symbol : Symbols()) parsed.emplace_back(symbol, tessaloom::CurrentChordNamePrefs);
    return parsed;
  }();
  return chords;
}

// The full chords as a host holds them, each named once so that its slash
// bass carries the spelling naming gives it.
std::vector<CChordHeavy> HeavyChords() {
  std::vector<CChordHeavy> chords;
  for (const CChordLite& chord : Chords()) {
    chords.push_back(chord.ToChordHeavy(CChordHeavy::DefaultWrapIntvl));
    // The name itself is dropped; the call is made for its effect on the stored chord, so it comes
    // after push_back and goes through back().
    benchmark::DoNotOptimize(chords.back().Name(tessaloom::CurrentChordNamePrefs));
  }
  return chords;
}

void BM_ParseChordSymbol(benchmark::State& state) {
  const std::vector<std::string>& symbols = Symbols();
  std::size_t i = 0;
  for (auto _ : state) {
    CChordLite chord(symbols[i], tessaloom::CurrentChordNamePrefs);
    benchmark::DoNotOptimize(chord);
    if (++i == symbols.size()) i = 0;
  }
  state.counters["symbols"] = static_cast<double>(symbols.size());
}
BENCHMARK(BM_ParseChordSymbol);

void NameChords(benchmark::State& state, CChordNamePrefs const& prefs) {
  // Building and first naming happen before the loop, with the current preferences whatever prefs
  // is, so the loop times Name() on chords that have been named before.
  const std::vector<CChordHeavy> chords = HeavyChords();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(chords[i].Name(prefs));
    if (++i == chords.size()) i = 0;
  }
}
void BM_NameChord(benchmark::State& state) { NameChords(state, tessaloom::CurrentChordNamePrefs); }
void BM_NameChordAscii(benchmark::State& state) { NameChords(state, tessaloom::ChordNamePrefsNonUTF8); }
void BM_NameChordCommaSeparated(benchmark::State& state) {
  NameChords(state, tessaloom::CurrentChordNamePrefs_Pendrix);
}
BENCHMARK(BM_NameChord);
BENCHMARK(BM_NameChordAscii);
BENCHMARK(BM_NameChordCommaSeparated);

// A compact chord named, as its trace does: the full chord is built first.
void BM_NameCompactChord(benchmark::State& state) {
  const std::vector<CChordLite>& chords = Chords();
  std::size_t i = 0;
  for (auto _ : state) {
    // The full chord is a temporary of this one expression, so each pass names a newly built
    // chord, while NameChords goes round the same stored ones.
    benchmark::DoNotOptimize(chords[i].ToChordHeavy(CChordHeavy::DefaultWrapIntvl).Name(tessaloom::CurrentChordNamePrefs));
    if (++i == chords.size()) i = 0;
  }
}
BENCHMARK(BM_NameCompactChord);

void BM_CompactChordFromChordHeavy(benchmark::State& state) {
  const std::vector<CChordHeavy> chords = HeavyChords();
  std::size_t i = 0;
  for (auto _ : state) {
    CChordLite chord;
    chord.SetFromChordHeavy(chords[i]);
    benchmark::DoNotOptimize(chord);
    if (++i == chords.size()) i = 0;
  }
}
BENCHMARK(BM_CompactChordFromChordHeavy);

void BM_CompactChordJsonWrite(benchmark::State& state) {
  const std::vector<CChordLite>& chords = Chords();
  std::ostringstream os;
  std::size_t i = 0;
  for (auto _ : state) {
    // Empties the text but keeps the stream object; without it the text would grow by one chord
    // per pass.
    os.str(std::string());
    chords[i].AppendJSONString(os);
    benchmark::DoNotOptimize(os);
    if (++i == chords.size()) i = 0;
  }
}
BENCHMARK(BM_CompactChordJsonWrite);

// The platform's JSON reader included.
void BM_CompactChordJsonRead(benchmark::State& state) {
  // The texts are written before the loop, so the timed part is parsing a text and building the
  // chord from its root.
  std::vector<std::string> texts;
  for (const CChordLite& chord : Chords()) {
    std::ostringstream os;
    chord.AppendJSONString(os);
    texts.push_back(os.str());
  }
  std::size_t i = 0;
  for (auto _ : state) {
    const auto doc = tessaloom::platform::JsonDocument::Parse(texts[i]);
    benchmark::DoNotOptimize(CChordLite::FromDictionary(doc.Root()));
    if (++i == texts.size()) i = 0;
  }
}
BENCHMARK(BM_CompactChordJsonRead);

}  // namespace
