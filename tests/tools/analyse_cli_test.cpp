// Runs the built `tessaloom` program's analyse command: the library's JSON of
// the analysis, byte for byte, and the usage errors.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tessaloom/harmony/harm_anls_chords.h"
#include "tessaloom/harmony/harmonic_analyse.h"
#include "tessaloom/theory/chord_lite.h"
#include "tessaloom/theory/chord_name_prefs.h"
#include "tests/tools/run_tool.h"

namespace {

using tool_test::RunResult;
using tool_test::RunTessaloom;

// What a host gets for the chords at beats 0, 1, 2, ... and the search.
std::string Expected(const std::vector<std::string>& symbols, int algo) {
  tessaloom::CHarmAnlsChords chords;
  for (const std::string& symbol : symbols) {
    // size() is taken before the chord is added, so the first chord gets beat 0 and the second
    // beat 1.
    chords.push_back({tessaloom::CChordLite(symbol, tessaloom::CurrentChordNamePrefs), double(chords.size())});
  }
  tessaloom::CHarmonicAnalyse analyser;
  // The number is cast unchecked, so with -12 or 2147483647 the program is held to whatever the
  // library gives for that value.
  analyser.AnalyseFromChords(chords, {}, static_cast<tessaloom::CHarmonicAnalyse::TAnalyse>(algo));
  std::ostringstream os;
  analyser.AppendJSONString(os);
  return os.str() + "\n";
}

TEST(AnalyseCliTest, PrintsTheAnalysisJson) {
  struct Case {
    const char* arguments;
    std::vector<std::string> symbols;
    int algo;
  };
  // Without --algo the search is 1. The option may stand among the chords, and after -- each
  // argument is a chord symbol, even "-7" and "--algo". The single quotes keep the parentheses and
  // # in one argument and are not part of the symbol.
  const Case cases[] = {
      {"analyse C F G7 C", {"C", "F", "G7", "C"}, 1},
      {"analyse --algo 2 C F G7 C", {"C", "F", "G7", "C"}, 2},
      {"analyse C F --algo 3 G7 C", {"C", "F", "G7", "C"}, 3},
      {"analyse --algo 0 Dm7 G7", {"Dm7", "G7"}, 0},
      {"analyse --algo -12 Dm7 G7", {"Dm7", "G7"}, -12},
      {"analyse --algo +2 Dm7 G7", {"Dm7", "G7"}, 2},
      {"analyse --algo 2147483647 Dm7", {"Dm7"}, 2147483647},
      {"analyse -- -7 --algo 'Bb7(#9)/D'", {"-7", "--algo", "Bb7(#9)/D"}, 1},
      {"analyse", {}, 1},
      {"analyse --algo 3", {}, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.arguments);
    const RunResult r = RunTessaloom(k.arguments);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, Expected(k.symbols, k.algo));
  }
  // The default search is the tonic one.
  EXPECT_NE(RunTessaloom("analyse G C").out.find("\"Probability\":  0.50"), std::string::npos);
}

TEST(AnalyseCliTest, UsageErrors) {
  // Numbers must be whole and fit an int: "2x", the empty argument and 99999999999 are refused.
  // "analyse C -7" shows that without -- a leading minus marks an option even behind a chord.
  for (const char* arguments :
       {"analyse --algo", "analyse C --algo", "analyse --algo x C", "analyse --algo 1.5 C", "analyse --algo 2x C",
        "analyse --algo '' C", "analyse --algo 99999999999 C", "analyse --algo - C", "analyse -x C", "analyse C -7"}) {
    SCOPED_TRACE(arguments);
    const RunResult r = RunTessaloom(arguments);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
