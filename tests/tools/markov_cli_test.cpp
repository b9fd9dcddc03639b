// Runs the built `tessaloom` program's markov commands: train a model from
// chord-text files, query it and sample from it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/tools/run_tool.h"

namespace {

using tool_test::RunResult;
using tool_test::RunTessaloom;

// A folder with the chord-text files of the tests, removed afterwards.
class MarkovFiles : public ::testing::Test {
 protected:
  // Leaves a folder with two training texts and songs.json, a model with a history of 1 that the
  // query and sample tests read.
  void SetUp() override {
    std::string name = (std::filesystem::temp_directory_path() / "tessaloom-markov-cli-XXXXXX").string();
    // mkdtemp writes the final name into the buffer, so it needs writable characters, and mFolder
    // can be set only afterwards. Path and Write depend on mFolder.
    ASSERT_NE(::mkdtemp(name.data()), nullptr);
    mFolder = name;
    // A CR line end, an empty line and a line of one U item.
    Write("songs.txt", "2,C;2,G\n2,C;2,F\r\n\n");
    Write("gaps.txt", "2,C;2,U;2,G\n");
    // Checked with ASSERT because the tests built on the model would fail without it.
    ASSERT_EQ(RunTessaloom("markov train --history 1 " + Path("songs.txt") + " -o " + Path("songs.json")).status, 0);
  }
  void TearDown() override {
    // The overload with an error code does not throw, so a failed removal cannot fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(mFolder, ignored);
  }
  // The stream closes at the end of the statement, so the file is complete before the program
  // runs.
  void Write(std::string const& name, std::string const& text) { std::ofstream(Path(name), std::ios::binary) << text; }
  std::string Path(std::string const& name) const { return (mFolder / name).string(); }

  std::filesystem::path mFolder;
};

TEST_F(MarkovFiles, TrainReportsWhatItLearned) {
  const RunResult two =
      RunTessaloom("markov train " + Path("songs.txt") + " " + Path("gaps.txt") + " -o " + Path("all.json"));
  // The 7 symbols are the items of the three lines, 2 + 2 + 3; the start and end marks count as
  // distinct symbols but not among the 7. The empty line adds no sequence.
  EXPECT_EQ(two.status, 0);
  // START, C, G, END, F, the gap.
  EXPECT_EQ(two.out, "sequences 3 symbols 7 distinct 6\n");
  EXPECT_TRUE(std::filesystem::exists(Path("all.json")));

  // An item of zero beats makes the training fail, and no model file is left behind.
  Write("zero.txt", "2,C;0,G\n");
  const RunResult zero = RunTessaloom("markov train " + Path("zero.txt") + " -o " + Path("zero.json"));
  EXPECT_EQ(zero.status, 1);
  EXPECT_FALSE(std::filesystem::exists(Path("zero.json")));
  EXPECT_EQ(RunTessaloom("markov train " + Path("missing.txt") + " -o " + Path("m.json")).status, 1);
  // The input is fine here; the output cannot be written because its folder does not exist.
  EXPECT_EQ(RunTessaloom("markov train " + Path("songs.txt") + " -o " + Path("no/folder.json")).status, 1);
  for (std::string const& args :
       {std::string("markov train ") + Path("songs.txt"), std::string("markov train -o x"),
        "markov train --history 0 " + Path("songs.txt") + " -o x",
        "markov train --history 65 " + Path("songs.txt") + " -o x",
        "markov train --depth 2 " + Path("songs.txt") + " -o x", std::string("markov"), std::string("markov learn")}) {
    // Histories of 0 and 65 are out of range, and both an input file and -o are required.
    SCOPED_TRACE(args);
    const RunResult r = RunTessaloom(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
  }
}

// Items after the model path are the context, given as separate arguments or joined by ";". After
// C the model has seen F and G once each, so each gets 0.5 and the entropy is ln 2 = 0.693147.
// With no context the answer is what starts a sequence. An item never seen has no successors and
// entropy 0, without being an error.
TEST_F(MarkovFiles, QueryPrintsSuccessorsAndEntropy) {
  struct Case {
    std::string options;
    std::string items;
    std::string out;
  };
  const Case cases[] = {
      {"", "", "1.000000 2,C\nentropy 0.000000\n"},
      {"", "2,C", "0.500000 2,F\n0.500000 2,G\nentropy 0.693147\n"},
      {"", "2,C 2,G", "1.000000 END\nentropy 0.000000\n"},
      {"", "'2,C;2,G'", "1.000000 END\nentropy 0.000000\n"},
      {"", "4,Am", "entropy 0.000000\n"},
      {"--json", "2,C",
       "{\"Item\":\"2,F\",\"Probability\":0.500000}\n{\"Item\":\"2,G\",\"Probability\":0.500000}\n"
       "{\"Entropy\":0.693147}\n"},
      {"--length 0 --json", "", "{\"Item\":\"2,C\",\"Probability\":1.000000}\n{\"Entropy\":0.000000}\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.options + " " + c.items);
    const RunResult r = RunTessaloom("markov query " + c.options + " " + Path("songs.json") + " " + c.items);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, c.out);
  }
  // The chord text exists but is no model, so it fails with status 1; the two calls below are
  // usage errors.
  EXPECT_EQ(RunTessaloom("markov query " + Path("songs.txt")).status, 1);
  EXPECT_EQ(RunTessaloom("markov query --length x " + Path("songs.json")).status, 2);
  EXPECT_EQ(RunTessaloom("markov query").status, 2);
}

TEST_F(MarkovFiles, SampleFillsTheBeats) {
  // The expected six-beat result needs a model that has learned the gap as an item.
  ASSERT_EQ(RunTessaloom("markov train " + Path("gaps.txt") + " -o " + Path("gaps.json")).status, 0);
  struct Case {
    std::string args;
    int status;
    std::string out;
  };
  // The beats must be filled exactly: each item in songs.json lasts 2, so 4 beats take two items
  // and 3 cannot be reached. The seed chooses between G and F after C and gives the same result on
  // each run. In a --given text, 2,U leaves two beats open for the model, so "2,U;2,F" becomes C
  // then F. The length comes from either a number or --given, never both.
  const Case cases[] = {
      {"--seed 1 " + Path("songs.json") + " 4", 0, "2,C;2,G\n"},
      {"--seed 2 " + Path("songs.json") + " 4", 0, "2,C;2,F\n"},
      {"--plain --seed 1 " + Path("songs.json") + " 4", 0, "2,C;2,G\n"},
      {Path("songs.json") + " --given '2,U;2,F'", 0, "2,C;2,F\n"},
      {Path("gaps.json") + " 6", 0, "2,C;2,U;2,G\n"},
      // Nothing fits 3 beats, or a G at beat 0.
      {Path("songs.json") + " 3", 1, ""},
      {Path("songs.json") + " --given '2,G;2,U'", 1, ""},
      {Path("songs.txt") + " 4", 1, ""},
      {Path("songs.json"), 2, ""},
      {Path("songs.json") + " 0", 2, ""},
      {Path("songs.json") + " -4", 2, ""},
      {Path("songs.json") + " 4x", 2, ""},
      {Path("songs.json") + " 4 --given 2,U", 2, ""},
      {"--seed -1 " + Path("songs.json") + " 4", 2, ""},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.args);
    const RunResult r = RunTessaloom("markov sample " + c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
  }
}

}  // namespace
