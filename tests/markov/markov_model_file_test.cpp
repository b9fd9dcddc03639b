// The model's JSON file: its exact text, round trips, the merging and
// rebuilding reader, refused files and atomic saves.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tessaloom/harmony/format_json_double.h"
#include "tessaloom/platform/file_read.h"
#include "tessaloom/platform/json.h"
#include "tests/markov/markov_test_util.h"
#include "tests/support/scratch_files.h"

namespace tessaloom {
namespace {

using namespace markov_test;
using Helper = VariableLengthMarkovModel::JSONDeserialization_Helper;

// A folder of its own for each test, removed afterwards.
using test_files::ScratchFolder;

// Writes through the same AppendJSONString that a save is checked against in the first test, so
// the other tests can compare exact text without touching the disk.
std::string FileText(VariableLengthMarkovModel const& model) {
  std::ostringstream os;
  model.AppendJSONString(os);
  return os.str();
}

// The sequence yields two transitions. START at position 0 is followed once by C, written as [0]
// with [1,1], and C at position 1 is followed once by END, written as [1] with [2,1]. Histories
// come in symbol order, where a chord sorts below START, and not in order of position. The window
// closes on END, position 2.
TEST(MarkovModelFileTest, WholeFileOfOneSequence) {
  const VariableLengthMarkovModel model = Trained(1, {"4,C"});
  // START, C, END at 0, 1, 2; the history [C] before [START].
  const std::string expected =
      "{\"VariableLengthMarkovModel\":\n"
      "{\n"
      "\"MaxHistoryLength\":1,\n"
      "\"CMarkovObjects\":\n"
      "[{\"Type\":4},\n"
      "{\"Type\":1,\n"
      "\"CHarmAnlsChordWithLength\":\n"
      "{\"Length\":  4.00, \"RootKeyEnh\":{\"KeyNr\":\" 0\",\"Enh\":\"neutral\"}, "
      "\"BassKeyEnh\":{\"KeyNr\":\"15\",\"Enh\":\"undef\"}, \"Semitones\":145, \"RootDistToHarmCenter\": 0, "
      "\"BassDistToHarmCenter\":-1}},\n"
      "{\"Type\":5}]\n"
      ",\n"
      "\"TransitionMap\":\n"
      "[\n"
      "[\n"
      "[   1],[[   2,  1]]\n"
      "],\n"
      "[\n"
      "[   0],[[   1,  1]]\n"
      "]\n"
      "]\n"
      ",\n"
      "\"History\":\n"
      "[2]\n"
      "}\n"
      "}";
  // Compares every blank and line break. Positions are padded to four characters and counts to
  // three, so a change of width fails here even though a JSON parser would not notice it.
  EXPECT_EQ(FileText(model), expected);

  ScratchFolder folder;
  ASSERT_TRUE(model.SaveToFile(folder / "model.json"));
  // The saved bytes are exactly the text of the stream, with no line break added at the end.
  EXPECT_EQ(platform::ReadWholeFile(folder / "model.json").bytes, expected);
}

TEST(MarkovModelFileTest, EmptyModelAndWideNumbers) {
  // An untrained model still writes all its sections. The transition map keeps an empty line
  // between its brackets, and the window is an empty list because no sequence has run.
  EXPECT_EQ(FileText(VariableLengthMarkovModel(2)),
            "{\"VariableLengthMarkovModel\":\n{\n\"MaxHistoryLength\":2,\n\"CMarkovObjects\":\n[]\n,\n"
            "\"TransitionMap\":\n[\n\n]\n,\n\"History\":\n[]\n}\n}");
  // A count of 1000 takes its four characters; histories of two symbols
  // only, oldest first.
  VariableLengthMarkovModel model(2);
  // Learning the same sequence again adds no new entries to the map. It raises the counts of the
  // existing ones, here from 1 up to 1000.
  for (int i = 0; i < 1000; ++i) Train(model, {"4,C"});
  const std::string text = FileText(model);
  // With a maximum history of two, START fills the window twice before the first chord, so C
  // follows [START, START].
  EXPECT_NE(text.find("[   0,   0],[[   1,1000]]"), std::string::npos) << text;
  EXPECT_NE(text.find("[   0,   1],[[   2,1000]]"), std::string::npos) << text;
  // The one-symbol history [START] must not appear in the text. Only histories of full length are
  // written, and the reader has to derive the shorter ones from them.
  EXPECT_EQ(text.find("[   0],"), std::string::npos) << text;
  // The finished sequence leaves END in both places of the window.
  EXPECT_NE(text.find("\"History\":\n[2,2]\n"), std::string::npos) << text;
}

TEST(MarkovModelFileTest, ModelsReadBackEqual) {
  struct Case {
    std::uint64_t maxHistoryLength;
    std::vector<std::string_view> training;
  };
  // The lengths have at most two decimals, because the file keeps no more. A length such as 1.234
  // would come back as 1.23 and the models would differ. The last two cases cover a model without
  // training and a maximum history of 0.
  const Case cases[] = {
      {1, {"2,C;2,G7;4,C"}},
      {2, {"2,C;2,U;2,G7;4,C", "4,U;1.5,Am7;2.5,D7/F#;4,G"}},
      {3, {"2,C;2,Am;2,F;2,G;2,C;2,Am;2,Dm;2,G7", "1,U;3,U;4,Bb7;0.25,Ebmaj7", "8,N.C.;4,C"}},
      {2, {}},
      {0, {"2,C;2,G"}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.maxHistoryLength);
    const VariableLengthMarkovModel model = Trained(c.maxHistoryLength, c.training);
    // The starting length 5 occurs in none of the cases, so equality below shows that the reader
    // takes the length from the file.
    VariableLengthMarkovModel read(5);
    ASSERT_TRUE(Helper::VariableLengthMarkovModelFromJSONString(FileText(model), read));
    EXPECT_TRUE(read == model);
    // Equal text also pins the order of the symbol list, since histories and successors are
    // written as positions in it.
    EXPECT_EQ(FileText(read), FileText(model));
    // The shorter histories are back: every history of the map answers as
    // before the save.
    for (auto const& entry : model.TransitionMap().Entries()) {
      TMarkovProbabilities before;
      TMarkovProbabilities after;
      // The handles of one model serve to ask the other. That works because both lists hold the
      // same symbols at the same positions.
      model.ProbabilitiesForNextSymbol(entry.History, before);
      read.ProbabilitiesForNextSymbol(entry.History, after);
      EXPECT_EQ(Entries(before), Entries(after));
    }
  }
  // Through a file, and a file saved again over it.
  ScratchFolder folder;
  VariableLengthMarkovModel model = Trained(2, {"2,C;4,U;2,G"});
  ASSERT_TRUE(model.SaveToFile(folder / "m.json"));
  // Training between the two saves makes the second text differ from the first, so a save that
  // left the old file in place would be noticed by the comparison after reading.
  Train(model, {"1,F"});
  ASSERT_TRUE(model.SaveToFile(folder / "m.json"));
  VariableLengthMarkovModel read;
  ASSERT_TRUE(Helper::VariableLengthMarkovModelFromJSONFile(folder / "m.json", read));
  EXPECT_TRUE(read == model);
  // One entry means that the second save replaced the file and left nothing beside it.
  EXPECT_EQ(folder.Entries().size(), 1u);
}

// The file has START, two elements that merge, and END at 0 to 3; in memory END moves to 2. After
// START, [1,1] and [2,2] become position 1 with count 1 + 2 = 3. The histories [1] and [2] become
// one history, followed by END 1 + 2 = 3 times.
TEST(MarkovModelFileTest, ElementsThatReadBackEqualBecomeOne) {
  // Types 2 and 3 both read as the default symbol: one element, and the
  // entries of both add their counts.
  const std::string text = R"({"VariableLengthMarkovModel":{"MaxHistoryLength":1,
      "CMarkovObjects":[{"Type":4},{"Type":2},{"Type":3},{"Type":5}],
      "TransitionMap":[[[0],[[1,1],[2,2]]],[[1],[[3,1]]],[[2],[[3,2]]]],
      "History":[3]}})";
  VariableLengthMarkovModel model;
  ASSERT_TRUE(Helper::VariableLengthMarkovModelFromJSONString(text, model));
  ASSERT_EQ(model.Symbols().size(), 3u);
  EXPECT_TRUE(model.Symbols()[1] == CMarkovObject());
  // Reading the list alone merges in the same way as reading the whole model, so both give the
  // same positions.
  EXPECT_TRUE(model.Symbols() ==
              CMarkovObjects::JSONDeserialization_Helper::CMarkovObjectsFromJSONDictionary(
                  platform::JsonDocument::Parse(text).Root()["VariableLengthMarkovModel"]["CMarkovObjects"]));
  // The three histories of the file become two, [START] and [default symbol].
  EXPECT_EQ(model.TransitionMap().size(), 2u);
  TMarkovCounts counts;
  model.TransitionFrequenciesForNextSymbol(counts);  // after the window [END]
  EXPECT_TRUE(counts.empty());
  // Moves the window from END back to START, where the merged successor can be asked for.
  model.QueryStartSequence();
  model.TransitionFrequenciesForNextSymbol(counts);
  EXPECT_EQ(Entries(counts), (std::vector<std::pair<CMarkovObjectHandle, std::uint64_t>>{{1, 3}}));
  model.QueryAddSymbol(CMarkovObject());
  model.TransitionFrequenciesForNextSymbol(counts);
  EXPECT_EQ(Entries(counts), (std::vector<std::pair<CMarkovObjectHandle, std::uint64_t>>{{2, 3}}));
  // Counts beyond 32 bits stay.
  const std::string wide = R"({"VariableLengthMarkovModel":{"MaxHistoryLength":1,
      "CMarkovObjects":[{"Type":4},{"Type":5}], "TransitionMap":[[[0],[[1,18446744073709551615]]]], "History":[]}})";
  // Reads into the model that already holds the merged data, which the new content replaces. The
  // count is the largest unsigned 64-bit value and would lose digits if it passed through a
  // double. The empty window is accepted although the maximum history is 1.
  ASSERT_TRUE(Helper::VariableLengthMarkovModelFromJSONString(wide, model));
  model.QueryStartSequence();
  model.TransitionFrequenciesForNextSymbol(counts);
  EXPECT_EQ(Entries(counts), (std::vector<std::pair<CMarkovObjectHandle, std::uint64_t>>{{1, UINT64_MAX}}));
}

// The text with the first `from` replaced by `to`.
std::string Replaced(std::string text, std::string const& from, std::string const& to) {
  // A fragment that is not found is reported by its text, so a changed output format shows up as a
  // bad test case. The check cannot be an ASSERT, which returns no value and so does not compile
  // in a function that returns a string.
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(MarkovModelFileTest, RefusedFilesChangeNothing) {
  // Most cases below are this valid text with one spot altered, so each refusal has a single
  // cause.
  const std::string good = FileText(Trained(1, {"4,C"}));
  const std::string chordLength = "\"Length\":  4.00";
  struct Case {
    const char* name;
    std::string text;
  };
  // Every history must have exactly the maximum length, so raising the maximum to 2 is refused
  // just as a longer or an empty history is. The list has positions 0 to 2, which makes 3 the
  // first one past its end.
  const Case cases[] = {
      {"no JSON", "{\"VariableLengthMarkovModel\":"},
      {"no model", R"({"Model":{"MaxHistoryLength":1}})"},
      {"model of another type", R"({"VariableLengthMarkovModel":[1]})"},
      {"no history length", Replaced(good, "\"MaxHistoryLength\":1,", "")},
      {"history length 65", Replaced(good, "\"MaxHistoryLength\":1,", "\"MaxHistoryLength\":65,")},
      {"history length -1", Replaced(good, "\"MaxHistoryLength\":1,", "\"MaxHistoryLength\":-1,")},
      {"history length of another length", Replaced(good, "\"MaxHistoryLength\":1,", "\"MaxHistoryLength\":2,")},
      {"map history too long", Replaced(good, "[   1],[[", "[1,1],[[")},
      {"map history empty", Replaced(good, "[   1],[[", "[],[[")},
      {"window of another length", Replaced(good, "[2]\n}", "[2,2]\n}")},
      {"position past the end", Replaced(good, "[   1],[[", "[   3],[[")},
      {"negative position", Replaced(good, "[[   2,  1]]", "[[  -1,  1]]")},
      {"position that is no number", Replaced(good, "[2]\n}", "[\"x\"]\n}")},
      {"count 0", Replaced(good, "[[   2,  1]]", "[[   2,  0]]")},
      {"negative count", Replaced(good, "[[   2,  1]]", "[[   2, -3]]")},
      {"successor without count", Replaced(good, "[[   2,  1]]", "[[   2]]")},
      {"chord length 0", Replaced(good, chordLength, "\"Length\":  0.00")},
      {"negative chord length", Replaced(good, chordLength, "\"Length\": -1.00")},
      {"no chord length", Replaced(good, chordLength + ", ", "")},
      {"undefined chord length", Replaced(good, chordLength, "\"Length\":" + FormatJSONDouble(-DBL_MAX, 2, 6))},
      {"chord length no number", Replaced(good, chordLength, "\"Length\":\"long\"")},
      {"chord without its record", Replaced(good, "\"CHarmAnlsChordWithLength\"", "\"Chord\"")},
      {"symbol that is no object", Replaced(good, "[{\"Type\":4},", "[4,")},
      {"symbols of another type", R"({"VariableLengthMarkovModel":{"MaxHistoryLength":1,"CMarkovObjects":{}}})"},
      {"map of another type", R"({"VariableLengthMarkovModel":{"MaxHistoryLength":1,"TransitionMap":5}})"},
      {"window of another type", Replaced(good, "[2]\n}", "{}\n}")},
      {"map element of three parts", Replaced(good, "[   1],[[   2,  1]]", "[   1],[[   2,  1]],[]")},
  };
  // The target differs from the file in maximum length, symbols and counts, and it is in the
  // middle of a query. A partial read would therefore show in one of the comparisons below.
  VariableLengthMarkovModel model = Trained(2, {"2,C;2,G"});
  model.QueryStartSequence();
  model.QueryAddSymbol(Symbol("2,C"));
  const VariableLengthMarkovModel before = model;
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // The same model goes through all cases without being reset, so it has to be intact after each
    // refusal.
    EXPECT_FALSE(Helper::VariableLengthMarkovModelFromJSONString(c.text, model));
    EXPECT_TRUE(model == before);
    EXPECT_EQ(model.QuerySequence(), before.QuerySequence());
  }
  // The unaltered text is accepted by the same model, which shows that the alterations caused the
  // refusals. A successful read also drops the running query.
  ASSERT_TRUE(Helper::VariableLengthMarkovModelFromJSONString(good, model));
  EXPECT_TRUE(model == Trained(1, {"4,C"}));
  EXPECT_TRUE(model.QuerySequence().empty());

  ScratchFolder folder;
  EXPECT_FALSE(Helper::VariableLengthMarkovModelFromJSONFile(folder / "missing.json", model));
  // A directory can exist under the given name and still not be readable as a file. Both cases
  // return false and do not throw.
  std::filesystem::create_directory(folder / "folder.json");
  EXPECT_FALSE(Helper::VariableLengthMarkovModelFromJSONFile(folder / "folder.json", model));
}

TEST(MarkovModelFileTest, FailedSaveKeepsWhatWasThere) {
  ScratchFolder folder;
  const VariableLengthMarkovModel model = Trained(1, {"4,C"});
  std::filesystem::create_directory(folder / "taken");
  // The temporary stream is closed at the end of the statement, so the content is on disk before
  // the save is tried. With a file inside, the directory cannot simply be replaced by a rename.
  std::ofstream(folder / "taken/inside") << "kept";
  EXPECT_FALSE(model.SaveToFile(folder / "taken"));
  // A save does not create missing parent folders.
  EXPECT_FALSE(model.SaveToFile(folder / "no/such/folder/model.json"));
  EXPECT_EQ(platform::ReadWholeFile(folder / "taken/inside").bytes, "kept");
  // No temporary file is left behind.
  EXPECT_EQ(folder.Entries().size(), 1u);
}

}  // namespace
}  // namespace tessaloom
