// CHarmAnlsChord: a compact chord with its relation to the harmonic centre it
// belongs to (the root's and the separate bass's distance above the centre's
// root), and CHarmAnlsChordWithPos, the same at a position in beats: the
// chords every centre and the analyser hold.
//
//   CHarmAnlsChordWithPos g7(CChordLite("G7", CurrentChordNamePrefs), 2.0);
//   g7.mRootDistToHarmCenter;           // -1 until the analysis relates it
//   g7.AppendJSONString(os);
//   // {"Position":  2.00, "RootKeyEnh":{...}, "BassKeyEnh":{...},
//   //  "Semitones":1169, "RootDistToHarmCenter":-1, "BassDistToHarmCenter":-1}
//
// A chord without root (root key 15: undefined or a no-chord marker) has no
// distance. Plain values: the records only add fields to CChordLite.
#ifndef TESSALOOM_HARMONY_HARM_ANLS_CHORD_H_
#define TESSALOOM_HARMONY_HARM_ANLS_CHORD_H_

#include <cfloat>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "tessaloom/theory/chord_lite.h"

namespace tessaloom {

class CHarmAnlsChord : public CChordLite {
 public:
  // The undefined chord with both distances undefined.
  constexpr CHarmAnlsChord() = default;
  // The chord with both distances undefined.
  constexpr explicit CHarmAnlsChord(CChordLite const& chord) : CChordLite(chord) {}
  constexpr CHarmAnlsChord(CChordLite const& chord, std::int32_t rootDist, std::int32_t bassDist)
      : CChordLite(chord), mRootDistToHarmCenter(rootDist), mBassDistToHarmCenter(bassDist) {}

  // Roots and basses with their spellings, both distances and the mask;
  // directions are never compared.
  friend bool operator==(CHarmAnlsChord const& a, CHarmAnlsChord const& b) {
    return a.EqualWithoutDir(b) && a.mRootDistToHarmCenter == b.mRootDistToHarmCenter &&
           a.mBassDistToHarmCenter == b.mBassDistToHarmCenter;
  }
  friend bool operator!=(CHarmAnlsChord const& a, CHarmAnlsChord const& b) { return !(a == b); }
  // Root key, bass key, both distances and mask; spellings ignored.
  bool EqualWithoutEnh(CHarmAnlsChord const& other) const;
  // Both distances and the mask.
  bool EqualExceptRootAndBass(CHarmAnlsChord const& other) const;
  // The chord order of CChordLite (root key, root spelling descending, bass
  // key, bass spelling descending, mask); distances are not compared.
  bool operator<(CHarmAnlsChord const& other) const { return CChordLite::operator<(other); }

  // "RootKeyEnh":{...}, "BassKeyEnh":{...}, "Semitones":145,
  // "RootDistToHarmCenter": 0, "BassDistToHarmCenter":-1 (the members only,
  // for a derived record's writer).
  std::ostream& AppendJSONClassSubstring(std::ostream& os) const;
  // The members in braces.
  std::ostream& AppendJSONString(std::ostream& os) const;

  // Trace family (harm_anls_trace.h): the full form, also the brief one.
  // TraceStr returns a per-thread buffer that the next call on the same
  // thread overwrites.
  void Trace() const;
  void TraceBrief() const;
  const char* TraceStr() const;
  std::string TraceString() const;
  std::string TraceBriefString() const;

  // Semitones from the centre's root up to the chord's root, 0..11; -1 when
  // there is no centre or no root.
  std::int32_t mRootDistToHarmCenter = -1;
  // The same for the separate bass; -1 also when the chord has none.
  std::int32_t mBassDistToHarmCenter = -1;
};

inline constexpr CHarmAnlsChord CHarmAnlsChord_Undef{};

class CHarmAnlsChordWithPos : public CHarmAnlsChord {
 public:
  // The undefined chord at the undefined position.
  constexpr CHarmAnlsChordWithPos() = default;
  constexpr CHarmAnlsChordWithPos(CHarmAnlsChord const& chord, double position)
      : CHarmAnlsChord(chord), mPosition(position) {}
  // The chord with both distances undefined.
  constexpr CHarmAnlsChordWithPos(CChordLite const& chord, double position)
      : CHarmAnlsChord(chord), mPosition(position) {}

  // "Position":  2.00, then the chord's members.
  std::ostream& AppendJSONClassSubstring(std::ostream& os) const;
  std::ostream& AppendJSONString(std::ostream& os) const;

  // Trace family (harm_anls_trace.h); TraceStr holds the brief form.
  void Trace() const;
  void TraceBrief() const;
  const char* TraceStr() const;
  std::string TraceString() const;
  std::string TraceBriefString() const;

  // Onset in beats from the start of the sequence; -DBL_MAX undefined.
  double mPosition = -DBL_MAX;
};

}  // namespace tessaloom

#endif  // TESSALOOM_HARMONY_HARM_ANLS_CHORD_H_
