// Centre alternatives: the readings in chords and their relations, the
// worked example pass by pass, the stated cases, and the fast forms of the
// widening and the pruning against the plain ones.
#include <gtest/gtest.h>

#include <cfloat>
#include <random>
#include <string>
#include <vector>

#include "tessaloom/harmony/analyse_harm_center_alternatives.h"
#include "tessaloom/harmony/centre_fit_runs.h"
#include "tessaloom/harmony/harm_anls_center_alternative.h"
#include "tessaloom/harmony/harm_anls_center_in_chords.h"
#include "tests/harmony/harmony_test_util.h"

namespace tessaloom {
namespace {

using namespace harmony_test;

const CHarmCenterLite kC(CKeyEnh_C, kMajor);
const CHarmCenterLite kF(CKeyEnh_F, kMajor);
const CHarmCenterLite kG(CKeyEnh_G, kMajor);

// The range is half-open and counts indices into a chord list. Nothing is checked here, so a test
// can also build an inverted range such as [3,1) or one that reaches past its list.
CHarmAnlsCenterInChords In(CHarmCenterLite const& centre, std::size_t begin, std::size_t end) {
  return {centre, begin, end};
}

CHarmAnlsCenterAlternative Alt(double probability, CHarmAnlsCentersInChords centres) {
  return {probability, std::move(centres)};
}

// "<centre>[<begin>,<end>) <probability>" per alternative, one centre each.
std::string Text(CHarmAnlsCenterAlternatives const& alternatives) {
  std::string text;
  for (const auto& a : alternatives) {
    if (!text.empty()) text += " | ";
    for (const auto& c : a.mCentersInChords) {
      text += c.mHarmCenter.NameShort(ChordNamePrefsNonUTF8) + "[" + std::to_string(c.mChordsBegin) + "," +
              std::to_string(c.mChordsEnd) + ") ";
    }
    // std::to_string writes six decimals and the cut keeps four characters, so a third, 0.333333,
    // reads 0.33: shortened, not rounded. An alternative without centres leaves only its
    // probability.
    text += std::to_string(a.mProbability).substr(0, 4);
  }
  return text;
}

CHarmAnlsChords WithEndMarker(CHarmAnlsChords chords) {
  // The marker's position is the count before it is added: four chords from Beats, at 0 to 3, get
  // their marker at 4.
  chords.push_back(CHarmAnlsChordWithPos(CHarmAnlsChord_Undef, static_cast<double>(chords.size())));
  return chords;
}

TEST(CenterInChordsTest, RelationsOfRanges) {
  const auto c03 = In(kC, 0, 3);
  struct Case {
    CHarmAnlsCenterInChords a, b;
    bool simultaneous, aContainsB;
  };
  const Case cases[] = {
      {c03, In(kG, 0, 3), true, false},   // same range, other centre
      {c03, In(kC, 1, 3), false, true},   // the end included
      {c03, In(kC, 0, 2), false, true},   // the first chord included
      {c03, In(kC, 3, 3), false, true},   // an empty range at the end
      {c03, In(kC, 2, 4), false, false},  // reaches past the end
      {In(kC, 1, 3), c03, false, false},  // shorter
  };
  // Both relations are asked from a to b only. The last row swaps the second one, which shows that
  // containment does not hold both ways.
  for (const Case& k : cases) {
    EXPECT_EQ(k.a.IsSimultaneousWith(k.b), k.simultaneous);
    EXPECT_EQ(k.a.IsLongerAndContains(k.b), k.aContainsB);
  }
  EXPECT_TRUE(c03 == In(kC, 0, 3));
  // Equality looks at the centre as well as the range: the same range and key type with another
  // root spelling is a different reading.
  EXPECT_FALSE(c03 == In(CHarmCenterLite(CKeyEnh_Bis, kMajor), 0, 3));
  EXPECT_EQ(c03.ChordsCount(), 3u);
  // An inverted range counts as empty; a plain unsigned 1 - 3 would wrap to a huge count.
  EXPECT_EQ(In(kC, 3, 1).ChordsCount(), 0u);
  // The end index itself still counts as inside, here 3 for [0,3), which is why the empty range
  // [3,3) above is contained.
  EXPECT_TRUE(c03._IteratorInsideBeginAndEnd(3));
  EXPECT_FALSE(c03._IteratorInsideBeginAndEnd(4));

  const CHarmAnlsCentersInChords list = {In(kG, 1, 2), In(kC, 0, 2), In(kC, 0, 4)};
  // G[1,2) holds one chord and lies in C[0,2). The centres need not match for this question,
  // unlike in ContainsSameCenterWithSameOrLongerChords below.
  EXPECT_TRUE(list.HasLongerContainingHarmCenter(0));
  EXPECT_FALSE(list.HasLongerContainingHarmCenter(2));
  // An index past the list is answered with false.
  EXPECT_FALSE(list.HasLongerContainingHarmCenter(7));
  // Only the first C reading counts, and it must hold more chords.
  EXPECT_FALSE(list.ContainsSameCenterWithSameOrLongerChords(In(kC, 0, 2)));
  EXPECT_TRUE(list.ContainsSameCenterWithSameOrLongerChords(In(kC, 1, 2)));
  // C[1,4) would fit in C[0,4), but the first C reading in the list is C[0,2), and that one
  // decides.
  EXPECT_FALSE(list.ContainsSameCenterWithSameOrLongerChords(In(kC, 1, 4)));
  EXPECT_FALSE(list.ContainsSameCenterWithSameOrLongerChords(In(kF, 1, 2)));
  EXPECT_EQ(list.FindCenterMatching(kC), 1u);
  // The list's size, here 3, stands for not found.
  EXPECT_EQ(list.FindCenterMatching(kF), 3u);
  // The smallest begin and the largest end, which come from different entries in general; an empty
  // list has kNoHarmChord for both.
  EXPECT_EQ(list.OverallBeginAndEndInputChord(), std::make_pair(std::size_t{0}, std::size_t{4}));
  EXPECT_EQ(CHarmAnlsCentersInChords().OverallBeginAndEndInputChord(), std::make_pair(kNoHarmChord, kNoHarmChord));
  EXPECT_TRUE(list.IsLongerAndContains(CHarmAnlsCentersInChords{In(kF, 2, 3)}));
  EXPECT_FALSE(list.IsLongerAndContains(CHarmAnlsCentersInChords{In(kF, 2, 5)}));
  // An empty list neither contains another nor is contained in one.
  EXPECT_FALSE(list.IsLongerAndContains(CHarmAnlsCentersInChords()));
  EXPECT_FALSE(CHarmAnlsCentersInChords().IsLongerAndContains(list));

  CHarmAnlsCentersInChords pruned = list;
  // G[1,2) and C[0,2) both lie in C[0,4), so only the longest is left.
  pruned.RemoveShorterContainedHarmCenters();
  ASSERT_EQ(pruned.size(), 1u);
  EXPECT_TRUE(pruned[0] == In(kC, 0, 4));
}

TEST(CenterInChordsTest, WideningAndRecords) {
  // C F G7 C Eb and the end marker: Eb fits C major as a borrowed chord, the
  // marker is never taken in.
  const CHarmAnlsChords chords = WithEndMarker(Beats({"D7", "C", "F", "G7", "C", "Eb"}));
  // The start is G7 C at indices 3 and 4. Widening goes back over F and C and stops at D7, index
  // 0; forward it takes Eb at 5 and stops at the marker at 6, which gives [1,6).
  CHarmAnlsCenterInChords c = In(kC, 3, 5);
  c.ExtendForAdjacentDiatonicOrAllowedOutlierChords(chords);
  EXPECT_EQ(c.mChordsBegin, 1u);
  EXPECT_EQ(c.mChordsEnd, 6u);
  // The list's last chord is never taken in, even when it fits.
  const CHarmAnlsChords noMarker = Beats({"C", "G7", "C", "F"});
  c = In(kC, 1, 3);
  c.ExtendForAdjacentDiatonicOrAllowedOutlierChords(noMarker);
  EXPECT_EQ(c.mChordsBegin, 0u);
  EXPECT_EQ(c.mChordsEnd, 3u);
  // With no chords there is nothing to widen over, and the range keeps its earlier values.
  c.ExtendForAdjacentDiatonicOrAllowedOutlierChords(CHarmAnlsChords());
  EXPECT_EQ(c.mChordsEnd, 3u);

  // The record copies the chords at indices 1 and 2 and takes its position from the first of them.
  // A range carries no probability, so the record's stays at the undefined value -DBL_MAX.
  const CHarmAnlsCenter record = In(kC, 1, 3).ToHarmAnlsCenter(noMarker);
  EXPECT_EQ(record.mProbability, -DBL_MAX);
  EXPECT_EQ(record.mPosition, 1);
  EXPECT_EQ(record.mHarmCenter, kC);
  ASSERT_EQ(record.mHarmChords.size(), 2u);
  EXPECT_EQ(record.mHarmChords[1].mPosition, 2);
  // Either an undefined centre or a begin past the four chords is enough to give a wholly
  // undefined record.
  for (const CHarmAnlsCenterInChords& undefined : {In(CHarmCenterLite_Undef, 0, 2), In(kC, 4, 5)}) {
    const CHarmAnlsCenter none = undefined.ToHarmAnlsCenter(noMarker);
    EXPECT_EQ(none.mProbability, -DBL_MAX);
    EXPECT_EQ(none.mPosition, -DBL_MAX);
    EXPECT_EQ(none.mHarmCenter, CHarmCenterLite_Undef);
    EXPECT_TRUE(none.mHarmChords.empty());
  }
  // A range reaching past the list copies what there is.
  EXPECT_EQ(In(kC, 2, 9).ToHarmAnlsCenter(noMarker).mHarmChords.size(), 2u);
}

TEST(CenterAlternativesTest, WorkedExamplePassByPass) {
  CAnalyseHarmCenterAlternatives found(WithEndMarker(Beats({"C", "F", "G7", "C"})));
  // The constructor has already run the whole analysis, so its alternatives are cleared before the
  // passes are run again by hand, one at a time.
  found.mAlternatives.clear();
  found._AnalyseSeveralChords();
  EXPECT_EQ(Text(found.mAlternatives), "F[0,2) 0.50 | C[0,4) 0.50 | C[0,4) 1.00");
  found.mAlternatives.RemoveShorterContainedAlternatives();
  // F[0,2) lies in C[0,4) and goes. The two C readings left cover the same chords, so they share
  // the probability and the sure one drops from 1.00 to 0.50.
  EXPECT_EQ(Text(found.mAlternatives), "C[0,4) 0.50 | C[0,4) 0.50");
  found.mAlternatives.Deduplication();
  // The two equal readings become one, and their halves add up to 1.00.
  EXPECT_EQ(Text(found.mAlternatives), "C[0,4) 1.00");
  found.mAlternatives.RemoveNonSureAlternativesWithSameRangeAsSureAlternative();
  EXPECT_EQ(Text(found.mAlternatives), "C[0,4) 1.00");

  found.AnalyseResult();
  const CHarmAnlsCenters best = found.BestResults();
  ASSERT_EQ(best.size(), 1u);
  EXPECT_EQ(best[0].mProbability, 1.0);
  EXPECT_EQ(best[0].mPosition, 0);
  EXPECT_EQ(best[0].mHarmCenter, kC);
  EXPECT_EQ(best[0].mHarmChords.size(), 4u);
}

TEST(CenterAlternativesTest, StatedCases) {
  struct Case {
    const char* what;
    CHarmAnlsChords chords;
    std::string alternatives;
  };
  // Ranges count from the start of the given list, chords without a root included: in Xyz C C the
  // reading starts at 1. Repeats of a single distinct chord are not taken in, so C C C gives
  // [0,1). Dm7 G7 Cmaj7 reaches its last chord even though no end marker follows.
  const Case cases[] = {
      {"one distinct chord: the chord alone as its centre", WithEndMarker(Beats({"C", "C", "C"})), "C[0,1) 1.00"},
      {"a half-diminished chord is minor-like", Beats({"Bm7b5"}), "Bm[0,1) 1.00"},
      {"the first chord with a root", Beats({"Xyz", "C", "C"}), "C[1,2) 1.00"},
      {"a single minor chord", Beats({"N.C.", "F#m7"}), "F#m[1,2) 1.00"},
      {"two sure readings merge into one that stays sure", Beats({"Dm7", "G7", "Cmaj7"}), "C[0,3) 1.00"},
      {"two readings of the same chords share", Beats({"G", "C"}), "C[0,2) 0.50 | G[0,2) 0.50"},
      {"no chord with a root", Beats({"N.C.", "Xyz"}), ""},
      {"no chords", CHarmAnlsChords(), ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(Text(CAnalyseHarmCenterAlternatives(k.chords).mAlternatives), k.alternatives);
  }
}

TEST(CenterAlternativesTest, PassesOnTheirOwn) {
  // Nothing contained: the probabilities stay; deduplication still shares
  // them among simultaneous alternatives.
  CHarmAnlsCenterAlternatives list = {Alt(1.0, {In(kC, 0, 2)}), Alt(0.5, {In(kG, 2, 4)}), Alt(0.5, {In(kF, 0, 2)})};
  list.RemoveShorterContainedAlternatives();
  EXPECT_EQ(Text(list), "C[0,2) 1.00 | G[2,4) 0.50 | F[0,2) 0.50");
  // C and F cover the same chords and get a half each, whatever they had before. G shares its
  // range with none and rises to 1.00.
  list.Deduplication();
  EXPECT_EQ(Text(list), "C[0,2) 0.50 | G[2,4) 1.00 | F[0,2) 0.50");

  // Same ranges, other centres, both sure: the later one goes.
  list = {Alt(1.0, {In(kC, 0, 2)}), Alt(0.25, {In(kF, 0, 1)}), Alt(1.0, {In(kG, 0, 2)}), Alt(1.0, {In(kF, 0, 2)})};
  // The sure C[0,2) removes both later readings of [0,2), sure or not. F[0,1) has another range
  // and stays.
  list.RemoveNonSureAlternativesWithSameRangeAsSureAlternative();
  EXPECT_EQ(Text(list), "C[0,2) 1.00 | F[0,1) 0.25");
  // A sure one removes only later ones.
  list = {Alt(0.5, {In(kF, 0, 2)}), Alt(1.0, {In(kC, 0, 2)}), Alt(0.5, {In(kG, 0, 2)})};
  list.RemoveNonSureAlternativesWithSameRangeAsSureAlternative();
  EXPECT_EQ(Text(list), "F[0,2) 0.50 | C[0,2) 1.00");

  // Simultaneous by the overall range; alone keeps its probability.
  list = {Alt(0.3, {In(kC, 0, 2)}), Alt(0.3, {In(kG, 0, 2)}), Alt(0.3, {In(kF, 0, 2)}), Alt(0.7, {In(kC, 1, 2)})};
  // The result lists the others only, never the index asked about.
  EXPECT_EQ(list.FindSimultaneousAlternatives(1), (std::vector<std::size_t>{0, 2}));
  EXPECT_TRUE(list.FindSimultaneousAlternatives(3).empty());
  // Three alternatives on one range get a third each in place of their 0.3. Unlike Deduplication,
  // this leaves a lone alternative as it was, here at 0.70.
  list.RecalculateProbabilitiesOfSimultaneousAlternatives();
  EXPECT_EQ(Text(list), "C[0,2) 0.33 | G[0,2) 0.33 | F[0,2) 0.33 | C[1,2) 0.70");
  EXPECT_TRUE(list[0].IsSimultaneousWith(list[1]));
  // Two empty alternatives have the same undefined overall range, so they count as simultaneous.
  EXPECT_TRUE(CHarmAnlsCenterAlternative().IsSimultaneousWith(CHarmAnlsCenterAlternative()));

  // Alternatives of several centres: pruned one by one against the list as
  // it stands.
  list = {Alt(0.5, {In(kC, 0, 2), In(kG, 2, 3)}), Alt(0.5, {In(kF, 1, 2)}), Alt(0.5, {}), Alt(0.5, {In(kG, 2, 4)})};
  // One contained centre is enough: C[0,2) of the same alternative lies outside G[2,4).
  EXPECT_TRUE(list.HasLongerContainingAlternernative(0));  // G[2,3) lies in G[2,4)
  EXPECT_FALSE(list.HasLongerContainingAlternernative(2));
  EXPECT_TRUE(list[3].IsLongerContainingAlternativeFor(list[0]));
  // F[1,2) lies in C[0,2) of the first alternative. Marking everything contained before erasing
  // would lose it too, so the order of the removals shows in the result.
  list.RemoveShorterContainedAlternatives();
  // The first goes; then F[1,2) has no container left; the empty one stays.
  EXPECT_EQ(Text(list), "F[1,2) 0.50 | 0.50 | G[2,4) 0.50");
  list.RemoveShorterContainedHarmCenters();
  EXPECT_TRUE(CHarmAnlsCenterAlternative(0.5, {In(kC, 0, 2)}) == CHarmAnlsCenterAlternative(0.5, {In(kC, 0, 2)}));
  EXPECT_FALSE(CHarmAnlsCenterAlternative(0.5, {In(kC, 0, 2)}) == CHarmAnlsCenterAlternative(0.25, {In(kC, 0, 2)}));

  // Deduplication sums, then shares by the overall range.
  list = {Alt(0.5, {In(kC, 0, 2)}), Alt(0.5, {In(kC, 0, 2)}), Alt(0.5, {In(kC, 0, 2)}), Alt(0.5, {In(kG, 0, 4)})};
  // The three equal readings sum to 1.5, but the sharing that follows sets the result: C[0,2) and
  // G[0,4) are each alone on their range and end at 1.00.
  list.Deduplication();
  EXPECT_EQ(Text(list), "C[0,2) 1.00 | G[0,4) 1.00");
}

TEST(CenterAlternativesTest, TracesAndResults) {
  const CHarmAnlsCenterInChords c = In(kC, 0, 2);
  EXPECT_EQ(c.TraceString(), "CScaleLite: C Major, RootKeyEnh" + CKeyEnh_C.TraceString() + ", Semitones" +
                                 CSemitones(0xAB5).TraceString() + " begin 0, end 2");
  // Only the part from " begin" on is compared; indices that were never set are written as
  // nullptr.
  EXPECT_EQ(CHarmAnlsCenterInChords().TraceString().substr(CHarmAnlsCenterInChords().TraceString().find(" begin")),
            " begin nullptr, end nullptr");
  const CHarmAnlsCenterAlternative alternative(0.5, {c});
  // Each level writes its count in brackets and indents its entry by two spaces. The alternative's
  // own text ends in a line break, so the outer list shows an empty line before its closing brace.
  EXPECT_EQ(alternative.TraceString(), "0.5 [1] {\n  " + c.TraceString() + "\n}\n");
  EXPECT_EQ(CHarmAnlsCenterAlternatives{alternative}.TraceString(), "[1] {\n  " + alternative.TraceString() + "\n}\n");
  EXPECT_STREQ(alternative.TraceStr(), alternative.TraceString().c_str());

  // A record per centre with the alternative's probability, none for an
  // alternative without centres.
  const CAnalyseHarmCenterAlternatives found(Beats({"C", "G", "C"}));
  CHarmAnlsCenters result;
  found._StoreAlternativeInResult(Alt(0.25, {In(kG, 1, 2), In(CHarmCenterLite_Undef, 0, 1)}), result);
  // Records are appended, so the two from the call before must still be there, and this call adds
  // none.
  found._StoreAlternativeInResult(Alt(0.5, {}), result);
  ASSERT_EQ(result.size(), 2u);
  EXPECT_EQ(result[0].mProbability, 0.25);
  EXPECT_EQ(result[0].mPosition, 1);
  // The undefined centre still gets a record, and the alternative's probability replaces the
  // undefined one that ToHarmAnlsCenter gives.
  EXPECT_EQ(result[1].mProbability, 0.25);
  EXPECT_EQ(result[1].mHarmCenter, CHarmCenterLite_Undef);
}

// The analysis widens through remembered runs of fitting chords, and prunes
// alternatives of one centre with a sweep; both answer as the plain forms.
TEST(CenterAlternativesTest, FastFormsAnswerAsThePlainOnes) {
  const std::vector<std::string> vocabulary = {"C", "G7", "Dm7", "F", "Am", "Eb", "F#", "Bbm", "N.C.", "E7"};
  const std::vector<CHarmCenterLite> centres = {kC, kF, kG, {CKeyEnh_A, kMinor}, {CKeyEnh_Eb, kMajor}};
  // The fixed seed makes a failing round come back when the same build is run again.
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    CHarmAnlsChords chords;
    const std::size_t n = random() % 40;
    for (std::size_t i = 0; i < n; ++i) chords.push_back(At(vocabulary[random() % vocabulary.size()], double(i)));
    // One object answers all twenty queries on a chord list, so later queries can meet runs
    // remembered from earlier ones.
    harmony_internal::CentreFitRuns runs(chords);
    // An empty list is possible, and random() % n would then divide by zero.
    for (int k = 0; k < 20 && n > 0; ++k) {
      CHarmAnlsCenterInChords plain(centres[random() % centres.size()], random() % n, 0);
      // The end falls between begin and n, both included: with n = 10 and begin = 7 it is 7 to 10,
      // so empty ranges and ranges up to the list's end occur.
      plain.mChordsEnd = plain.mChordsBegin + random() % (n - plain.mChordsBegin + 1);
      // Copied before the plain form runs, since that changes its range in place and both must
      // start from the same one.
      std::size_t begin = plain.mChordsBegin, end = plain.mChordsEnd;
      plain.ExtendForAdjacentDiatonicOrAllowedOutlierChords(chords);
      runs.Widen(plain.mHarmCenter, begin, end);
      ASSERT_EQ(begin, plain.mChordsBegin);
      ASSERT_EQ(end, plain.mChordsEnd);
    }

    CHarmAnlsCenterAlternatives list;
    for (std::size_t k = random() % 12; k-- > 0;) {
      const std::size_t b = random() % 8;
      // Two centres, begins of 0 to 7 and lengths of 0 to 4 make duplicates, empty ranges and
      // nested ranges frequent.
      list.push_back(Alt(0.5, {In(centres[random() % 2], b, b + random() % 5)}));
    }
    CHarmAnlsCenterAlternatives expected = list;
    // The plain pruning: each alternative is tested against the list as already shortened. After
    // an erase the index stays, because the next alternative has moved into that place.
    for (std::size_t i = 0; i < expected.size();) {
      if (expected.HasLongerContainingAlternernative(i)) {
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
    list.RemoveShorterContainedAlternatives();
    ASSERT_EQ(list.size(), expected.size());
    // Only the centres are compared: the pass also shares out probabilities after removing
    // something, which the plain loop does not do.
    for (std::size_t i = 0; i < list.size(); ++i) ASSERT_TRUE(list[i].mCentersInChords == expected[i].mCentersInChords);
  }
}

}  // namespace
}  // namespace tessaloom
