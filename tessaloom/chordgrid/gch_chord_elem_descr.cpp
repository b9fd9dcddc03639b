/*
 * Creates and edits a host-described element by handing 64-bit arguments to the shared field
 * helpers, which decide whether the values are accepted.
 */
#include "tessaloom/chordgrid/gch_chord_elem_descr.h"

namespace tessaloom {

std::shared_ptr<GChChordElemDescr> GChChordElemDescr::initWithFingerNumber(std::int64_t fingerNumber,
                                                                           std::int64_t absFretIndex,
                                                                           std::int64_t coveredMinStr,
                                                                           std::int64_t coveredMaxStr,
                                                                           std::uint8_t fingerPointType) {
  const auto fields = GChMakeElemFields(fingerNumber, absFretIndex, coveredMinStr, coveredMaxStr, fingerPointType);
  // Callers have to test for null, as chordElems of the chord descriptor does to drop refused
  // slots.
  if (!fields) return nullptr;
  return std::make_shared<GChChordElemDescr>(Passkey(), *fields);
}

void GChChordElemDescr::setFingerNumber(std::int64_t fingerNumber) { GChSetElemFingerNumber(fields_, fingerNumber); }

void GChChordElemDescr::setAbsFretIndex(std::int64_t absFretIndex) { GChSetElemFretIndex(fields_, absFretIndex); }

// Both ends are passed together because they are judged as a pair: moving from 0..1 to 4..5 one
// end at a time would pass through 4..1.
void GChChordElemDescr::setCoveredMinStr(std::int64_t coveredMinStr, std::int64_t coveredMaxStr) {
  GChSetElemStrings(fields_, coveredMinStr, coveredMaxStr);
}

}  // namespace tessaloom
