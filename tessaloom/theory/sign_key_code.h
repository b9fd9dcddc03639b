// One-byte key-signature codes, the form in which the host's events store a
// key signature, and their conversions to and from the library's values.
//
// Codes 0..14 are the major key signatures from seven flats to seven sharps
// (7 + signs count: 0 Cb, 7 C, 14 C#), 15 is no key signature, and 16..30 the
// minor ones (23 + signs count: 16 Ab, 23 A, 30 A#): bit 4 marks minor. They
// are the entries of CSignKeyLite_AllSignKeysPossibleInTonvik in order, with
// 15 between the majors and the minors.
//
//   ToSignKeyLite(4);                                     // Eb major
//   ToSignKeyInEv(CKeyEnh_Ab, TSignKeyType::Minor);       // 16
//   ToSignKeyInEv(CKeyEnh{8, TEnh_Undef}, TSignKeyType::Major);  // 3: Ab major
//
// The older encoder ToSignKeyInEvDeprecated answers 255 for "no code" and
// reads unspelled roots by their key number alone.
#ifndef TESSALOOM_THEORY_SIGN_KEY_CODE_H_
#define TESSALOOM_THEORY_SIGN_KEY_CODE_H_

#include <utility>

#include "tessaloom/theory/enh.h"
#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/semitones.h"
#include "tessaloom/theory/sign_key_lite.h"
#include "tessaloom/theory/sign_key_type.h"

namespace tessaloom {

// ---------------------------------------------------------------- decoders
// 15 gives Undef; any other code Minor when bit 4 is set, else Major, with no
// range check (31 and 255 give Minor, 32 Major).
TSignKeyType ToSignKeyType(unsigned char code);
// 15 gives 0; any other code 0x5AD when bit 4 is set, else 0xAB5, with no
// range check.
CSemitones ToSemitones(unsigned char code);
// The root and kind of codes 0..30 ({15, 7} and Undef for 15); every code
// above 30 gives ({15, 7}, Undef).
std::pair<CKeyEnh, TSignKeyType> ToRootKeyEnhAndSignKeyType(unsigned char code);
// The root of codes 0..30 with the mask of its kind (0 for 15); every code
// above 30 gives ({15, 7}, 0).
std::pair<CKeyEnh, CSemitones> ToRootKeyEnhAndSemitones(unsigned char code);
// The key signature of codes 0..30; CSignKeyLite_Undef for 15 and for every
// code above 30, 255 included.
CSignKeyLite ToSignKeyLite(unsigned char const& code);

// ---------------------------------------------------------------- encoders
// The code of the spelled key signature; 15 when there is none. An unspelled
// root (7) or a spelling the key cannot have is first respelled with the
// fewest accidentals; a correct spelling beyond seven accidentals is not
// (G# major, Fb major and Db minor give 15).
unsigned char ToSignKeyInEv(CKeyEnh key, TSignKeyType type);
// ToSignKeyInEv with the kind of the mask: 0xAB5 major, 0x5AD minor; any other
// mask gives 15.
unsigned char ToSignKeyInEv(CKeyEnh const& key, CSemitones const& semitones);
// The spelling CSignKeyLite::SetRootNoteEnhWithLeastSigns gives a key
// signature of this root and kind; the spelling unchanged for key 15 or kind
// Undef.
TEnh _ToSignKeyInEv_GuessEnhWithLeastSignes(CKeyEnh key, TSignKeyType type);

// The older encoder: 255 for an undefined key signature; the code of a
// spelled root of the table; else the fallback below.
unsigned char ToSignKeyInEvDeprecated(CSignKeyLite const& signKey);
// The code by key number alone, for a root spelled 7 or natural on a key
// 0..11 with kind Major or Minor (black keys read as Db, Eb, Gb, Ab, Bb in
// major and C#, Eb, F#, G#, Bb in minor); 255 for everything else.
unsigned char _ToSignKeyInEvDeprecated_TryToCorrectMissingEnh(CSignKeyLite const& signKey);

}  // namespace tessaloom

#endif  // TESSALOOM_THEORY_SIGN_KEY_CODE_H_
