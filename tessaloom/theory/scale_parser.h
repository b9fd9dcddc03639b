// The scale-name parser: a scale name typed as text, a root key followed by a
// scale word, becomes a root and a semitone mask, and from these a compact or
// a full scale; and the combined text of a chord name and a scale name
// joined by ";".
//
//   CScaleLite scale("F# harmonic minor", CurrentChordNamePrefs);  // {6, sharp}, 0x9AD
//   CScaleHeavy full("Bb hm5", CurrentChordNamePrefs);            // B flat, st_hm5
//   ChordAndScaleFromString("C7; G mixolydian", CurrentChordNamePrefs);
//   // {C7 (0x491), G with 0x6B5}
//
// The reading:
// - The root: blanks, a letter A..H (a..h) and its accidental, as
//   CKeyEnh::SetFromString reads it. No root leaves it undefined ({15, 7})
//   and the whole text is read as the scale word ("lydian" alone: root
//   undefined, 0xAD5); a word that begins with a root letter cannot stand
//   alone ("dorian" is D major). A scale word right after the root letter is
//   not the root's flat: "Cbluesminor" is C minor blues.
// - The scale word, after optional blanks: it must be all the rest of the
//   text, blanks after it allowed; letter case does not count, except that an
//   upper-case M on its own means major ("DM" D major, "Dm" D minor). The
//   words are those of the vocabulary (scale_parser.cpp) and the names of
//   the scale table's rows ("Natural Minor", "Bebop Dominant", ...), so every
//   name CScaleHeavy::FullName writes for a table scale reads back.
// - No word, an unknown word or more text after a known word ("D dorian
//   mode") gives the major scale, 0xAB5.
// Nothing is rejected or reported; the Unicode sharp and flat count as "#"
// and "b".
#ifndef TESSALOOM_THEORY_SCALE_PARSER_H_
#define TESSALOOM_THEORY_SCALE_PARSER_H_

#include <string>
#include <string_view>
#include <utility>

#include "tessaloom/theory/chord_lite.h"
#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/scale_heavy.h"
#include "tessaloom/theory/scale_lite.h"
#include "tessaloom/theory/semitones.h"
// A key signature is a full scale: its own reader must be seen wherever the
// full scale's is.
#include "tessaloom/theory/sign_key_parser.h"

namespace tessaloom {

// The mask of the scale word of `text` at `pos`, counted in the text with
// each Unicode sign as one character. `pos` moves past the blanks there and,
// when a word is read, past the word. 0xAB5 when there is no word; a
// position outside the text reads nothing and stays.
CSemitones _SemitonesScaleFromString(std::string_view text, int& pos);

// The root and the mask of the scale name; every field of `scale` is
// overwritten.
void SetFromString(std::string_view text, CScaleLite& scale, CChordNamePrefs const& prefs);
// The full scale of that root and mask (the table type with the same degrees,
// else a custom scale); nothing of the former value survives.
void SetFromString(std::string_view text, CScaleHeavy& scale, CChordNamePrefs const& prefs);

// The chord of the text before the first ";" and the scale of the text
// between it and the next ";" (further parts are ignored). Without a ";", or
// with nothing but blanks after it, the scale stays undefined
// (CScaleLite_Undef). A null pointer gives the undefined chord and scale.
std::pair<CChordLite, CScaleLite> ChordAndScaleFromString(std::string_view text, CChordNamePrefs const& prefs);
std::pair<CChordLite, CScaleLite> ChordAndScaleFromString(char const* text, CChordNamePrefs const& prefs);
// The chord's name (CChordHeavy::Name of ToChordHeavy(24)), then "; " and the
// scale's full name unless the scale's root is undefined.
std::string ChordAndScaleToString(CChordLite const& chord, CScaleLite const& scale, CChordNamePrefs const& prefs);

}  // namespace tessaloom

#endif  // TESSALOOM_THEORY_SCALE_PARSER_H_
