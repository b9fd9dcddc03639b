// The key-signature name parser: a key signature typed as text ("Eb",
// "c minor", "F#m", "A maj") becomes a compact key signature, one without
// spelling or a full one.
//
//   CSignKeyLite key("Ebm");                              // E flat minor
//   CSignKeyHeavy full;
//   SetFromString("C# minor", full, CurrentChordNamePrefs);  // st_min on C sharp
//
// The reading: the root as CKeyEnh::SetFromString reads it (blanks, a letter
// A..H, an accidental; the Unicode sharp and flat count as "#" and "b"), then
// blanks and the kind: the first of "major", "maj" (Major), "minor", "min",
// "m" (Minor) that the rest of the text begins with, in any letter case;
// none gives Major. An upper-case M not followed by "i" or "I" is major, as
// in chord symbols ("EbM" and "EbMaj7" E flat major, "EbMin" and "Ebm" E flat
// minor). The rest of the text is ignored, so "mixolydian" reads as Minor
// through its "m". A text without root leaves the root undefined and still
// reads the kind ("minor" alone: root {15, 7}, Minor). Nothing is rejected
// or reported.
#ifndef TESSALOOM_THEORY_SIGN_KEY_PARSER_H_
#define TESSALOOM_THEORY_SIGN_KEY_PARSER_H_

#include <string_view>

#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/sign_key_heavy.h"
#include "tessaloom/theory/sign_key_lite.h"
#include "tessaloom/theory/sign_key_no_enh.h"
#include "tessaloom/theory/sign_key_type.h"

namespace tessaloom {

// The kind word of `text` at `pos` (counted in the text with each Unicode
// sign as one character); `pos` moves past the blanks there and the word.
// Major or Minor, never Undef. A position outside the text reads nothing.
TSignKeyType _SignKeyTypeFromString(std::string_view text, int& pos);

// The root and kind as read; every field is overwritten.
void SetFromString(std::string_view text, CSignKeyLite& signKey, CChordNamePrefs const& prefs);
// The root's key number (15 without root) and Minor or Major; the spelling
// is dropped.
void SetFromString(std::string_view text, CSignKeyNoEnh& signKey, CChordNamePrefs const& prefs);
// The full key signature of the root and kind; without root the undefined
// key signature.
void SetFromString(std::string_view text, CSignKeyHeavy& signKey, CChordNamePrefs const& prefs);

}  // namespace tessaloom

#endif  // TESSALOOM_THEORY_SIGN_KEY_PARSER_H_
