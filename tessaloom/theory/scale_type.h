// TScaleType: the kinds of scale the model knows, with their trace words,
// JSON words and semitone masks.
//
//   SemitonesFromScaleType(st_maj);               // 0xAB5
//   ScaleTypeFromSemitones(CSemitones(0x5AD));    // st_min
//   ScaleTypeFromJSONString("klez");              // st_hm5
//
// The values are stored in files and come from the host, so every function
// here accepts any 32-bit value and says what it gives outside 0..31.
#ifndef TESSALOOM_THEORY_SCALE_TYPE_H_
#define TESSALOOM_THEORY_SCALE_TYPE_H_

#include <cstdint>
#include <iosfwd>
#include <string>

#include "tessaloom/theory/semitones.h"

namespace tessaloom {

// The enumerator names are the trace words. The order in which the host
// presents scales is the row order of the scale table, not this one.
enum TScaleType : std::int32_t {
  st_Undef = 0,
  st_maj = 1,
  st_min = 2,
  st_chrom = 3,
  st_majmin = 4,
  st_majaddb7 = 5,
  st_min_harm = 6,
  st_min_melo = 7,
  st_maj_pent = 8,
  st_min_pent = 9,
  st_maj_blues = 10,
  st_min_blues = 11,
  st_lydian = 12,
  st_mixolydian = 13,
  st_dorian = 14,
  st_phrygian = 15,
  st_locrian = 16,
  st_hm5 = 17,
  st_japanese = 18,
  st_southeast_asian = 19,
  st_custom = 20,
  DiminishedHalfWhole = 21,
  DiminishedWholeHalf = 22,
  BebopMajor = 23,
  BebopDominant = 24,
  BebopMelodicMinor = 25,
  BebopHarmonicMinor = 26,
  MixolydianSharp11 = 27,
  LocrianMaj2 = 28,
  Altered = 29,
  DoubleHarmonic = 30,
  st_Count = 31,
};

// The trace word ("st_maj", ..., "LocrianMaj2 " with its trailing blank,
// "st_Count"); "undef" outside 0..31.
std::ostream& operator<<(std::ostream& os, TScaleType const& type);

// The JSON word without quotes ("maj", "klez", "TScaleType::Altered", ...);
// "undef" outside 0..31.
std::ostream& ToJSONString(std::ostream& os, TScaleType const& type);

// The type whose JSON word is exactly the text (case-sensitive, no trimming).
// Every word ToJSONString writes for types 1..30 reads back, the word of
// LocrianMaj2 with or without its trailing blank; any other text, "Undef"
// and "st_Count" included, gives st_Undef.
TScaleType ScaleTypeFromJSONString(std::string const& text);

// The church modes: major, natural minor, lydian, mixolydian, dorian,
// phrygian, locrian.
bool IsScaleTypeModal(TScaleType type);

// Step the value by one, without bound or wrap-around (the int32 range wraps
// instead of overflowing).
TScaleType& operator++(TScaleType& type);
TScaleType operator++(TScaleType& type, int);
TScaleType& operator--(TScaleType& type);
TScaleType operator--(TScaleType& type, int);

// The type whose mask is exactly `semitones` (no rotation, no subset test):
// the empty mask gives st_Undef, any mask of no type st_custom. Every mask
// names one type: BebopDominant has 0x7B5, not the 0xEB5 of st_majaddb7.
TScaleType ScaleTypeFromSemitones(CSemitones const& semitones);

// The mask of types 1..30 (st_custom has none); 0 for every other value.
CSemitones SemitonesFromScaleType(TScaleType type);

}  // namespace tessaloom

#endif  // TESSALOOM_THEORY_SCALE_TYPE_H_
