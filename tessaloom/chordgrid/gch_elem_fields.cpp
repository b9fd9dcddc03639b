/*
 * Builds, changes and prints the five element fields. Construction and the setters run the same
 * range checks on wide integers before narrowing them to bytes, so a valid element stays valid
 * through these functions. The two output forms only read the fields.
 */
#include "tessaloom/chordgrid/gch_elem_fields.h"

#include <cstdio>

namespace tessaloom {

std::optional<GChElemFields> GChMakeElemFields(long long fingerNumber, long long absFretIndex,
                                               long long coveredMinStr, long long coveredMaxStr,
                                               std::uint8_t fingerPointType) {
  // Checked before the casts because a byte wraps: finger 256 would become 0 and look valid. One
  // bad value rejects the whole element.
  if (!GChIsValidStringRange(coveredMinStr, coveredMaxStr) || !GChIsValidFingerNumber(fingerNumber) ||
      !GChIsValidFretIndex(absFretIndex)) {
    return std::nullopt;
  }
  GChElemFields f;
  f.fingerNumber = static_cast<std::uint8_t>(fingerNumber);
  f.absFretIndex = static_cast<std::uint8_t>(absFretIndex);
  f.coveredMaxStr = static_cast<std::uint8_t>(coveredMaxStr);
  f.coveredMinStr = static_cast<std::uint8_t>(coveredMinStr);
  f.fingerPointType = fingerPointType;
  return f;
}

void GChSetElemFingerNumber(GChElemFields& e, long long fingerNumber) {
  if (GChIsValidFingerNumber(fingerNumber)) e.fingerNumber = static_cast<std::uint8_t>(fingerNumber);
}

void GChSetElemFretIndex(GChElemFields& e, long long absFretIndex) {
  if (GChIsValidFretIndex(absFretIndex)) e.absFretIndex = static_cast<std::uint8_t>(absFretIndex);
}

void GChSetElemStrings(GChElemFields& e, long long coveredMinStr, long long coveredMaxStr) {
  // The bounds are checked as a pair because separate updates could leave min above max: 1 and 3
  // sets both, 3 and 1 changes nothing.
  if (!GChIsValidStringRange(coveredMinStr, coveredMaxStr)) return;
  e.coveredMinStr = static_cast<std::uint8_t>(coveredMinStr);
  e.coveredMaxStr = static_cast<std::uint8_t>(coveredMaxStr);
}

std::string GChElemDescriptionLine(const GChElemFields& e) {
  // The labels take 89 characters with the newline, and five byte values add at most 3 digits
  // each, so the longest line has 104 and fits.
  char line[160];
  std::snprintf(line, sizeof line,
                "fingerNumber = %d  absFretIndex = %d  coveredMinStr = %d  coveredMaxStr = %d  "
                "fingerPointType = %d\n",
                e.fingerNumber, e.absFretIndex, e.coveredMinStr, e.coveredMaxStr, e.fingerPointType);
  return line;
}

platform::PlistValue GChElemPropertyList(const GChElemFields& e) {
  platform::PlistValue dict = platform::PlistValue::Dictionary();
  dict.Set("fingerNumber", int{e.fingerNumber});
  dict.Set("absFretIndex", int{e.absFretIndex});
  dict.Set("coveredMaxStr", int{e.coveredMaxStr});
  dict.Set("coveredMinStr", int{e.coveredMinStr});
  dict.Set("fingerPointType", int{e.fingerPointType});
  return dict;
}

}  // namespace tessaloom
