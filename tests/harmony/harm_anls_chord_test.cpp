// Analysis chord records: comparisons, the positioned list's operations and
// the set of distinct chords.
#include "tessaloom/harmony/harm_anls_chord.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "tessaloom/harmony/harm_anls_chords.h"
#include "tests/harmony/harmony_test_util.h"

namespace tessaloom {
namespace {

using namespace harmony_test;

// The mask comes before the bass, unlike in CChordLite, so that callers can leave out the bass. A
// distance of -1 means that there is none.
CHarmAnlsChord Chord(CKeyEnh root, std::uint64_t mask, CKeyEnh bass = CKeyEnh_Undef, int rootDist = -1,
                     int bassDist = -1) {
  return CHarmAnlsChord(CChordLite(root, bass, CSemitones(mask)), rootDist, bassDist);
}

// Root keys of a list, in order.
std::vector<int> Roots(CHarmAnlsChords const& chords) {
  // Key numbers do not show the spelling: C# and Db both give 1.
  std::vector<int> roots;
  for (const auto& chord : chords) roots.push_back(chord.mRootKeyEnh.mKeyNr);
  return roots;
}

TEST(HarmAnlsChordTest, NewRecordsAndTheUndefinedChord) {
  const CHarmAnlsChordWithPos fresh;
  EXPECT_TRUE(fresh.IsUndef());
  EXPECT_EQ(fresh.mRootDistToHarmCenter, -1);
  EXPECT_EQ(fresh.mBassDistToHarmCenter, -1);
  EXPECT_EQ(fresh.mPosition, -DBL_MAX);
  EXPECT_EQ(CHarmAnlsChord(Lite("G7")).mRootDistToHarmCenter, -1);

  // Being checked at compile time, the constant has to stay usable in constant expressions.
  static_assert(CHarmAnlsChord_Undef.mRootKeyEnh == CKeyEnh_Undef);
  EXPECT_EQ(CHarmAnlsChord_Undef.mBassKeyEnh, CKeyEnh_Undef);
  EXPECT_EQ(CHarmAnlsChord_Undef.mRootKeyDirection, TKeyDirection_Closest);
  EXPECT_EQ(CHarmAnlsChord_Undef.mBassKeyDirection, TKeyDirection_Closest);
  EXPECT_EQ(CHarmAnlsChord_Undef.mSemitones.Word(), 0u);
  EXPECT_EQ(CHarmAnlsChord_Undef.mReservedFlag, 0);
  EXPECT_EQ(CHarmAnlsChord_Undef.mRootDistToHarmCenter, -1);
  EXPECT_EQ(CHarmAnlsChord_Undef.mBassDistToHarmCenter, -1);
}

TEST(HarmAnlsChordTest, Comparisons) {
  const CHarmAnlsChord c = Chord(CKeyEnh_C, 0x091, CKeyEnh_Undef, 0, -1);
  // The copy differs from c in its two directions alone, so its row tests nothing else.
  CHarmAnlsChord cUp = c;
  cUp.mRootKeyDirection = TKeyDirection_Up;
  cUp.mBassKeyDirection = TKeyDirection_Down;
  struct Case {
    const char* what;
    CHarmAnlsChord a, b;
    // The column less stands for a < b and greater for b < a. Both false means that the order
    // treats the chords as equivalent, even where == tells them apart.
    bool equal, withoutEnh, exceptRootAndBass, less, greater;
  };
  // With equal roots the smaller mask sorts first: 0x089 is 137 and 0x091 is 145, hence greater in
  // the row with the other mask. Distances count for == and for the two looser comparisons but not
  // for <, so the last row, 9 against 0, is unequal and yet unordered.
  const Case cases[] = {
      {"same chord", c, c, true, true, true, false, false},
      {"directions are never compared", c, cUp, true, true, true, false, false},
      {"other root distance", c, Chord(CKeyEnh_C, 0x091, CKeyEnh_Undef, 5, -1), false, false, false, false, false},
      {"other bass distance", c, Chord(CKeyEnh_C, 0x091, CKeyEnh_Undef, 0, 4), false, false, false, false, false},
      {"other mask", c, Chord(CKeyEnh_C, 0x089, CKeyEnh_Undef, 0, -1), false, false, false, false, true},
      {"C# before Db", Chord(CKeyEnh_Cis, 0x091, CKeyEnh_Undef, 1, -1), Chord(CKeyEnh_Db, 0x091, CKeyEnh_Undef, 1, -1),
       false, true, true, true, false},
      {"other root, same distances and mask", c, Chord(CKeyEnh_D, 0x091, CKeyEnh_Undef, 0, -1), false, false, true,
       true, false},
      {"bass spelling descending", Chord(CKeyEnh_C, 0x091, CKeyEnh_Gis), Chord(CKeyEnh_C, 0x091, CKeyEnh_Ab), false,
       true, true, true, false},
      {"distances are not ordered", Chord(CKeyEnh_C, 0x091, CKeyEnh_Undef, 9, -1), c, false, false, false, false,
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(k.a == k.b, k.equal);
    EXPECT_EQ(k.a != k.b, !k.equal);
    EXPECT_EQ(k.a.EqualWithoutEnh(k.b), k.withoutEnh);
    EXPECT_EQ(k.a.EqualExceptRootAndBass(k.b), k.exceptRootAndBass);
    EXPECT_EQ(k.a < k.b, k.less);
    EXPECT_EQ(k.b < k.a, k.greater);
  }
  // Positioned chords compare as chords; the position plays no part.
  EXPECT_EQ(CHarmAnlsChordWithPos(c, 1.0), CHarmAnlsChordWithPos(c, 2.0));
}

TEST(HarmAnlsChordsTest, InsertAtCorrectPositionKeepsThePositionOrder) {
  CHarmAnlsChords list = {At("C", 0), At("D", 2), At("E", 4)};
  const CHarmAnlsChords batch = {At("F", 2), At("G", 3), At("A", 4)};
  // The batch goes in as one block behind D, giving C D F G A E. That is already in position
  // order, so A from the batch stays before E although both are at 4.
  list.InsertAtCorrectPosition(batch.begin(), batch.end());
  EXPECT_EQ(Positions(list), (std::vector<double>{0, 2, 2, 3, 4, 4}));
  // Inserted after the list's chords at the batch's first position, before
  // those at later positions.
  EXPECT_EQ(Roots(list), (std::vector<int>{0, 2, 5, 7, 9, 4}));

  // Before a given place, then sorted; an empty range does nothing.
  CHarmAnlsChords other = {At("C", 0), At("D", 5)};
  const CHarmAnlsChords late = {At("B", 9)};
  // The given place is just a starting point: B goes in at the front and then sorts behind D
  // because 9 is larger than 5.
  other.InsertAtCorrectPosition(other.begin(), late.begin(), late.end());
  EXPECT_EQ(Positions(other), (std::vector<double>{0, 5, 9}));
  other.InsertAtCorrectPosition(other.begin(), late.end(), late.end());
  // Without a given place, the position of the range's first chord decides where to insert, so an
  // empty range has to be recognised before that chord is read.
  other.InsertAtCorrectPosition(late.end(), late.end());
  EXPECT_EQ(other.size(), 3u);

  // A range of the list itself is copied before the insertion.
  other.InsertAtCorrectPosition(other.begin() + 1, other.end());
  // D at 5 and B at 9 are now in the list twice. Without the copy, the growing list could move its
  // elements and leave the range's iterators dangling.
  EXPECT_EQ(Positions(other), (std::vector<double>{0, 5, 5, 9, 9}));
  EXPECT_EQ(Roots(other), (std::vector<int>{0, 2, 2, 11, 11}));
}

TEST(HarmAnlsChordsTest, SortByPositionIsStableAndTakesNoNumberAsUndefined) {
  // Comparisons with NaN are false, which breaks the strict weak ordering a sort needs, so NaN has
  // to be mapped to a number first. E and G then tie and keep their list order, as do D and F at
  // 1.
  CHarmAnlsChords list = {At("C", 3), At("D", 1), At("E", NAN), At("F", 1), At("G", -DBL_MAX), At("A", 0)};
  list.SortByPosition();
  // NaN sorts as -DBL_MAX, in its place among the undefined positions.
  EXPECT_EQ(Roots(list), (std::vector<int>{4, 7, 9, 2, 5, 0}));
}

TEST(HarmAnlsChordsTest, EndsAndLastChordWithRoot) {
  // An empty list has no end, so the result is the undefined position.
  EXPECT_EQ(CHarmAnlsChords().LastChordEndPos(), -DBL_MAX);
  const CHarmAnlsChords list = {At("C", 0), At("G", 7.5)};
  // No later chord limits the last one, so it counts as one beat long: 7.5 + 1 = 8.5.
  EXPECT_EQ(list.LastChordEndPos(), 8.5);

  const CHarmAnlsChords marked = {At("C", 0), At("G", 1), CHarmAnlsChordWithPos(CHarmAnlsChord_Undef, 2)};
  ASSERT_NE(marked.LastNonUndefChord(), marked.cend());
  // The end marker at index 2 is passed over, which leaves G at index 1.
  EXPECT_EQ(marked.LastNonUndefChord() - marked.cbegin(), 1);
  // N.C. and a text that is no chord symbol both lack a root, so they are passed over like an end
  // marker.
  const CHarmAnlsChords rootless = {At("N.C.", 0), At("xyz", 1)};
  EXPECT_EQ(rootless.LastNonUndefChord(), rootless.cend());
  EXPECT_EQ(CHarmAnlsChords().LastNonUndefChord(), CHarmAnlsChords().cend());
}

TEST(HarmAnlsChordsTest, DistinctChordsWithRoot) {
  // Distance and direction play no part in the order, so this chord counts as the same as the C at
  // 0.
  CHarmAnlsChordWithPos cOther = At("C", 1);
  cOther.mRootDistToHarmCenter = 5;
  cOther.mRootKeyDirection = TKeyDirection_Down;
  const CHarmAnlsChords list = {At("C", 0),
                                cOther,
                                At("C#", 2),
                                At("Db", 3),
                                At("N.C.", 4),
                                At("nochordforce", 5),
                                CHarmAnlsChordWithPos(CHarmAnlsChord_Undef, 6)};
  // C, C# and Db remain, as two spellings of one key are two chords. The last three entries have
  // no root and are left out.
  EXPECT_EQ(list.CountDifferentNonUndefChords(), 3u);
  const CHarmAnlsChordsSet set = list.CreateSetOfNonUndefChords();
  ASSERT_EQ(set.size(), 3u);
  // The first of equal chords stays; C# sorts before Db.
  EXPECT_EQ(set.begin()->mRootDistToHarmCenter, -1);
  EXPECT_EQ(std::next(set.begin())->mRootKeyEnh, CKeyEnh_Cis);
  EXPECT_EQ(CHarmAnlsChords().CountDifferentNonUndefChords(), 0u);
}

}  // namespace
}  // namespace tessaloom
