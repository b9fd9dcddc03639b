// CHarmCenterLite: a harmonic (tonal) centre, a spelled root with the mode
// mask of the centre's scale above it (0xAB5 major, 0x5AD minor, 0x6AD
// Dorian, ...).
//
//   CHarmCenterLite centre(CKeyEnh_D, CSemitones(0x6AD));
//   centre.NameLong(ChordNamePrefsNonUTF8);    // "D Dorian"
//   centre.KeyNrToHarmCenterKeyNr(9);          // 7: A lies a fifth above D
//
// A centre is a CScaleLite with the same two fields: it serves wherever a
// compact scale is expected (the fit of chords to a centre, its JSON) and
// shares its equality and its order (key number, spelling descending, mask).
#ifndef TESSALOOM_THEORY_HARM_CENTER_LITE_H_
#define TESSALOOM_THEORY_HARM_CENTER_LITE_H_

#include <string>

#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/scale_lite.h"
#include "tessaloom/theory/semitones.h"

namespace tessaloom {

class CSignKeyLite;

class CHarmCenterLite : public CScaleLite {
 public:
  // The undefined centre {{15, 7}, 0}, equal to CHarmCenterLite_Undef.
  constexpr CHarmCenterLite() = default;
  constexpr CHarmCenterLite(CKeyEnh const& root, CSemitones const& mode) : CScaleLite(root, mode) {}
  // Field by field.
  constexpr CHarmCenterLite(CScaleLite const& scale) : CScaleLite(scale) {}
  // The major or natural minor centre of the key signature; any other kind,
  // Undef included, gives the undefined centre (unlike
  // CSignKeyLite::ToHarmCenter, which keeps the root).
  explicit CHarmCenterLite(CSignKeyLite const& signKey);

  // (keyNr - root) and (root + keyNr) reduced into 0..11; 15 when the
  // argument or the root key is 15.
  int KeyNrToHarmCenterKeyNr(int keyNr) const;
  int HarmCenterKeyNrToKeyNr(int keyNr) const;

  // "Undef" for root key 15; the root's name for the major mask, with "m"
  // for the natural minor mask; NameLong for every other mask.
  std::string NameShort(CChordNamePrefs const& prefs) const;
  // "Undef" for root key 15; the root's name followed by the mode's word
  // (" Major", " Minor", " Dorian", " Phrygian", " Lydian", " Mixolydian",
  // " Locrian"); the bare root name for any other mask.
  std::string NameLong(CChordNamePrefs const& prefs) const;
};

static_assert(sizeof(CHarmCenterLite) == sizeof(CScaleLite));

inline constexpr CHarmCenterLite CHarmCenterLite_Undef{};

}  // namespace tessaloom

#endif  // TESSALOOM_THEORY_HARM_CENTER_LITE_H_
