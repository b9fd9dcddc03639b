// Runs the built `tessaloom` program's chord command.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/run_tool.h"

namespace {

using tool_test::RunResult;
using tool_test::RunTessaloom;

const std::string kFlat = "\xE2\x99\xAD";
const std::string kSharp = "\xE2\x99\xAF";

// The lines that name the chord and give its compact form.
std::string Names(const std::string& current, const std::string& ascii, const std::string& comma,
                  const std::string& root, const std::string& mask) {
  // The bass is fixed at key 15, "undef", since no row expects a bass of its own, not even the
  // inversion. The mask is a decimal number with bit n set for interval n: 0 4 7 gives 1 + 16 +
  // 128 = 145, and 0 3 7 10 gives 1161.
  return "name: " + current + "\nname (ASCII): " + ascii + "\nname (comma-separated): " + comma +
         "\ncompact: {\"RootKeyEnh\":" + root + ", \"BassKeyEnh\":{\"KeyNr\":\"15\",\"Enh\":\"undef\"}, \"Semitones\":" +
         mask + "}\n";
}

// Key numbers are padded with a blank to two characters, as in " 0"; 15 fills both.
const std::string kRootC = R"({"KeyNr":" 0","Enh":"neutral"})";

TEST(ChordCliTest, ChordReport) {
  struct Case {
    const char* arguments;
    std::string expected;
  };
  // The notes line starts with the root in octave -2, then lists the given notes. Octaves follow
  // number / 12 - 2, so 60 is C3 and 47 is B1. The root line adds the other algorithm's answer in
  // parentheses, so --algo net turns (net: ...) into (rules: ...).
  const Case cases[] = {
      {"chord 60 64 67",
       "root: C (net: C)\nbasic: major\nintervals: 0 4 7\ntype: major (id 1)\nnotes: C-2 C3 E3 G3\n" +
           Names("C", "C", "C,,", kRootC, "145")},
      // Note names with octave, spelled anew in the root's scale.
      {"chord --algo net C#3 F3 G#3",
       "root: D" + kFlat + " (rules: D" + kFlat + ")\nbasic: major\nintervals: 0 4 7\ntype: major (id 1)\n"
       "notes: D" + kFlat + "-2 D" + kFlat + "3 F3 A" + kFlat + "3\n" +
           Names("D" + kFlat, "Db", "D" + kFlat + ",,", R"({"KeyNr":" 1","Enh":"flat"})", "145")},
      // A spread first inversion: the root of the close form.
      {"chord 47 50 55 59 62 67",
       "root: G (net: G)\nbasic: major\nintervals: 0 4 7\ntype: major (id 1)\n"
       "notes: G-2 B1 D2 G2 B2 D3 G3\n" +
           Names("G", "G", "G,,", R"({"KeyNr":" 7","Enh":"neutral"})", "145")},
      {"chord 57 60 64 67",
       "root: A (net: A)\nbasic: minor\nintervals: 0 3 7 10\ntype: minor 7 (id 11)\n"
       "notes: A-2 A2 C3 E3 G3\n" +
           Names("Am7", "Am7", "A, m,7", R"({"KeyNr":" 9","Enh":"neutral"})", "1161")},
      // The algorithms disagree on this one.
      {"chord 48 52 54 59",
       "root: C (net: A)\nbasic: major\nintervals: 0 4 6 11\ntype: maj7 b5 (id 22)\n"
       "notes: C-2 C2 E2 F" + kSharp + "2 B2\n" +
           Names("Cma7/" + kFlat + "5", "Cma7/b5", "C,,ma7/" + kFlat + "5", kRootC, "2129")},
      // No type of the table; a scale the table does not know spells nothing,
      // so the tritone keeps its default name.
      {"chord 60 64 66 70",
       "root: C (net: C)\nbasic: major\nintervals: 0 4 6 10\ntype: none\n"
       "notes: C-2 C3 E3 F" + kSharp + "3 B" + kFlat + "3\n" +
           Names("C7/" + kFlat + "5", "C7/b5", "C,,7/" + kFlat + "5", kRootC, "1105")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const RunResult r = RunTessaloom(c.arguments);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, c.expected);
  }
}

TEST(ChordCliTest, RootOnlyForScripts) {
  struct Case {
    const char* arguments;
    const char* expected;
  };
  // The output is the root's number from 0 to 11 and its spelling: G2 is 55, and 55 modulo 12 is
  // 7. The two options may come in either order.
  const Case cases[] = {
      {"chord --root G2 B2 D3", "7 neutral\n"},
      {"chord --root 56 60 63", "8 flat\n"},
      {"chord --algo net --root 54 58 61", "6 sharp\n"},
      {"chord --root --algo rules 0", "0 neutral\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const RunResult r = RunTessaloom(c.arguments);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, c.expected);
  }
}

TEST(ChordCliTest, UnreadableInputIsAUsageError) {
  // 128 is past the MIDI range of 0 to 127, and a note name needs its octave and nothing behind
  // it, which rules out "C" and "C3x". One bad note rejects the whole command: the valid 60 before
  // 128 prints nothing.
  for (const char* arguments :
       {"chord", "chord --root", "chord 60 128", "chord 60 -1", "chord C3x", "chord X3", "chord C", "chord --algo",
        "chord --algo foo 60", "chord --json 60", "chord 1000"}) {
    SCOPED_TRACE(arguments);
    const RunResult r = RunTessaloom(arguments);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
