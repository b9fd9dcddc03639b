// CScaleLite: the compact scale, a spelled root and the semitone mask of the
// scale above it. It is the form in which the harmonic analysis carries its
// centres and writes them as JSON; a full CScaleHeavy converts into it.
//
//   CScaleLite cMajor(CKeyEnh_C, CSemitones(0xAB5));
//   cMajor.HasKeyNr(9);                        // true: A is in C major
//   CScaleLite a = cMajor;
//   a.RotateRootToKeyEnh(CKeyEnh_A);           // A with 0x5AD: the same keys
//   cMajor.ParallelModalScale();               // A minor
//   cMajor.AppendJSONString(os);
//   // {"CKeyEnh":{"KeyNr":" 0","Enh":"neutral"},"Semitones":"[1,0,1,0,1,1,0,1,0,1,0,1]"}
//
// A plain value of two fields; nothing here allocates except
// SetRootKeyEnhWithLeastSigns, which measures the spellings on a full chord,
// and the two chord operations of the class, which work on full forms.
//
// The fit of compact chords to compact scales (ScaleLite::, defined in
// scale_lite_chord.cpp; include chord_lite.h to call them):
//
//   ScaleLite::ChordIsCompatibleWithScale(CChordLite("Bb7", prefs), cMajor);  // true: borrowed
//   cMajor.ConstructScaleForChord(CChordLite("Dm", prefs));   // D with 0x6AD: Dorian
// Key numbers outside 0..11 other than 15 (written into the fields by hand)
// are reduced modulo 12 wherever a distance is computed.
#ifndef TESSALOOM_THEORY_SCALE_LITE_H_
#define TESSALOOM_THEORY_SCALE_LITE_H_

#include <iosfwd>
#include <string_view>

#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/semitones.h"

namespace tessaloom {

class CChordLite;
class CScaleHeavy;

class CScaleLite {
 public:
  // The undefined scale {{15, 7}, 0}, equal to CScaleLite_Undef.
  constexpr CScaleLite() = default;
  constexpr CScaleLite(CKeyEnh const& root, CSemitones const& semitones)
      : mRootKeyEnh(root), mSemitones(semitones) {}
  // The root's key (15 for an undefined root) with its spelling, and the
  // scale's keys as semitones above the root (0 for an undefined scale).
  explicit CScaleLite(CScaleHeavy const& scale);
  // The scale of a scale name ("D dorian", "Bb hm5"; scale_parser.h). A null
  // pointer reads nothing: CScaleLite_Undef.
  CScaleLite(std::string_view text, CChordNamePrefs const& prefs);
  CScaleLite(char const* text, CChordNamePrefs const& prefs);
  // The scale of the name replaces this one.
  void SetFromString(std::string_view text, CChordNamePrefs const& prefs);

  // Respells the root (key number and mask unchanged) with the spelling whose
  // scale needs the fewest accidentals, as a chord of the mask's tones on
  // that root is respelled. Nothing for root key 15.
  void SetRootKeyEnhWithLeastSigns();

  // Whether the key lies in the scale; false when the root or the key is 15.
  bool HasKeyNr(int keyNr) const;
  // (keyNr - root) reduced into 0..11; -1 when the root is 15. An argument of
  // 15 is not treated specially.
  int DistToRootKey(int keyNr) const;
  // Keeps the pitch classes and expresses them above the new root; the root
  // becomes `root`. When either root is 15 the mask becomes 0.
  void RotateRootToKeyEnh(CKeyEnh const& root);

  // The mask is one of CSemitones_ScalesModalAll (Major, Minor): Locrian is
  // modal but neither major nor minor.
  bool IsModalScale() const;
  bool IsModalScaleMajor() const;
  bool IsModalScaleMinor() const;

  // The relative scale: natural minor gives the major scale three semitones
  // up, major the natural minor three down; every other mask, and an
  // undefined root, gives CScaleLite_Undef.
  CScaleLite ParallelModalScale() const;
  // The major scale whose notes this modal scale uses, mask 0xAB5. A root of
  // 15 gives CScaleLite_Undef; a mask of no modal scale gives root {15, 7}
  // with mask 0xAB5.
  CScaleLite RelatedIonianModalScale() const;

  // Both fields equal.
  friend constexpr bool operator==(CScaleLite const& a, CScaleLite const& b) = default;
  // By key number, then by spelling descending (C# before Db), then by the
  // mask as an unsigned number.
  constexpr bool operator<(CScaleLite const& other) const {
    if (mRootKeyEnh.mKeyNr != other.mRootKeyEnh.mKeyNr) return mRootKeyEnh.mKeyNr < other.mRootKeyEnh.mKeyNr;
    if (mRootKeyEnh.mEnh != other.mRootKeyEnh.mEnh) return mRootKeyEnh.mEnh > other.mRootKeyEnh.mEnh;
    return mSemitones.Word() < other.mSemitones.Word();
  }

  // {"CKeyEnh":<the root's JSON>,"Semitones":"[1,0,...]"}: the mask's JSON
  // array text inside a JSON string.
  void AppendJSONString(std::ostream& os) const;

  // The scale of the chord with this scale as reference
  // (CScaleHeavy::ConstructScaleForChord on the full forms): the chord's
  // keys with each missing degree taken from this scale, or from the major
  // or natural minor scale on the chord's root when this scale is undefined.
  // CScaleLite_Undef for a chord without root.
  CScaleLite ConstructScaleForChord(CChordLite const& chord) const;
  // The triad on the scale's first degree (its first, third and fifth
  // degrees), as a compact chord; the undefined chord for an undefined root.
  CChordLite ChordTriadForScale() const;

  CKeyEnh mRootKeyEnh;
  CSemitones mSemitones;
};

inline constexpr CScaleLite CScaleLite_Undef{};

namespace ScaleLite {

// Whether a chord fits a scale (a harmonic centre): its root, its bass and
// all its keys lie on degrees of the scale; or its root is the scale's fifth
// degree (degree index 4, for scales of five or more degrees), whatever the
// chord's quality; or it is an outlier chord of the scale (below). A chord
// without root fits no scale. Works on the masks: constant time, no
// allocation.
bool ChordIsCompatibleWithScale(CChordLite const& chord, CScaleLite const& scale);
// The chords borrowed from the parallel minor that count as fitting a major
// scale (mask exactly 0xAB5): a chord with 0, 4 and 7 and without 3 on the
// lowered third or seventh degree (Eb, Bb7 in C), and one with 0, 3 and 7
// and without 4 on the fourth degree (Fm, Fm7 in C).
bool IsCompatibleOutlierChordOfScale(CChordLite const& chord, CScaleLite const& scale);

}  // namespace ScaleLite

namespace scale_lite_internal {

// ChordIsCompatibleWithScale computed as the full forms compute it: the
// scale made full from its root and mask, the chord made full with wrap 24,
// CScaleHeavy::ChordIsDiatonicInScaleDisregardingEnh and the scale's degree
// keys. The fast path must answer as this does.
bool ChordIsCompatibleWithScaleThroughFullForms(CChordLite const& chord, CScaleLite const& scale);

}  // namespace scale_lite_internal

}  // namespace tessaloom

#endif  // TESSALOOM_THEORY_SCALE_LITE_H_
