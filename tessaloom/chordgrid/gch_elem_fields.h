// The five fields of a chord-grid spot or barre, shared by GChChordElem and
// GChChordElemDescr, with their range rules and texts.
#ifndef TESSALOOM_CHORDGRID_GCH_ELEM_FIELDS_H_
#define TESSALOOM_CHORDGRID_GCH_ELEM_FIELDS_H_

#include <cstdint>
#include <optional>
#include <string>

#include "tessaloom/platform/property_list.h"

namespace tessaloom {

inline constexpr int kGChMaxFingerNumber = 5;
inline constexpr int kGChMaxFretIndex = 31;
inline constexpr int kGChMaxStringIndex = 15;

// Finger 0..5, fret 0..31, strings 0..15 with min not above max.
struct GChElemFields {
  std::uint8_t fingerNumber = 0;
  std::uint8_t absFretIndex = 0;
  std::uint8_t coveredMaxStr = 0;
  std::uint8_t coveredMinStr = 0;
  std::uint8_t fingerPointType = 0;

  friend bool operator==(const GChElemFields&, const GChElemFields&) = default;
};

constexpr bool GChIsValidFingerNumber(long long f) { return f >= 0 && f <= kGChMaxFingerNumber; }
constexpr bool GChIsValidFretIndex(long long f) { return f >= 0 && f <= kGChMaxFretIndex; }
constexpr bool GChIsValidStringRange(long long minStr, long long maxStr) {
  return minStr >= 0 && maxStr <= kGChMaxStringIndex && minStr <= maxStr;
}

// The string of a spot (min equal to max), else -1.
constexpr int GChSingleStringIndex(const GChElemFields& e) {
  return e.coveredMinStr == e.coveredMaxStr ? e.coveredMinStr : -1;
}

// The fields of a valid element; none when a value is out of range.
std::optional<GChElemFields> GChMakeElemFields(long long fingerNumber, long long absFretIndex,
                                               long long coveredMinStr, long long coveredMaxStr,
                                               std::uint8_t fingerPointType);

// The range-checked setters: a value out of range changes nothing; the
// string range changes both or neither.
void GChSetElemFingerNumber(GChElemFields& e, long long fingerNumber);
void GChSetElemFretIndex(GChElemFields& e, long long absFretIndex);
void GChSetElemStrings(GChElemFields& e, long long coveredMinStr, long long coveredMaxStr);

// "fingerNumber = 3  absFretIndex = 2  coveredMinStr = 1  coveredMaxStr = 1  fingerPointType = 0\n"
std::string GChElemDescriptionLine(const GChElemFields& e);

// {"absFretIndex", "coveredMaxStr", "coveredMinStr", "fingerNumber", "fingerPointType"}
platform::PlistValue GChElemPropertyList(const GChElemFields& e);

}  // namespace tessaloom

#endif  // TESSALOOM_CHORDGRID_GCH_ELEM_FIELDS_H_
