// Runs the built `tessaloom` program's scale and keysig commands.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/run_tool.h"

namespace {

using tool_test::RunResult;
using tool_test::RunTessaloom;

// The flat sign U+266D and, below, the sharp sign U+266F as UTF-8 bytes. The program prints these
// signs even where the argument spells the accidental in ASCII, as "Eb" does.
const std::string kFlat = "\xE2\x99\xAD";
const std::string kSharp = "\xE2\x99\xAF";

// Negative counts are flats and positive ones sharps. A first argument such as "-3" has to be read
// as a number, not refused as an option.
TEST(ScaleCliTest, KeysigFromCountsOfEitherSign) {
  struct Case {
    const char* arguments;
    std::string expected;
  };
  // The folding in numbers: 8 - 12 = -4, hence F minor. 2147483647 is 12 * 178956970 + 7, hence
  // seven sharps. -2147483648 leaves -8, and -8 + 12 = 4, hence E major. The last two rows are the
  // limits of a 32-bit int.
  const Case cases[] = {
      {"keysig -3 major", "root: E" + kFlat + "\nname: E" + kFlat +
                              "\nsigns: -3\n"
                              "json: {\"root\":{\"name\":\"E" +
                              kFlat + "-2\",\"nr\":3,\"enh\":\"flat\"},\"type\":\"maj\"}\n"},
      {"keysig 1 minor",
       "root: E\nname: Em\nsigns: 1\n"
       "json: {\"root\":{\"name\":\"E-2\",\"nr\":4,\"enh\":\"neutral\"},\"type\":\"min\"}\n"},
      // Counts beyond seven fold by twelve, however large.
      {"keysig 8 minor",
       "root: F\nname: Fm\nsigns: -4\n"
       "json: {\"root\":{\"name\":\"F-2\",\"nr\":5,\"enh\":\"neutral\"},\"type\":\"min\"}\n"},
      {"keysig 2147483647 major", "root: C" + kSharp + "\nname: C" + kSharp +
                                      "\nsigns: 7\n"
                                      "json: {\"root\":{\"name\":\"C" +
                                      kSharp +
                                      "-2\",\"nr\":1,\"enh\":\"sharp\"},\"type\":\"maj\"}\n"},
      {"keysig -2147483648 major",
       "root: E\nname: E\nsigns: 4\n"
       "json: {\"root\":{\"name\":\"E-2\",\"nr\":4,\"enh\":\"neutral\"},\"type\":\"maj\"}\n"},
  };
  for (const Case& c : cases) {
    // Names the failing row in the message. The EXPECT checks do not stop the loop, so later rows
    // still run.
    SCOPED_TRACE(c.arguments);
    const RunResult r = RunTessaloom(c.arguments);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, c.expected);
  }
}

// An unknown root or type word is still a result with exit status 0, unlike the argument errors
// that exit with 2.
TEST(ScaleCliTest, ScaleFromRootNameAndTypeNumberOrWord) {
  struct Case {
    const char* arguments;
    std::string expected;
  };
  // In the last row the type is undefined, yet signs stays 2, the count of D major.
  const Case cases[] = {
      {"scale C 1",
       "name: C Major\nnotes: C D E F G A B\nsigns: 0\n"
       "json: {\"root\":{\"name\":\"C-2\",\"nr\":0,\"enh\":\"neutral\"},\"type\":\"maj\"}\n"},
      {"scale Eb min", "name: E" + kFlat + " Natural Minor\nnotes: E" + kFlat + " F G" + kFlat +
                           " A" + kFlat + " B" + kFlat + " C" + kFlat + " D" + kFlat +
                           "\nsigns: -6\n"
                           "json: {\"root\":{\"name\":\"E" +
                           kFlat + "-2\",\"nr\":3,\"enh\":\"flat\"},\"type\":\"min\"}\n"},
      // Not a key name as a whole: the undefined root, without notes.
      {"scale Cfoo 1",
       "name: Undef Major\nnotes: \nsigns: 0\n"
       "json: {\"root\":{\"name\":\"Undefined\",\"nr\":-1,\"enh\":\"undef\"},\"type\":\"maj\"}\n"},
      // An unknown type word is the undefined scale type, which has no notes.
      {"scale D lydian",
       "name: D\nnotes: \nsigns: 2\n"
       "json: {\"root\":{\"name\":\"D-2\",\"nr\":2,\"enh\":\"neutral\"},\"type\":\"Undef\"}\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const RunResult r = RunTessaloom(c.arguments);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, c.expected);
  }
}

// With the option the output is the bare object and a new-line, without the "json: " label or the
// lines before it.
TEST(ScaleCliTest, JsonOptionPrintsOnlyTheJson) {
  RunResult r = RunTessaloom("keysig --json -3 major");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "{\"root\":{\"name\":\"E" + kFlat +
                       "-2\",\"nr\":3,\"enh\":\"flat\"},\"type\":\"maj\"}\n");
  // Type number 2 gives the same "min" as the word does.
  r = RunTessaloom("scale --json A 2");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "{\"root\":{\"name\":\"A-2\",\"nr\":9,\"enh\":\"neutral\"},\"type\":\"min\"}\n");
}

// Standard error is discarded by the runner, so the usage text itself is not checked here.
TEST(ScaleCliTest, UsageErrorsExitWithTwoAndPrintNothing) {
  const char* cases[] = {
      "keysig",
      "keysig -3",
      "keysig x major",
      "keysig 3.5 major",
      "keysig 99999999999 major",  // not an int
      "keysig -- major",
      "keysig --xml -3 major",
      "keysig -3 major --json",  // the option comes before the arguments
      "keysig --json --json -3 major",
      "keysig -3 major extra",
      "keysig 2 dorian",  // the kind is major or minor
      "scale",
      "scale C",
      "scale --bogus C 1",
      "scale -x 1",
      "scale C 1 2",
  };
  for (const char* arguments : cases) {
    SCOPED_TRACE(arguments);
    const RunResult r = RunTessaloom(arguments);
    // The status matters beside the empty output: a program that could not be started would print
    // nothing either, but the shell would then report 127.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
