/*
 * Stores a capo, a string count and pitch bytes, and compares, copies and writes them out. The
 * setters for capo and count take values as they come, and isValid is the separate range check.
 * The string count must be set before the pitches, because setOpenStringPitch ignores an index at
 * or past the current count.
 */
#include "tessaloom/chordgrid/gch_tuning_descr.h"

#include <algorithm>

namespace tessaloom {

std::shared_ptr<GChTuningDescr> GChTuningDescr::init() { return std::make_shared<GChTuningDescr>(Passkey()); }

void GChTuningDescr::clearDataFields() {
  capodasterOffset_ = 0;
  numberOfStrings_ = 0;
  openStringPitch_.fill(0);
}

int GChTuningDescr::openStringPitchForStringIndex(long stringIndex) const {
  if (stringIndex < 0 || stringIndex >= UsedStrings()) return -1;
  return openStringPitch_[static_cast<std::size_t>(stringIndex)];
}

void GChTuningDescr::setOpenStringPitch(long pitch, long stringIndex) {
  if (stringIndex < 0 || stringIndex >= UsedStrings()) return;
  // The cast keeps the low byte: 300 is stored as 44.
  openStringPitch_[static_cast<std::size_t>(stringIndex)] = static_cast<std::uint8_t>(pitch);
}

bool GChTuningDescr::isValid() const {
  if (capodasterOffset_ < -1 || capodasterOffset_ > 31) return false;
  // This test must come before the loop, which runs to numberOfStrings_ itself and would read past
  // the 16 slots for a larger count.
  if (numberOfStrings_ < 3 || numberOfStrings_ > 16) return false;
  for (int s = 0; s < numberOfStrings_; ++s) {
    if (openStringPitch_[s] < 1 || openStringPitch_[s] > 127) return false;
  }
  return true;
}

void GChTuningDescr::setToTuningDescr(GChTuningDescr* destination) const {
  if (!destination) return;
  destination->capodasterOffset_ = capodasterOffset_;
  destination->numberOfStrings_ = numberOfStrings_;
  // Slots of the destination past the used strings keep their former pitches.
  std::copy_n(openStringPitch_.begin(), UsedStrings(), destination->openStringPitch_.begin());
}

bool GChTuningDescr::isEqualToTuningStrings(const GChTuningDescr* other) const {
  // The counts are compared as stored: 17 and 18 strings differ, although both use the same 16
  // slots.
  if (!other || other->numberOfStrings_ != numberOfStrings_) return false;
  return std::equal(openStringPitch_.begin(), openStringPitch_.begin() + UsedStrings(),
                    other->openStringPitch_.begin());
}

bool GChTuningDescr::isEqualToTuningDescr(const GChTuningDescr* other) const {
  return other && other->capodasterOffset_ == capodasterOffset_ && isEqualToTuningStrings(other);
}

platform::PlistValue GChTuningDescr::propertyList() const {
  platform::PlistValue dict = platform::PlistValue::Dictionary();
  dict.Set("capodasterOffset", int{capodasterOffset_});
  // The string count has no key of its own; the length of this array gives it, up to 16.
  platform::PlistValue pitches = platform::PlistValue::EmptyArray();
  for (int s = 0; s < UsedStrings(); ++s) pitches.Append(int{openStringPitch_[s]});
  dict.Set("openStringPitches", pitches);
  return dict;
}

std::string GChTuningDescr::description() const {
  std::string text = "\n\n{\n";
  text += "capodasterOffset = ";
  // to_string widens the one-byte number to int; appended directly, it would become a character.
  text += std::to_string(capodasterOffset_);
  text += "\nnumberOfStrings = ";
  text += std::to_string(numberOfStrings_);
  text += '\n';
  for (int s = 0; s < UsedStrings(); ++s) {
    text += std::to_string(openStringPitch_[s]);
    text += ' ';
  }
  text += "\n}\n\n";
  return text;
}

}  // namespace tessaloom
