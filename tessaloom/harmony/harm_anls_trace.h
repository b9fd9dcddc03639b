// Trace texts of the analysis records, for debugging: the full and the
// brief form of each record, written into a stream. The records' Trace,
// TraceBrief, TraceStr, TraceString, TraceBriefString and operator<< are
// made of these.
//
//   TraceStream(os, chord);       // CHarmAnlsChord:C  RootKeyEnh CKeyEnh: (C, neutral), ...
//   TraceStreamBrief(os, chords); // {C G7 - }
//
// The chord text: the chord's name under CurrentChordNamePrefs and two
// blanks, then "RootKeyEnh ", "BassKeyEnh ", "Semitones ",
// "RootDistToHarmCenter " and "BassDistToHarmCenter " with their values,
// each field ending in ", ". Positions and lengths are written as the
// analysis JSON writes them (two decimals, six characters at least), and no
// number depends on a locale.
#ifndef TESSALOOM_HARMONY_HARM_ANLS_TRACE_H_
#define TESSALOOM_HARMONY_HARM_ANLS_TRACE_H_

#include <iosfwd>

#include "tessaloom/harmony/harm_anls_chord.h"
#include "tessaloom/harmony/harm_anls_chord_with_length.h"

namespace tessaloom {

// "CHarmAnlsChord:" and the chord text; also the brief form.
void TraceStream(std::ostream& os, CHarmAnlsChord const& chord);
std::ostream& operator<<(std::ostream& os, CHarmAnlsChord const& chord);

// "CHarmAnlsChordWithPos: Pos <position>, " and the chord text.
void TraceStream(std::ostream& os, CHarmAnlsChordWithPos const& chord);
// The chord's name in ASCII accidentals (ChordNamePrefsNonUTF8); "-" for a
// chord without root.
void TraceStreamBrief(std::ostream& os, CHarmAnlsChordWithPos const& chord);
std::ostream& operator<<(std::ostream& os, CHarmAnlsChordWithPos const& chord);

// "CHarmAnlsChordWithLength: Length <length>, " and the chord text; also
// the brief form.
void TraceStream(std::ostream& os, CHarmAnlsChordWithLength const& chord);
std::ostream& operator<<(std::ostream& os, CHarmAnlsChordWithLength const& chord);

}  // namespace tessaloom

#endif  // TESSALOOM_HARMONY_HARM_ANLS_TRACE_H_
