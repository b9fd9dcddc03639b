// MusicXML score import: both corpora (plain and unpacked bytes) end to end
// with a counting delegate, beside libxml2's tree load and event pass on the
// same bytes; synthetic scores grown in measures and in parts; memory per
// input byte.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tessaloom/musicxml/musicxml_parser.h"
#include "tessaloom/platform/file_read.h"
#include "tessaloom/platform/score_file.h"
#include "tessaloom/platform/xml_events.h"
#include "tessaloom/platform/xml_tree.h"
#include "tests/support/scratch_files.h"

namespace {

using namespace tessaloom;

// Does as little as possible per callback, so the time measured is nearly all the importer's own.
// The four events counted share one total, which gives the benchmark a result that depends on the
// whole import.
class CountingDelegate : public MusicXmlParserDelegate {
 public:
  void didEncounterNote(const CMuxmlNote&) override { ++count; }
  void didEncounterMeasureEnd(const CMuxmlMeasure&) override { ++count; }
  void didEncounterPartEnd(const CMuxmlPartGatheredInfo&) override { ++count; }
  void didEncounterDirection(const CPositionedXMLElement&) override { ++count; }
  long count = 0;
};

// Samples the heap in use at every measure end: its highest value is the
// import's peak to a measure's precision.
class MemoryDelegate : public CountingDelegate {
 public:
  void didEncounterMeasureEnd(const CMuxmlMeasure& m) override {
    // The base call keeps the count going, as this override replaces the counting one.
    CountingDelegate::didEncounterMeasureEnd(m);
    const struct mallinfo2 info = mallinfo2();
    // Both fields are needed: glibc serves large blocks by mmap and reports them in hblkhd, not in
    // uordblks, so a large buffer would be missed with one alone.
    peak = std::max(peak, info.uordblks + info.hblkhd);
  }
  std::size_t peak = 0;
};

// Uses the same sum as MemoryDelegate, so a reading taken before an import can be subtracted from
// the peak seen during it.
std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

const std::string kCorpora = std::string(TESSALOOM_SOURCE_DIR) + "/tests/corpora";

// The score bytes of every file in a folder (archives unpacked).
std::vector<std::string> ScoresIn(const std::string& folder) {
  std::vector<std::string> scores;
  for (const std::string& n : test_files::ScoreFileNames(folder)) {
    platform::ScoreFileResult r = platform::ReadScoreFile(folder + "/" + n);
    // A file that cannot be read is left out without a message; the "files" counter of the import
    // benchmarks shows how many scores were really used.
    if (r.ok()) scores.push_back(std::move(r.bytes));
  }
  return scores;
}

// Loaded on the first call and kept for the whole run. Callers pass the result as an argument, so
// reading and unpacking are over before the timed loop starts.
const std::vector<std::string>& Suite() {
  static const std::vector<std::string> scores = ScoresIn(kCorpora + "/musicxml-test-suite/xmlFiles");
  return scores;
}

const std::vector<std::string>& Sheets() {
  static const std::vector<std::string> scores = ScoresIn(kCorpora + "/openewld-sample");
  return scores;
}

std::string Pitch(char step, int octave) {
  // The text starts as a std::string so that + appends the character; adding a char to a plain
  // literal would move the pointer instead.
  return std::string("<pitch><step>") + step + "</step><octave>" + std::to_string(octave) + "</octave></pitch>";
}

// A score of `parts` parts with `measures` measures each; every measure has
// two voices with a chord, a tie, a grace note, a rest, lyrics and a
// direction, 4/4 at 4 divisions per quarter.
std::string SyntheticScore(int parts, int measures) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n<part-list>\n";
  // The ids P1, P2 and so on are declared here and used again by the part loop below. Both loops
  // must count alike, since MusicXML ties each part to its entry in the part list by id.
  for (int p = 1; p <= parts; ++p) {
    const std::string id = "P" + std::to_string(p);
    xml += "<score-part id=\"" + id + "\"><part-name>Part " + std::to_string(p) + "</part-name><score-instrument id=\"" +
           id + "-I1\"><instrument-name>Violin</instrument-name><instrument-sound>strings.violin</instrument-sound>"
           "</score-instrument></score-part>\n";
  }
  xml += "</part-list>\n";
  for (int p = 1; p <= parts; ++p) {
    xml += "<part id=\"P" + std::to_string(p) + "\">\n";
    for (int m = 1; m <= measures; ++m) {
      xml += "  <measure number=\"" + std::to_string(m) + "\">\n";
      // Attributes stay in force until they are changed, so the first measure of each part sets
      // them for the rest. With 4 divisions per quarter, an eighth lasts 2, a half 8 and a full
      // 4/4 measure 16.
      if (m == 1) {
        xml += "    <attributes><divisions>4</divisions><key><fifths>1</fifths><mode>major</mode></key>"
               "<time><beats>4</beats><beat-type>4</beat-type></time><staves>2</staves>"
               "<clef number=\"1\"><sign>G</sign><line>2</line></clef>"
               "<clef number=\"2\"><sign>F</sign><line>4</line></clef></attributes>\n";
      }
      xml += "    <direction placement=\"above\"><direction-type><words>dolce</words></direction-type>"
             "<sound tempo=\"96\"/></direction>\n";
      xml += "    <note>" + Pitch('C', 4) + "<duration>4</duration><voice>1</voice><type>quarter</type>"
             "<stem>up</stem><staff>1</staff></note>\n";
      // The chord element makes this note sound together with the one before it, so its duration
      // does not move the time forward.
      xml += "    <note><chord/>" + Pitch('E', 4) + "<duration>4</duration><voice>1</voice><type>quarter</type>"
             "<staff>1</staff></note>\n";
      xml += "    <note>" + Pitch('D', 4) + "<duration>2</duration><voice>1</voice><type>eighth</type>"
             "<staff>1</staff><notations><articulations><accent/></articulations></notations></note>\n";
      // The tie starts here and stops at the next note, which must keep the same pitch and voice
      // for the pair to match.
      xml += "    <note>" + Pitch('E', 4) + "<duration>2</duration><tie type=\"start\"/><voice>1</voice>"
             "<type>eighth</type><staff>1</staff><notations><tied type=\"start\"/></notations></note>\n";
      xml += "    <note>" + Pitch('E', 4) + "<duration>4</duration><tie type=\"stop\"/><voice>1</voice>"
             "<type>quarter</type><staff>1</staff><notations><tied type=\"stop\"/></notations></note>\n";
      // A grace note carries no duration and takes no time from the measure.
      xml += "    <note><grace/>" + Pitch('G', 4) + "<voice>1</voice><type>16th</type><staff>1</staff></note>\n";
      xml += "    <note>" + Pitch('F', 4) + "<duration>2</duration><voice>1</voice><type>eighth</type>"
             "<accidental>sharp</accidental><staff>1</staff></note>\n";
      xml += "    <note><rest/><duration>2</duration><voice>1</voice><type>eighth</type><staff>1</staff></note>\n";
      // Voice 1 adds up to 16 divisions: 4 + 2 + 2 + 4 + 2 + 2, with the chord and grace notes
      // adding none. Going back 16 returns to the start of the measure for voice 2, whose two
      // halves fill 8 + 8. A change to any duration above must keep this sum, or the voices no
      // longer line up.
      xml += "    <backup><duration>16</duration></backup>\n";
      xml += "    <note>" + Pitch('C', 3) + "<duration>8</duration><voice>2</voice><type>half</type><staff>2</staff>"
             "<lyric number=\"1\"><syllabic>single</syllabic><text>la</text></lyric></note>\n";
      xml += "    <note>" + Pitch('G', 2) + "<duration>8</duration><voice>2</voice><type>half</type><staff>2</staff>"
             "<lyric number=\"1\"><syllabic>single</syllabic><text>lu</text></lyric></note>\n";
      xml += "  </measure>\n";
    }
    xml += "</part>\n";
  }
  xml += "</score-partwise>\n";
  return xml;
}

// Imports every score once per iteration.
void ImportAll(benchmark::State& state, const std::vector<std::string>& scores, bool walk_tree) {
  // One iteration imports every score, so the bytes per iteration are the sum of all sizes.
  std::size_t bytes = 0;
  for (const std::string& s : scores) bytes += s.size();
  long callbacks = 0;
  for (auto _ : state) {
    for (const std::string& s : scores) {
      // Each score gets its own parser and delegate, so no state passes from one to the next;
      // making and destroying them is part of the time.
      MusicXmlParser parser;
      // Alerts raised by a score go to a handler that does nothing, so handling them adds next to
      // nothing to the time.
      parser.SetAlertPresenter([](const MusicXmlAlert&) {});
      // This flag is the only difference between a benchmark and its ParsingBytesAgain partner, so
      // the gap between their times is the effect of the setting.
      parser.SetEventPassWalksTree(walk_tree);
      // The pointer is kept here so that the count can be read after the import returns.
      auto delegate = std::make_shared<CountingDelegate>();
      parser.parseData(s, delegate, nullptr);
      callbacks += delegate->count;
    }
  }
  benchmark::DoNotOptimize(callbacks);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
  state.counters["files"] = static_cast<double>(scores.size());
}

void BM_ImportSuite(benchmark::State& state) { ImportAll(state, Suite(), true); }
void BM_ImportSuiteParsingBytesAgain(benchmark::State& state) { ImportAll(state, Suite(), false); }
void BM_ImportLeadSheets(benchmark::State& state) { ImportAll(state, Sheets(), true); }
void BM_ImportLeadSheetsParsingBytesAgain(benchmark::State& state) { ImportAll(state, Sheets(), false); }
BENCHMARK(BM_ImportSuite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportSuiteParsingBytesAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportLeadSheets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportLeadSheetsParsingBytesAgain)->Unit(benchmark::kMillisecond);

// libxml2 alone on the same bytes, through the library's safe set-up: the
// tree load and an event pass with a handler that does nothing.
void LibxmlAll(benchmark::State& state, const std::vector<std::string>& scores, bool tree, bool events) {
  std::size_t bytes = 0;
  for (const std::string& s : scores) bytes += s.size();
  // One handler serves all scores, as it does nothing with the events it gets.
  platform::XmlEventHandler nothing;
  for (auto _ : state) {
    for (const std::string& s : scores) {
      // The result is a temporary that is destroyed at the end of the statement, so its clean-up
      // falls inside the timed loop.
      if (tree) benchmark::DoNotOptimize(platform::LoadXmlDocument(s));
      if (events) benchmark::DoNotOptimize(platform::ParseXmlEvents(s, nothing));
    }
  }
  // Computed as in ImportAll over the same score lists, so the throughput of the two can be read
  // side by side.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

void BM_Libxml2TreeLoadSuite(benchmark::State& state) { LibxmlAll(state, Suite(), true, false); }
// Tree load and event pass each parse the bytes, so this run goes over every score twice.
// Subtracting the tree-only time leaves the cost of the event pass.
void BM_Libxml2TreeLoadAndEventPassSuite(benchmark::State& state) { LibxmlAll(state, Suite(), true, true); }
void BM_Libxml2TreeLoadLeadSheets(benchmark::State& state) { LibxmlAll(state, Sheets(), true, false); }
void BM_Libxml2TreeLoadAndEventPassLeadSheets(benchmark::State& state) { LibxmlAll(state, Sheets(), true, true); }
BENCHMARK(BM_Libxml2TreeLoadSuite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Libxml2TreeLoadAndEventPassSuite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Libxml2TreeLoadLeadSheets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Libxml2TreeLoadAndEventPassLeadSheets)->Unit(benchmark::kMillisecond);

// Synthetic scores: (parts, measures) of about 1.9 kB per part and measure.
// Grown 10x in measures or in parts from 0.19 MB and from 1.9 MB; the larger
// base compares sizes that both outgrow the caches.
const std::string& Synthetic(int parts, int measures) {
  // Keeps each score made so far, so a size shared by several benchmarks is built once. Adding a
  // score can move the vector's elements, so a returned reference holds only until the next call
  // that adds one; callers fetch one score and finish with it.
  static std::vector<std::pair<std::pair<int, int>, std::string>> made;
  for (const auto& [key, xml] : made) {
    if (key == std::make_pair(parts, measures)) return xml;
  }
  made.emplace_back(std::make_pair(parts, measures), SyntheticScore(parts, measures));
  return made.back().second;
}

void BM_ImportSynthetic(benchmark::State& state) {
  // Built or looked up before the loop, so generating the text is not timed.
  const std::string& xml = Synthetic(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const bool walk_tree = state.range(2) != 0;
  long callbacks = 0;
  for (auto _ : state) {
    MusicXmlParser parser;
    parser.SetEventPassWalksTree(walk_tree);
    auto delegate = std::make_shared<CountingDelegate>();
    parser.parseData(xml, delegate, nullptr);
    callbacks += delegate->count;
  }
  benchmark::DoNotOptimize(callbacks);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(xml.size()));
  state.counters["bytes"] = static_cast<double>(xml.size());
  // The rate multiplies the size by the iterations and divides by the time; the inversion turns it
  // into seconds per byte, shown with a unit prefix. A score of 1,000,000 bytes imported in 10 ms
  // gives 10n, or 10 ns per byte. If the value stays level as scores grow, the import time is
  // linear in the input size.
  state.counters["ns_per_byte"] = benchmark::Counter(static_cast<double>(xml.size()),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
// {1, 1000} and {10, 100} hold the same number of measures in total, as do {1, 10000} and {10,
// 1000}, so growth in length can be told from growth in parts. The last three sets repeat larger
// sizes with the flag off.
BENCHMARK(BM_ImportSynthetic)
    ->ArgNames({"parts", "measures", "walk"})
    ->Args({1, 100, 1})
    ->Args({1, 1000, 1})
    ->Args({10, 100, 1})
    ->Args({1, 10000, 1})
    ->Args({10, 1000, 1})
    ->Args({1, 1000, 0})
    ->Args({1, 10000, 0})
    ->Args({10, 1000, 0})
    ->Unit(benchmark::kMillisecond);

// Peak heap during an import per input byte, for scores grown 10x and 100x.
void BM_ImportSyntheticPeakMemory(benchmark::State& state) {
  const std::string& xml = Synthetic(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  double per_byte = 0;
  for (auto _ : state) {
    // Read after the score text exists and before the parser is made, so the input is not counted
    // but the parser and its delegate are.
    const std::size_t before = HeapInUse();
    MusicXmlParser parser;
    auto delegate = std::make_shared<MemoryDelegate>();
    parser.parseData(xml, delegate, nullptr);
    // The sizes are unsigned, so a peak below the starting level, such as 0 when no measure end
    // was seen, would wrap to a huge number; it gives 0 instead. For example, a start of 5 MB, a
    // peak of 24 MB and an input of 1.9 MB give 10.
    per_byte = static_cast<double>(delegate->peak > before ? delegate->peak - before : 0) / xml.size();
  }
  state.counters["peak_heap_per_input_byte"] = per_byte;
  state.counters["bytes"] = static_cast<double>(xml.size());
}
// One iteration is enough, as the result is a heap size, and per_byte would keep only the last
// pass anyway. The time shown includes a heap query at each measure end, so it should not be
// compared with BM_ImportSynthetic.
BENCHMARK(BM_ImportSyntheticPeakMemory)
    ->ArgNames({"parts", "measures"})
    ->Args({1, 100})
    ->Args({1, 1000})
    ->Args({10, 100})
    ->Args({1, 10000})
    ->Args({10, 1000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
