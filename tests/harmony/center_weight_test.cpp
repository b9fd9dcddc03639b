// Centre weighting: the scores of the candidate keys, the choice with its
// ties, the spellings of the candidates and the analyser's weighting step.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "tessaloom/harmony/harm_center_weight_analysis.h"
#include "tessaloom/harmony/harmonic_analyse.h"
#include "tessaloom/harmony/key_membership_cache.h"
#include "tests/harmony/harmony_test_util.h"

namespace tessaloom {
namespace {

using namespace harmony_test;

// The weight of a candidate: a major key by key number, or a minor key.
double Weight(CHarmCenterWeightAnalysis const& w, int key, bool minor = false) {
  return w.Weights()[static_cast<std::size_t>(key + (minor ? 12 : 0))];
}

TEST(CenterWeightTest, ScoresAndChoice) {
  CHarmCenterWeightAnalysis w;
  CHarmAnlsCenters found;
  // Four chords in C major, the root bonus on C twice (it is also the first
  // chord).
  w.DetectHarmCentersFromChords(Beats({"C", "G", "Am", "F"}), found);
  EXPECT_NEAR(Weight(w, 0), 4.2, 1e-9);
  EXPECT_NEAR(Weight(w, 9, true), 4.1, 1e-9);
  EXPECT_NEAR(Weight(w, 5), 3.2, 1e-9);
  EXPECT_NEAR(Weight(w, 7), 3.1, 1e-9);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].mHarmCenter, CHarmCenterLite(CKeyEnh_C, kMajor));
  EXPECT_EQ(found[0].mPosition, 0);
  EXPECT_EQ(found[0].mProbability, -DBL_MAX);
  EXPECT_TRUE(found[0].mHarmChords.empty());
  EXPECT_FALSE(w.mAmbiguous);

  // The major chord on E counts in A minor through the fifth degree.
  w.DetectHarmCentersFromChords(Beats({"Am", "Dm", "E", "Am"}), found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].mHarmCenter, CHarmCenterLite(CKeyEnh_A, kMinor));
  EXPECT_NEAR(Weight(w, 9, true), 4.4, 1e-9);

  // Durations come from the next chord's position; the last chord lasts 1.
  CHarmAnlsChords timed = {At("G7", 2), At("C", 6)};
  w.DetectHarmCentersFromChords(timed, found);
  EXPECT_NEAR(Weight(w, 0), 4 + 1 + 0.1 + 0.1, 1e-9);
  EXPECT_EQ(found[0].mPosition, 2);
}

TEST(CenterWeightTest, TiesAndTheBonusOfTheEnds) {
  struct Case {
    const char* what;
    std::vector<std::string> symbols;
    CHarmCenterLite centre;
    bool ambiguous;
  };
  const Case cases[] = {
      // C major and A minor tie with no accidentals: the major key, not
      // ambiguous.
      {"Dm G", {"Dm", "G"}, {CKeyEnh_C, kMajor}, false},
      // C major and F major tie: the first in the table, ambiguous.
      {"F C", {"F", "C"}, {CKeyEnh_C, kMajor}, true},
      // The end bonus goes to the last chord with a root, not to the end
      // marker: C major 2.2 ties G major and comes first.
      {"G C and a chord without root", {"G", "C", "N.C."}, {CKeyEnh_C, kMajor}, true},
      // Minor keys on black keys are spelled with sharps where that needs
      // fewer accidentals.
      {"C#m", {"G#7", "C#m"}, {CKeyEnh_Cis, kMinor}, false},
      {"G#m", {"D#7", "G#m"}, {CKeyEnh_Gis, kMinor}, false},
      {"F#m", {"C#7", "F#m"}, {CKeyEnh_Fis, kMinor}, false},
      {"Ebm", {"Bb7", "Ebm"}, {CKeyEnh_Eb, kMinor}, false},
      {"Db major", {"Ab7", "Db"}, {CKeyEnh_Db, kMajor}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    CHarmCenterWeightAnalysis w;
    CHarmAnlsCenters found;
    w.DetectHarmCentersFromChords(Beats(k.symbols), found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].mHarmCenter, k.centre) << found[0].mHarmCenter.NameShort(ChordNamePrefsNonUTF8);
    EXPECT_EQ(w.mAmbiguous, k.ambiguous);
  }
}

TEST(CenterWeightTest, NothingFound) {
  CHarmCenterWeightAnalysis w;
  CHarmAnlsCenters found = {CHarmAnlsCenter()};
  // Chords without root weigh nothing: no centre (every weight ties at 0).
  w.DetectHarmCentersFromChords(Beats({"Xyz", "Xyz"}), found);
  EXPECT_TRUE(found.empty());
  EXPECT_TRUE(w.mAmbiguous);
  w.DetectHarmCentersFromChords(CHarmAnlsChords(), found);
  EXPECT_TRUE(found.empty());
  EXPECT_FALSE(w.mAmbiguous);

  w.mMethod = 1;
  w.DetectHarmCentersFromChords(Beats({"C", "F"}), found);
  EXPECT_TRUE(found.empty());
  w.mMethod = 0;
  w.mSignKeyTypes = 2;
  w.DetectHarmCentersFromChords(Beats({"C", "F"}), found);
  EXPECT_TRUE(found.empty());
  // Major keys only: C, F and G major tie with Am twice.
  w.mSignKeyTypes = 0;
  w.DetectHarmCentersFromChords(Beats({"Am", "E", "Am"}), found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].mHarmCenter, CHarmCenterLite(CKeyEnh_C, kMajor));
  EXPECT_TRUE(w.mAmbiguous);
  EXPECT_EQ(Weight(w, 9, true), 0.0);

  EXPECT_EQ(w.TraceString(), "CHarmCenterWeightAnalysis: todo define TraceStream");
  EXPECT_EQ(w.TraceBriefString(), w.TraceString());
  EXPECT_STREQ(w.TraceStr(), "CHarmCenterWeightAnalysis: todo define TraceStream");
}

TEST(CenterWeightTest, MembershipOfTheCandidates) {
  harmony_internal::KeyMembershipCache cache;
  // G7 lies in C major, in C minor (the dominant of a minor key with its
  // major third) and in A minor, not in G major (F).
  const std::uint32_t g7 = cache.Of(Lite("G7"));
  EXPECT_TRUE(g7 & (1u << 0));          // C major
  EXPECT_FALSE(g7 & (1u << 7));         // G major: F is not in it
  EXPECT_TRUE(g7 & (1u << (12 + 0)));   // C minor
  EXPECT_TRUE(g7 & (1u << (12 + 9)));   // A minor
  EXPECT_EQ(cache.Of(Lite("G7")), g7);  // remembered
  EXPECT_EQ(harmony_internal::WeightCandidateRoot(13), CKeyEnh_Cis);
  EXPECT_EQ(harmony_internal::WeightCandidateRoot(6), CKeyEnh_Gb);
}

TEST(CenterWeightTest, TheAnalysersStep) {
  // Every centre with chords: each takes its own key, at its first chord.
  CHarmonicAnalyse analyser;
  analyser._FillAnalyserWithSignKeysOrCreateDefault({});
  CHarmAnlsCenters& centres = analyser.mHarmSignKeys[0].mHarmCenters;
  centres = {CHarmAnlsCenter(-DBL_MAX, -DBL_MAX, CHarmCenterLite_Undef, {At("Dm", 0), At("A7", 1), At("Dm", 2)}),
             CHarmAnlsCenter(-DBL_MAX, 3, CHarmCenterLite(CKeyEnh_G, kMajor), {At("Bb", 3), At("F", 4)}),
             CHarmAnlsCenter(-DBL_MAX, 5, CHarmCenterLite_Undef)};
  analyser._FindAndInsertHarmCentersUsingCenterWeightAnalysis({}, CHarmonicAnalyse::TOnlyUndefCenters_OnlyUndef);
  ASSERT_EQ(centres.size(), 3u);
  EXPECT_EQ(centres[0].mHarmCenter, CHarmCenterLite(CKeyEnh_D, kMinor));
  EXPECT_EQ(centres[0].mPosition, 0);
  EXPECT_EQ(centres[0].mHarmChords.size(), 3u);
  EXPECT_EQ(centres[1].mHarmCenter, CHarmCenterLite(CKeyEnh_G, kMajor));  // defined: passed over
  EXPECT_EQ(centres[2].mHarmCenter, CHarmCenterLite_Undef);               // no chords: passed over
  // The undefined key signature took the first weighted centre's key.
  EXPECT_EQ(analyser.mHarmSignKeys[0].mSignKey, CSignKeyLite(CKeyEnh_D, TSignKeyType::Minor));
  EXPECT_EQ(analyser.mHarmSignKeys[0].mPosition, 0);

  analyser._FindAndInsertHarmCentersUsingCenterWeightAnalysis({}, CHarmonicAnalyse::TOnlyUndefCenters_All);
  EXPECT_EQ(centres[1].mHarmCenter, CHarmCenterLite(CKeyEnh_F, kMajor));
  EXPECT_EQ(centres[1].mPosition, 3);

  // A centre whose position lies before its first chord moves to it; the
  // chords before go to a new undefined centre in front.
  CHarmonicAnalyse moved;
  moved._FillAnalyserWithSignKeysOrCreateDefault({});
  moved.mHarmSignKeys[0].mHarmCenters = {CHarmAnlsCenter(-DBL_MAX, 1, CHarmCenterLite_Undef, {At("C", 2), At("G", 3)})};
  moved._FindAndInsertHarmCentersUsingCenterWeightAnalysis({}, CHarmonicAnalyse::TOnlyUndefCenters_OnlyUndef);
  ASSERT_EQ(moved.mHarmSignKeys[0].mHarmCenters.size(), 1u);
  EXPECT_EQ(moved.mHarmSignKeys[0].mHarmCenters[0].mPosition, 2);
  EXPECT_EQ(moved.mHarmSignKeys[0].mHarmCenters[0].mHarmCenter, CHarmCenterLite(CKeyEnh_C, kMajor));
}

}  // namespace
}  // namespace tessaloom
