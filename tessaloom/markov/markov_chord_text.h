// The Markov chord text and the symbols of chord sequences: how a host turns
// typed chord sequences into the model's symbols.
//
//   CHarmAnlsChordsWithLength chords = HarmChordsFromChordString("(2,C);(2,U);(4,G/B)");
//   std::vector<CMarkovObject> symbols;
//   MarkovObjectsVectorForHarmChords(chords, symbols);   // C, a 2-beat gap, G/B
//
// The text is a list of items separated by ";", each a length in beats and a
// chord name separated by ",": "4,Am7". Parentheses may stand anywhere and
// are ignored, fields after the second too, and no blanks are trimmed. The
// name "U" is a length without chord; any other name is read by the
// chord-name parser under the default preferences, and the chord is taken
// relative to a centre on C (its root distance is the root's key number, its
// bass distance the bass's key number or -1).
#ifndef TESSALOOM_MARKOV_MARKOV_CHORD_TEXT_H_
#define TESSALOOM_MARKOV_MARKOV_CHORD_TEXT_H_

#include <string_view>
#include <vector>

#include "tessaloom/harmony/harm_anls_chord_with_length.h"
#include "tessaloom/markov/markov_object.h"

namespace tessaloom {

// The chords of a chord text, in text order. A length is the field's
// leading decimal number read without regard to the locale; a field that
// does not begin with one, "nan", "inf", hexadecimal numbers and numbers
// beyond the range of double read 0.0, so every length is finite. An item
// of fewer than two fields (an empty text, an empty item, an item after a
// final ";", an item without ",") is skipped. Never fails.
CHarmAnlsChordsWithLength HarmChordsFromChordString(std::string_view text);

// Appends one symbol per chord to `objects` (not emptied first): a length
// without chord (Type 6) for a chord whose root and bass distances are both
// 15 or -1, otherwise the chord with its length (Type 1). A "U" item, an
// unreadable name and a no-chord name all become Type-6 symbols.
void MarkovObjectsVectorForHarmChords(CHarmAnlsChordsWithLength const& chords, std::vector<CMarkovObject>& objects);

}  // namespace tessaloom

#endif  // TESSALOOM_MARKOV_MARKOV_CHORD_TEXT_H_
