// Compact scales and compact chords: whether a chord fits a scale, the scale
// built for a chord, and the triad of a scale.
//
// The fit is asked for every chord against every candidate centre of an
// analysis, so it is computed on the masks. The full forms give the same
// answer (ChordIsCompatibleWithScaleThroughFullForms, compared over every
// mask by the tests); keys outside 0..11 other than 15, which only a hand
// written record holds, go the way of the full forms.
#include <bit>
#include <cstdint>

#include "tessaloom/theory/chord_heavy.h"
#include "tessaloom/theory/chord_lite.h"
#include "tessaloom/theory/key_numbers.h"
#include "tessaloom/theory/scale_heavy.h"
#include "tessaloom/theory/scale_lite.h"

namespace tessaloom {

namespace {

constexpr int kUndefKey = 15;
constexpr std::uint32_t kMajorMask = 0xAB5;

constexpr bool IsKey(int k) { return k >= 0 && k <= 11; }

// The outlier patterns as semitone rules (CSemitonesMatch): semitones that
// must be present and those that must be absent, every other one free.
struct TriadRule {
  std::uint64_t present;
  std::uint64_t absent;
};
// 0, 4 and 7 without 3; 0, 3 and 7 without 4.
constexpr TriadRule kMajorTriadRule{0x091, 0x008};
constexpr TriadRule kMinorTriadRule{0x089, 0x010};

constexpr bool MatchesTriad(CSemitones mask, TriadRule rule) {
  return (mask.Word() & rule.present) == rule.present && (mask.Word() & rule.absent) == 0;
}

// The full scale of a compact scale: its mask as custom degrees, taking the
// table type with the same degrees.
CScaleHeavy FullScale(CScaleLite const& scale) { return CScaleHeavy(scale.mRootKeyEnh, scale.mSemitones); }

CChordHeavy FullChord(CChordLite const& chord) { return chord.ToChordHeavy(CChordHeavy::DefaultWrapIntvl); }

}  // namespace

namespace scale_lite_internal {

bool ChordIsCompatibleWithScaleThroughFullForms(CChordLite const& chord, CScaleLite const& scale) {
  const CScaleHeavy full = FullScale(scale);
  if (full.ChordIsDiatonicInScaleDisregardingEnh(FullChord(chord))) return true;
  // The fifth degree exists only in scales of five degrees or more.
  if (!full.mRootNote.IsUndef() && full.mScaleType != st_Undef && full.DegreesPerOctave() >= 5 &&
      chord.mRootKeyEnh.mKeyNr == full.DegreeNrToKeyNr(4)) {
    return true;
  }
  return ScaleLite::IsCompatibleOutlierChordOfScale(chord, scale);
}

}  // namespace scale_lite_internal

namespace ScaleLite {

bool IsCompatibleOutlierChordOfScale(CChordLite const& chord, CScaleLite const& scale) {
  if (scale.mSemitones.Word() != kMajorMask) return false;
  const int chordRoot = chord.mRootKeyEnh.mKeyNr;
  const int scaleRoot = scale.mRootKeyEnh.mKeyNr;
  if (chordRoot == kUndefKey || scaleRoot == kUndefKey) return false;
  const int d = KeyNrReducedModulo12(static_cast<long long>(chordRoot) - scaleRoot);
  if ((d == 3 || d == 10) && MatchesTriad(chord.mSemitones, kMajorTriadRule)) return true;
  if (d == 5 && MatchesTriad(chord.mSemitones, kMinorTriadRule)) return true;
  return false;
}

bool ChordIsCompatibleWithScale(CChordLite const& chord, CScaleLite const& scale) {
  const int r = chord.mRootKeyEnh.mKeyNr;
  const int b = chord.mBassKeyEnh.mKeyNr;
  const int s = scale.mRootKeyEnh.mKeyNr;
  if (r == kUndefKey) return false;
  if (!IsKey(r) || !(IsKey(b) || b == kUndefKey) || !(IsKey(s) || s == kUndefKey)) {
    return scale_lite_internal::ChordIsCompatibleWithScaleThroughFullForms(chord, scale);
  }
  const auto scaleBits = static_cast<std::uint32_t>(scale.mSemitones.Word() & 0xFFFu);
  if (s != kUndefKey && scaleBits != 0) {
    // Diatonic: the root, the bass and every chord tone on a degree key. The
    // full chord sounds the mask's tones and the bass (the root itself only
    // as bit 0); without any note it has no bass and is diatonic nowhere.
    const std::uint32_t degreeKeys = KeyMaskOfSemitonesAboveRoot(scaleBits, s);
    std::uint32_t chordKeys = KeyMaskOfSemitonesAboveRoot(chord.mSemitones.Word(), r);
    if (b != kUndefKey) chordKeys |= 1u << b;
    if (chordKeys != 0 && ((chordKeys | (1u << r)) & ~degreeKeys) == 0) return true;
    // The fifth degree: the fifth lowest semitone of the mask.
    if (std::popcount(scaleBits) >= 5) {
      std::uint32_t rest = scaleBits;
      for (int i = 0; i < 4; ++i) rest &= rest - 1;
      const int fifth = KeyNrReducedModulo12(static_cast<long long>(s) + std::countr_zero(rest));
      if (r == fifth) return true;
    }
  }
  return IsCompatibleOutlierChordOfScale(chord, scale);
}

}  // namespace ScaleLite

CScaleLite CScaleLite::ConstructScaleForChord(CChordLite const& chord) const {
  return CScaleLite(FullScale(*this).ConstructScaleForChord(FullChord(chord)));
}

CChordLite CScaleLite::ChordTriadForScale() const {
  CChordLite triad;
  triad.SetFromChordHeavy(FullScale(*this).ChordTriadForScale());
  return triad;
}

}  // namespace tessaloom
