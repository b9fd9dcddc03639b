// Analysis inputs: chord-symbol texts of growing length (also a long blank
// run and a long run of "ma" tokens), the chord symbols of the lead sheets
// and of synthetic MusicXML scores of growing size, and the repeated-
// sequence search on a one-chord vamp and a four-chord loop.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "tessaloom/harmony/chord_string_parse.h"
#include "tessaloom/harmony/harm_copy_search.h"
#include "tessaloom/harmony/musicxml_doc.h"
#include "tessaloom/harmony/musicxml_doc_chords.h"
#include "tessaloom/platform/score_file.h"
#include "tessaloom/theory/chord_name_prefs.h"
#include "tests/support/scratch_files.h"

namespace {

using namespace tessaloom;

// A chord chart of `symbols` tokens: chords of several kinds with holds
// and bar lines, as hosts type them.
std::string ChordChart(std::size_t symbols) {
  static const char* const kTokens[] = {"C", ".", "Am7", ".", "|", "Dm7", "G7", "|", "Cmaj7", ".", ".", ".", "|",
                                        "F#m7b5", "B7b9", "|", "Em", "maj7", "A7", "|", "Bb/D", ".", "Eb6", "."};
  std::string text;
  text.reserve(symbols * 5);
  for (std::size_t i = 0; i < symbols; ++i) {
    text += kTokens[i % (sizeof kTokens / sizeof *kTokens)];
    text += ' ';
  }
  return text;
}

void BM_ParseIntoChords(benchmark::State& state) {
  const std::size_t symbols = static_cast<std::size_t>(state.range(0));
  const std::string text = ChordChart(symbols);
  const TChordStringParse settings;
  for (auto _ : state) benchmark::DoNotOptimize(ParseStringIntoHarmAnlsChords::ParseIntoChords(text, settings));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * symbols));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseIntoChords)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_ParseIntoChords_Blanks(benchmark::State& state) {
  const std::string text(1'000'000, ' ');
  const TChordStringParse settings;
  for (auto _ : state) benchmark::DoNotOptimize(ParseStringIntoHarmAnlsChords::ParseIntoChords(text, settings));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseIntoChords_Blanks)->Unit(benchmark::kMillisecond);

void BM_ParseIntoChords_MaTokens(benchmark::State& state) {
  std::string text = "C";
  for (int i = 0; i < 100'000; ++i) text += " ma";
  const TChordStringParse settings;
  for (auto _ : state) benchmark::DoNotOptimize(ParseStringIntoHarmAnlsChords::ParseIntoChords(text, settings));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * 100'001));
}
BENCHMARK(BM_ParseIntoChords_MaTokens)->Unit(benchmark::kMillisecond);

const std::string kSheets = std::string(TESSALOOM_SOURCE_DIR) + "/tests/corpora/openewld-sample";

std::vector<std::string> SheetPaths() {
  std::vector<std::string> paths;
  for (const std::string& n : test_files::ScoreFileNames(kSheets)) paths.push_back(kSheets + "/" + n);
  return paths;
}

// The lead sheets from their compressed files, through the file entry.
void BM_MusicXMLChords_Sheets(benchmark::State& state) {
  const std::vector<std::string> paths = SheetPaths();
  std::size_t bytes = 0;
  for (const std::string& p : paths) bytes += platform::ReadScoreFile(p).bytes.size();
  for (auto _ : state) {
    for (const std::string& p : paths) {
      TMusicXMLDoc doc;
      benchmark::DoNotOptimize(doc.LoadFromMusicXMLFile(p));
      benchmark::DoNotOptimize(ChordsOfMusicXMLDoc(doc));
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["files"] = static_cast<double>(paths.size());
}
BENCHMARK(BM_MusicXMLChords_Sheets)->Unit(benchmark::kMillisecond);

// A lead sheet of about `megabytes` MB: measures with a chord symbol or two,
// melody notes, a key change and a repeat now and then.
std::string SyntheticSheet(std::size_t megabytes) {
  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">"
                  "<movement-title>Synthetic</movement-title><part-list><score-part id=\"P1\"><part-name>Lead"
                  "</part-name></score-part></part-list><part id=\"P1\">\n";
  static const char* const kSteps[] = {"C", "F", "G", "A", "D", "E", "B"};
  static const char* const kKinds[] = {"major", "minor-seventh", "dominant", "major-seventh", "half-diminished"};
  for (std::size_t m = 0; s.size() < megabytes * 1'000'000; ++m) {
    s += "<measure number=\"" + std::to_string(m + 1) + "\">";
    if (m % 64 == 0) {
      s += "<attributes><divisions>4</divisions><key><fifths>" + std::to_string(static_cast<int>(m / 64 % 7) - 3) +
           "</fifths><mode>major</mode></key><time><beats>4</beats><beat-type>4</beat-type></time></attributes>";
    }
    if (m % 16 == 0) s += "<barline location=\"left\"><repeat direction=\"forward\"/></barline>";
    for (int h = 0; h < 2; ++h) {
      s += std::string("<harmony><root><root-step>") + kSteps[(m + h) % 7] +
           "</root-step><root-alter>" + std::to_string(static_cast<int>((m + h) % 3) - 1) + "</root-alter></root><kind>" +
           kKinds[(m * 2 + h) % 5] + "</kind>";
      if (m % 5 == 0) {
        s += "<degree><degree-value>9</degree-value><degree-alter>0</degree-alter><degree-type>add</degree-type>"
             "</degree>";
      }
      s += "</harmony>";
      for (int n = 0; n < 2; ++n) {
        s += "<note><pitch><step>E</step><octave>4</octave></pitch><duration>4</duration><voice>1</voice>"
             "<type>quarter</type></note>";
      }
    }
    if (m % 16 == 3) s += "<barline location=\"right\"><repeat direction=\"backward\"/></barline>";
    s += "</measure>\n";
  }
  return s + "</part></score-partwise>\n";
}

void BM_MusicXMLChords_Synthetic(benchmark::State& state) {
  const std::string bytes = SyntheticSheet(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    TMusicXMLDoc doc;
    benchmark::DoNotOptimize(doc.LoadFromMusicXMLBytes(bytes));
    benchmark::DoNotOptimize(ChordsOfMusicXMLDoc(doc));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_MusicXMLChords_Synthetic)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// `count` chords, a bar each, of a one-chord vamp or a four-chord loop,
// with the end marker.
CHarmAnlsChords Loop(std::size_t count, std::size_t period) {
  static const char* const kLoop[] = {"C", "G", "Am", "F"};
  CHarmAnlsChords chords;
  for (std::size_t i = 0; i < count; ++i) {
    chords.push_back({CChordLite(kLoop[i % period], CurrentChordNamePrefs), 4.0 * static_cast<double>(i)});
  }
  chords.push_back({CHarmAnlsChord_Undef, 4.0 * static_cast<double>(count)});
  return chords;
}

// range(0) chords of a loop of range(1) chords (1: a vamp on one chord).
void BM_FindHarmCopies(benchmark::State& state) {
  const CHarmAnlsChords chords =
      Loop(static_cast<std::size_t>(state.range(0)), static_cast<std::size_t>(state.range(1)));
  CHarmCopies copies;
  for (auto _ : state) {
    FindHarmCopies(chords, copies);
    benchmark::DoNotOptimize(copies.data());
  }
  state.counters["copies"] = static_cast<double>(copies.size());
}
BENCHMARK(BM_FindHarmCopies)->ArgsProduct({{1000, 2000, 4000}, {1, 4}})->Unit(benchmark::kMillisecond);

}  // namespace
