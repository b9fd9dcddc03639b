// Runs the built `tessaloom` program as a host would and checks its output and
// exit status.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/run_tool.h"

namespace {

using tool_test::RunResult;
// Sends key and note texts through the program and compares the answers byte for byte, with sharps
// as UTF-8. A text that names no key or note still gets an answer and status 0; only wrong usage
// gives status 2 and no output.
const auto RunTool = tool_test::RunTessaloom;

TEST(CliKey, PrintsNumberSpellingNamesAndJson) {
  // X names no key and comes back as number 15, undef. In the JSON the number is padded to two
  // characters.
  const RunResult r = RunTool("key 'c#' X");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "c#: key 1, sharp; English C\xE2\x99\xAF, German Cis, solfege Do\xE2\x99\xAF; "
            "JSON {\"KeyNr\":\" 1\",\"Enh\":\"sharp\"}\n"
            "X: key 15, undef; English Undef, German Undef, solfege Undef; "
            "JSON {\"KeyNr\":\"15\",\"Enh\":\"undef\"}\n");
}

TEST(CliKey, JsonOptionPrintsOnlyTheJson) {
  // The space before Db is skipped, not taken as part of the name.
  const RunResult r = RunTool("key --json Bb ' Db'");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "{\"KeyNr\":\"10\",\"Enh\":\"flat\"}\n{\"KeyNr\":\" 1\",\"Enh\":\"flat\"}\n");
}

TEST(CliNote, ReadsNoteNamesWithOctave) {
  // Note numbers count C3 as 60, so F#-1 below is 60 - 4 * 12 + 6 = 18.
  EXPECT_EQ(RunTool("note --json C3 X4").out,
            "{\"name\":\"C3\",\"nr\":60,\"enh\":\"neutral\"}\n"
            "{\"name\":\"Undefined\",\"nr\":-1,\"enh\":\"undef\"}\n");
  const RunResult r = RunTool("note 'F#-1'");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "F#-1: note 18, sharp, name F\xE2\x99\xAF-1; "
            "JSON {\"name\":\"F\xE2\x99\xAF-1\",\"nr\":18,\"enh\":\"sharp\"}\n");
}

TEST(CliUsage, WrongOptionOrNoTextExitsWith2) {
  // An option alone does not count as a text.
  for (const char* args : {"key --bogus C", "key", "key --json", "note -x C3", "nosuchcommand"}) {
    const RunResult r = RunTool(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.out, "") << args;
  }
}

}  // namespace
