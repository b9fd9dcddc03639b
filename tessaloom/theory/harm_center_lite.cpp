/*
 * Builds a tonal centre from a key signature, converts key numbers to and from positions above its
 * root, and names it. Both name methods test for root key 15 before they ask for a root name.
 */
#include "tessaloom/theory/harm_center_lite.h"

#include <cstdint>
#include <string_view>

#include "tessaloom/theory/key_numbers.h"
#include "tessaloom/theory/note_names.h"
#include "tessaloom/theory/sign_key_lite.h"

namespace tessaloom {

namespace {

// Bit i of a mask is i semitones above the root: 0xAB5 holds 0, 2, 4, 5, 7, 9 and 11. The words
// start with a space because NameLong appends them directly.
struct ModeWord {
  std::uint64_t mask;
  std::string_view word;
};

// The seven modal masks and the words of their long names.
constexpr ModeWord kModeWords[] = {
    {0xAB5, " Major"},  {0x5AD, " Minor"},      {0x6AD, " Dorian"},  {0x5AB, " Phrygian"},
    {0xAD5, " Lydian"}, {0x6B5, " Mixolydian"}, {0x56B, " Locrian"},
};

std::string RootName(CKeyEnh const& root, CChordNamePrefs const& prefs) {
  return KeyNrAndEnhToName(root.mKeyNr, root.mEnh, prefs);
}

}  // namespace

CHarmCenterLite::CHarmCenterLite(CSignKeyLite const& signKey) {
  // Root and mask are set together or not at all.
  if (signKey.mSignKeyType == TSignKeyType::Major || signKey.mSignKeyType == TSignKeyType::Minor) {
    mRootKeyEnh = signKey.mRootKeyEnh;
    mSemitones = SemitonesFromSignKeyType(signKey.mSignKeyType);
  }
}

int CHarmCenterLite::KeyNrToHarmCenterKeyNr(int keyNr) const {
  return KeyNrRelativeToRootKeyNr(keyNr, mRootKeyEnh.mKeyNr);
}

int CHarmCenterLite::HarmCenterKeyNrToKeyNr(int keyNr) const {
  // With root 9, relative key 7 gives 16, reduced to 4.
  return KeyNrFromRelativeKeyNr(keyNr, mRootKeyEnh.mKeyNr);
}

std::string CHarmCenterLite::NameShort(CChordNamePrefs const& prefs) const {
  if (mRootKeyEnh.mKeyNr == 15) return "Undef";
  if (mSemitones.Word() == 0xAB5) return RootName(mRootKeyEnh, prefs);
  if (mSemitones.Word() == 0x5AD) return RootName(mRootKeyEnh, prefs) + 'm';
  return NameLong(prefs);
}

std::string CHarmCenterLite::NameLong(CChordNamePrefs const& prefs) const {
  if (mRootKeyEnh.mKeyNr == 15) return "Undef";
  std::string name = RootName(mRootKeyEnh, prefs);
  for (ModeWord const& mode : kModeWords) {
    // The whole mask must match; one extra interval leaves the bare root name.
    if (mSemitones.Word() == mode.mask) {
      name += mode.word;
      break;
    }
  }
  return name;
}

}  // namespace tessaloom
