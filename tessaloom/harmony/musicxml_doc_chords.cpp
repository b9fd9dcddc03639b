/*
 * Converts a document's harmonies in one pass, keeping chords and lengths matched index for index:
 * a skipped harmony adds to neither.
 */
#include "tessaloom/harmony/musicxml_doc_chords.h"

#include "tessaloom/harmony/musicxml_harmony_chord.h"
#include "tessaloom/theory/chord_name_prefs.h"

namespace tessaloom {

bool IsAnalysedHarmony(TMusicXMLHarmony const& harmony) {
  return harmony.Root.Step != "N.C." && harmony.Kind != "none";
}

TMusicXMLDocChords ChordsOfMusicXMLDoc(TMusicXMLDoc const& doc) {
  TMusicXMLDocChords out;
  out.mChords.reserve(doc.Harmonies.size());
  out.mLengths.reserve(doc.Harmonies.size());
  for (TMusicXMLHarmony const& harmony : doc.Harmonies) {
    if (!IsAnalysedHarmony(harmony)) continue;
    CChordLite chord;
    chord.SetFromChordHeavy(CChordSetFromMusicXml(harmony, 24, CurrentChordNamePrefs));
    out.mChords.push_back({chord, harmony.Position});
    out.mLengths.push_back(harmony.Length);
    // Overwritten for each kept chord, so the last one decides: a chord at 4 with length 2,
    // followed by an "N.C.", leaves 6.
    out.mEnd = harmony.Position + harmony.Length;
  }
  return out;
}

}  // namespace tessaloom
