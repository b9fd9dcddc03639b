// The chords an analysis takes from a chord-symbol document: every harmony
// except "N.C." and those of kind "none", as the compact chord of its
// MusicXML chord, at its position, with its length; and where the last one
// ends, the place of the analysis's end marker.
//
//   TMusicXMLDocChords chords = ChordsOfMusicXMLDoc(doc);
//   chords.mChords[0].mPosition;   // 0
//   chords.mLengths[0];            // 1
//   chords.mEnd;                   // position + length of the last chord
#ifndef TESSALOOM_HARMONY_MUSICXML_DOC_CHORDS_H_
#define TESSALOOM_HARMONY_MUSICXML_DOC_CHORDS_H_

#include <cfloat>
#include <vector>

#include "tessaloom/harmony/harm_anls_chords.h"
#include "tessaloom/harmony/musicxml_doc.h"

namespace tessaloom {

struct TMusicXMLDocChords {
  // Distances -1, in playing order.
  CHarmAnlsChords mChords;
  // The harmony length of each chord.
  std::vector<double> mLengths;
  // Position + length of the last chord; -DBL_MAX without chords.
  double mEnd = -DBL_MAX;
};

// Whether the analysis takes the harmony: not "N.C." (a later "none" of its
// measure) and not of kind "none".
bool IsAnalysedHarmony(TMusicXMLHarmony const& harmony);

TMusicXMLDocChords ChordsOfMusicXMLDoc(TMusicXMLDoc const& doc);

}  // namespace tessaloom

#endif  // TESSALOOM_HARMONY_MUSICXML_DOC_CHORDS_H_
