// Runs the built `tessaloom` program's parse-chord command.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/scratch_files.h"
#include "tests/tools/run_tool.h"

namespace {

using test_files::ScratchFile;
using tool_test::RunResult;
using tool_test::RunTessaloom;

// Feeds chord symbols to the parse-chord command from arguments and files and compares each
// printed line. The expected JSON is put together by Json from a root, a bass and a semitone mask,
// with kNone for a key that is absent. A symbol that cannot be read still yields a line and status
// 0; wrong arguments give status 2, and a file that cannot be read gives 1.
const std::string kFlat = "\xE2\x99\xAD";
const std::string kSharp = "\xE2\x99\xAF";

// The JSON of a compact chord as the library writes it.
std::string Json(const std::string& root, const std::string& bass, int mask) {
  // The root and bass arguments are finished JSON objects, inserted as they are. The spaces after
  // the commas are part of the format compared.
  return "{\"RootKeyEnh\":" + root + ", \"BassKeyEnh\":" + bass + ", \"Semitones\":" + std::to_string(mask) + "}";
}
const std::string kNone = R"({"KeyNr":"15","Enh":"undef"})";
const std::string kC = R"({"KeyNr":" 0","Enh":"neutral"})";

// The mask has one bit per semitone above the root within an octave. The sharp ninth, 15 semitones
// up, folds to 3, so the first mask is 1 + 8 + 16 + 128 + 1024 = 1177, or 0x499. A mask of 0
// prints no semitone list.
TEST(ParseChordCliTest, OneLinePerSymbol) {
  const RunResult r = RunTessaloom("parse-chord 'Bb7(#9)/D' F#m7b5 'N.C.' xyz");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "B" + kFlat + "7/" + kSharp + "9/D\troot 10 flat\tbass 2 neutral\tmask 0x499 0,3,4,7,10\t" +
                Json(R"({"KeyNr":"10","Enh":"flat"})", R"({"KeyNr":" 2","Enh":"neutral"})", 1177) + "\n" +
                "F" + kSharp + "m7/" + kFlat + "5\troot 6 sharp\tbass 15 undef\tmask 0x449 0,3,6,10\t" +
                Json(R"({"KeyNr":" 6","Enh":"sharp"})", kNone, 1097) + "\n" +
                "No Chord Yield\troot 15 double flat\tbass 15 undef\tmask 0x000\t" +
                Json(R"({"KeyNr":"15","Enh":"double flat"})", kNone, 0) + "\n" +
                // No root: the chord has no name of its own.
                "No Chord\troot 15 undef\tbass 15 undef\tmask 0x091 0,4,7\t" + Json(kNone, kNone, 145) + "\n");
}

TEST(ParseChordCliTest, JsonOnlyAndOptionsInAnyOrder) {
  const std::string c7 = Json(kC, kNone, 1169) + "\n";
  // Symbols that start with a dash give mask 0, unlike the unreadable xyz above, which keeps the
  // major triad's 145.
  const std::string undef = Json(kNone, kNone, 0) + "\n";
  // "-7" needs the "--" before it, or it would be refused as an option.
  for (const char* arguments : {"parse-chord --json C7 -- -7", "parse-chord C7 --json -- -7"}) {
    SCOPED_TRACE(arguments);
    const RunResult r = RunTessaloom(arguments);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, c7 + undef);
  }
  // After "--" an option word is a symbol too.
  const RunResult r = RunTessaloom("parse-chord --json -- --json");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, undef);
}

TEST(ParseChordCliTest, FileLinesInOrder) {
  // CR LF line ends, an empty line and no line end after the last line.
  const ScratchFile file("C\r\nAm/E\n\nG7");
  const RunResult r = RunTessaloom("parse-chord --json Dm --file " + file.path() + " E");
  EXPECT_EQ(r.status, 0);
  // The file's lines take the place of --file among the symbols, between Dm and E. The empty line
  // gets an output line too, without root, so output lines still match input lines one to one.
  EXPECT_EQ(r.out, Json(R"({"KeyNr":" 2","Enh":"neutral"})", kNone, 137) + "\n" + Json(kC, kNone, 145) + "\n" +
                       Json(R"({"KeyNr":" 9","Enh":"neutral"})", R"({"KeyNr":" 4","Enh":"neutral"})", 137) + "\n" +
                       Json(kNone, kNone, 145) + "\n" + Json(R"({"KeyNr":" 7","Enh":"neutral"})", kNone, 1169) +
                       "\n" + Json(R"({"KeyNr":" 4","Enh":"neutral"})", kNone, 145) + "\n");
  // An empty file counts as input, so this is success without output and not the usage error of a
  // call without symbols.
  const ScratchFile empty("");
  const RunResult none = RunTessaloom("parse-chord --file " + empty.path());
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out, "");
}

TEST(ParseChordCliTest, Errors) {
  for (const char* arguments : {"parse-chord", "parse-chord --json", "parse-chord -7", "parse-chord --file",
                                "parse-chord --xml C", "parse-chord -- "}) {
    SCOPED_TRACE(arguments);
    const RunResult r = RunTessaloom(arguments);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
  }
  // An unreadable file, a folder among them, fails after what came before.
  for (const char* path : {"/nonexistent/symbols.txt", "/tmp"}) {
    // C is already printed when the file fails, so its line stays. On Linux a folder can be opened
    // and fails only when read, which makes it a case apart from the missing path.
    const RunResult r = RunTessaloom(std::string("parse-chord --json C --file ") + path);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, Json(kC, kNone, 145) + "\n");
  }
}

}  // namespace
