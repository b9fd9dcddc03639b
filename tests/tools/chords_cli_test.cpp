// Runs the built `tessaloom` program's chords command and the file inputs of
// its analyse command: the lines and JSON a host gets, the exit status of
// unreadable and damaged files, and the usage errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "tessaloom/harmony/chord_string_parse.h"
#include "tessaloom/harmony/harmonic_analyse.h"
#include "tests/support/scratch_files.h"
#include "tests/tools/run_tool.h"

namespace {

using tool_test::RunResult;
using tool_test::RunTessaloom;
using test_files::ScratchFile;

// Starts the program through RunTessaloom for each case and compares its output and exit status,
// with input from scratch files, MusicXML test suite files and paths that do not exist. For chords
// the expected text is written out here; for analyse it is computed in the test process by calling
// CHarmonicAnalyse on the same file, so those cases check that program and library agree. Status 0
// stands for success, 1 for input that could not be read whole and 2 for wrong arguments.
const std::string kSuite = std::string(TESSALOOM_TEST_FIXTURES) + "/../corpora/musicxml-test-suite/xmlFiles";

// A lead sheet of three measures, the first two repeated, in C then F.
const char kRepeatSheet[] = R"(<?xml version="1.0"?><score-partwise><part id="P1">
<measure number="1"><attributes><divisions>1</divisions><key><fifths>0</fifths><mode>major</mode></key></attributes>
<barline><repeat direction="forward"/></barline>
<harmony><root><root-step>C</root-step></root><kind>major</kind></harmony><note><duration>4</duration></note></measure>
<measure number="2"><harmony><root><root-step>G</root-step></root><kind>dominant</kind><bass><bass-step>B</bass-step></bass></harmony>
<note><duration>4</duration></note><barline><repeat direction="backward"/></barline></measure>
<measure number="3"><attributes><key><fifths>-1</fifths><mode>major</mode></key></attributes>
<harmony><root><root-step>F</root-step></root><kind>none</kind></harmony>
<harmony><root><root-step>E</root-step><root-alter>-1</root-alter></root><kind>minor</kind></harmony>
<note><duration>4</duration></note></measure></part></score-partwise>)";

// A chord line holds start and length in beats, root, bass and a mask of semitones above the root.
// Each dot holds the chord for one more beat, so "C . . ." lasts 4 beats and "F ." lasts 2. Mask
// 145 is 1 + 16 + 128: semitones 0, 4 and 7.
TEST(ChordsCliTest, TextFiles) {
  const ScratchFile chart("C . . . | F . G .\n", ".txt");
  RunResult r = RunTessaloom("chords --text " + chart.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "chord 0.00 4.00 0:2 15:7 145\nchord 4.00 2.00 5:2 15:7 145\nchord 6.00 2.00 7:2 15:7 145\nend 8.00\n");

  const ScratchFile loop("C . . . G . . . Am . . . F . . . C . . . G . . . Am . . . F . . .", ".txt");
  r = RunTessaloom("chords --copies --text " + loop.path());
  EXPECT_EQ(r.status, 0);
  // Eight chords of 4 beats end at 32. The last two numbers of the copy line count chords, not
  // beats: from beat 16 on, 4 chords repeat the ones 4 chords earlier. The chart has no bar lines,
  // so the copy is found without them.
  EXPECT_NE(r.out.find("end 32.00\ncopy 16.00 -4 4\n"), std::string::npos);

  const ScratchFile none(". . |", ".txt");
  r = RunTessaloom("chords --text " + none.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");  // no chords, no end

  // Output is empty here as for a chart without chords; the status alone tells the two apart.
  r = RunTessaloom("chords --text /nonexistent/chart.txt");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
}

TEST(ChordsCliTest, MusicXmlFiles) {
  RunResult r = RunTessaloom("chords --musicxml " + kSuite + "/71a-Chordnames.xml");
  EXPECT_EQ(r.status, 0);
  // Without --copies the key line has no position. Roots 3:1 and 3:3 share one key number and
  // differ in spelling only. Mask 2257 is 1 + 16 + 64 + 128 + 2048, semitones 0, 4, 6, 7 and 11.
  EXPECT_EQ(r.out,
            "key - 0:2 1\n"
            "chord 0.00 1.00 0:2 15:7 145\nchord 1.00 1.00 0:2 15:7 2257\nchord 2.00 1.00 11:2 15:7 1305\n"
            "chord 3.00 1.00 3:1 15:7 149\nchord 4.00 1.00 7:2 15:7 137\nchord 5.00 1.00 3:3 15:7 2193\n"
            "chord 6.00 1.00 9:2 15:7 585\nchord 7.00 1.00 9:2 15:7 273\nend 8.00\n");

  const ScratchFile sheet(kRepeatSheet, ".xml");
  r = RunTessaloom("chords --copies --musicxml " + sheet.path());
  EXPECT_EQ(r.status, 0);
  // The repeat is played out: measures 1 and 2 fill beats 0 to 8 and again 8 to 16, so measure 3
  // starts at 16. Its harmony of kind none yields no chord line, and E flat minor takes all 4
  // beats. With --copies the keys are listed a second time with their positions, and the second
  // pass shows up both as a repeat and as a copy.
  EXPECT_EQ(r.out,
            "key - 0:2 1\nkey - 5:2 1\nkey 0.00 0:2 1\nkey 16.00 5:2 1\n"
            "chord 0.00 4.00 0:2 15:7 145\nchord 4.00 4.00 7:2 11:2 1169\nchord 8.00 4.00 0:2 15:7 145\n"
            "chord 12.00 4.00 7:2 11:2 1169\nchord 16.00 4.00 3:1 15:7 137\nend 20.00\n"
            "repeat 8.00 2 2\ncopy 8.00 -2 2\n");

  // Damaged: what was read is printed, exit status 1.
  const std::string text(kRepeatSheet);
  // The cut leaves the part and score elements unclosed but measure 1 whole. Its forward repeat
  // has no backward partner, so the measure is played once and the end is at beat 4.
  const ScratchFile truncated(text.substr(0, text.find("<measure number=\"2\"")), ".xml");
  r = RunTessaloom("chords --musicxml " + truncated.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "key - 0:2 1\nchord 0.00 4.00 0:2 15:7 145\nend 4.00\n");
  r = RunTessaloom("chords --musicxml /nonexistent.mxl");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
}

// One input option with its value is required, and just one. The file "a" is never the issue: a
// file that cannot be read would give status 1, so status 2 shows that the arguments themselves
// were refused.
TEST(ChordsCliTest, UsageErrors) {
  for (const char* args : {"chords", "chords --copies", "chords --text", "chords --text a --musicxml b",
                           "chords --text a --text b", "chords --json --text a", "chords a.txt"}) {
    SCOPED_TRACE(args);
    const RunResult r = RunTessaloom(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
  }
}

// Gives the library's own JSON for an analysis, plus the line end the program prints after it.
std::string Json(const tessaloom::CHarmonicAnalyse& analyser) {
  std::ostringstream os;
  analyser.AppendJSONString(os);
  return os.str() + "\n";
}

TEST(AnalyseFileCliTest, AnalysesFiles) {
  const ScratchFile chart("Am . . . | Dm . . . | E7 . . . | Am", ".txt");
  tessaloom::CHarmonicAnalyse from_text;
  from_text.AnalyseFromChordStringFile(chart.path(), {}, tessaloom::CHarmonicAnalyse::TAnalyse_TonicProgressions,
                                       tessaloom::TChordStringParse());
  RunResult r = RunTessaloom("analyse --text " + chart.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, Json(from_text));

  const std::string sheet = kSuite + "/71d-ChordsFrets-Multistaff.xml";
  // The number after --algo is the value of the TAnalyse enumerator, hence the cast.
  for (int algo : {1, 3}) {
    tessaloom::CHarmonicAnalyse from_sheet;
    from_sheet.AnalyseFromMusicXMLFile(sheet, static_cast<tessaloom::CHarmonicAnalyse::TAnalyse>(algo));
    r = RunTessaloom("analyse --algo " + std::to_string(algo) + " --musicxml " + sheet);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, Json(from_sheet));
  }

  // Unreadable: the analysis of nothing, exit status 1.
  tessaloom::CHarmonicAnalyse empty;
  // Where chords prints nothing for a missing file, analyse still prints a JSON line, equal to
  // that of an analysis given no chords.
  empty.AnalyseFromChords({}, {}, tessaloom::CHarmonicAnalyse::TAnalyse_TonicProgressions);
  r = RunTessaloom("analyse --text /nonexistent/chart.txt");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, Json(empty));
  tessaloom::CHarmonicAnalyse no_sheet;
  // Goes through the same failing load as the program, so the expected JSON is whatever state that
  // load leaves. It also fixes the search used when --algo is not given.
  no_sheet.AnalyseFromMusicXMLFile("/nonexistent.mxl", tessaloom::CHarmonicAnalyse::TAnalyse_TonicProgressions);
  r = RunTessaloom("analyse --musicxml /nonexistent.mxl");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, Json(no_sheet));

  // The text entry fixes its search; a file input takes no chords.
  for (const std::string& args : {"analyse --algo 2 --text " + chart.path(), "analyse --text " + chart.path() + " C",
                                 "analyse C --musicxml " + sheet, std::string("analyse --text"),
                                 std::string("analyse --musicxml"), std::string("analyse --text a --musicxml b")}) {
    // The chart and the sheet are readable files, so the refusals come from the combination of
    // arguments. The literals are wrapped in std::string because a braced list in a range-for
    // needs elements of one type.
    SCOPED_TRACE(args);
    r = RunTessaloom(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
