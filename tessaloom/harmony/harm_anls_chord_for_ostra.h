// CHarmAnlsChordForOstra: an analysed chord prepared for an outside chord
// consumer: its fixed 46-value one-hot vector and back, its 12-value chroma
// vector, its export names, and its reduction to the smaller vocabularies
// that consumer knows (major or minor; the recognised set; the common set).
//
//   CHarmAnlsChordForOstra g7(CHarmAnlsChord(CChordLite("G7/B", prefs)));
//   g7.GetChordVectorRepresentation();   // 1 at 10 (G), 15 (major), 32 (7), 45 (bass B)
//   g7.NameForOstraExport(true);         // "G7 / B"
//   g7.SimplifiedToMajorOrMinor(true);   // G major, no bass
//
// The vector: 0 no root, 1 the "EADGBE" marker (root E, all twelve
// semitones), 2 the wildcard "*" (root C, all twelve), 3..14 the root key,
// 15..21 the basic chord (major, minor, augmented, diminished, sus4, sus2,
// power), 22..33 the semitones beyond the basic chord, 34..45 a bass of its
// own.
//
// A root key outside 0..11 counts as no root and a bass key outside 0..11
// as no bass, whatever the number: nothing reads outside the vectors.
#ifndef TESSALOOM_HARMONY_HARM_ANLS_CHORD_FOR_OSTRA_H_
#define TESSALOOM_HARMONY_HARM_ANLS_CHORD_FOR_OSTRA_H_

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "tessaloom/harmony/harm_anls_chord.h"

namespace tessaloom {

namespace platform {
class JsonValue;
}  // namespace platform

class CHarmAnlsChordForOstra : public CHarmAnlsChord {
 public:
  static constexpr std::size_t kVectorSize = 46;

  constexpr CHarmAnlsChordForOstra() = default;
  constexpr explicit CHarmAnlsChordForOstra(CHarmAnlsChord const& chord) : CHarmAnlsChord(chord) {}

  // Root E (key 4) with all twelve semitones.
  bool IsEADGBE() const;
  // Root C (key 0) with all twelve semitones.
  bool IsWildcard() const;
  // A root and a bass of its own that differs from it in key or spelling;
  // false for the two markers.
  bool IsSlashChord() const;

  // The markers "*" and "EADGBE"; "No Chord Force", "No Chord Yield" and
  // "Undef ('No Chord')" without root. Otherwise, with `exportStyle`, the
  // root as C C# D ... B, the basic chord ("", "m", "aug", "dim", "sus4",
  // "sus2", "5", else "no 3"), the options' name and " / " with the bass;
  // without it, the chord's ordinary name (CChordHeavy::Name under
  // CurrentChordNamePrefs).
  std::string NameForOstraExport(bool exportStyle) const;

  std::vector<float> GetChordVectorRepresentation() const;
  // Sets the chord from a vector of exactly 46 values, each 0 or 1
  // (anything else changes nothing): the markers and no root first; then
  // root, basic chord plus further semitones (the old mask stays without a
  // basic chord), and bass (the old bass stays without one). Without a root
  // entry nothing changes. Directions, flag and distances stay.
  void SetFromChordVectorRepresentation(std::vector<float> const& vector);

  // Reductions: no root or an empty mask give the undefined chord, the
  // markers stay as they are; otherwise the root with the reduced mask, the
  // bass unless `noBass`, directions and flag 0, distances -1.
  // Major (145) for the major, augmented and sus triads, minor (137) for the
  // minor and diminished ones, else major.
  CHarmAnlsChordForOstra SimplifiedToMajorOrMinor(bool noBass) const;
  CHarmAnlsChordForOstra& SimplifyToMajorOrMinor(bool noBass);
  // Onto the 18 masks of CSemitones::_sSemitones_Chords_OstraRecognizedMode.
  CHarmAnlsChordForOstra SimplifiedToRecognizedOstraChord(bool noBass) const;
  CHarmAnlsChordForOstra& SimplifyToRecognizedOstraChord(bool noBass);

  // Whether the mask is in the vocabulary; false with `noBass` for a chord
  // with a bass of its own. The root is not looked at.
  bool IsMajorOrMinor(bool noBass) const;
  bool IsRecognizedOstraChord(bool noBass) const;
  bool IsCommonChord(bool noBass) const;

  // chroma[0..11] := 1 for the root, the chord tones and (with `withBass`)
  // the bass, 0 elsewhere; all 0 without root.
  void GetChromaVector(float* chroma, bool withBass) const;

  // Flag 0: "RootKeyEnh":{...}, "BassKeyEnh":{...}, "Semitones":145.
  // Any other flag: "VectorRep":[0, 0, 0, 1, ...] (the 46 values).
  std::ostream& AppendJSONClassSubstring(std::ostream& os) const;
  std::ostream& AppendJSONString(std::ostream& os) const;
  // The vector form when "VectorRep" is present (applied to the undefined
  // chord), else the key form as CChordLite::FromDictionary reads it;
  // distances -1 and flag 0 either way.
  static CHarmAnlsChordForOstra FromDictionary(platform::JsonValue const& dict);

 private:
  bool HasRoot() const { return mRootKeyEnh.mKeyNr >= 0 && mRootKeyEnh.mKeyNr <= 11; }
  bool HasBass() const { return mBassKeyEnh.mKeyNr >= 0 && mBassKeyEnh.mKeyNr <= 11; }
  bool IsMarker() const { return IsWildcard() || IsEADGBE(); }
  // The undefined chord, or the root and (unless `noBass`) the bass with
  // the given mask, directions and flag 0, distances -1.
  CHarmAnlsChordForOstra Reduced(bool noBass, CSemitones mask) const;
};

}  // namespace tessaloom

#endif  // TESSALOOM_HARMONY_HARM_ANLS_CHORD_FOR_OSTRA_H_
