/*
 * Translates scale types to and from their trace words, JSON words and semitone masks through
 * three constant tables. The word tables are indexed by the type's value and the mask table by the
 * value minus 1, so enumerators and tables must change together. Reading a word or a mask back is
 * a linear search of the table that the opposite direction indexes, which keeps the two in step.
 */
#include "tessaloom/theory/scale_type.h"

#include <cstdint>
#include <ostream>
#include <string_view>

namespace tessaloom {

namespace {

// This covers st_Undef through st_Count. A new type raises it, and a word table that is not
// extended still compiles, with empty words at its end.
constexpr std::int32_t kNumWords = 32;  // values 0..31

constexpr std::string_view kTraceWords[kNumWords] = {
    "st_Undef",           "st_maj",          "st_min",           "st_chrom",
    "st_majmin",          "st_majaddb7",     "st_min_harm",      "st_min_melo",
    "st_maj_pent",        "st_min_pent",     "st_maj_blues",     "st_min_blues",
    "st_lydian",          "st_mixolydian",   "st_dorian",        "st_phrygian",
    "st_locrian",         "st_hm5",          "st_japanese",      "st_southeast_asian",
    "st_custom",          "DiminishedHalfWhole", "DiminishedWholeHalf", "BebopMajor",
    "BebopDominant",      "BebopMelodicMinor", "BebopHarmonicMinor", "MixolydianSharp11",
    "LocrianMaj2 ",       "Altered",         "DoubleHarmonic",   "st_Count",
};

// These words are also what the reader below matches, so changing one makes JSON text written
// earlier read back as st_Undef.
constexpr std::string_view kJsonWords[kNumWords] = {
    "Undef",
    "maj",
    "min",
    "chrom",
    "majmin",
    "majaddb7",
    "min_harm",
    "min_melo",
    "maj_pent",
    "min_pent",
    "maj_blues",
    "min_blues",
    "lyd",
    "mixo",
    "dori",
    "phry",
    "lokr",
    "klez",
    "jap",
    "se_asian",
    "custom",
    "TScaleType::DiminishedHalfWhole",
    "TScaleType::DiminishedWholeHalf",
    "TScaleType::BebopMajor",
    "TScaleType::BebopDominant",
    "TScaleType::BebopMelodicMinor",
    "TScaleType::BebopHarmonicMinor",
    "TScaleType::MixolydianSharp11",
    "TScaleType::LocrianMaj2 ",
    "TScaleType::Altered",
    "TScaleType::DoubleHarmonic",
    "st_Count",
};

// Masks of types 1..30, indexed by type minus 1.
constexpr std::uint64_t kMasks[30] = {
    0xAB5, 0x5AD, 0xFFF, 0xEBD, 0xEB5, 0x9AD, 0xAAD, 0x295, 0x4A9, 0x29D,
    0x4E9, 0xAD5, 0x6B5, 0x6AD, 0x5AB, 0x56B, 0x5B3, 0x1A3, 0x18B, 0x000,
    0x6DB, 0xB6D, 0xBB5, 0x7B5, 0xBAD, 0xDAD, 0x6D5, 0x56D, 0x55B, 0x9B3,
};

constexpr bool IsWordIndex(std::int32_t value) { return value >= 0 && value < kNumWords; }

// A step of ~0u is 4294967295, which modulo 2^32 subtracts one: 5 becomes 4. The enumeration has a
// fixed underlying type, so values without an enumerator can be held too.
constexpr TScaleType Stepped(TScaleType type, std::uint32_t step) {
  // Unsigned arithmetic, so the int32 range wraps instead of overflowing.
  return static_cast<TScaleType>(static_cast<std::int32_t>(static_cast<std::uint32_t>(type) + step));
}

}  // namespace

std::ostream& operator<<(std::ostream& os, TScaleType const& type) {
  const std::int32_t value = type;
  return os << (IsWordIndex(value) ? kTraceWords[value] : std::string_view("undef"));
}

std::ostream& ToJSONString(std::ostream& os, TScaleType const& type) {
  const std::int32_t value = type;
  return os << (IsWordIndex(value) ? kJsonWords[value] : std::string_view("undef"));
}

TScaleType ScaleTypeFromJSONString(std::string const& text) {
  // The bounds leave out both ends of the word table, which is why "Undef" and "st_Count" are not
  // matched. "custom" lies inside them and gives st_custom.
  for (std::int32_t value = st_maj; value <= DoubleHarmonic; ++value) {
    if (text == kJsonWords[value]) return static_cast<TScaleType>(value);
  }
  // The writer's word for LocrianMaj2 ends in a blank that readers of other
  // tools may have trimmed away.
  if (text == "TScaleType::LocrianMaj2") return LocrianMaj2;
  return st_Undef;
}

bool IsScaleTypeModal(TScaleType type) {
  const std::int32_t value = type;
  // The check also keeps the shift below within 0..15.
  if (value < 1 || value > 16) return false;
  // Bit value - 1 marks a modal type: 0xF803 has bits 0, 1 and 11 to 15 set, which are the values
  // 1, 2 and 12 to 16. Dorian is 14 and tests bit 13.
  return ((0xF803u >> (value - 1)) & 1u) != 0;
}

TScaleType& operator++(TScaleType& type) { return type = Stepped(type, 1u); }

TScaleType operator++(TScaleType& type, int) {
  const TScaleType old = type;
  type = Stepped(type, 1u);
  return old;
}

TScaleType& operator--(TScaleType& type) { return type = Stepped(type, ~0u); }

TScaleType operator--(TScaleType& type, int) {
  const TScaleType old = type;
  type = Stepped(type, ~0u);
  return old;
}

TScaleType ScaleTypeFromSemitones(CSemitones const& semitones) {
  const std::uint64_t word = semitones.Word();
  // The empty mask must be caught here, since the entry of st_custom in the table is 0 and the
  // search would otherwise return st_custom for it.
  if (word == 0) return st_Undef;
  for (std::int32_t value = st_maj; value <= DoubleHarmonic; ++value) {
    // The whole 64-bit word is compared, so a known scale with an extra bit above 11 counts as
    // custom.
    if (kMasks[value - 1] == word) return static_cast<TScaleType>(value);
  }
  return st_custom;
}

CSemitones SemitonesFromScaleType(TScaleType type) {
  const std::int32_t value = type;
  // st_custom passes this test and gets its empty mask from the table entry.
  if (value < st_maj || value > DoubleHarmonic) return CSemitones_Undef;
  return CSemitones(kMasks[value - 1]);
}

}  // namespace tessaloom
