// Harmonic centres and key signatures of a result: comparisons, filling
// undefined ones from each other, collecting chords, range changes, the most
// frequent centre, merges and the chords' distances.
#include "tessaloom/harmony/harm_anls_center.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "tessaloom/harmony/harm_anls_sign_key.h"
#include "tests/harmony/harmony_test_util.h"

namespace tessaloom {
namespace {

using namespace harmony_test;

// The probability is set to -DBL_MAX, which these records use for undefined. The chord list comes
// in by value and is moved on, so a test can pass a braced list or reuse a constant one.
CHarmAnlsCenter Centre(CKeyEnh root, CSemitones mask, double position, CHarmAnlsChords chords = {}) {
  return CHarmAnlsCenter(-DBL_MAX, position, CHarmCenterLite(root, mask), std::move(chords));
}

// Each centre as "<root key>@<position>:<chord positions>", for a whole list.
std::string Layout(CHarmAnlsCenters const& centres) {
  // In "U@0: 0 1 | 0@2: 2 3 4 x5", U is an undefined root and x an undefined chord. Spelling and
  // mask are not printed: B# and C both give 0, so tests about those must compare the records
  // themselves.
  std::string text;
  for (const CHarmAnlsCenter& centre : centres) {
    if (!text.empty()) text += " | ";
    const int root = centre.mHarmCenter.mRootKeyEnh.mKeyNr;
    // -DBL_MAX is tested before the cast because converting it to int is undefined behaviour.
    // Other positions lose their fraction, so centres shown this way should stand on whole beats.
    text += (root == 15 ? std::string("U") : std::to_string(root)) + "@" +
            (centre.mPosition == -DBL_MAX ? std::string("-") : std::to_string(static_cast<int>(centre.mPosition))) +
            ":";
    for (const auto& chord : centre.mHarmChords) {
      // No such test is made here, so chords passed to Layout need finite positions within the
      // range of int.
      text += " " + (chord.IsUndef() ? std::string("x") : "") + std::to_string(static_cast<int>(chord.mPosition));
    }
  }
  return text;
}

// At the end of a list, an undefined chord with a position tells where the chord before it ends.
CHarmAnlsChordWithPos Marker(double position) { return CHarmAnlsChordWithPos(CHarmAnlsChord_Undef, position); }

TEST(HarmAnlsCenterTest, ComparisonsIgnoreTheProbability) {
  CHarmAnlsCenter a = Centre(CKeyEnh_C, kMajor, 0, {At("C", 0), At("G", 1)});
  CHarmAnlsCenter b = a;
  b.mProbability = 0.5;
  EXPECT_TRUE(a == b);
  // Positioned chords on their own compare equal at different positions, so the centre has to
  // compare the chord positions itself.
  b.mHarmChords[1].mPosition = 1.5;  // same chords, other position
  EXPECT_FALSE(a == b);
  // Starting again from a copy leaves a single difference per check, so a failure points at one
  // field.
  b = a;
  b.mHarmCenter.mRootKeyEnh = CKeyEnh_Bis;  // same key, other spelling
  EXPECT_FALSE(a == b);
  b = a;
  b.mHarmChords[0].mRootDistToHarmCenter = 0;
  EXPECT_FALSE(a == b);

  CHarmAnlsSignKey s(-DBL_MAX, 0, CSignKeyLite(CKeyEnh_C, TSignKeyType::Major), {a});
  CHarmAnlsSignKey t = s;
  t.mProbability = 1;
  EXPECT_TRUE(s == t);
  t.mHarmCenters[0].mPosition = 1;
  EXPECT_FALSE(s == t);
  t = s;
  t.mSignKey.mSignKeyType = TSignKeyType::Minor;
  EXPECT_FALSE(s == t);
}

TEST(HarmAnlsCenterTest, UndefinedCentresAndKeySignaturesFillEachOther) {
  const CHarmAnlsSignKey aMinorAt4(-DBL_MAX, 4, CSignKeyLite(CKeyEnh_A, TSignKeyType::Minor));
  CHarmAnlsCenter undef;
  // The root and the mask are filled together: the kind Minor becomes the mask kMinor. The
  // undefined position takes the 4.
  undef.IfUndefFillWithHarmSignKey(aMinorAt4);
  EXPECT_EQ(undef.mHarmCenter, CHarmCenterLite(CKeyEnh_A, kMinor));
  EXPECT_EQ(undef.mPosition, 4);
  // A defined root stays, even without position; a position stays.
  CHarmAnlsCenter defined = Centre(CKeyEnh_F, kMajor, -DBL_MAX);
  // The root decides whether anything is filled. With F defined, the missing position is not taken
  // over either.
  EXPECT_EQ(defined.IfUndefFillWithHarmSignKey(aMinorAt4).mHarmCenter, CHarmCenterLite(CKeyEnh_F, kMajor));
  EXPECT_EQ(defined.mPosition, -DBL_MAX);
  CHarmAnlsCenter placed = Centre(CKeyEnh_Undef, CSemitones(), 2);
  EXPECT_EQ(placed.IfUndefFillWithHarmSignKey(aMinorAt4).mPosition, 2);
  // A centre never starts after its own first chord.
  CHarmAnlsCenter early = Centre(CKeyEnh_Undef, CSemitones(), -DBL_MAX, {At("C", 3)});
  // The chord at 3 would lie before a centre starting at 4, so the position stays undefined while
  // root and mask are still filled.
  EXPECT_EQ(early.IfUndefFillWithHarmSignKey(aMinorAt4).mPosition, -DBL_MAX);
  EXPECT_EQ(early.mHarmCenter, CHarmCenterLite(CKeyEnh_A, kMinor));
  CHarmAnlsCenter late = Centre(CKeyEnh_Undef, CSemitones(), -DBL_MAX, {At("C", 4)});
  // Equal positions are allowed: a first chord at 4 lets the centre start at 4.
  EXPECT_EQ(late.IfUndefFillWithHarmSignKey(aMinorAt4).mPosition, 4);
  // A key signature of undefined kind gives its root with an empty mask.
  CHarmAnlsCenter fromUndefKind;
  fromUndefKind.IfUndefFillWithHarmSignKey(CHarmAnlsSignKey(-DBL_MAX, 0, CSignKeyLite(CKeyEnh_D, TSignKeyType::Undef)));
  EXPECT_EQ(fromUndefKind.mHarmCenter, CHarmCenterLite(CKeyEnh_D, CSemitones()));

  struct Case {
    CSignKeyLite signKey;
    double position;
    CHarmAnlsCenter centre;
    CSignKeyLite filled;
    double filledPosition;
  };
  const Case cases[] = {
      {CSignKeyLite_Undef, -DBL_MAX, Centre(CKeyEnh_Eb, kMinor, 3), {CKeyEnh_Eb, TSignKeyType::Minor}, 3},
      // Undefined by its kind alone; a position stays.
      {{CKeyEnh_G, TSignKeyType::Undef}, 1, Centre(CKeyEnh_D, kMajor, 3), {CKeyEnh_D, TSignKeyType::Major}, 1},
      // A modal mask gives an undefined kind.
      {CSignKeyLite_Undef, -DBL_MAX, Centre(CKeyEnh_D, CSemitones(0x6AD), 0), {CKeyEnh_D, TSignKeyType::Undef}, 0},
      // A defined key signature stays.
      {{CKeyEnh_G, TSignKeyType::Major},
       -DBL_MAX,
       Centre(CKeyEnh_D, kMajor, 3),
       {CKeyEnh_G, TSignKeyType::Major},
       -DBL_MAX},
  };
  for (const Case& k : cases) {
    // An undefined key signature and its position are filled separately: the second row turns G
    // into D major but keeps position 1. In the last row the defined key signature blocks the
    // position too, so -DBL_MAX survives.
    CHarmAnlsSignKey signKey(-DBL_MAX, k.position, k.signKey);
    signKey.IfUndefFillWithHarmAnlsCenter(k.centre);
    EXPECT_EQ(signKey.mSignKey, k.filled);
    EXPECT_EQ(signKey.mPosition, k.filledPosition);
  }
}

TEST(HarmAnlsCenterTest, DistancesOfTheChordsToTheirCentre) {
  CHarmAnlsCenter a = Centre(CKeyEnh_A, kMinor, 0, {At("C", 0), At("G/B", 1), At("Dm7", 2), At("N.C.", 3)});
  a.mHarmChords[0].mBassDistToHarmCenter = 5;  // stale values are replaced
  a.mHarmChords[3].mRootDistToHarmCenter = 4;
  // Both fields are written even where there is no distance to store: the C without a bass of its
  // own goes from 5 back to -1, and N.C. from 4 to -1.
  a.AnalyseHarmFunctionsOfChords();
  // Root distance, then bass distance, in semitones upwards from the centre's root, modulo 12.
  // With A as key 9, C gives 0 - 9 + 12 = 3, G gives 7 - 9 + 12 = 10, and its bass B gives 11 - 9
  // = 2.
  const std::vector<std::pair<int, int>> expected = {{3, -1}, {10, 2}, {5, -1}, {-1, -1}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(a.mHarmChords[i].mRootDistToHarmCenter, expected[i].first) << i;
    EXPECT_EQ(a.mHarmChords[i].mBassDistToHarmCenter, expected[i].second) << i;
  }
  // A centre without root leaves its chords as they are.
  CHarmAnlsCenter undef(-DBL_MAX, 0, CHarmCenterLite_Undef, {At("C", 0)});
  undef.mHarmChords[0].mRootDistToHarmCenter = 7;
  undef.AnalyseHarmFunctionsOfChords();
  // With no root to measure from, the old 7 is kept rather than reset to -1.
  EXPECT_EQ(undef.mHarmChords[0].mRootDistToHarmCenter, 7);
}

TEST(HarmAnlsCentersTest, CollectingTakesTheEndMarkerAtTheUpperBound) {
  CHarmAnlsCenters centres = {Centre(CKeyEnh_C, kMajor, 0, {At("C", 0), At("F", 4), At("G", 6)}),
                              Centre(CKeyEnh_G, kMajor, 7, {At("D", 7), At("G", 8), Marker(8), At("C", 9)})};
  // The lower bound is included and the upper one excluded, except for an undefined chord exactly
  // at the upper bound. So G at 8 stays while the marker at 8 is taken, and the result joins
  // chords from both centres.
  const CHarmAnlsChords taken = centres.CollectAndEraseChordsFromSmallerUntilBeforeLarger(4, 8);
  // The taken chords are wrapped in a centre without root or position so that Layout can print
  // them.
  EXPECT_EQ(Layout(CHarmAnlsCenters{Centre(CKeyEnh_Undef, CSemitones(), -DBL_MAX, taken)}), "U@-: 4 6 7 x8");
  // Losing chords does not move a centre: the second one still starts at 7 although its first
  // chord is now at 8.
  EXPECT_EQ(Layout(centres), "0@0: 0 | 7@7: 8 9");
  EXPECT_TRUE(centres.CollectAndEraseChordsFromSmallerUntilBeforeLarger(5, 5).empty());
  // Bounds in falling order are not swapped: between 1 and 9 the chord at 8 would qualify, yet the
  // result is empty. ChangeRangeOfHarmCenter takes its bounds either way round.
  EXPECT_TRUE(centres.CollectAndEraseChordsFromSmallerUntilBeforeLarger(9, 1).empty());
}

TEST(HarmAnlsCentersTest, RangeChanges) {
  const CHarmAnlsChords chords = {At("C", 0), At("F", 1), At("G", 2), At("Am", 3), At("Dm", 4), Marker(5)};
  struct Case {
    const char* what;
    CHarmAnlsCenters centres;
    std::size_t centre;
    double a, b;
    // The index of the changed centre after the call, one higher when a new centre was put in
    // front of it.
    std::size_t result;
    std::string layout;
  };
  // Chords outside the new range go to the neighbour on their side, or to a new undefined centre
  // where there is none. In the first row the chords at 0 and 1 lie below 2, so they get a new
  // centre and the changed one moves to index 1. Existing neighbours keep their start: the one at
  // 4 stays there even when it receives the chord at 3.
  const Case cases[] = {
      {"the first centre starts later: an undefined centre in front",
       {Centre(CKeyEnh_C, kMajor, 0, chords)},
       0,
       2,
       DBL_MAX,
       1,
       "U@0: 0 1 | 0@2: 2 3 4 x5"},
      {"the last centre ends earlier: an undefined centre after it, at the first moved chord",
       {Centre(CKeyEnh_C, kMajor, 0, chords)},
       0,
       3,
       0,
       0,
       "0@0: 0 1 2 | U@3: 3 4 x5"},
      {"both at once, the bounds in either order",
       {Centre(CKeyEnh_C, kMajor, 0, chords)},
       0,
       4,
       1,
       1,
       "U@0: 0 | 0@1: 1 2 3 | U@4: 4 x5"},
      {"an unchanged range changes nothing",
       {Centre(CKeyEnh_C, kMajor, 0, {At("C", 0)}), Centre(CKeyEnh_G, kMajor, 2, {At("G", 2)})},
       0,
       0,
       2,
       0,
       "0@0: 0 | 7@2: 2"},
      {"existing neighbours take the chords and keep their positions",
       {Centre(CKeyEnh_C, kMajor, 0, {At("C", 0)}), Centre(CKeyEnh_G, kMajor, 1, {At("G", 1), At("D", 2), At("A", 3)}),
        Centre(CKeyEnh_D, kMajor, 4, {At("D", 4)})},
       1,
       2,
       3,
       1,
       "0@0: 0 1 | 7@2: 2 | 2@4: 3 4"},
      {"a wider range takes the neighbours' chords",
       {Centre(CKeyEnh_C, kMajor, 0, {At("C", 0), At("F", 1)}), Centre(CKeyEnh_G, kMajor, 2, {At("G", 2)}),
        Centre(CKeyEnh_D, kMajor, 3, {At("D", 3), At("A", 4)})},
       1,
       1,
       4,
       1,
       "0@0: 0 | 7@1: 1 2 3 | 2@3: 4"},
      {"an index past the list", {Centre(CKeyEnh_C, kMajor, 0, chords)}, 3, 0, 1, 3, "0@0: 0 1 2 3 4 x5"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The call edits the list in place, so it works on a copy of the constant row.
    CHarmAnlsCenters centres = k.centres;
    EXPECT_EQ(centres.ChangeRangeOfHarmCenter(k.centre, k.a, k.b), k.result);
    EXPECT_EQ(Layout(centres), k.layout);
  }
  // A bound that is no number counts as undefined: the range reaches back to
  // every chord.
  CHarmAnlsCenters centres = {Centre(CKeyEnh_C, kMajor, 2, chords)};
  // Nothing lies before an undefined lower bound, so no centre is inserted in front and the index
  // stays 0. The centre's start at 2 becomes undefined, printed as "-", while the upper bound 3
  // still cuts off the later chords.
  EXPECT_EQ(centres.ChangeRangeOfHarmCenter(0, NAN, 3), 0u);
  EXPECT_EQ(Layout(centres), "0@-: 0 1 2 | U@3: 3 4 x5");
}

TEST(HarmAnlsCentersTest, HandingOnTheChordsAfterAPosition) {
  CHarmAnlsCenters centres = {Centre(CKeyEnh_C, kMajor, 0, {At("C", 0), At("F", 1), At("G", 2), Marker(3)})};
  // A chord exactly at the position is handed on too: G at 2 and the marker move to a new
  // undefined centre starting at 2.
  EXPECT_EQ(centres.CreateNewHarmCenterWithChordsAfterPos(0, 2), 0u);
  EXPECT_EQ(Layout(centres), "0@0: 0 1 | U@2: 2 x3");
  // The following centre now exists, so it takes F at 1 in front of its own chords and keeps its
  // start at 2.
  EXPECT_EQ(centres.CreateNewHarmCenterWithChordsAfterPos(0, 1), 0u);
  EXPECT_EQ(Layout(centres), "0@0: 0 | U@2: 1 2 x3");
  // No chord lies at 9 or later, so no empty centre is added.
  EXPECT_EQ(centres.CreateNewHarmCenterWithChordsAfterPos(1, 9), 1u);
  EXPECT_EQ(centres.size(), 2u);
}

TEST(HarmAnlsCentersTest, MostFrequentCentre) {
  const CHarmCenterLite cMajor(CKeyEnh_C, kMajor), aMinor(CKeyEnh_A, kMinor), eMinor(CKeyEnh_E, kMinor);
  struct Case {
    const char* what;
    CHarmAnlsCenters centres;
    CHarmCenterLite most;
  };
  // A centre lasts until the next one starts, the last until one beat after its last chord begins.
  // In the first row A minor gets 8 - 0 = 8 beats and C major 11 + 1 - 8 = 4. Beats of equal
  // centres are added up: Db gets 2 + 1 = 3 against 2 for C#.
  const Case cases[] = {
      {"8 beats against 4",
       {Centre(CKeyEnh_A, kMinor, 0), Centre(CKeyEnh_C, kMajor, 8, {At("C", 8), At("G", 11)})},
       aMinor},
      {"the last centre without chords lasts one beat",
       {Centre(CKeyEnh_A, kMinor, 0), Centre(CKeyEnh_C, kMajor, 0.5)},
       cMajor},
      // Ties go to the first in centre order, whatever the list order.
      {"tie, C major listed first",
       {Centre(CKeyEnh_C, kMajor, 0), Centre(CKeyEnh_A, kMinor, 4, {At("Am", 7)})},
       cMajor},
      {"tie, A minor listed first", {Centre(CKeyEnh_A, kMinor, 0), Centre(CKeyEnh_C, kMajor, 4, {At("C", 7)})}, cMajor},
      {"tie, G major listed first",
       {Centre(CKeyEnh_G, kMajor, 0), Centre(CKeyEnh_E, kMinor, 2, {At("Em", 3)})},
       eMinor},
      {"tie, E minor listed first", {Centre(CKeyEnh_E, kMinor, 0), Centre(CKeyEnh_G, kMajor, 2, {At("G", 3)})}, eMinor},
      {"C# and Db apart: two C# beats against three Db beats in two centres",
       {Centre(CKeyEnh_Db, kMajor, 0), Centre(CKeyEnh_Cis, kMajor, 2), Centre(CKeyEnh_Db, kMajor, 4)},
       CHarmCenterLite(CKeyEnh_Db, kMajor)},
      {"tie of C# and Db: the sharp first",
       {Centre(CKeyEnh_Db, kMajor, 0), Centre(CKeyEnh_Cis, kMajor, 2, {At("C#", 3)})},
       CHarmCenterLite(CKeyEnh_Cis, kMajor)},
      {"centres without root or position do not count",
       {Centre(CKeyEnh_Undef, CSemitones(), 0), Centre(CKeyEnh_G, kMajor, -DBL_MAX),
        Centre(CKeyEnh_Undef, CSemitones(), 4)},
       CHarmCenterLite_Undef},
      {"no centres", {}, CHarmCenterLite_Undef},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(k.centres.FindMostOccurentHarmCenter(), k.most);
  }
}

TEST(HarmAnlsCentersTest, MergingNeighbours) {
  CHarmAnlsCenters centres = {Centre(CKeyEnh_C, kMajor, 0, {At("C", 0)}), Centre(CKeyEnh_C, kMajor, 1, {At("F", 1)}),
                              Centre(CKeyEnh_C, kMajor, 2, {At("G", 2)}), Centre(CKeyEnh_G, kMajor, 3, {At("D", 3)}),
                              Centre(CKeyEnh_C, kMajor, 4, {At("C", 4)}), Centre(CKeyEnh_Bis, kMajor, 5, {At("C", 5)})};
  // A value the other centres lack shows which probability survives the merge.
  centres[0].mProbability = 0.5;
  // C major at 4 is not joined to the first three because G major stands between them. B# also
  // prints as 0, so it shows up as a separate 0@5.
  centres.MergeAdjacentSameHarmCenters();
  // Other spellings stay apart; the first of a run keeps probability and
  // position.
  EXPECT_EQ(Layout(centres), "0@0: 0 1 2 | 7@3: 3 | 0@4: 4 | 0@5: 5");
  EXPECT_EQ(centres[0].mProbability, 0.5);

  // This step does not compare the two centres: G major simply takes the chord of C major at 4.
  // The returned index is that of the erased centre, where the following one now stands.
  EXPECT_EQ(centres._MergeHarmCentersAndEraseSecond(1, 2), 2u);
  EXPECT_EQ(Layout(centres), "0@0: 0 1 2 | 7@3: 3 4 | 0@5: 5");
  // An index past the list changes nothing and is handed back as it is.
  EXPECT_EQ(centres._MergeHarmCentersAndEraseSecond(0, 7), 7u);
  EXPECT_EQ(centres.size(), 3u);

  CHarmAnlsSignKeys signKeys = {
      CHarmAnlsSignKey(-DBL_MAX, 0, CSignKeyLite(CKeyEnh_C, TSignKeyType::Major),
                       {Centre(CKeyEnh_C, kMajor, 0), Centre(CKeyEnh_C, kMajor, 1)}),
      CHarmAnlsSignKey(-DBL_MAX, 2, CSignKeyLite(CKeyEnh_C, TSignKeyType::Major), {Centre(CKeyEnh_A, kMinor, 2)}),
      CHarmAnlsSignKey(-DBL_MAX, 3, CSignKeyLite(CKeyEnh_C, TSignKeyType::Minor), {Centre(CKeyEnh_C, kMinor, 3)}),
      CHarmAnlsSignKey(-DBL_MAX, 4, CSignKeyLite(CKeyEnh_C, TSignKeyType::Minor), {Centre(CKeyEnh_C, kMinor, 4)})};
  // Joining key signatures appends the second's centres to the first's list but leaves equal
  // centres side by side, here 0@0 and 0@1. Merging those is a separate call.
  signKeys.MergeAdjacentSameSignKeys();
  ASSERT_EQ(signKeys.size(), 2u);
  EXPECT_EQ(signKeys[0].mPosition, 0);
  EXPECT_EQ(Layout(signKeys[0].mHarmCenters), "0@0: | 0@1: | 9@2:");
  signKeys.MergeAdjacentSameHarmCenters();
  EXPECT_EQ(Layout(signKeys[0].mHarmCenters), "0@0: | 9@2:");
  EXPECT_EQ(Layout(signKeys[1].mHarmCenters), "0@3:");
  // Major and minor are joined without a check. The last 0@3 is the C minor centre, which the
  // layout cannot tell from C major.
  EXPECT_EQ(signKeys._MergeSignKeysAndEraseSecond(0, 1), 1u);
  ASSERT_EQ(signKeys.size(), 1u);
  EXPECT_EQ(Layout(signKeys[0].mHarmCenters), "0@0: | 9@2: | 0@3:");
}

}  // namespace
}  // namespace tessaloom
