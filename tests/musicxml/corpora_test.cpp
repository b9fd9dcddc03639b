// Every score of the test suite and the lead-sheet sample imports in bounded
// time with sound results, and a few suite files note by note, worked out by
// hand from the files.
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/musicxml/recording_delegate.h"
#include "tests/support/scratch_files.h"

namespace musicxml_test {
namespace {

const std::string kCorpora = std::string(TESSALOOM_TEST_FIXTURES) + "/../corpora";
const std::string kSuite = kCorpora + "/musicxml-test-suite/xmlFiles";
const std::string kSheets = kCorpora + "/openewld-sample";

// The paths of the score files of a corpus folder, sorted.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> files;
  for (const std::string& name : test_files::ScoreFileNames(folder)) files.push_back(folder + "/" + name);
  return files;
}

Imported ImportPath(const std::string& path, bool walk_tree) {
  Imported out;
  MusicXmlParser parser;
  parser.SetEventPassWalksTree(walk_tree);
  parser.SetAlertPresenter([&out](const MusicXmlAlert& a) { out.alerts.push_back(a); });
  out.ok = parser.parseURL(path, out.recorder, &out.error);
  return out;
}

TEST(Corpora, EveryScoreImportsSoundly) {
  std::vector<std::string> files = FilesIn(kSuite);
  const std::vector<std::string> sheets = FilesIn(kSheets);
  ASSERT_GE(files.size(), 150u);
  ASSERT_EQ(sheets.size(), 51u);
  files.insert(files.end(), sheets.begin(), sheets.end());
  for (const std::string& file : files) {
    const std::string name = file.substr(file.rfind('/') + 1);
    SCOPED_TRACE(name);
    const auto start = std::chrono::steady_clock::now();
    const Imported in = ImportPath(file, true);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    const bool ill_formed = name == "32ad-Notations5.musicxml";
    EXPECT_EQ(in.ok, !ill_formed) << in.error.domain << " " << in.error.description;
    const Recorder& r = in.r();
    if (in.ok) {
      EXPECT_EQ(r.parts.size(), r.gathered.size());
      ASSERT_FALSE(r.log.empty());
      EXPECT_EQ(r.log.front().rfind("doc ", 0), 0u);
      EXPECT_EQ(r.log.back(), "end");
    } else {
      // The tree load fails: nothing is reported.
      EXPECT_EQ(in.error.domain, "xml");
      EXPECT_TRUE(r.log.empty());
    }
    for (const CMuxmlNote& n : r.notes) {
      EXPECT_GE(n.mPositionAsMidiTicks, 0);
      EXPECT_TRUE(n.mLengthAsMidiTicks >= 0 || n.mLengthAsMidiTicks == kMuxmlUndefInt);
      EXPECT_GE(n.mNoteNr, -1);
      EXPECT_LE(n.mNoteNr, 127);
    }
    for (const CMuxmlMeasure& m : r.measures) {
      EXPECT_GE(m.mPositionAsMidiTicks, 0);
      EXPECT_GE(m.mEndPositionAsMidiTicks, m.mPositionAsMidiTicks);
    }
    for (const CMuxmlSignTime& t : r.times) EXPECT_GE(t.mPositionAsMidiTicks, 0);
    for (const CMuxmlSignKey& k : r.keys) EXPECT_GE(k.mPositionAsMidiTicks, 0);
    for (const CMuxmlClef& c : r.clefs) EXPECT_GE(c.mPositionAsMidiTicks, 0);
    for (const CMuxmlTempoChange& t : r.tempos) EXPECT_GE(t.mPositionAsMidiTicks, 0);
    for (const CPositionedXMLElement& d : r.directions) EXPECT_GE(d.PositionAsMidiTicks(), 0);
    for (const CMuxmlPartGatheredInfo& g : r.gathered) {
      EXPECT_GE(g.mPartEndPosAsMidiTicks, 0);
      EXPECT_GE(g.mLowestNoteNr, -1);
      EXPECT_LE(g.mHighestNoteNr, 127);
    }
    // Parsing the bytes again sends the very same events as the tree walk.
    const Imported parsed = ImportPath(file, false);
    EXPECT_EQ(parsed.ok, in.ok);
    EXPECT_EQ(parsed.r().log, r.log);
    EXPECT_EQ(parsed.r().Notes(), r.Notes());
  }
}

TEST(Corpora, NotesOfSuiteFilesWorkedOutByHand) {
  // 960 ticks per quarter. Graces take 120 ticks and lie before their main
  // note; tied chains come as one note from the chain's start.
  const std::map<std::string, std::vector<Placed>> expected = {
      // Two voices; the backup goes back one quarter, not to the bar start.
      {"03b-Rhythm-Backup.xml", {{0, 960, 60}, {960, 960, 60}, {960, 960, 57}, {1920, 960, 57}}},
      // A4 and F4 as a chord, then a rest (moves, not reported).
      {"21a-Chord-Basic.xml", {{0, 960, 69}, {0, 960, 65}}},
      {"24a-GraceNotes.xml",
       {// bar 1: the first grace cannot lie before 0; two graces before the
        // second C5; the grace's tie start is not looked at
        {0, 120, 74}, {0, 960, 72}, {720, 120, 76}, {840, 120, 74}, {960, 960, 72}, {1800, 120, 74},
        {1920, 960, 72}, {2760, 120, 74}, {2880, 960, 72},
        // bar 2 (from 3840), ending on a grace after the last note
        {3720, 120, 74}, {3840, 960, 72}, {4560, 120, 76}, {4680, 120, 74}, {4800, 1920, 72}, {6600, 120, 74},
        {6720, 480, 72}, {7080, 120, 74}, {7200, 480, 72}, {7560, 120, 76},
        // bar 3 (from 7680): a grace before a chord, sharp and flat graces
        {7560, 120, 76}, {7680, 960, 65}, {7680, 960, 72}, {8520, 120, 75}, {8640, 960, 72}, {9360, 120, 73},
        {9480, 120, 68}, {9600, 960, 72}, {10560, 960, 72}}},
      // A whole note tied over the bar line.
      {"33b-Spanners-Tie.xml", {{0, 7680, 65}}},
      // Ties that do not end: a held C5 meets an untied C5 (reported as it
      // stands), a stop-and-start without a pending tie opens a chain, which
      // the next start ends; the last chain stops.
      {"33i-Ties-NotEnded.xml", {{0, 3840, 72}, {3840, 3840, 72}, {7680, 3840, 72}, {11520, 7680, 72}}},
      // Two staves, the backup returns to the bar start.
      {"43a-PianoStaff.xml", {{0, 3840, 65}, {0, 3840, 47}}},
      // Trumpet in B flat (down 2) and horn in E flat (down 9) sound the
      // piano's C major scale.
      {"72a-TransposingInstruments.xml",
       {{0, 960, 60}, {960, 960, 62}, {1920, 960, 64}, {2880, 960, 65}, {3840, 960, 67}, {4800, 960, 69},
        {5760, 960, 71}, {6720, 960, 72}, {0, 960, 60},    {960, 960, 62},  {1920, 960, 64}, {2880, 960, 65},
        {3840, 960, 67}, {4800, 960, 69}, {5760, 960, 71}, {6720, 960, 72}, {0, 960, 60},    {960, 960, 62},
        {1920, 960, 64}, {2880, 960, 65}, {3840, 960, 67}, {4800, 960, 69}, {5760, 960, 71}, {6720, 960, 72}}},
      // Compressed; four C sharp 4 in cut time.
      {"90a-Compressed-MusicXML.mxl", {{0, 960, 61}, {960, 960, 61}, {1920, 960, 61}, {2880, 960, 61}}},
  };
  for (const auto& [file, notes] : expected) {
    SCOPED_TRACE(file);
    const Imported in = ImportPath(kSuite + "/" + file, true);
    ASSERT_TRUE(in.ok) << in.error.description;
    EXPECT_EQ(in.r().Notes(), notes);
  }
}

}  // namespace
}  // namespace musicxml_test
