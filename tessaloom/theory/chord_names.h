// Chord names: a full chord as its chord symbol under a set of name
// preferences, root, basic chord, options and slash bass.
//
//   chord.Name(CurrentChordNamePrefs);           // "Cm7", "C7/♭9", "C/E"
//   chord.Name(ChordNamePrefsNonUTF8);           // "C7/b9"
//   chord.Name(CurrentChordNamePrefs_Pendrix);   // "C, m,7", "C,,,/ E"
//
// The naming members are declared with CChordHeavy (chord_heavy.h) and
// defined in chord_names.cpp; this header adds the free helpers that name the
// pieces. Names are UTF-8; note names come from KeyNrAndEnhToName under the
// same preferences, option accidentals are the Unicode signs unless
// mAsciiAccidentals is set.
#ifndef TESSALOOM_THEORY_CHORD_NAMES_H_
#define TESSALOOM_THEORY_CHORD_NAMES_H_

#include <string>

#include "tessaloom/theory/basic_chord.h"
#include "tessaloom/theory/chord_heavy.h"
#include "tessaloom/theory/chord_name_prefs.h"

namespace tessaloom {

// "" for major, "m", "aug", "dim", "sus4", "sus2", "5" (power chord); "no 3"
// for bc_none and any value outside 1..7. The preferences are not read.
std::string BasicChordName(CChordHeavy::TBasicChord kind, CChordNamePrefs const& prefs);
// "" for major, otherwise the optional blank and BasicChordName.
std::string BasicChordNameWithPreceedingOptionalSpace(CChordHeavy::TBasicChord kind, CChordNamePrefs const& prefs);
// One blank when mNoSpaceBetweenNameParts is 0, else "".
std::string OptionalSpaceBetweenNameParts(CChordNamePrefs const& prefs);
// One blank when mNoSpaceAroundSlash is 0, else "".
std::string OptionalSpaceAroundSlash(CChordNamePrefs const& prefs);

}  // namespace tessaloom

#endif  // TESSALOOM_THEORY_CHORD_NAMES_H_
