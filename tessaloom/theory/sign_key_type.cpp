/*
 * Converts key-signature kinds to and from texts, semitone masks and scale types, and counts the
 * accidentals of a key signature. The functions keep no state; they share two constant masks and
 * one table that splits the scale types. Numbers outside the enums never raise an error: each
 * function answers them with its own fallback. A count comes by one of two ways, from a temporary
 * scale on a spelled root or, for a bare key number, from a fixed table.
 */
#include "tessaloom/theory/sign_key_type.h"

#include <cstdlib>
#include <ostream>

#include "tessaloom/theory/enh.h"
#include "tessaloom/theory/scale_heavy.h"

namespace tessaloom {

namespace {

// Bit n stands for the note n semitones above the root: 0xAB5 has bits 0, 2, 4, 5, 7, 9 and 11,
// 0x5AD has bits 0, 2, 3, 5, 7, 8 and 10. Both directions of the mask conversion use these
// constants, so a mask made from Major or Minor reads back as the same kind.
constexpr std::uint64_t kMajorScaleMask = 0xAB5;
constexpr std::uint64_t kNaturalMinorScaleMask = 0x5AD;

// The reduction of any integer into 0..11.
constexpr int KeyModulo12(long long n) {
  // The remainder takes the sign of n, so -3 leaves -3 and needs the added 12 to become 9.
  const int r = static_cast<int>(n % 12);
  return r < 0 ? r + 12 : r;
}

}  // namespace

std::ostream& operator<<(std::ostream& os, TSignKeyType const& type) {
  // There is no default case: a number outside the enum leaves the switch and gets the text after
  // it.
  switch (type) {
    case TSignKeyType::Undef: return os << "Undef";
    case TSignKeyType::Major: return os << "Major";
    case TSignKeyType::Minor: return os << "Minor";
  }
  return os << "unkown TSignKeyType";
}

std::string SignKeyTypeName(TSignKeyType type) {
  switch (type) {
    case TSignKeyType::Undef: return "Undef";
    case TSignKeyType::Major: return "Major";
    case TSignKeyType::Minor: return "Minor";
  }
  return "unkown TSignKeyType";
}

std::ostream& ToJSONString(std::ostream& os, TSignKeyType const& type) {
  switch (type) {
    case TSignKeyType::Minor: return os << "minor";
    case TSignKeyType::Major: return os << "major";
    default: return os << "undef";
  }
}

TSignKeyType SignKeyTypeFromString(std::string const& text) {
  if (text == "maj") return TSignKeyType::Major;
  if (text == "min") return TSignKeyType::Minor;
  return TSignKeyType::Undef;
}

std::string StringForInitializerList(TSignKeyType type) {
  return "TSignKeyType::" + SignKeyTypeName(type);
}

std::ostream& operator<<(std::ostream& os, TSignKeyTypeNoUndef const& type) {
  switch (type) {
    case TSignKeyTypeNoUndef::Major: return os << "Major";
    case TSignKeyTypeNoUndef::Minor: return os << "Minor";
  }
  return os << "unkown TSignKeyTypeNoUndef";
}

std::ostream& ToJSONString(std::ostream& os, TSignKeyTypeNoUndef const& type) {
  switch (type) {
    case TSignKeyTypeNoUndef::Major: return os << "major";
    case TSignKeyTypeNoUndef::Minor: return os << "minor";
  }
  return os << "undef";
}

TSignKeyTypeNoUndef SignKeyTypeNoUndefFromString(std::string const& text) {
  return text == "min" ? TSignKeyTypeNoUndef::Minor : TSignKeyTypeNoUndef::Major;
}

TSignKeyType FromSignKeyTypeNoUndef(TSignKeyTypeNoUndef type) {
  switch (type) {
    case TSignKeyTypeNoUndef::Major: return TSignKeyType::Major;
    case TSignKeyTypeNoUndef::Minor: return TSignKeyType::Minor;
  }
  return TSignKeyType::Undef;
}

TSignKeyTypeNoUndef FromSignKeyType(TSignKeyType type) {
  // The two enums number their kinds differently (Major is 1 in one and 0 in the other), so a
  // plain cast would turn Major into Minor.
  return type == TSignKeyType::Minor ? TSignKeyTypeNoUndef::Minor : TSignKeyTypeNoUndef::Major;
}

TSignKeyTypeNoUndef FromSignKeyTypeInCaseOfUndefReturnMajor(TSignKeyType type) {
  return FromSignKeyType(type);
}

CSemitones SemitonesFromSignKeyType(TSignKeyType type) {
  switch (type) {
    case TSignKeyType::Major: return CSemitones(kMajorScaleMask);
    case TSignKeyType::Minor: return CSemitones(kNaturalMinorScaleMask);
    default: return CSemitones_Undef;
  }
}

TSignKeyType SignKeyTypeFromSemitones(CSemitones semitones) {
  // The whole word must be equal. Harmonic minor, 0x9AD, therefore gives Undef here, while the
  // split by scale type counts st_min_harm as minor-like.
  if (semitones.Word() == kMajorScaleMask) return TSignKeyType::Major;
  if (semitones.Word() == kNaturalMinorScaleMask) return TSignKeyType::Minor;
  return TSignKeyType::Undef;
}

CSemitones SemitonesFromSignKeyTypeNoUndef(TSignKeyTypeNoUndef type) {
  switch (type) {
    case TSignKeyTypeNoUndef::Major: return CSemitones(kMajorScaleMask);
    case TSignKeyTypeNoUndef::Minor: return CSemitones(kNaturalMinorScaleMask);
  }
  return CSemitones_Undef;
}

bool IsMinorLikeScaleType(TScaleType type) {
  // Indexed by scale type minus 2; types outside 2..19 never reach it.
  static constexpr bool kMinorLike[18] = {
      true,   // 2 st_min
      false,  // 3 st_chrom
      false,  // 4 st_majmin
      false,  // 5 st_majaddb7
      true,   // 6 st_min_harm
      true,   // 7 st_min_melo
      false,  // 8 st_maj_pent
      true,   // 9 st_min_pent
      false,  // 10 st_maj_blues
      true,   // 11 st_min_blues
      false,  // 12 st_lydian
      false,  // 13 st_mixolydian
      true,   // 14 st_dorian
      true,   // 15 st_phrygian
      true,   // 16 st_locrian
      false,  // 17 st_hm5
      true,   // 18 st_japanese
      true,   // 19 st_southeast_asian
  };
  const std::int32_t value = static_cast<std::int32_t>(type);
  // This range check keeps the index inside the table: st_dorian, 14, reads entry 12. A new scale
  // type 20 would count as major-like until both the table and this limit are extended.
  if (value < 2 || value > 19) return false;
  return kMinorLike[value - 2];
}

TSignKeyType SignKeyTypeFromScaleType(TScaleType type) {
  return IsMinorLikeScaleType(type) ? TSignKeyType::Minor : TSignKeyType::Major;
}

TSignKeyTypeNoUndef SignKeyTypeNoUndefFromScaleType(TScaleType type) {
  return IsMinorLikeScaleType(type) ? TSignKeyTypeNoUndef::Minor : TSignKeyTypeNoUndef::Major;
}

int SignsCountForSignKeyWithKeyEnhAndSignKeyType(CKeyEnh const& root, TSignKeyType type) {
  // Other kinds must leave here, because the choice of scale below would take anything but Minor
  // for major.
  if (type != TSignKeyType::Major && type != TSignKeyType::Minor) return 0;
  // The count of the scale of that kind on the root, so that the root is
  // taken exactly as a scale takes it. The count reads root, type and scale
  // data only, so the spellings are not computed.
  CScaleHeavy scale;
  scale.SetScaleTypeWithoutCalcEnh(type == TSignKeyType::Minor ? st_min : st_maj);
  scale.SetRootKeyEnhWithoutCalcEnh(root);
  // The spelling of the root decides the count: C# major gives 7, although key 1 has a minimal
  // count of -5 (Db major).
  return scale.SignsCount();
}

int SignsCountAbsForSignKeyWithKeyEnhAndSignKeyType(CKeyEnh const& root, TSignKeyType type) {
  return std::abs(SignsCountForSignKeyWithKeyEnhAndSignKeyType(root, type));
}

int MinimalSignsCountForSignKeyWithKeyNrAndSignKeyType(int keyNr, TSignKeyType type) {
  // Each minor entry equals the major entry three semitones higher, its relative major: A minor,
  // key 9, has the 0 of C major. A change to one table needs the matching change in the other.
  static constexpr int kMajor[12] = {0, -5, 2, -3, 4, -1, 6, 1, -4, 3, -2, 5};
  static constexpr int kMinor[12] = {-3, 4, -1, 6, 1, -4, 3, -2, 5, 0, -5, 2};
  // The undefined key must be caught before the reduction, which would turn 15 into 3 and give the
  // three flats of Eb major.
  if (keyNr == 15) return 0;
  const int key = KeyModulo12(keyNr);
  switch (type) {
    case TSignKeyType::Major: return kMajor[key];
    case TSignKeyType::Minor: return kMinor[key];
    default: return 0;
  }
}

}  // namespace tessaloom
