// The chord symbols of a MusicXML file as the chord-symbol reader collects
// them: a harmony's root and bass (step letter and alteration), its kind name
// and its added, altered and subtracted degrees, with its position and length
// in beats.
//
//   TMusicXMLHarmony h;
//   h.Root = {"B", -1};                 // <root-step>B</root-step><root-alter>-1</root-alter>
//   h.Kind = "dominant";
//   h.Degrees.push_back({"9", 0, "add"});
//   h.Root.ToKeyEnh(CurrentChordNamePrefs);   // {10, flat}
//   CChordSetFromMusicXml(h, 24, prefs);      // B♭9 (musicxml_harmony_chord.h)
//
// Plain values; the fields carry the MusicXML texts as they were read.
#ifndef TESSALOOM_HARMONY_MUSICXML_HARMONY_H_
#define TESSALOOM_HARMONY_MUSICXML_HARMONY_H_

#include <cfloat>
#include <cstdint>
#include <string>
#include <vector>

#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/key_enh.h"

namespace tessaloom {

// A "root" or "bass" of a harmony.
struct TMusicXMLPitch {
  // Step text not empty.
  bool IsDefined() const { return !Step.empty(); }
  // The step read as a key name; no key name gives {15, 7}. Otherwise the
  // alteration, clamped to -2..+2, moves the key and gives the spelling
  // (-2 double flat .. +2 double sharp).
  CKeyEnh ToKeyEnh(CChordNamePrefs const& prefs) const;
  int ToKeyNr(CChordNamePrefs const& prefs) const { return ToKeyEnh(prefs).mKeyNr; }
  CKeyEnh ToKeyNrAndEnh(CChordNamePrefs const& prefs) const { return ToKeyEnh(prefs); }

  friend bool operator==(TMusicXMLPitch const&, TMusicXMLPitch const&) = default;

  // The letter of "root-step" or "bass-step"; empty when absent.
  std::string Step;
  // Semitones of "root-alter" or "bass-alter".
  std::int32_t Alter = 0;
};

// One "degree" element.
struct TMusicXMLDegree {
  friend bool operator==(TMusicXMLDegree const&, TMusicXMLDegree const&) = default;

  std::string Value;       // "degree-value"
  std::int32_t Alter = 0;  // "degree-alter"
  std::string Type;        // "degree-type": "add", "alter" or "subtract"
};

struct TMusicXMLHarmony {
  // Whether CompareAllMembers compares the positions.
  enum TComparePos : std::int32_t {
    TComparePos_Yes = 0,
    TComparePos_No = 1,
  };

  // Position (with TComparePos_Yes only; any other value leaves it out),
  // kind, root, bass, length and ReservedText1; doubles as numbers. The
  // degrees and ReservedText2 are not compared.
  bool CompareAllMembers(TMusicXMLHarmony const& other, TComparePos comparePos) const;

  // Start in beats from the start of the song, set when laid out; -DBL_MAX
  // undefined.
  double Position = -DBL_MAX;
  // Length in beats: the last duration after the harmony in its measure
  // over the divisions.
  double Length = -DBL_MAX;
  TMusicXMLPitch Root;
  std::string ReservedText1;
  // The MusicXML harmony kind ("major", "dominant", "none"...).
  std::string Kind;
  TMusicXMLPitch Bass;
  std::vector<TMusicXMLDegree> Degrees;
  std::string ReservedText2;
};

}  // namespace tessaloom

#endif  // TESSALOOM_HARMONY_MUSICXML_HARMONY_H_
