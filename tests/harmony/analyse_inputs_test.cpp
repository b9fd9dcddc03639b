// The analyser's entries from chord-symbol texts, text files and MusicXML
// files, and its repeated-sequence search.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tessaloom/harmony/chord_string_parse.h"
#include "tessaloom/harmony/harmonic_analyse.h"
#include "tests/harmony/harmony_test_util.h"
#include "tests/support/scratch_files.h"

namespace tessaloom {
namespace {

using harmony_test::Json;
using harmony_test::Lite;
using harmony_test::Positions;
using test_files::ScratchFile;

const std::string kSuite = std::string(TESSALOOM_TEST_FIXTURES) + "/../corpora/musicxml-test-suite/xmlFiles";

TEST(AnalyseInputsTest, ChordStrings) {
  CHarmonicAnalyse analyser;
  analyser.AnalyseFromChordString("C . . . | F . G .", {}, CHarmonicAnalyse::TAnalyse_TonicProgressions,
                                  TChordStringParse{});
  EXPECT_EQ(Positions(analyser.mHarmChords), (std::vector<double>{0, 4, 6, 8}));
  ASSERT_EQ(analyser.mHarmSignKeys.size(), 1u);
  EXPECT_EQ(analyser.mHarmSignKeys[0].mSignKey, CSignKeyLite(CKeyEnh_C, TSignKeyType::Major));
  CHarmAnlsChords listed;
  analyser.ListAllHarmChords(listed);
  EXPECT_EQ(listed.size(), 4u);
  EXPECT_EQ(listed[2].mRootDistToHarmCenter, 7);

  // Given key signatures are used; the whole sequence starts in the last one.
  const CHarmAnlsSignKeys g_major{{-DBL_MAX, 0.0, CSignKeyLite(CKeyEnh_G, TSignKeyType::Major)}};
  analyser.AnalyseFromChordString("G D7 G", g_major, CHarmonicAnalyse::TAnalyse_None, TChordStringParse{});
  EXPECT_EQ(analyser.mHarmSignKeys[0].mSignKey.mRootKeyEnh, CKeyEnh_G);
  EXPECT_EQ(analyser.mHarmSignKeys[0].mHarmCenters[0].mHarmChords.size(), 4u);
  EXPECT_EQ(analyser.mHarmSignKeys[0].mHarmCenters[0].mHarmChords[1].mRootDistToHarmCenter, 7);
}

TEST(AnalyseInputsTest, ChordStringFiles) {
  const std::string text = "Am . . . | Dm . . . | E7 . . . | Am . . .";
  const ScratchFile file(text, ".txt");
  CHarmonicAnalyse from_file;
  // The file entry always reads with the library's settings and the tonic search.
  TChordStringParse other;
  other.mBarLength = 3.0;
  EXPECT_TRUE(from_file.AnalyseFromChordStringFile(
      file.path(), {{-DBL_MAX, 0.0, CSignKeyLite(CKeyEnh_Fis, TSignKeyType::Major)}},
      CHarmonicAnalyse::TAnalyse_CadenceProgressions, other));
  CHarmonicAnalyse from_text;
  from_text.AnalyseFromChordString(text, {}, CHarmonicAnalyse::TAnalyse_TonicProgressions, TChordStringParse{});
  EXPECT_EQ(Json(from_file), Json(from_text));

  // A file that cannot be read: false; the empty sequence analysed.
  for (const std::string& path : {std::string("/nonexistent/chart.txt"), std::string("/tmp")}) {
    SCOPED_TRACE(path);
    CHarmonicAnalyse missing;
    EXPECT_FALSE(missing.AnalyseFromChordStringFile(path, {}, CHarmonicAnalyse::TAnalyse_TonicProgressions,
                                                    TChordStringParse{}));
    EXPECT_TRUE(missing.mHarmChords.empty());
    ASSERT_EQ(missing.mHarmSignKeys.size(), 1u);
    EXPECT_TRUE(missing.mHarmSignKeys[0].IsUndef());
    ASSERT_EQ(missing.mHarmSignKeys[0].mHarmCenters.size(), 1u);
    EXPECT_TRUE(missing.mHarmSignKeys[0].mHarmCenters[0].mHarmChords.empty());
  }
}

TEST(AnalyseInputsTest, MusicXmlFiles) {
  CHarmonicAnalyse analyser;
  platform::Error error;
  ASSERT_TRUE(analyser.AnalyseFromMusicXMLFile(kSuite + "/71a-Chordnames.xml",
                                               CHarmonicAnalyse::TAnalyse_TonicProgressions, &error))
      << error.description;
  // The input holds the harmonies; the end marker goes to the last centre only.
  EXPECT_EQ(Positions(analyser.mHarmChords), (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7}));
  CHarmAnlsChords listed;
  analyser.ListAllHarmChords(listed);
  ASSERT_EQ(listed.size(), 9u);
  EXPECT_TRUE(listed.back().IsUndef());
  EXPECT_EQ(listed.back().mPosition, 8.0);
  for (const CHarmAnlsChordWithPos& c : listed) {
    EXPECT_TRUE(c.IsUndef() || c.mRootDistToHarmCenter != -1);
  }

  // Key changes: each chord in the key signature in force at it.
  const std::string score = R"(<?xml version="1.0"?><score-partwise><part id="P1">
<measure number="1"><attributes><divisions>1</divisions><key><fifths>0</fifths><mode>major</mode></key></attributes>
<harmony><root><root-step>C</root-step></root><kind>major</kind></harmony><note><duration>4</duration></note></measure>
<measure number="2"><attributes><key><fifths>-3</fifths><mode>major</mode></key></attributes>
<harmony><root><root-step>E</root-step><root-alter>-1</root-alter></root><kind>major</kind></harmony>
<note><duration>4</duration></note></measure></part></score-partwise>)";
  const ScratchFile file(score, ".xml");
  ASSERT_TRUE(analyser.AnalyseFromMusicXMLFile(file.path(), CHarmonicAnalyse::TAnalyse_None));
  // The two declared (without chords), then C at 0 and E flat at 4.
  ASSERT_EQ(analyser.mHarmSignKeys.size(), 4u);
  EXPECT_EQ(analyser.mHarmSignKeys[3].mPosition, 4.0);
  CHarmAnlsChords all;
  analyser.ListAllHarmChords(all);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].mRootDistToHarmCenter, 0);  // C in C major
  EXPECT_EQ(all[1].mRootDistToHarmCenter, 0);  // E flat in E flat major
  EXPECT_TRUE(all[2].IsUndef());

  // Unreadable and truncated files: false, what was read analysed.
  EXPECT_FALSE(analyser.AnalyseFromMusicXMLFile("/nonexistent.xml", CHarmonicAnalyse::TAnalyse_TonicProgressions,
                                                &error));
  EXPECT_EQ(error.domain, "file");
  EXPECT_TRUE(analyser.mHarmChords.empty());
  ASSERT_EQ(analyser.mHarmSignKeys.size(), 1u);
  const ScratchFile truncated(score.substr(0, score.find("<measure number=\"2\"")), ".xml");
  EXPECT_FALSE(analyser.AnalyseFromMusicXMLFile(truncated.path(), CHarmonicAnalyse::TAnalyse_TonicProgressions,
                                                &error));
  EXPECT_EQ(error.domain, "xml");
  EXPECT_EQ(analyser.mHarmChords.size(), 1u);
}

TEST(AnalyseInputsTest, CopiesOfTheInputSequence) {
  CHarmonicAnalyse analyser;
  analyser.AnalyseFromChordString("C . . . G . . . Am . . . F . . . C . . . G . . . Am . . . F . . .", {},
                                  CHarmonicAnalyse::TAnalyse_TonicProgressions, TChordStringParse{});
  CHarmCopies copies{{1, 1, 1, 1, 1}};
  analyser.FindHarmCopies(copies);
  EXPECT_EQ(copies, (CHarmCopies{{16, -4, 0, 4, 0}}));
  CHarmAnlsChordsWithLength with_length;
  analyser.ListAllHarmChordsWithLength(with_length);
  ASSERT_EQ(with_length.size(), 9u);
  EXPECT_EQ(with_length[0].mLength, 4.0);
  EXPECT_EQ(with_length[0].mRootDistToHarmCenter, -1);  // the input's chords, not the analysed ones
}

}  // namespace
}  // namespace tessaloom
