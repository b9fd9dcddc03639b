// The chord-type table and its lookups: linear walks in row order, the
// built-in rows before the user rows, first match wins.
#include "tessaloom/theory/chord_types.h"

#include <algorithm>

#include "tessaloom/theory/chord_heavy.h"

namespace tessaloom {

// Holds the chord-type rows and finds one by identifier or by exact intervals. Searches over both
// lists try mBuiltIn and go on to mUser only on a miss, returning the list's kind with an iterator
// into it. A caller checks the kind before using the iterator, which a later insertion into that
// list may invalidate.
CChordTypeVec::const_iterator CChordTypeVec::FindChordTypeForIntvls(CIntvlSet const& intervals) const {
  return std::find_if(begin(), end(), [&](CChordType const& row) { return row.mIntvlSet == intervals; });
}

// No two of these rows share an identifier or an interval set, so their order decides no lookup
// among them; it does fix the index of each row.
CChordTypes::CChordTypes() {
  // Terminated lists in parentheses: braces would keep the -1 as an
  // interval.
  mBuiltIn = {
      {CChordTypeId_Major, "major", CIntvlSet(0, 4, 7, -1)},
      {CChordTypeId_Minor, "minor", CIntvlSet(0, 3, 7, -1)},
      {CChordTypeId_Sus2, "sus2", CIntvlSet(0, 2, 7, -1)},
      {CChordTypeId_Sus4, "sus4", CIntvlSet(0, 5, 7, -1)},
      {CChordTypeId_7, "7", CIntvlSet(0, 4, 7, 10, -1)},
      {CChordTypeId_7b9, "7 b9", CIntvlSet(0, 4, 7, 10, 13, -1)},
      {CChordTypeId_7s9, "7 #9", CIntvlSet(0, 4, 7, 10, 15, -1)},
      {CChordTypeId_7_11, "7 11", CIntvlSet(0, 4, 5, 7, 10, -1)},
      {CChordTypeId_7_13, "7 13", CIntvlSet(0, 4, 7, 9, 10, -1)},
      {CChordTypeId_7b13, "7 b13", CIntvlSet(0, 4, 7, 8, 10, -1)},
      {CChordTypeId_9, "9", CIntvlSet(0, 4, 7, 10, 14, -1)},
      {CChordTypeId_Add9, "add9", CIntvlSet(0, 4, 7, 14, -1)},
      {CChordTypeId_6, "6", CIntvlSet(0, 4, 7, 9, -1)},
      {CChordTypeId_6Add9, "6 add9", CIntvlSet(0, 4, 7, 9, 14, -1)},
      {CChordTypeId_Maj7, "maj7", CIntvlSet(0, 4, 7, 11, -1)},
      {CChordTypeId_Maj7b5, "maj7 b5", CIntvlSet(0, 4, 6, 11, -1)},
      {CChordTypeId_Maj7b9, "maj7 b9", CIntvlSet(0, 4, 7, 11, 13, -1)},
      {CChordTypeId_Maj7b5s9, "maj7 b5 #9", CIntvlSet(0, 4, 6, 11, 15, -1)},
      {CChordTypeId_Maj7_13, "maj7 13", CIntvlSet(0, 4, 7, 9, 11, -1)},
      {CChordTypeId_Minor7, "minor 7", CIntvlSet(0, 3, 7, 10, -1)},
      {CChordTypeId_Minor7b5, "minor 7 b5", CIntvlSet(0, 3, 6, 10, -1)},
      {CChordTypeId_MinorMaj7, "minor maj7", CIntvlSet(0, 3, 7, 11, -1)},
      {CChordTypeId_MinorAdd9, "minor add9", CIntvlSet(0, 3, 7, 14, -1)},
      {CChordTypeId_Minor6, "minor 6", CIntvlSet(0, 3, 7, 9, -1)},
      {CChordTypeId_Minor6Add9, "minor 6 add9", CIntvlSet(0, 3, 7, 9, 14, -1)},
      {CChordTypeId_MinorB13, "minor b13", CIntvlSet(0, 3, 7, 8, -1)},
      {CChordTypeId_Dim, "dim", CIntvlSet(0, 3, 6, -1)},
      {CChordTypeId_Dim7, "dim 7", CIntvlSet(0, 3, 6, 9, -1)},
      {CChordTypeId_Aug, "aug", CIntvlSet(0, 4, 8, -1)},
      {CChordTypeId_Aug7, "aug 7", CIntvlSet(0, 4, 8, 10, -1)},
  };
}

namespace {

// The first row with the id in a const or a mutable table.
template <class Rows>
auto FirstWithId(Rows& rows, CChordTypeId id) {
  // The iterator type follows the constness of the table: a const one yields a const_iterator, a
  // mutable one an iterator that can change the row.
  return std::find_if(rows.begin(), rows.end(), [id](CChordType const& row) { return row.mChordTypeId == id; });
}

}  // namespace

CChordTypeVec::const_iterator CChordTypes::ChordTypeBuiltInFromId(CChordTypeId id) const {
  return FirstWithId(mBuiltIn, id);
}

// A miss gives the end of mUser, which must not be compared with the end of mBuiltIn: they belong
// to different containers.
CChordTypeVec::const_iterator CChordTypes::ChordTypeUserFromId(CChordTypeId id) const {
  return FirstWithId(mUser, id);
}

// Overload resolution picks this one on a non-const table; the const lookups below get the
// read-only overload.
CChordTypeVec::iterator CChordTypes::ChordTypeUserFromId(CChordTypeId id) { return FirstWithId(mUser, id); }

// Identifier 12 stops at the built-in "minor 7 b5"; 4 is in no built-in row, so it is looked up
// among the user rows and gives None while that list is empty.
TChordTypeVecKindAndPos CChordTypes::ChordTypeFromId(CChordTypeId id) const {
  if (auto it = ChordTypeBuiltInFromId(id); it != mBuiltIn.end()) return {TChordTypeVecKind_BuiltIn, it};
  if (auto it = ChordTypeUserFromId(id); it != mUser.end()) return {TChordTypeVecKind_User, it};
  return {TChordTypeVecKind_None, mBuiltIn.end()};
}

TChordTypeVecKindAndPos CChordTypes::FindChordTypeVecAndChordTypeFromIntvls(CIntvlSet const& intervals) const {
  if (auto it = mBuiltIn.FindChordTypeForIntvls(intervals); it != mBuiltIn.end()) {
    return {TChordTypeVecKind_BuiltIn, it};
  }
  // Reached only when no built-in row matches, so a user row that repeats built-in intervals is
  // never returned from here.
  if (auto it = mUser.FindChordTypeForIntvls(intervals); it != mUser.end()) return {TChordTypeVecKind_User, it};
  return {TChordTypeVecKind_None, mBuiltIn.end()};
}

// The chord's root decides the match: C E G A in close position is 0 4 7 9 above C, the row "6",
// but A C E G above A is 0 3 7 10, "minor 7".
TChordTypeVecKindAndPos CChordTypes::FindChordTypeVecAndChordTypeFromChord(CChordHeavy const& chord) const {
  return FindChordTypeVecAndChordTypeFromIntvls(chord.IntvlSet());
}

namespace chord_types_internal {

CChordTypes& InitChordTypesGlobal() {
  // The language runs this initialization once, even when first calls come from several threads;
  // later changes to the table get no such protection.
  static CChordTypes table;
  return table;
}

}  // namespace chord_types_internal

}  // namespace tessaloom
