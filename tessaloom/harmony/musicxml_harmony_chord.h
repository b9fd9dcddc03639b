// Between the chord symbols of MusicXML and the chord model: a harmony
// (root and bass steps with alterations, kind name, degrees) becomes a full
// chord; a kind name becomes its intervals or semitone mask; a mask or an
// analysis chord becomes a kind name.
//
//   XMLHarmonyKindToSemitones("dominant");          // 0x491: 0 4 7 10
//   SemitonesToXMLHarmonyKind(CSemitones(0x91));    // "major"
//   CChordSetFromMusicXml(harmony, 24, prefs);      // the harmony's chord
//
// Kinds, 28 with an exact pitch-class pattern (tried in this order by
// SemitonesToXMLHarmonyKind) and "pedal" (the root alone, no pattern):
// major, minor, augmented, diminished, dominant, major-seventh,
// minor-seventh, diminished-seventh, augmented-seventh, half-diminished,
// major-minor, major-sixth, minor-sixth, dominant-ninth, major-ninth,
// minor-ninth, dominant-11th, major-11th, minor-11th, dominant-13th,
// major-13th, minor-13th, suspended-second, suspended-fourth, Neapolitan,
// Italian, French, power. Names compare exactly; any other kind ("none", "",
// "German", "other"...) has no intervals.
//
// Degrees, by the text of their value:
// - a number d of 1..13 is the MusicXML degree: its interval D is 0 2 4 5 7
//   9 10 for 1..7 and the interval of d - 7 plus 12 above; "add" inserts
//   D + alter, "alter" moves the kind's interval within a semitone of D (D
//   when there is none) to D + alter, "subtract" removes it;
// - the chord-symbol words "ma7", "j7", "maj7" (11), "b9" (10, 13),
//   "add b9" (13), "add 9" (14 + alter), "#9" (10, 15), "b3" (3), "add 11"
//   (17 + alter), "#11" (10, 14, 18), "b5" (6), "#5" (8), "b13" (8) are
//   added by "add" only;
// - any other value or type is skipped. Alterations are clamped to -2..+2;
//   an interval below the root is never added.
#ifndef TESSALOOM_HARMONY_MUSICXML_HARMONY_CHORD_H_
#define TESSALOOM_HARMONY_MUSICXML_HARMONY_CHORD_H_

#include <string>
#include <string_view>

#include "tessaloom/harmony/harm_anls_chord.h"
#include "tessaloom/harmony/musicxml_harmony.h"
#include "tessaloom/theory/chord_heavy.h"
#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/intvl_set.h"
#include "tessaloom/theory/semitones.h"

namespace tessaloom {

// The chord of the harmony: its root and bass read under
// CurrentChordNamePrefs (`prefs` is not used), the kind's intervals changed
// by the degrees and sounded above the root, the bass (when given) in the
// bass octave, `wrap` the modulus of the chord's interval cache. Without a
// root step the root is undefined. Its compact chord (CChordLite::
// SetFromChordHeavy) is the one the chord-name parser reads from the same
// symbol: G#/D# keeps its fifth, Eb/C is the E flat triad over C.
CChordHeavy CChordSetFromMusicXml(TMusicXMLHarmony const& harmony, int wrap, CChordNamePrefs const& prefs);
// Replaces `chord` by the harmony's chord, keeping its cache modulus.
CChordHeavy& CChordSetFromMusicXml(TMusicXMLHarmony const& harmony, CChordHeavy& chord,
                                   CChordNamePrefs const& prefs);

// The kind's intervals, the root's 0 included, modulus 24; empty for an
// unknown kind.
CIntvlSet XMLHarmonyKindToIntvlSetExceptRoot(std::string_view kind);
// The kind's pitch classes, the root always among them (1 for an unknown
// kind).
CSemitones XMLHarmonyKindToSemitones(std::string_view kind);
// The first kind whose pattern the mask's twelve semitones match exactly;
// "none" when none does ("pedal" is never returned).
std::string SemitonesToXMLHarmonyKind(CSemitones const& semitones);
// SemitonesToXMLHarmonyKind of the chord's mask.
std::string ChordToXMLHarmonyKind(CHarmAnlsChord const& chord);

}  // namespace tessaloom

#endif  // TESSALOOM_HARMONY_MUSICXML_HARMONY_CHORD_H_
