/*
 * Pins the table of chord types and its lookups by id, by interval set and by chord. The lookups
 * over both lists try the built-in rows before the user rows and return a pair: which list matched
 * and an iterator into it. With no match the kind is None and the iterator is the end of the
 * built-in list, so the kind has to be checked before the row is read. User rows are added to a
 * local table, which leaves the shared s_chordTypes as the other tests expect it.
 */
#include "tessaloom/theory/chord_types.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tessaloom/theory/chord_heavy.h"

namespace tessaloom {
namespace {

TEST(ChordTypes, BuiltInRowsInOrder) {
  struct Row {
    int id;
    const char* name;
    std::vector<int> intervals;
  };
  // Ninths are written above the octave as 13, 14 or 15, while elevenths and thirteenths lie
  // inside it as 5, 8 or 9: "7 b9" ends in 13, but "7 13" holds 9. The rows stand in table order,
  // which is not the order of the ids.
  const Row rows[] = {
      {1, "major", {0, 4, 7}},
      {9, "minor", {0, 3, 7}},
      {34, "sus2", {0, 2, 7}},
      {33, "sus4", {0, 5, 7}},
      {3, "7", {0, 4, 7, 10}},
      {119, "7 b9", {0, 4, 7, 10, 13}},
      {120, "7 #9", {0, 4, 7, 10, 15}},
      {118, "7 11", {0, 4, 5, 7, 10}},
      {25, "7 13", {0, 4, 7, 9, 10}},
      {27, "7 b13", {0, 4, 7, 8, 10}},
      {28, "9", {0, 4, 7, 10, 14}},
      {5, "add9", {0, 4, 7, 14}},
      {2, "6", {0, 4, 7, 9}},
      {7, "6 add9", {0, 4, 7, 9, 14}},
      {20, "maj7", {0, 4, 7, 11}},
      {22, "maj7 b5", {0, 4, 6, 11}},
      {26, "maj7 b9", {0, 4, 7, 11, 13}},
      {101, "maj7 b5 #9", {0, 4, 6, 11, 15}},
      {121, "maj7 13", {0, 4, 7, 9, 11}},
      {11, "minor 7", {0, 3, 7, 10}},
      {12, "minor 7 b5", {0, 3, 6, 10}},
      {16, "minor maj7", {0, 3, 7, 11}},
      {13, "minor add9", {0, 3, 7, 14}},
      {10, "minor 6", {0, 3, 7, 9}},
      {104, "minor 6 add9", {0, 3, 7, 9, 14}},
      {100, "minor b13", {0, 3, 7, 8}},
      {18, "dim", {0, 3, 6}},
      {19, "dim 7", {0, 3, 6, 9}},
      {8, "aug", {0, 4, 8}},
      {30, "aug 7", {0, 4, 8, 10}},
  };
  const CChordTypes table;
  // A size mismatch ends the test here, because the loop below indexes mBuiltIn by the rows listed
  // above.
  ASSERT_EQ(table.mBuiltIn.size(), std::size(rows));
  EXPECT_TRUE(table.mUser.empty());
  std::set<std::vector<int>> distinct;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].name);
    const CChordType& row = table.mBuiltIn[i];
    EXPECT_EQ(row.mChordTypeId, rows[i].id);
    EXPECT_EQ(row.mName, rows[i].name);
    EXPECT_EQ(std::vector<int>(row.mIntvlSet.begin(), row.mIntvlSet.end()), rows[i].intervals);
    EXPECT_EQ(row.mIntvlSet.mWrapIntvl, 24);
    distinct.insert(rows[i].intervals);
  }
  // Fewer distinct sets than rows would mean two rows with equal intervals, and a lookup by
  // intervals could return only one of them.
  EXPECT_EQ(distinct.size(), std::size(rows));
  // The global table is the same table.
  EXPECT_EQ(s_chordTypes.mBuiltIn.size(), 30u);
  EXPECT_EQ(s_chordTypes.mBuiltIn.front().mName, "major");
  EXPECT_EQ(s_chordTypes.mBuiltIn.back().mName, "aug 7");
}

TEST(ChordTypes, LookupById) {
  const CChordTypes& table = s_chordTypes;
  const auto [kind, row] = table.ChordTypeFromId(CChordTypeId_Maj7_13);
  EXPECT_EQ(kind, TChordTypeVecKind_BuiltIn);
  // The position counts from 0 and is unrelated to the id, which is 121 for this row.
  EXPECT_EQ(row - table.mBuiltIn.begin(), 18);
  EXPECT_EQ(row->mName, "maj7 13");
  const auto missing = table.ChordTypeFromId(static_cast<CChordTypeId>(4));
  EXPECT_EQ(missing.first, TChordTypeVecKind_None);
  EXPECT_TRUE(missing.second == table.mBuiltIn.end());
  // This form searches the user rows alone, so the id of a built-in row is not found.
  EXPECT_TRUE(table.ChordTypeUserFromId(CChordTypeId_Major) == table.mUser.end());
  EXPECT_EQ(table.ChordTypeBuiltInFromId(CChordTypeId_Dim7)->mName, "dim 7");
}

TEST(ChordTypes, LookupByIntervals) {
  const CChordTypes& table = s_chordTypes;
  struct Case {
    CIntvlSet intervals;
    const char* name;  // null: not found
  };
  // In the parenthesised form -1 ends the list and is not stored, so this set is 0, 4, 7.
  CIntvlSet narrow(0, 4, 7, -1);
  narrow.mWrapIntvl = 12;  // the wrap interval takes no part
  // The whole set has to match: 0, 3, 7, 10, 14 contains all of "minor 7", but its extra 14 leaves
  // it without a row.
  const Case cases[] = {
      {CIntvlSet(0, 4, 7, 14, -1), "add9"},
      {CIntvlSet(0, 2, 4, 7, -1), nullptr},  // the ninth written as 2
      {CIntvlSet(0, 3, 7, 10, 14, -1), nullptr},
      {narrow, "major"},
      {CIntvlSet(0, 3, 6, 10, -1), "minor 7 b5"},
      {CIntvlSet{0, 4, 7, -1}, nullptr},  // braces keep the -1
      {CIntvlSet(), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.intervals.TraceString());
    const auto [kind, row] = table.FindChordTypeVecAndChordTypeFromIntvls(c.intervals);
    if (c.name == nullptr) {
      EXPECT_EQ(kind, TChordTypeVecKind_None);
      EXPECT_TRUE(row == table.mBuiltIn.end());
    } else {
      EXPECT_EQ(kind, TChordTypeVecKind_BuiltIn);
      EXPECT_EQ(row->mName, c.name);
    }
  }
}

TEST(ChordTypes, LookupByChordRebuildsItsCache) {
  const CChordTypes& table = s_chordTypes;
  CChordHeavy chord(CKeyEnh_A, CIntvlSet(0, 3, 7, 10, -1), CKeyEnh_Undef, 24);
  chord.AddNote(CNote(chord.RootNote().mNoteNr + 6, TEnh_n));  // stale now: m7 with a flat fifth
  // With a fresh cache the lookup below would prove nothing about the rebuild, so the test stops
  // here in that case.
  ASSERT_TRUE(chord.IntvlSetAndBassNoteHasIntvlAloneNeedsUpdate());
  EXPECT_EQ(table.FindChordTypeVecAndChordTypeFromChord(chord).first, TChordTypeVecKind_None);
  // Without the added note the intervals are 0, 3, 7, 10 again. A lookup still using the set 0, 3,
  // 6, 7, 10 would miss the row.
  chord.DelNote(CNote(chord.RootNote().mNoteNr + 6, TEnh_n));
  EXPECT_EQ(table.FindChordTypeVecAndChordTypeFromChord(chord).second->mName, "minor 7");
  // A ninth an octave down is not the row's 14.
  const CChordHeavy c9low = CChordHeavy(CKeyEnh_C, CIntvlSet(0, 2, 4, 7, 10, -1), CKeyEnh_Undef, 24);
  EXPECT_EQ(table.FindChordTypeVecAndChordTypeFromChord(c9low).first, TChordTypeVecKind_None);
}

TEST(ChordTypes, UserRowsComeAfterTheBuiltInOnes) {
  CChordTypes table;
  // This row repeats the id and the intervals of the built-in major, so both kinds of lookup must
  // prefer the built-in one. The second row has an id and intervals found only among the user
  // rows.
  table.mUser.push_back({CChordTypeId_Major, "user major", CIntvlSet(0, 4, 7, -1)});
  table.mUser.push_back({static_cast<CChordTypeId>(500), "quartal", CIntvlSet(0, 5, 10, -1)});
  EXPECT_EQ(table.ChordTypeFromId(CChordTypeId_Major).first, TChordTypeVecKind_BuiltIn);
  // Fetched after both push_back calls, since a growing vector would invalidate an earlier
  // iterator.
  const auto user = table.ChordTypeFromId(static_cast<CChordTypeId>(500));
  EXPECT_EQ(user.first, TChordTypeVecKind_User);
  EXPECT_EQ(user.second->mName, "quartal");
  EXPECT_EQ(table.FindChordTypeVecAndChordTypeFromIntvls(CIntvlSet(0, 4, 7, -1)).second->mName, "major");
  EXPECT_EQ(table.FindChordTypeVecAndChordTypeFromIntvls(CIntvlSet(0, 5, 10, -1)).first, TChordTypeVecKind_User);
  // The modifiable form edits a user row in place.
  table.ChordTypeUserFromId(static_cast<CChordTypeId>(500))->mName = "fourths";
  EXPECT_EQ(table.ChordTypeUserFromId(static_cast<CChordTypeId>(500))->mName, "fourths");
}

}  // namespace
}  // namespace tessaloom
