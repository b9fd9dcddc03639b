// The chord-symbol reader on real files: the chords of the suite's chord
// files as the analysis takes them, and every suite score and lead sheet
// read in bounded time with sound positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tessaloom/harmony/musicxml_doc.h"
#include "tessaloom/harmony/musicxml_doc_chords.h"
#include "tests/support/scratch_files.h"

namespace tessaloom {
namespace {

const std::string kCorpora = std::string(TESSALOOM_TEST_FIXTURES) + "/../corpora";
const std::string kSuite = kCorpora + "/musicxml-test-suite/xmlFiles";
const std::string kSheets = kCorpora + "/openewld-sample";

// "POS/LEN ROOT BASS MASK" per chord (keys as key:spelling), then "end POS".
std::vector<std::string> ChordLines(const std::string& path) {
  TMusicXMLDoc doc;
  EXPECT_TRUE(doc.LoadFromMusicXMLFile(path));
  const TMusicXMLDocChords chords = ChordsOfMusicXMLDoc(doc);
  std::vector<std::string> lines;
  char line[128];
  for (std::size_t i = 0; i < chords.mChords.size(); ++i) {
    const CHarmAnlsChordWithPos& c = chords.mChords[i];
    std::snprintf(line, sizeof line, "%g/%g %d:%d %d:%d %llu", c.mPosition, chords.mLengths[i], c.mRootKeyEnh.mKeyNr,
                  int{c.mRootKeyEnh.mEnh}, c.mBassKeyEnh.mKeyNr, int{c.mBassKeyEnh.mEnh},
                  static_cast<unsigned long long>(c.mSemitones.Word()));
    lines.push_back(line);
  }
  std::snprintf(line, sizeof line, "end %g", chords.mEnd);
  lines.push_back(line);
  return lines;
}

using Lines = std::vector<std::string>;

TEST(MusicXmlDocCorporaTest, ChordsOfTheSuiteChordFiles) {
  EXPECT_EQ(ChordLines(kSuite + "/71a-Chordnames.xml"),
            (Lines{"0/1 0:2 15:7 145", "1/1 0:2 15:7 2257", "2/1 11:2 15:7 1305", "3/1 3:1 15:7 149",
                   "4/1 7:2 15:7 137", "5/1 3:3 15:7 2193", "6/1 9:2 15:7 585", "7/1 9:2 15:7 273", "end 8"}));
  const Lines frets = ChordLines(kSuite + "/71c-ChordsFrets.xml");
  ASSERT_EQ(frets.size(), 9u);
  EXPECT_EQ(frets[7], "7/1 0:2 15:7 145");
  EXPECT_EQ(ChordLines(kSuite + "/71d-ChordsFrets-Multistaff.xml"),
            (Lines{"0/4 3:1 15:7 1165", "4/1 0:2 15:7 145", "5/1 2:2 15:7 1169", "6/1 0:2 15:7 1193", "end 7"}));
  EXPECT_EQ(ChordLines(kSuite + "/71g-MultipleChordnames.xml"),
            (Lines{"0/0 0:2 15:7 145", "0/2 6:3 15:7 649", "2/0 2:2 15:7 1161", "2/2 7:2 15:7 1169", "end 4"}));
  EXPECT_EQ(ChordLines(kSuite + "/46g-PickupMeasure-Chordnames-FiguredBass.xml"),
            (Lines{"0/0.5 0:2 15:7 145", "0.5/1 0:2 15:7 145", "end 1.5"}));

  // Every kind on C, one beat each; then slash chords and degrees. The
  // German, pedal, Tristan and other kinds are the root alone.
  const std::vector<unsigned long long> kinds = {145,  137,  273,  73,   1169, 2193, 1161, 585,  1297, 1097, 2185,
                                                 657,  649,  1173, 2197, 1165, 1205, 2229, 1197, 1717, 2741, 1709,
                                                 133,  161,  265,  1041, 1105, 1,    1,    129,  1,    1};
  Lines all_kinds;
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    all_kinds.push_back(std::to_string(k) + "/1 0:2 15:7 " + std::to_string(kinds[k]));
  }
  // Fbb/C is the E flat triad over C, as the chord-name parser reads it.
  for (const char* line : {"32/2 6:3 15:7 145", "34/0.5 3:0 0:2 145", "34.5/0.5 8:3 3:3 145", "35/1 0:2 15:7 145",
                           "36/1 0:2 15:7 65", "37/1 0:2 15:7 401", "end 38"}) {
    all_kinds.push_back(line);
  }
  EXPECT_EQ(ChordLines(kSuite + "/71f-AllChordTypes.xml"), all_kinds);
}

TEST(MusicXmlDocCorporaTest, EveryScoreLoadsSoundly) {
  std::vector<std::string> files;
  for (const std::string& name : test_files::ScoreFileNames(kSuite)) files.push_back(kSuite + "/" + name);
  const std::vector<std::string> sheets = test_files::ScoreFileNames(kSheets);
  ASSERT_GE(files.size(), 150u);
  ASSERT_EQ(sheets.size(), 51u);
  for (const std::string& name : sheets) files.push_back(kSheets + "/" + name);
  std::size_t with_harmonies = 0;
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const auto start = std::chrono::steady_clock::now();
    TMusicXMLDoc doc;
    platform::Error error;
    const bool ok = doc.LoadFromMusicXMLFile(file, &error);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(ok, !file.ends_with("32ad-Notations5.musicxml")) << error.domain << " " << error.description;
    double previous = 0.0;
    for (const TMusicXMLHarmony& h : doc.Harmonies) {
      ASSERT_TRUE(std::isfinite(h.Position));
      ASSERT_TRUE(std::isfinite(h.Length));
      EXPECT_GE(h.Position, previous);
      EXPECT_GE(h.Length, 0.0);
      previous = h.Position;
    }
    for (const CHarmCopy& copy : doc.HarmCopies) {
      EXPECT_TRUE(std::isfinite(copy.mTargetPos));
      EXPECT_GE(copy.mSourceOffsetBars, 1);
    }
    if (!doc.Harmonies.empty()) ++with_harmonies;
  }
  EXPECT_GE(with_harmonies, 51u);  // every lead sheet has chord symbols
}

}  // namespace
}  // namespace tessaloom
