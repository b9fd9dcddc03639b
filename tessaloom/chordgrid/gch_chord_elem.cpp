/*
 * Creates and edits one element through helpers working on a plain field struct, so the factory
 * and the range-checked setters share their rules with other users of that struct. Only
 * shiftFretIndexBy writes a field here directly.
 */
#include "tessaloom/chordgrid/gch_chord_elem.h"

namespace tessaloom {

std::shared_ptr<GChChordElem> GChChordElem::initWithFingerNumber(int fingerNumber, int absFretIndex,
                                                                 int coveredMinStr, int coveredMaxStr,
                                                                 std::uint8_t fingerPointType) {
  const auto fields = GChMakeElemFields(fingerNumber, absFretIndex, coveredMinStr, coveredMaxStr, fingerPointType);
  if (!fields) return nullptr;
  return std::make_shared<GChChordElem>(Passkey(), *fields);
}

void GChChordElem::setFingerNumber(int fingerNumber) { GChSetElemFingerNumber(fields_, fingerNumber); }

void GChChordElem::setAbsFretIndex(int absFretIndex) { GChSetElemFretIndex(fields_, absFretIndex); }

void GChChordElem::setCoveredMinStr(int coveredMinStr, int coveredMaxStr) {
  GChSetElemStrings(fields_, coveredMinStr, coveredMaxStr);
}

// The sum is made as an int and cut to a byte: index 2 shifted by -3 becomes 255. Callers must
// keep the result within 0..31 themselves.
void GChChordElem::shiftFretIndexBy(std::int8_t amount) {
  fields_.absFretIndex = static_cast<std::uint8_t>(fields_.absFretIndex + amount);
}

bool GChChordElem::isEqualToChordElem(const GChChordElem* other) const {
  return other != nullptr && other->fields_ == fields_;
}

}  // namespace tessaloom
