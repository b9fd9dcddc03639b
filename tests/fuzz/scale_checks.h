// Checks shared by the scale and key-signature name fuzz targets.
#ifndef TESSALOOM_TESTS_FUZZ_SCALE_CHECKS_H_
#define TESSALOOM_TESTS_FUZZ_SCALE_CHECKS_H_

#include <string>
#include <string_view>

#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/enh.h"
#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/note_names.h"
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

// `check(prefs)` under the default letters and under German B (B flat).
template <class F>
void ForDefaultAndGermanB(F check) {
  check(tessaloom::CurrentChordNamePrefs);
  tessaloom::CChordNamePrefs german = tessaloom::CurrentChordNamePrefs;
  german.mGermanB = true;
  check(german);
}

// Runs a word reader `read(text, pos)` from a position the text's first byte
// chooses, counted in the text with each Unicode sign as one character: a
// position outside the text stays, any other moves forward and stays inside.
// Whether the position was outside.
template <class Read>
bool CheckWordPosition(std::string_view text, Read read) {
  std::string converted(text);
  tessaloom::ConvertUtf8SharpAndFlatToAscii(converted);
  const int start =
      text.empty() ? 0 : static_cast<int>(static_cast<unsigned char>(text[0]) % (converted.size() + 2)) - 1;
  int pos = start;
  read(text, pos);
  const bool outside = start < 0 || static_cast<std::size_t>(start) > converted.size();
  if (outside) {
    Check(pos == start);
  } else {
    Check(pos >= start && static_cast<std::size_t>(pos) <= converted.size());
  }
  return outside;
}

}  // namespace fuzz_scale

#endif  // TESSALOOM_TESTS_FUZZ_SCALE_CHECKS_H_
