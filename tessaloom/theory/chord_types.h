// CChordTypes: the fixed vocabulary of chord qualities. Each row ties a
// chord-type identifier to a display name and to the intervals of the chord
// above its root; a second, user list starts empty and is never filled by
// the library.
//
//   const auto [kind, row] = s_chordTypes.FindChordTypeVecAndChordTypeFromChord(chord);
//   if (kind != TChordTypeVecKind_None) row->mName;   // "minor 7 b5"
//
// A chord matches a row only when its interval cache holds exactly the row's
// intervals: tensions lie in the octave the row uses (a ninth is 14, not 2).
#ifndef TESSALOOM_THEORY_CHORD_TYPES_H_
#define TESSALOOM_THEORY_CHORD_TYPES_H_

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tessaloom/theory/intvl_set.h"

namespace tessaloom {

class CChordHeavy;

// The identifiers of the built-in rows; no other value has a meaning in the
// library. Not sorted and not contiguous: they are stored by the chord-grid
// database.
enum CChordTypeId : std::int32_t {
  CChordTypeId_Major = 1,
  CChordTypeId_6 = 2,
  CChordTypeId_7 = 3,
  CChordTypeId_Add9 = 5,
  CChordTypeId_6Add9 = 7,
  CChordTypeId_Aug = 8,
  CChordTypeId_Minor = 9,
  CChordTypeId_Minor6 = 10,
  CChordTypeId_Minor7 = 11,
  CChordTypeId_Minor7b5 = 12,
  CChordTypeId_MinorAdd9 = 13,
  CChordTypeId_MinorMaj7 = 16,
  CChordTypeId_Dim = 18,
  CChordTypeId_Dim7 = 19,
  CChordTypeId_Maj7 = 20,
  CChordTypeId_Maj7b5 = 22,
  CChordTypeId_7_13 = 25,
  CChordTypeId_Maj7b9 = 26,
  CChordTypeId_7b13 = 27,
  CChordTypeId_9 = 28,
  CChordTypeId_Aug7 = 30,
  CChordTypeId_Sus4 = 33,
  CChordTypeId_Sus2 = 34,
  CChordTypeId_MinorB13 = 100,
  CChordTypeId_Maj7b5s9 = 101,
  CChordTypeId_Minor6Add9 = 104,
  CChordTypeId_7_11 = 118,
  CChordTypeId_7b9 = 119,
  CChordTypeId_7s9 = 120,
  CChordTypeId_Maj7_13 = 121,
};

// One row of the table.
struct CChordType {
  CChordTypeId mChordTypeId;
  // The display name, plain ASCII.
  std::string mName;
  // The intervals above the root, wrap interval 24.
  CIntvlSet mIntvlSet;
};

// Rows in a fixed order; callers address them by index.
class CChordTypeVec : public std::vector<CChordType> {
 public:
  using std::vector<CChordType>::vector;
  // The first row with the same intervals (the wrap interval takes no part),
  // or end().
  const_iterator FindChordTypeForIntvls(CIntvlSet const& intervals) const;
};

// Which list a lookup found its row in.
enum TChordTypeVecKind : std::int32_t {
  TChordTypeVecKind_None = 0,
  TChordTypeVecKind_BuiltIn = 1,
  TChordTypeVecKind_User = 2,
};

// A lookup result: the list and the row's position in it; {None, end of the
// built-in list} when nothing is found.
using TChordTypeVecKindAndPos = std::pair<TChordTypeVecKind, CChordTypeVec::const_iterator>;

class CChordTypes {
 public:
  // The thirty built-in rows; the user list empty.
  CChordTypes();

  // The first row with the identifier, or end().
  CChordTypeVec::const_iterator ChordTypeBuiltInFromId(CChordTypeId id) const;
  CChordTypeVec::const_iterator ChordTypeUserFromId(CChordTypeId id) const;
  CChordTypeVec::iterator ChordTypeUserFromId(CChordTypeId id);

  // Lookups by identifier, by intervals and by a chord's interval cache
  // (rebuilt first when stale): the built-in list first, then the user list,
  // first match wins.
  TChordTypeVecKindAndPos ChordTypeFromId(CChordTypeId id) const;
  TChordTypeVecKindAndPos FindChordTypeVecAndChordTypeFromIntvls(CIntvlSet const& intervals) const;
  TChordTypeVecKindAndPos FindChordTypeVecAndChordTypeFromChord(CChordHeavy const& chord) const;

  CChordTypeVec mBuiltIn;
  CChordTypeVec mUser;
};

namespace chord_types_internal {
// Builds the table once, on first use, and returns it.
CChordTypes& InitChordTypesGlobal();
}  // namespace chord_types_internal

// The library's table. An inline reference to one object built on first use:
// initialized before every later variable of each file that includes this
// header. The library only reads it; the host may fill mUser.
inline CChordTypes& s_chordTypes = chord_types_internal::InitChordTypesGlobal();

}  // namespace tessaloom

#endif  // TESSALOOM_THEORY_CHORD_TYPES_H_
