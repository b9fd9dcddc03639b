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
#include <string>

#include "tessaloom/harmony/harm_anls_center.h"
#include "tessaloom/harmony/harm_anls_chord.h"
#include "tessaloom/harmony/harm_anls_chord_with_length.h"
#include "tessaloom/harmony/harm_anls_chords.h"
#include "tessaloom/harmony/harm_anls_sign_key.h"
#include "tessaloom/theory/harm_center_lite.h"

namespace tessaloom {

class CHarmonicAnalyse;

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

// Lists: a listing (titled by `title`) with one element's full form per
// line; the brief forms are "{", each element's brief form and a blank, "}".
void TraceStream(std::ostream& os, CHarmAnlsChords const& chords, std::string const& title = "CHarmAnlsChords");
void TraceStreamBrief(std::ostream& os, CHarmAnlsChords const& chords);
std::ostream& operator<<(std::ostream& os, CHarmAnlsChords const& chords);
// The elements as "CHarmAnlsChord:" and the chord text, in set order.
void TraceStream(std::ostream& os, CHarmAnlsChordsSet const& chords, std::string const& title = "CHarmAnlsChordsSet");
void TraceStreamBrief(std::ostream& os, CHarmAnlsChordsSet const& chords);
std::ostream& operator<<(std::ostream& os, CHarmAnlsChordsSet const& chords);

// "CHarmAnlsCenter: Position <position>, HarmCenter <scale text>, ", with a
// defined probability "Probability <percent>%, ", then "HarmChords:", a line
// end and the chords' listing.
void TraceStream(std::ostream& os, CHarmAnlsCenter const& centre);
// "(HC <short name>[ <percent>%]: <chords brief>)".
void TraceStreamBrief(std::ostream& os, CHarmAnlsCenter const& centre);
std::ostream& operator<<(std::ostream& os, CHarmAnlsCenter const& centre);
void TraceStream(std::ostream& os, CHarmAnlsCenters const& centres, std::string const& title = "CHarmAnlsCenters");
void TraceStreamBrief(std::ostream& os, CHarmAnlsCenters const& centres);
std::ostream& operator<<(std::ostream& os, CHarmAnlsCenters const& centres);

// "CHarmAnlsSignKey: " and the key signature's JSON text.
void TraceStream(std::ostream& os, CHarmAnlsSignKey const& signKey);
// "(HK <key name, "m" for minor, or Undef>[ <percent>%]: <centres brief>)".
void TraceStreamBrief(std::ostream& os, CHarmAnlsSignKey const& signKey);
std::ostream& operator<<(std::ostream& os, CHarmAnlsSignKey const& signKey);
void TraceStream(std::ostream& os, CHarmAnlsSignKeys const& signKeys, std::string const& title = "CHarmAnlsSignKeys");
void TraceStreamBrief(std::ostream& os, CHarmAnlsSignKeys const& signKeys);
std::ostream& operator<<(std::ostream& os, CHarmAnlsSignKeys const& signKeys);

// "CHarmonicAnalyse: " and the key signatures' listing; the brief form is
// theirs.
void TraceStream(std::ostream& os, CHarmonicAnalyse const& analyser);
void TraceStreamBrief(std::ostream& os, CHarmonicAnalyse const& analyser);
std::ostream& operator<<(std::ostream& os, CHarmonicAnalyse const& analyser);

namespace harmony_internal {

// "CScaleLite: <scale name>, RootKeyEnh<key>, Semitones<mask>": the scale of
// the centre's root and mask, named under CurrentChordNamePrefs.
void TraceScaleText(std::ostream& os, CHarmCenterLite const& centre);

}  // namespace harmony_internal

}  // namespace tessaloom

#endif  // TESSALOOM_HARMONY_HARM_ANLS_TRACE_H_
