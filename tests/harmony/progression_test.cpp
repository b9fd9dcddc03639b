// Progression tables and matching: every row of both tables on a sequence
// that matches it, the sort and the best rows, the centre of a found
// progression with its spelling, texts and traces, and the analysis's fast
// matcher against the plain operations.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "tessaloom/harmony/harm_anls_progression.h"
#include "tessaloom/harmony/harm_anls_progressions.h"
#include "tessaloom/harmony/progression_matcher.h"
#include "tests/harmony/harmony_test_util.h"

namespace tessaloom {
namespace {

using namespace harmony_test;

// Index of `row` in `list` by its elements and rank, or -1.
int IndexOf(CHarmAnlsProgressions const& list, CHarmAnlsProgression const& row) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    CHarmAnlsProgression const& other = list[i];
    if (other.mPriority != row.mPriority || other.mSignKeyType != row.mSignKeyType ||
        other.mElements.size() != row.mElements.size()) {
      continue;
    }
    bool same = true;
    for (std::size_t k = 0; k < row.mElements.size(); ++k) {
      same = same && other.mElements[k].mRootDistToHarmCenter == row.mElements[k].mRootDistToHarmCenter &&
             other.mElements[k].mSemitonesMatch == row.mElements[k].mSemitonesMatch;
    }
    if (same) return static_cast<int>(i);
  }
  return -1;
}

struct RowCase {
  int row;  // 1-based, as the tables are listed
  std::vector<std::string> symbols;
  int elements, priority;
  TSignKeyType type;
  int sortedIndex;  // among the sorted forward matches from the first chord
  CHarmCenterLite centre;
};

void CheckRows(CHarmAnlsProgressions const& table, std::vector<RowCase> const& cases) {
  ASSERT_EQ(table.size(), cases.size());
  for (const RowCase& k : cases) {
    SCOPED_TRACE("row " + std::to_string(k.row));
    CHarmAnlsProgression const& row = table[static_cast<std::size_t>(k.row - 1)];
    EXPECT_EQ(static_cast<int>(row.mElements.size()), k.elements);
    EXPECT_EQ(row.mPriority, k.priority);
    EXPECT_EQ(row.mSignKeyType, k.type);
    for (auto const& element : row.mElements) EXPECT_EQ(element.mBassDistToHarmCenter, element.mRootDistToHarmCenter);
    const CHarmAnlsChords chords = Beats(k.symbols);
    EXPECT_TRUE(row.MatchesHarmChordsFrom(chords, 0));
    EXPECT_TRUE(row.MatchesHarmChordsBackwardsFrom(chords, chords.size() - 1));
    EXPECT_EQ(IndexOf(table.FindAndSortForwardMatchingProgressions(0, chords), row), k.sortedIndex);
    const CHarmCenterLite centre = row.HarmCenterCalculatedFromFoundProgressionLastChord(0, chords);
    EXPECT_EQ(centre, k.centre) << centre.NameLong(ChordNamePrefsNonUTF8);
  }
}

const CHarmCenterLite kCMajor(CKeyEnh_C, kMajor);
const CHarmCenterLite kAMinor(CKeyEnh_A, kMinor);

TEST(ProgressionTablesTest, EveryTonicRow) {
  using T = TSignKeyType;
  CheckRows(CHarmAnlsProgressions::TonicProgressions(),
            {
                {1, {"Db7", "Gb"}, 2, 9, T::Major, 0, {CKeyEnh_Gb, kMajor}},
                {2, {"E", "A"}, 2, 8, T::Major, 0, {CKeyEnh_A, kMajor}},
                {3, {"C", "F"}, 2, 8, T::Major, 1, kCMajor},
                {4, {"Bdim", "C"}, 2, 8, T::Major, 0, kCMajor},
                {5, {"Db7", "C"}, 2, 8, T::Major, 0, kCMajor},
                {6, {"Em7", "A7", "D"}, 3, 8, T::Major, 0, {CKeyEnh_D, kMajor}},
                {7, {"Fm", "G", "C"}, 3, 6, T::Major, 0, kCMajor},
                {8, {"A7", "Dm7", "G7", "C"}, 4, 8, T::Major, 0, kCMajor},
                {9, {"F", "Fm", "C"}, 3, 4, T::Major, 0, kCMajor},
                {10, {"F", "Dm7b5", "C"}, 3, 10, T::Major, 0, kCMajor},
                // No chord on the centre's key: the fewest accidentals, Db.
                {11, {"Gb", "Ab", "Bbm"}, 3, 4, T::Major, 0, {CKeyEnh_Db, kMajor}},
                {12, {"G", "C", "Am7b5", "G"}, 4, 4, T::Major, 0, {CKeyEnh_G, kMajor}},
                {13, {"D#m7", "G#7", "C#m"}, 3, 8, T::Minor, 0, {CKeyEnh_Cis, kMinor}},
                {14, {"Bdim", "E", "Am"}, 3, 8, T::Minor, 0, kAMinor},
                {15, {"Bb", "Ebm"}, 2, 4, T::Minor, 0, {CKeyEnh_Eb, kMinor}},
            });
}

TEST(ProgressionTablesTest, EveryCadenceRow) {
  using T = TSignKeyType;
  CheckRows(CHarmAnlsProgressions::CadenceProgressions(),
            {
                {1, {"Am", "Dm", "G", "C"}, 4, 8, T::Major, 0, kCMajor},
                {2, {"Ebm7", "Ab7", "Db"}, 3, 8, T::Major, 0, {CKeyEnh_Db, kMajor}},
                {3, {"G", "C"}, 2, 4, T::Major, 0, kCMajor},
                // Rows that do not end on the tonic: root minus distance.
                {4, {"G", "Am"}, 2, 4, T::Major, 0, kCMajor},
                {5, {"Dm", "G"}, 2, 2, T::Major, 0, kCMajor},
                {6, {"Bm", "E", "Am"}, 3, 8, T::Minor, 0, kAMinor},
                {7, {"Bdim", "E7", "Am"}, 3, 8, T::Minor, 0, kAMinor},
                {8, {"C#", "F#m"}, 2, 4, T::Minor, 0, {CKeyEnh_Fis, kMinor}},
            });
}

TEST(ProgressionTablesTest, SortAndBestRows) {
  const CHarmAnlsProgressions& tonic = CHarmAnlsProgressions::TonicProgressions();
  const CHarmAnlsProgressions& cadence = CHarmAnlsProgressions::CadenceProgressions();

  // G7 C and an end marker: V7 I first and alone best, then V I and I IV.
  CHarmAnlsChords g7c = Beats({"G7", "C"});
  g7c.push_back(CHarmAnlsChordWithPos(CHarmAnlsChord_Undef, 2));
  CHarmAnlsProgressions found = tonic.FindAndSortForwardMatchingProgressions(0, g7c);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(IndexOf(found, tonic[0]), 0);
  EXPECT_EQ(IndexOf(found, tonic[1]), 1);
  EXPECT_EQ(IndexOf(found, tonic[2]), 2);
  EXPECT_FALSE(found.HasSeveralBestMatchingProgressions());
  ASSERT_EQ(found.GetBestMatchingProgressions().size(), 1u);
  EXPECT_EQ(found[0].HarmCenterCalculatedFromFoundProgressionLastChord(0, g7c), kCMajor);

  // Gmaj7 C: the exact dominant pattern fails; V I and I IV tie.
  const CHarmAnlsChords gmaj7c = Beats({"Gmaj7", "C"});
  found = tonic.FindAndSortForwardMatchingProgressions(0, gmaj7c);
  EXPECT_TRUE(found.HasSeveralBestMatchingProgressions());
  const CHarmAnlsProgressions best = found.GetBestMatchingProgressions();
  ASSERT_EQ(best.size(), 2u);
  EXPECT_EQ(IndexOf(best, tonic[1]), 0);
  EXPECT_EQ(IndexOf(best, tonic[2]), 1);

  // Dm7 G7 C: forward only IIm V I; backward from C the cadence rows IIm V I
  // and V I, the longer first.
  const CHarmAnlsChords twoFiveOne = Beats({"Dm7", "G7", "C"});
  found = tonic.FindAndSortMatchingProgressions(0, twoFiveOne, TMatchDirection::Forward);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(IndexOf(found, tonic[5]), 0);
  found = cadence.FindAndSortMatchingProgressions(2, twoFiveOne, TMatchDirection::Backward);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(IndexOf(found, cadence[1]), 0);
  EXPECT_EQ(IndexOf(found, cadence[2]), 1);
  EXPECT_TRUE(cadence.FindAndSortMatchingProgressions(2, twoFiveOne, static_cast<TMatchDirection>(7)).empty());
  // Backward from the second chord no three-element row fits.
  for (auto const& row : cadence.FindAndSortBackwardMatchingProgressions(1, twoFiveOne)) {
    EXPECT_LT(row.mElements.size(), 3u);
  }

  // Sorting an unsorted list, rows equal in rank keep their order.
  CHarmAnlsProgressions list = {tonic[14], tonic[1], tonic[7], tonic[2], tonic[0], tonic[6]};
  const CHarmAnlsProgressions bestOfList = list.SortAndGetBestMatchingProgressions();
  const std::vector<int> order = {IndexOf(list, tonic[7]), IndexOf(list, tonic[6]), IndexOf(list, tonic[0]),
                                  IndexOf(list, tonic[1]), IndexOf(list, tonic[2]), IndexOf(list, tonic[14])};
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(bestOfList.size(), 1u);
  EXPECT_TRUE(CHarmAnlsProgressions().GetBestMatchingProgressions().empty());
  EXPECT_FALSE(CHarmAnlsProgressions{tonic[0]}.HasSeveralBestMatchingProgressions());
  EXPECT_TRUE(tonic[1].MatchesAsGoodAs(tonic[2]));
  EXPECT_TRUE(tonic[12].MatchesAsGoodAs(tonic[5]));  // the kind is not compared
  EXPECT_FALSE(tonic[0].MatchesAsGoodAs(tonic[1]));
}

TEST(ProgressionMatchTest, WhatNeverMatches) {
  const CHarmAnlsProgressions& tonic = CHarmAnlsProgressions::TonicProgressions();
  const CHarmAnlsProgressions& cadence = CHarmAnlsProgressions::CadenceProgressions();
  CHarmAnlsChords g7c = Beats({"G7", "C"});
  g7c.push_back(CHarmAnlsChordWithPos(CHarmAnlsChord_Undef, 2));
  struct Case {
    const char* what;
    CHarmAnlsChords chords;
    std::size_t start;
  };
  const Case cases[] = {
      {"a start at the end", g7c, 3},
      {"a start past the end", g7c, 9},
      {"a start after the last chord with root", g7c, 2},
      {"the list ends inside the progression", Beats({"G7"}), 0},
      {"chords without root only", Beats({"N.C.", "nochordforce", "undef"}), 0},
      // A text without root parses to a major mask; it still has no root.
      {"V I onto a chord without root", Beats({"Bb", "Xyz", "F"}), 0},
      {"from a chord without root", Beats({"Bb", "Xyz", "F"}), 1},
      {"the empty list", CHarmAnlsChords(), 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_TRUE(tonic.FindAndSortForwardMatchingProgressions(k.start, k.chords).empty());
    EXPECT_TRUE(cadence.FindAndSortForwardMatchingProgressions(k.start, k.chords).empty());
    EXPECT_TRUE(cadence.FindAndSortBackwardMatchingProgressions(k.start, k.chords).empty());
  }
  const CHarmAnlsProgression empty(9, TSignKeyType::Major, {});
  EXPECT_FALSE(empty.MatchesHarmChordsFrom(g7c, 0));
  EXPECT_FALSE(empty.MatchesHarmChordsBackwardsFrom(g7c, 1));
  // An element whose pattern has no rules fits nothing.
  CSemitonesMatch noRule{0ul};
  noRule.clear();
  const CHarmAnlsProgression noRules(9, TSignKeyType::Major, {{0, 0, CSemitonesMatch{0ul}}, {0, 0, noRule}});
  EXPECT_FALSE(noRules.MatchesHarmChordsFrom(Beats({"C", "C"}), 0));
}

TEST(ProgressionCentreTest, CentreOfAFoundProgression) {
  const CHarmAnlsProgressions& tonic = CHarmAnlsProgressions::TonicProgressions();
  const CHarmAnlsProgression& v7i = tonic[0];
  const CHarmAnlsChords dbGb = Beats({"Db7", "Gb"});
  EXPECT_EQ(v7i.HarmCenterCalculatedFromFoundProgressionNthChord(1, 0, dbGb), CHarmCenterLite(CKeyEnh_Gb, kMajor));
  // Element 0 on Db7 at distance 7: Gb, spelled from the Gb chord.
  EXPECT_EQ(v7i.HarmCenterCalculatedFromFoundProgressionFirstChord(0, dbGb), CHarmCenterLite(CKeyEnh_Gb, kMajor));
  EXPECT_EQ(v7i.HarmCenterCalculatedFromFoundProgressionNthChord(2, 0, dbGb), CHarmCenterLite_Undef);
  EXPECT_EQ(v7i.HarmCenterCalculatedFromFoundProgressionNthChord(1, 1, dbGb), CHarmCenterLite_Undef);
  EXPECT_EQ(v7i.HarmCenterCalculatedFromFoundProgressionLastChord(2, dbGb), CHarmCenterLite_Undef);
  EXPECT_EQ(v7i.HarmCenterCalculatedFromFoundProgressionFirstChord(2, dbGb), CHarmCenterLite_Undef);
  EXPECT_EQ(v7i.HarmCenterFromProgressionAndChord(0, dbGb, TMatchDirection::Forward),
            CHarmCenterLite(CKeyEnh_Gb, kMajor));
  EXPECT_EQ(v7i.HarmCenterFromProgressionAndChord(0, dbGb, TMatchDirection::Backward),
            CHarmCenterLite(CKeyEnh_Gb, kMajor));
  EXPECT_EQ(v7i.HarmCenterFromProgressionAndChord(0, dbGb, static_cast<TMatchDirection>(2)), CHarmCenterLite_Undef);

  // Chords spelled by key number only: the fewest accidentals, Db not C#.
  const CHarmAnlsChords unspelled = {{CChordLite({8, TEnh_Undef}, CKeyEnh_Undef, CSemitones(0x491)), 0},
                                     {CChordLite({1, TEnh_Undef}, CKeyEnh_Undef, CSemitones(0x091)), 1}};
  EXPECT_EQ(v7i.HarmCenterCalculatedFromFoundProgressionLastChord(0, unspelled), CHarmCenterLite(CKeyEnh_Db, kMajor));
  // From the dominant chord: spelled as the unspelled Db chord, so with the
  // fewest accidentals again.
  EXPECT_EQ(v7i.HarmCenterCalculatedFromFoundProgressionFirstChord(0, unspelled), CHarmCenterLite(CKeyEnh_Db, kMajor));
  // IV V VIm from a Gb chord alone: fewer chords than elements, and the
  // natural spelling on a black key becomes the fewest accidentals.
  EXPECT_EQ(tonic[10].HarmCenterCalculatedFromFoundProgressionNthChord(0, 0, Beats({"Gb"})),
            CHarmCenterLite(CKeyEnh_Db, kMajor));
  // On a chord without root there is no centre.
  EXPECT_EQ(v7i.HarmCenterCalculatedFromFoundProgressionNthChord(1, 0, Beats({"G7", "N.C."})), CHarmCenterLite_Undef);

  // The spelling step alone.
  CHarmCenterLite centre(CKeyEnh(1, TEnh_n), kMajor);
  tonic[10]._SetEnhForHarmCenter(centre, 0, Beats({"Gb"}), 5, CHarmAnlsChord(Lite("Gb")));
  EXPECT_EQ(centre, CHarmCenterLite(CKeyEnh(1, TEnh_n), kMajor));  // too few chords: left as it is
  tonic[10]._SetEnhForHarmCenter(centre, 0, Beats({"C#", "D#", "E#m"}), 5, CHarmAnlsChord(Lite("D#")));
  EXPECT_EQ(centre, CHarmCenterLite(CKeyEnh_Cis, kMajor));  // spelled as the C# chord
  tonic[10]._SetEnhForHarmCenter(centre, 0, Beats({"Gb"}), 0, CHarmAnlsChord(Lite("Db")));
  EXPECT_EQ(centre, CHarmCenterLite(CKeyEnh_Db, kMajor));  // distance 0: the given chord's spelling

  // Where a found progression begins.
  const CHarmAnlsProgression& twoFiveOne = tonic[5];
  EXPECT_EQ(twoFiveOne.HarmCenterChordsBegin(4, dbGb, TMatchDirection::Forward), 4u);
  EXPECT_EQ(twoFiveOne.HarmCenterChordsBegin(4, dbGb, TMatchDirection::Backward), 2u);
  EXPECT_EQ(twoFiveOne.HarmCenterChordsBegin(1, dbGb, TMatchDirection::Backward), 0u);
  EXPECT_EQ(twoFiveOne.HarmCenterChordsBegin(1, dbGb, static_cast<TMatchDirection>(-1)), dbGb.size());
}

TEST(ProgressionTextTest, JsonAndTraces) {
  const CHarmAnlsProgression& v7i = CHarmAnlsProgressions::TonicProgressions()[0];
  const std::string v7 =
      R"({"RootDistToHarmCenter": 7, "BassDistToHarmCenter": 7, "SemitonesMatch":"[1,0,0,0,1,0,0,1,0,0,1,0]"})";
  const std::string one =
      R"({"RootDistToHarmCenter": 0, "BassDistToHarmCenter": 0, "SemitonesMatch":"[1,x,x,0,1,x,x,1,x,x,x,x]"})";
  EXPECT_EQ(Json(v7i.mElements[0]), v7);
  EXPECT_TRUE(ParseJson(v7).IsValid());
  EXPECT_EQ(Json(v7i), "[\n" + v7 + ",\n" + one + "\n]\n");
  EXPECT_EQ(Json(CHarmAnlsProgression(1, TSignKeyType::Major, {})), "[\n]\n");
  EXPECT_EQ(Json(CHarmAnlsProgressions{v7i, v7i}), "[\n" + Json(v7i) + ",\n" + Json(v7i) + "\n]\n");
  EXPECT_EQ(Json(CHarmAnlsProgressions()), "[\n]\n");
  // The whole tonic table parses.
  EXPECT_TRUE(ParseJson(Json(CHarmAnlsProgressions::TonicProgressions())).IsValid());

  EXPECT_EQ(v7i.mElements[0].TraceString(), "CHarmAnlsProgressionEl:" + v7);
  EXPECT_STREQ(v7i.mElements[0].TraceStr(), ("CHarmAnlsProgressionEl:" + v7).c_str());
  EXPECT_EQ(v7i.TraceString(), "CHarmAnlsProgression: Priority 9, SignKeyType Major[2] {\n  CHarmAnlsProgressionEl:" +
                                   v7 + "\n  CHarmAnlsProgressionEl:" + one + "\n}\n");
  EXPECT_EQ(v7i.TraceBriefString(), "CHarmAnlsProgression: todo define TraceStreamBrief, size  2");
  EXPECT_STREQ(v7i.TraceStr(), "CHarmAnlsProgression: todo define TraceStreamBrief, size  2");
  const CHarmAnlsProgressions two = {v7i, v7i};
  EXPECT_EQ(two.TraceString(),
            "CHarmAnlsProgressions[2] {\n  " + v7i.TraceString() + "\n  " + v7i.TraceString() + "\n}\n");
  EXPECT_EQ(two.TraceBriefString(), "CHarmAnlsProgressions: todo define TraceStreamBrief, size  2");
  EXPECT_STREQ(two.TraceStr(), "CHarmAnlsProgressions: todo define TraceStreamBrief, size  2");
}

// The analysis's fast matcher answers as the plain operations on every list
// of four chords from a small vocabulary.
TEST(ProgressionMatcherTest, AgreesWithThePlainOperations) {
  const std::vector<std::string> vocabulary = {"C", "G7", "Dm7", "F", "Am", "Bdim", "Dm7b5", "E", "Xyz", "Db7"};
  for (const CHarmAnlsProgressions* table :
       {&CHarmAnlsProgressions::TonicProgressions(), &CHarmAnlsProgressions::CadenceProgressions()}) {
    const harmony_internal::ProgressionMatcher matcher(*table);
    std::vector<std::size_t> matches;
    for (std::size_t code = 0; code < 10000; ++code) {
      const CHarmAnlsChords chords = Beats(
          {vocabulary[code % 10], vocabulary[code / 10 % 10], vocabulary[code / 100 % 10], vocabulary[code / 1000]});
      for (std::size_t start = 0; start < 2; ++start) {
        const CHarmAnlsProgressions found = table->FindAndSortForwardMatchingProgressions(start, chords);
        matcher.ForwardMatches(chords, start, false, matches);
        ASSERT_EQ(matches.size(), found.size());
        for (std::size_t i = 0; i < found.size(); ++i) ASSERT_EQ(IndexOf(found, (*table)[matches[i]]), int(i));
        matcher.ForwardMatches(chords, start, true, matches);
        ASSERT_EQ(matches.size(), found.GetBestMatchingProgressions().size());
        const std::size_t first = matcher.FirstForwardMatch(chords, start);
        if (found.empty()) {
          ASSERT_EQ(first, table->size());
          continue;
        }
        ASSERT_EQ(first, matches[0]);
        ASSERT_EQ(matcher.CentreOfMatch(first, start, chords),
                  found[0].HarmCenterCalculatedFromFoundProgressionLastChord(start, chords));
      }
    }
  }
}

}  // namespace
}  // namespace tessaloom
