// Checks shared by the chord fuzz targets: keys and spellings in range, and
// which spellings a compact chord's hash code carries.
#ifndef TESSALOOM_TESTS_FUZZ_CHORD_CHECKS_H_
#define TESSALOOM_TESTS_FUZZ_CHORD_CHECKS_H_

#include <cstdlib>

#include "tessaloom/theory/chord_lite.h"
#include "tessaloom/theory/chord_types.h"
#include "tests/fuzz/fuzz_check.h"

namespace fuzz_chord {

using fuzz_support::Check;

// Key 0..11 or 15, spelling -1..5 or 7.
inline bool InRange(tessaloom::CKeyEnh key) {
  const bool keyNr = (key.mKeyNr >= 0 && key.mKeyNr <= 11) || key.mKeyNr == 15;
  return keyNr && ((key.mEnh >= -1 && key.mEnh <= 5) || key.mEnh == 7);
}

// A spelling the hash code carries through: 7, a spelling from double flat
// up that the key can have, and for key 15 the no-chord spellings. (With
// German B a root such as "Bb" reads as key 9 spelled flat, which it does
// not carry.)
inline bool HashKeeps(tessaloom::CKeyEnh key) {
  using namespace tessaloom;
  if (key.mEnh == TEnh_Undef) return true;
  if (key.mKeyNr == 15) return key.mEnh == TEnh_bb || key.mEnh == TEnh_b;
  return key.mEnh >= TEnh_bb && key.HasSensefulEnh();
}

// Fields in range, the mask within twelve bits.
inline void CheckFields(tessaloom::CChordLite const& chord) {
  Check(InRange(chord.mRootKeyEnh) && InRange(chord.mBassKeyEnh));
  Check(chord.mSemitones.Word() <= 0xFFF);
}

// A chord whose name reads back to its root, bass key and mask: a chord of
// the chord-type table, its root spelled with at most one accidental, in root
// position or over one of its tones other than the root.
inline bool IsTableChord(tessaloom::CChordLite const& chord) {
  using namespace tessaloom;
  if (chord.mRootKeyEnh.mKeyNr == 15) return false;
  if (chord.mRootKeyEnh.mEnh < TEnh_b || chord.mRootKeyEnh.mEnh > TEnh_s) return false;
  if (chord.HasBassNote() && (chord.BassKeyEnhHasIntvlAlone() || chord.AbsKeyIntvlFromRootToBass() == 0)) {
    return false;
  }
  for (const CChordType& row : s_chordTypes.mBuiltIn) {
    if (row.mIntvlSet.ToSemitones() == chord.mSemitones) return true;
  }
  return false;
}

}  // namespace fuzz_chord

#endif  // TESSALOOM_TESTS_FUZZ_CHORD_CHECKS_H_
