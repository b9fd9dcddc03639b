// TScaleData: the definition of one scale kind, as a row of the scale table
// (`CScaleHeavy::mScaleData`) or as the custom definition a scale carries.
//
//   CScaleHeavy::mScaleData[5]   // {st_min_harm, "Harmonic Minor", 7, {0 2 3 5 7 8 11}, ...}
//
// A definition is a plain constant value: its name refers to a text of static
// storage duration (the table's and the custom default's names are literals),
// so copying a definition, and building a scale from one, never allocates.
#ifndef TESSALOOM_THEORY_SCALE_TABLE_H_
#define TESSALOOM_THEORY_SCALE_TABLE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "tessaloom/theory/enh.h"
#include "tessaloom/theory/scale_type.h"

namespace tessaloom {

// How a full scale spells its notes (the `mode` of a definition).
inline constexpr std::int32_t kScaleModeMajorLike = 0;  // signature of the root's major key
inline constexpr std::int32_t kScaleModeMinorLike = 1;  // signature of the relative major
inline constexpr std::int32_t kScaleModeNeither = 2;    // as major-like
inline constexpr std::int32_t kScaleModeNoSpelling = 3; // every key left at TEnh_Undef

struct TScaleData {
  static constexpr std::size_t kMaxDegrees = 12;
  using DegreeArray = std::array<std::int32_t, kMaxDegrees>;

  // The undefined definition: no type, no name, no degrees, all entries 0,
  // no spelling.
  constexpr TScaleData() = default;

  // A table row: the offsets of its degrees (the rest 0) and their spelling
  // hints (the rest natural). The offsets are taken as an interval set holds
  // them: each value once, ascending, the twelve smallest of a longer list.
  // A spelling list longer than twelve is cut. `name` must be a text of
  // static storage duration.
  constexpr TScaleData(TScaleType rowType, std::string_view rowName, std::int32_t degrees,
                       std::initializer_list<std::int32_t> offsets,
                       std::initializer_list<std::int32_t> enhs, std::int32_t rowMode)
      : type(rowType), name(rowName), degreesPerOctave(degrees), mode(rowMode) {
    std::size_t count = 0;
    for (std::int32_t offset : offsets) {
      std::size_t at = 0;
      while (at < count && degreeToRootOffsetIntvl[at] < offset) ++at;
      if (at == kMaxDegrees || (at < count && degreeToRootOffsetIntvl[at] == offset)) continue;
      // Room at `at`; with twelve kept, the largest drops out.
      if (count < kMaxDegrees) ++count;
      for (std::size_t j = count - 1; j > at; --j) degreeToRootOffsetIntvl[j] = degreeToRootOffsetIntvl[j - 1];
      degreeToRootOffsetIntvl[at] = offset;
    }
    for (std::int32_t& enh : degreeEnh) enh = TEnh_n;
    std::size_t i = 0;
    for (std::int32_t enh : enhs) {
      if (i == kMaxDegrees) break;
      degreeEnh[i++] = enh;
    }
  }

  TScaleType type = st_Undef;
  // English display name; empty for the undefined definition.
  std::string_view name = "";
  // Degrees in one octave, 0..12.
  std::int32_t degreesPerOctave = 0;
  // Semitones above the root of degree 0, 1, ...; ascending, 0 from
  // degreesPerOctave on.
  DegreeArray degreeToRootOffsetIntvl{};
  // Spelling hint per degree as a TEnh value (2 the letter of the reference
  // scale, 1 lowered, 3 raised). Only the table's rows carry them; no
  // computation reads them.
  DegreeArray degreeEnh{};
  std::int32_t mode = kScaleModeNoSpelling;
};

// The degrees a definition stands for, whatever its public fields hold: the
// first degreesPerOctave offsets (at most twelve, none for a count below 1),
// each folded into 0..11 (-1 is 11), kept once, ascending. Writes them to the
// front of `offsets` and returns their number. A table row comes back as it
// stands. Every degree computation reads a definition through this.
constexpr int NormalizedDegreeOffsets(TScaleData const& data, TScaleData::DegreeArray& offsets) {
  const std::int32_t count = data.degreesPerOctave;
  const int n = count < 0 ? 0 : (count > 12 ? 12 : count);
  // The common case, every table row and every definition the setters
  // write: already ascending within the octave.
  int previous = -1;
  int d = 0;
  while (d < n && data.degreeToRootOffsetIntvl[d] > previous && data.degreeToRootOffsetIntvl[d] < 12) {
    previous = data.degreeToRootOffsetIntvl[d];
    offsets[d] = previous;
    ++d;
  }
  if (d == n) return n;

  std::uint32_t semitones = 0;
  for (d = 0; d < n; ++d) {
    const int r = static_cast<int>(data.degreeToRootOffsetIntvl[d] % 12);
    semitones |= 1u << (r < 0 ? r + 12 : r);
  }
  int degrees = 0;
  for (int semitone = 0; semitone < 12; ++semitone) {
    if ((semitones >> semitone) & 1u) offsets[degrees++] = semitone;
  }
  return degrees;
}

}  // namespace tessaloom

#endif  // TESSALOOM_THEORY_SCALE_TABLE_H_
