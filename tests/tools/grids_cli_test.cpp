// Runs the built `tessaloom grids` commands: grid names from frets, the
// listed grids of a package, and their usage errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tessaloom/chordgrid/gch_basic_chord.h"
#include "tessaloom/chordgrid/gch_library.h"
#include "tessaloom/chordgrid/gch_package.h"
#include "tessaloom/chordgrid/gch_tuning.h"
#include "tests/chordgrid/grid_fixtures.h"
#include "tests/tools/run_tool.h"

namespace {

using tool_test::RunResult;
using tool_test::RunTessaloom;

// Checks both grids commands against literal JSON lines: name turns frets into pitches, a root and
// a chord name, and list prints the factory grids or those of a package folder. The package cases
// build their folder first, one from ready bytes and one through the library's own classes and
// writer, then let the program read it back. Bad arguments end with status 2 and a package that
// cannot be opened with 1, both without output.
const std::string kSharp = "\xE2\x99\xAF";

// Splits at line ends. The line end after the last line adds no empty entry, and empty text gives
// no lines, so the size is the number of grids printed.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A pitch is the open string plus the fret, with C3 as 60: the open A2 string is 57, and fret 32
// on it gives 89, whose remainder by 12 is root 5, F. A muted string gives -1. The root need not
// be the lowest note: the open C grip starts on E, 52, yet has root 0. With all strings muted the
// answer is root 0 and C. The number of frets follows the tuning, five for the five-string one.
TEST(GridsCli, NameProposesTheRootAndNamesTheGrid) {
  const struct {
    const char* args;
    std::string out;
  } cases[] = {
      {"x 0 2 2 1 0", R"({"root":9,"name":"A m","pitches":[-1,57,64,69,72,76]})"},
      {"2 4 4 2 2 2", R"({"root":6,"name":"F)" + kSharp + R"( m","pitches":[54,61,66,69,73,78]})"},
      {"0 3 2 0 1 0", R"({"root":0,"name":"C","pitches":[52,60,64,67,72,76]})"},
      // The option stands anywhere; a dropped D string.
      {"0 0 --tuning D2,A2,D3,G3,B3,E4 0 2 3 2", R"({"root":2,"name":"D","pitches":[50,57,62,69,74,78]})"},
      {"--tuning G2,D3,G3,B3,D4 0 0 0 0 0", R"({"root":7,"name":"G","pitches":[55,62,67,71,74]})"},
      {"x 32 x x x x", R"({"root":5,"name":"F no 3","pitches":[-1,89,-1,-1,-1,-1]})"},
      {"x x x x x x", R"({"root":0,"name":"C","pitches":[-1,-1,-1,-1,-1,-1]})"},
  };
  for (const auto& c : cases) {
    const RunResult r = RunTessaloom(std::string("grids name ") + c.args);
    EXPECT_EQ(r.status, 0) << c.args;
    EXPECT_EQ(r.out, c.out + "\n") << c.args;
  }
}

TEST(GridsCli, ListsTheFactoryGridsInDisplayOrder) {
  const RunResult all = RunTessaloom("grids list");
  EXPECT_EQ(all.status, 0);
  const std::vector<std::string> lines = Lines(all.out);
  // Must stop the test on failure, since the next check reads lines[0].
  ASSERT_EQ(lines.size(), 114u);
  EXPECT_EQ(lines[0],
            R"({"id":0,"root":0,"bass":0,"type":1,"difficulty":1,"favorite":false,"frets":"x 3 2 0 1 0",)"
            R"("name":"C","library":"6-String Guitar Normal Tuning","tuning":"Default Guitar Tuning"})");

  // Root and type filters, as key names or numbers, options in any order.
  const std::string aMinor = RunTessaloom("grids list --root A --type 9").out;
  // The fixed count keeps the loop below from passing on an empty list.
  EXPECT_EQ(Lines(aMinor).size(), 3u);
  for (const std::string& line : Lines(aMinor)) {
    EXPECT_NE(line.find(R"("root":9,"bass":9,"type":9,)"), std::string::npos) << line;
    EXPECT_NE(line.find(R"("name":"A m")"), std::string::npos) << line;
  }
  EXPECT_EQ(RunTessaloom("grids list --type 9 --root 9").out, aMinor);
  EXPECT_EQ(RunTessaloom("grids list --root 'F#'").out, RunTessaloom("grids list --root F" + kSharp).out);
  // A flat name works as a filter too.
  EXPECT_EQ(Lines(RunTessaloom("grids list --root Gb").out).size(), 8u);

  // A tuning equal up to octaves is the same tuning; another has no grids.
  EXPECT_EQ(RunTessaloom("grids list --tuning E1,A1,D2,G2,B2,E3").out, all.out);
  // Just the lowest string differs from the default, by two semitones, and no grid matches. An
  // empty result is no error, so the status stays 0.
  const RunResult other = RunTessaloom("grids list --tuning D2,A2,D3,G3,B3,E4");
  EXPECT_EQ(other.status, 0);
  EXPECT_EQ(other.out, "");
}

TEST(GridsCli, ListsAPackageWithItsTextsEscaped) {
  grid_test::TempDir dir;
  // The 164-byte file of the open C grip.
  const std::string one = dir / "one.gchdb";
  // A package is a folder, with the grid in a file of its own inside.
  std::filesystem::create_directory(one);
  grid_test::WriteFileBytes(one + "/0x1", grid_test::AsString(grid_test::OpenCFile()));
  RunResult r = RunTessaloom("grids list --package " + one);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            R"({"id":0,"root":0,"bass":0,"type":0,"difficulty":1,"favorite":false,"frets":"x 3 2 0 1 0",)"
            R"("name":"C","library":"6-String Guitar Normal Tuning","tuning":"Default Guitar Tuning"})"
            "\n");

  // Names with quotes, a backslash, control characters and a character
  // outside the BMP; a favourite; a grid without root and name.
  auto tuning = tessaloom::GChTuning::initWithShortTuning1(tessaloom::kGChDefaultGuitarShortTuning);
  // The name holds a real tab and real quotes; the expected line shows them as JSON escapes of two
  // characters.
  tuning->setTuningName("Open \"E\" \\ tab\t");
  auto library = tuning->createLibraryWithPath(std::nullopt);
  library->setLibraryName("Mine \xF0\x9D\x84\x9E");
  auto named = grid_test::OpenCMajor();
  named->setUserName("riff\n1");
  named->setIsFavorite(true, 0);
  library->addBasicChord(named);
  auto rootless = grid_test::OpenCMajor();
  // A root of -1 means no root; the grid is then listed with the name null.
  rootless->setRootNote(-1);
  rootless->setBassNote(-1);
  library->addBasicChord(rootless);
  const std::string mine = dir / "mine.gchdb";
  // Nothing is left to list if writing fails, so the test ends here in that case.
  ASSERT_TRUE(tessaloom::GChWritePackageFolder(mine, tessaloom::GChPackageFolderForLibraries({library})));
  r = RunTessaloom("grids list --package " + mine);
  EXPECT_EQ(r.status, 0);
  // The character outside the BMP is expected unescaped, as its four UTF-8 bytes. It sits in an
  // ordinary literal because raw literals do not process \x escapes.
  const std::string texts = R"("library":"Mine )" "\xF0\x9D\x84\x9E" R"(","tuning":"Open \"E\" \\ tab\t"})";
  // Lines come in display order, not in the order of adding: the rootless grid was added second
  // and has id 1, but is printed first. The user name takes the place of the chord name C.
  EXPECT_EQ(r.out,
            R"({"id":1,"root":-1,"bass":-1,"type":0,"difficulty":1,"favorite":false,"frets":"x 3 2 0 1 0",)"
            R"("name":null,)" + texts + "\n" +
            R"({"id":0,"root":0,"bass":0,"type":0,"difficulty":1,"favorite":true,"frets":"x 3 2 0 1 0",)"
            R"("name":"riff\n1",)" + texts + "\n");
}

// Covers a fret count other than the number of strings, fret 33 (32 is accepted above), a capital
// X, and options without value. Two and 17 strings are refused although the fret counts match, so
// it is the tuning that fails. C-2 is note number 0 and is refused as a string. A root must be
// below 12 or a bare key name, so A7 fails.
TEST(GridsCli, BadArgumentsExit2AndAnUnopenablePackage1) {
  for (const char* args :
       {"grids", "grids play", "grids name", "grids name x 0 2 2 1", "grids name x 0 2 2 1 0 0", "grids name x 0 2 2 1 33",
        "grids name x 0 2 2 1 X", "grids name x 0 2 2 1 0 --tuning", "grids name --tuning E2,A2 0 0",
        "grids name --tuning E2,,A2,D3 0 0 0 0", "grids name --tuning E2,A2,H3 0 0 0",
        "grids name --tuning C-2,A2,D3 0 0 0",
        "grids name --tuning E2,E2,E2,E2,E2,E2,E2,E2,E2,E2,E2,E2,E2,E2,E2,E2,E2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "grids name --bogus x 0 2 2 1 0", "grids list C",
        "grids list --root", "grids list --root 12", "grids list --root Xb", "grids list --root A7",
        "grids list --type -1", "grids list --type 9x", "grids list --tuning E2", "grids list --bogus 1"}) {
    const RunResult r = RunTessaloom(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.out, "") << args;
  }
  // One path does not exist and the other is a plain file instead of a folder; both are
  // well-formed arguments, hence status 1 and not 2.
  grid_test::TempDir dir;
  grid_test::WriteFileBytes(dir / "file", "not a package");
  for (const std::string& package : {dir / "missing", dir / "file"}) {
    const RunResult r = RunTessaloom("grids list --package " + package);
    EXPECT_EQ(r.status, 1) << package;
    EXPECT_EQ(r.out, "") << package;
  }
}

}  // namespace
