// Shared pieces of the tests of compact scales, centres and key signatures:
// the modal masks, the kind enumerations and text helpers.
#ifndef TESSALOOM_TESTS_THEORY_COMPACT_KEY_TEST_UTIL_H_
#define TESSALOOM_TESTS_THEORY_COMPACT_KEY_TEST_UTIL_H_

#include <sstream>
#include <string>

#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/note_names.h"
#include "tessaloom/theory/semitones.h"
#include "tessaloom/theory/sign_key_type.h"

namespace tessaloom::compact_key_test {

using Type = TSignKeyType;
using Kind = TSignKeyTypeNoUndef;

inline constexpr CSemitones kMajor(0xAB5);
inline constexpr CSemitones kMinor(0x5AD);
inline constexpr CSemitones kDorian(0x6AD);
inline constexpr CSemitones kPhrygian(0x5AB);
inline constexpr CSemitones kLydian(0xAD5);
inline constexpr CSemitones kMixolydian(0x6B5);
inline constexpr CSemitones kLocrian(0x56B);
inline constexpr CSemitones kHarmonicMinor(0x9AD);

// The JSON text a value writes.
template <class T>
std::string Json(T const& value) {
  std::ostringstream os;
  value.AppendJSONString(os);
  return os.str();
}

// The short name in ASCII, "C#m".
template <class T>
std::string Ascii(T const& value) {
  return value.NameShort(ChordNamePrefsNonUTF8);
}

// The key's name in ASCII, "C#".
inline std::string Name(CKeyEnh key) { return KeyNrAndEnhToName(key.mKeyNr, key.mEnh, ChordNamePrefsNonUTF8); }

}  // namespace tessaloom::compact_key_test

#endif  // TESSALOOM_TESTS_THEORY_COMPACT_KEY_TEST_UTIL_H_
