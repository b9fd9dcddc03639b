// Checks shared by the scale and key-signature name fuzz targets.
#ifndef TESSALOOM_TESTS_FUZZ_SCALE_CHECKS_H_
#define TESSALOOM_TESTS_FUZZ_SCALE_CHECKS_H_

#include "tessaloom/theory/enh.h"
#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/scale_heavy.h"
#include "tessaloom/theory/scale_lite.h"
#include "tests/fuzz/chord_checks.h"

namespace fuzz_scale {

using fuzz_chord::Check;

// The spellings the names write and the readers read back: a defined key
// with at most one accidental.
inline bool NameReadsBack(tessaloom::CKeyEnh key) {
  return key.mKeyNr != 15 && key.mEnh >= tessaloom::TEnh_b && key.mEnh <= tessaloom::TEnh_s;
}

// A scale whose full name reads back: a root that does, a mask of a table
// row.
inline bool FullNameReadsBack(tessaloom::CScaleLite const& scale) {
  using namespace tessaloom;
  if (!NameReadsBack(scale.mRootKeyEnh)) return false;
  const CScaleHeavy full(scale.mRootKeyEnh, scale.mSemitones);
  return full.mScaleType != st_Undef && full.mScaleType != st_custom;
}

}  // namespace fuzz_scale

#endif  // TESSALOOM_TESTS_FUZZ_SCALE_CHECKS_H_
