// Whole analyses of short progressions in every key with each centre search,
// each checked against the invariants every result must hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tessaloom/harmony/harmonic_analyse.h"
#include "tests/harmony/analysis_invariants.h"
#include "tests/harmony/harmony_test_util.h"

namespace tessaloom {
namespace {

using namespace harmony_test;
using Analyse = CHarmonicAnalyse;

struct Row {
  std::vector<std::string> symbols;
  std::string result;  // the same for the three searches, but for probabilities
};

// ii7 V7 Imaj7 in every major key, ii7b5 V7 im in every minor key: one key
// signature, one centre holding the three chords at distances 2, 7 and 0.
std::vector<Row> TwoFiveOnes() {
  const char* major[12][4] = {
      {"Dm7", "G7", "Cmaj7", "C"},     {"Ebm7", "Ab7", "Dbmaj7", "Db"}, {"Em7", "A7", "Dmaj7", "D"},
      {"Fm7", "Bb7", "Ebmaj7", "Eb"},  {"F#m7", "B7", "Emaj7", "E"},    {"Gm7", "C7", "Fmaj7", "F"},
      {"Abm7", "Db7", "Gbmaj7", "Gb"}, {"Am7", "D7", "Gmaj7", "G"},     {"Bbm7", "Eb7", "Abmaj7", "Ab"},
      {"Bm7", "E7", "Amaj7", "A"},     {"Cm7", "F7", "Bbmaj7", "Bb"},   {"C#m7", "F#7", "Bmaj7", "B"}};
  const char* minor[12][4] = {
      {"Dm7b5", "G7", "Cm", "Cm"},     {"D#m7b5", "G#7", "C#m", "C#m"}, {"Em7b5", "A7", "Dm", "Dm"},
      {"Fm7b5", "Bb7", "Ebm", "Ebm"},  {"F#m7b5", "B7", "Em", "Em"},    {"Gm7b5", "C7", "Fm", "Fm"},
      {"G#m7b5", "C#7", "F#m", "F#m"}, {"Am7b5", "D7", "Gm", "Gm"},     {"A#m7b5", "D#7", "G#m", "G#m"},
      {"Bm7b5", "E7", "Am", "Am"},     {"Cm7b5", "F7", "Bbm", "Bbm"},   {"C#m7b5", "F#7", "Bm", "Bm"}};
  std::vector<Row> rows;
  for (const auto* table : {major, minor}) {
    for (int k = 0; k < 12; ++k) {
      const std::string key = table[k][3];
      rows.push_back({{table[k][0], table[k][1], table[k][2]}, key + "@0 [" + key + "@0: 0/2 1/7 2/0]"});
    }
  }
  return rows;
}

// The tonic search's centres carry the probability of their reading.
std::string WithProbability(std::string result, Analyse::TAnalyse kind) {
  if (kind != Analyse::TAnalyse_TonicProgressions) return result;
  const std::size_t colon = result.find(':');
  return result.insert(colon, "(1.00)");
}

TEST(WholeAnalysisTest, TwoFiveOneInEveryKey) {
  for (const Row& row : TwoFiveOnes()) {
    for (const auto kind :
         {Analyse::TAnalyse_TonicProgressions, Analyse::TAnalyse_CadenceProgressions, Analyse::TAnalyse_CenterWeight}) {
      SCOPED_TRACE(row.symbols[0] + " " + row.symbols[1] + " " + row.symbols[2] + ", kind " + std::to_string(kind));
      const CHarmAnlsChords chords = Beats(row.symbols);
      CHarmonicAnalyse analyser;
      analyser.AnalyseFromChords(chords, {}, kind);
      EXPECT_EQ(ResultText(analyser), WithProbability(row.result, kind));
      EXPECT_EQ(analysis_invariants::Violation(analyser, chords), "");
    }
  }
}

TEST(WholeAnalysisTest, PopLoopAndAndalusianCadence) {
  struct Case {
    std::vector<std::string> symbols;
    Analyse::TAnalyse kind;
    std::string result;
  };
  const Case cases[] = {
      {{"C", "G", "Am", "F"}, Analyse::TAnalyse_TonicProgressions, "C@0 [C@0: 0/0 1/7 2/9 3/5]"},
      {{"C", "G", "Am", "F"}, Analyse::TAnalyse_CadenceProgressions, "C@0 [C@0: 0/0 1/7 2/9 3/5]"},
      {{"C", "G", "Am", "F"}, Analyse::TAnalyse_CenterWeight, "C@0 [C@0: 0/0 1/7 2/9 3/5]"},
      {{"Am", "G", "F", "E"}, Analyse::TAnalyse_TonicProgressions, "Am@0 [Am@0: 0/0 1/10 2/8 3/7]"},
      {{"Am", "G", "F", "E"}, Analyse::TAnalyse_CadenceProgressions, "Am@0 [Am@0: 0/0 1/10 2/8 3/7]"},
      {{"Am", "G", "F", "E"}, Analyse::TAnalyse_CenterWeight, "Am@0 [Am@0: 0/0 1/10 2/8 3/7]"},
      // Twice round: the reading V Im widens over the chords before it but,
      // as over an end marker, never over the list's last chord, which is
      // weighted on its own.
      {{"Am", "G", "F", "E", "Am", "G", "F", "E"},
       Analyse::TAnalyse_TonicProgressions,
       "Am@0 [Am@0(1.00): 0/0 1/10 2/8 3/7 4/0 5/10 6/8 | E@7: 7/0]"},
      {{"Am", "G", "F", "E", "Am", "G", "F", "E"},
       Analyse::TAnalyse_CadenceProgressions,
       "Am@0 [Am@0: 0/0 1/10 2/8 3/7 4/0 5/10 6/8 7/7]"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.result);
    const CHarmAnlsChords chords = Beats(k.symbols);
    CHarmonicAnalyse analyser;
    analyser.AnalyseFromChords(chords, {}, k.kind);
    EXPECT_EQ(ResultText(analyser), k.result);
    EXPECT_EQ(analysis_invariants::Violation(analyser, chords), "");
  }
}

}  // namespace
}  // namespace tessaloom
