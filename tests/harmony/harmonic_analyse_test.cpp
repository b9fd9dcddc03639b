// The analyser: its entries, filling by hand, the steps after the search,
// and whole analyses that show how the searches treat their cases.
#include "tessaloom/harmony/harmonic_analyse.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "tests/harmony/analysis_invariants.h"
#include "tests/harmony/harmony_test_util.h"

namespace tessaloom {
namespace {

using namespace harmony_test;
using Analyse = CHarmonicAnalyse;

std::string Analysed(std::vector<std::string> const& symbols, Analyse::TAnalyse kind,
                     CHarmAnlsSignKeys const& signKeys = {}) {
  CHarmonicAnalyse analyser;
  analyser.AnalyseFromChords(Beats(symbols), signKeys, kind);
  return ResultText(analyser);
}

TEST(HarmonicAnalyseTest, WholeAnalyses) {
  struct Case {
    const char* what;
    std::vector<std::string> symbols;
    Analyse::TAnalyse kind;
    std::string result;
  };
  const Case cases[] = {
      {"weighting alone", {"C", "G", "Am", "F"}, Analyse::TAnalyse_CenterWeight, "C@0 [C@0: 0/0 1/7 2/9 3/5]"},
      {"no search", {"C", "G"}, Analyse::TAnalyse_None, "Undef@- [Undef@-: 0/-1 1/-1]"},
      {"no search for an unknown kind", {"C", "G"}, static_cast<Analyse::TAnalyse>(-7), "Undef@- [Undef@-: 0/-1 1/-1]"},
      // The tonic search keeps every chord once: both readings of G C cover
      // both chords, the first listed wins.
      {"G C", {"G", "C"}, Analyse::TAnalyse_TonicProgressions, "C@0 [C@0(0.50): 0/7 1/0]"},
      // F#dim, which no reading covers, is weighted on its own.
      {"G7 C F#dim", {"G7", "C", "F#dim"}, Analyse::TAnalyse_TonicProgressions, "C@0 [C@0(1.00): 0/7 1/0 | G@2: 2/11]"},
      {"two sure readings of the same chords",
       {"Dm7", "G7", "Cmaj7"},
       Analyse::TAnalyse_TonicProgressions,
       "C@0 [C@0(1.00): 0/2 1/7 2/0]"},
      {"the first chord with a root",
       {"Xyz", "C", "C"},
       Analyse::TAnalyse_TonicProgressions,
       "C@1 [C@0(1.00): 0/-1 1/0 2/0]"},
      {"C F G7 C, cadences",
       {"C", "F", "G7", "C"},
       Analyse::TAnalyse_CadenceProgressions,
       "F@0 [F@0: 0/7 1/0 | C@2: 2/7 3/0]"},
      {"C#dim F#7 Dm7 G7 C, cadences",
       {"C#dim", "F#7", "Dm7", "G7", "C"},
       Analyse::TAnalyse_CadenceProgressions,
       "C@2 [Bm@0: 0/2 1/7 | C@2: 2/2 3/7 4/0]"},
      {"Bb Xyz F is no V I", {"Bb", "Xyz", "F"}, Analyse::TAnalyse_CadenceProgressions, "F@0 [F@0: 0/5 1/-1 2/0]"},
      // Chords without root weigh nothing: no key at all.
      {"Xyz Xyz, tonic", {"Xyz", "Xyz"}, Analyse::TAnalyse_TonicProgressions, "Undef@- [Undef@-: 0/-1 1/-1]"},
      {"Xyz Xyz, weighting", {"Xyz", "Xyz"}, Analyse::TAnalyse_CenterWeight, "Undef@- [Undef@-: 0/-1 1/-1]"},
      {"no chords", {}, Analyse::TAnalyse_TonicProgressions, "Undef@- [Undef@-:]"},
      {"no chords, cadences", {}, Analyse::TAnalyse_CadenceProgressions, "Undef@- [Undef@-:]"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(Analysed(k.symbols, k.kind), k.result);
  }
}

TEST(HarmonicAnalyseTest, GivenKeySignatures) {
  // Equal neighbours become one; the second's centres follow the first's.
  const CSignKeyLite cMajor(CKeyEnh_C, TSignKeyType::Major);
  const CHarmAnlsSignKeys twoC = {
      CHarmAnlsSignKey(-DBL_MAX, 0, cMajor, {CHarmAnlsCenter(-DBL_MAX, 0, CHarmCenterLite(CKeyEnh_A, kMinor))}),
      CHarmAnlsSignKey(-DBL_MAX, 4, cMajor)};
  EXPECT_EQ(Analysed({"C", "G"}, Analyse::TAnalyse_None, twoC), "C@0 [Am@0: | C@4: 0/0 1/7]");
  // Every chord starts in the last key signature's last centre.
  const CHarmAnlsSignKeys gThenD = {CHarmAnlsSignKey(-DBL_MAX, 0, CSignKeyLite(CKeyEnh_G, TSignKeyType::Major)),
                                    CHarmAnlsSignKey(-DBL_MAX, 8, CSignKeyLite(CKeyEnh_D, TSignKeyType::Major))};
  EXPECT_EQ(Analysed({"Em", "A7"}, Analyse::TAnalyse_None, gThenD), "G@0 [] ; D@8 [D@8: 0/2 1/7]");
  // An undefined key signature takes its most frequent centre, its position
  // stays.
  CHarmonicAnalyse analyser;
  const auto signKey = analyser.FillManually_AppendSignKey(CHarmAnlsSignKey());
  analyser.FillManually_AppendHarmCenterInSignKey(signKey, CHarmAnlsCenter(-DBL_MAX, 0, {CKeyEnh_A, kMinor}));
  const auto c =
      analyser.FillManually_AppendHarmCenterInSignKey(signKey, CHarmAnlsCenter(-DBL_MAX, 8, {CKeyEnh_C, kMajor}));
  analyser.FillManually_AppendChordInHarmCenter(c, At("G7", 11));
  analyser.Analyse(Analyse::TAnalyse_None);
  EXPECT_EQ(ResultText(analyser), "Am@- [Am@0: | C@8: 11/7]");
}

TEST(HarmonicAnalyseTest, EntriesTakeDamagedPositionsAsUndefined) {
  CHarmAnlsChords chords = {At("C", 0), At("F", NAN), At("G7", 2), At("C", INFINITY)};
  CHarmonicAnalyse analyser;
  analyser.AnalyseFromChords(chords, {}, Analyse::TAnalyse_None);
  // Stably sorted with the undefined positions first.
  ASSERT_EQ(analyser.mHarmChords.size(), 4u);
  EXPECT_EQ(analyser.mHarmChords[0].mPosition, -DBL_MAX);
  EXPECT_EQ(analyser.mHarmChords[0].mRootKeyEnh, CKeyEnh_F);
  EXPECT_EQ(analyser.mHarmChords[1].mPosition, -DBL_MAX);
  EXPECT_EQ(analyser.mHarmChords[1].mRootKeyEnh, CKeyEnh_C);
  EXPECT_EQ(analyser.mHarmChords[2].mPosition, 0);
  CHarmAnlsSignKey given(NAN, -INFINITY, CSignKeyLite_Undef, {CHarmAnlsCenter(NAN, NAN, CHarmCenterLite_Undef)});
  analyser.AnalyseFromChords(chords, {given}, Analyse::TAnalyse_None);
  EXPECT_EQ(analyser.mHarmSignKeys[0].mPosition, -DBL_MAX);
  EXPECT_EQ(analyser.mHarmSignKeys[0].mHarmCenters[0].mPosition, -DBL_MAX);
  // Every search ends on such a list, and its result holds the invariants,
  // also with a key signature whose position lies after some chords.
  chords = {At("N.C.", NAN), At("C", -INFINITY), At("Dm7", 0), At("G7", 1), At("C", 2), At("Am", 3), At("E7", 4)};
  for (const CHarmAnlsSignKeys& signKeys :
       {CHarmAnlsSignKeys(), CHarmAnlsSignKeys{CHarmAnlsSignKey(-DBL_MAX, 2, CSignKeyLite_Undef)}}) {
    for (int kind = 0; kind <= 3; ++kind) {
      analyser.AnalyseFromChords(chords, signKeys, static_cast<Analyse::TAnalyse>(kind));
      EXPECT_EQ(analysis_invariants::Violation(analyser, chords), "") << kind << " " << ResultText(analyser);
    }
  }
}

TEST(HarmonicAnalyseTest, FillingByHand) {
  CHarmonicAnalyse analyser;
  CHarmAnlsChords listed = {At("C", 0)};
  analyser.ListAllHarmChords(listed);
  EXPECT_TRUE(listed.empty());

  const auto signKey =
      analyser.FillManually_AppendSignKey(CHarmAnlsSignKey(-DBL_MAX, 0, CSignKeyLite(CKeyEnh_F, TSignKeyType::Major)));
  const auto centre =
      analyser.FillManually_AppendHarmCenterInSignKey(signKey, CHarmAnlsCenter(-DBL_MAX, NAN, CHarmCenterLite_Undef));
  const auto first = analyser.FillManually_AppendChordInHarmCenter(centre, At("Gm7", 1));
  // The references name the same places in a copy and after later appends.
  CHarmonicAnalyse copy = analyser;
  for (int i = 0; i < 100; ++i) copy.FillManually_AppendChordInHarmCenter(centre, At("C7", 2 + i));
  copy.FillManually_AppendSignKey(CHarmAnlsSignKey());
  EXPECT_EQ(copy.mHarmSignKeys[first.mSignKey].mHarmCenters[first.mCenter].mHarmChords[first.mChord].mRootKeyEnh,
            CKeyEnh_G);
  EXPECT_EQ(copy.mHarmSignKeys[centre.mSignKey].mHarmCenters[centre.mCenter].mPosition, -DBL_MAX);
  // References that name nothing append nothing.
  EXPECT_EQ(analyser.FillManually_AppendHarmCenterInSignKey({5}, CHarmAnlsCenter()).mCenter, Analyse::kNone);
  EXPECT_EQ(analyser.FillManually_AppendChordInHarmCenter({0, 3}, At("C", 0)).mChord, Analyse::kNone);
  EXPECT_EQ(analyser.FillManually_AppendChordInHarmCenter({}, At("C", 0)).mChord, Analyse::kNone);

  // No search: the hand-filled chords are related to their centre.
  analyser.Analyse(Analyse::TAnalyse_None);
  EXPECT_EQ(ResultText(analyser), "F@0 [F@0: 1/2]");
  analyser.ListAllHarmChords(listed);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].mRootDistToHarmCenter, 2);
  EXPECT_TRUE(analyser.mHarmChords.empty());

  // A new analysis replaces everything.
  analyser.AnalyseFromChords(Beats({"D", "A7"}), {}, Analyse::TAnalyse_CenterWeight);
  EXPECT_EQ(ResultText(analyser), "D@0 [D@0: 0/0 1/7]");
  // Analysing again works on the result: the centre found stays.
  analyser.Analyse(Analyse::TAnalyse_TonicProgressions);
  EXPECT_EQ(ResultText(analyser), "D@0 [D@0: 0/0 1/7]");
}

}  // namespace
}  // namespace tessaloom
