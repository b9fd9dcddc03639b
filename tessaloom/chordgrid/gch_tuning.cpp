/*
 * Keeps the open-string pitches of a tuning together with the chord libraries made for it. The
 * pitches are checked once, on creation: a refused short tuning is replaced by a default one and
 * takes no run-time identifier, so callers test isValid instead of null. Created libraries join
 * the tuning's list, and the chord count is summed from that list on each call, with nothing
 * cached.
 */
#include "tessaloom/chordgrid/gch_tuning.h"

#include <algorithm>

#include "tessaloom/chordgrid/gch_description.h"
#include "tessaloom/chordgrid/gch_library.h"
#include "tessaloom/chordgrid/gch_run_time_id.h"

namespace tessaloom {

GChTuning::GChTuning(Passkey, const GChShortTuning& tuning, bool valid)
    : shortTuning2_(valid ? tuning : GChShortTuning{}) {
  if (valid) runTimeID_ = GChTakeRunTimeID();
}

std::shared_ptr<GChTuning> GChTuning::initWithShortTuning1(const GChShortTuning& tuning) {
  return std::make_shared<GChTuning>(Passkey(), tuning, GChIsValidShortTuning(tuning));
}

int GChTuning::openStringPitchForStringIndex(long stringIndex) const {
  if (stringIndex < 0 || stringIndex >= numberOfStrings()) return -1;
  return shortTuning2_[static_cast<std::size_t>(stringIndex)];
}

bool GChTuning::isEqualToTuning(const GChTuning* other) const {
  if (!other) return false;
  if (other == this) return true;
  const int n = numberOfStrings();
  if (n != other->numberOfStrings()) return false;
  // The counts are equal here, so n bounds both arrays; slots past the last string are not
  // compared.
  return std::equal(shortTuning2_.begin(), shortTuning2_.begin() + n, other->shortTuning2_.begin());
}

std::string GChTuning::tuningName() const {
  if (tuningName_) return *tuningName_;
  std::string name = "Untitled Tuning ";
  name += std::to_string(runTimeID_);
  return name;
}

std::string GChTuning::tuningPitchesString() const {
  // The first string's name is always given: a blank tuning shows "-2".
  std::string text = GChMidiPitchDefaultName(openStringPitchForStringIndex(0));
  for (int s = 1; s < numberOfStrings(); ++s) {
    text += ' ';
    text += GChMidiPitchDefaultName(shortTuning2_[s]);
  }
  return text;
}

std::shared_ptr<GChLibrary> GChTuning::createLibraryWithPath(std::optional<std::string> path) {
  // shared_from_this needs a tuning owned by a shared_ptr, as initWithShortTuning1 makes it;
  // without such an owner it throws std::bad_weak_ptr.
  auto library = GChLibrary::initWithTuning(shared_from_this(), std::move(path));
  // The blank tuning is the only invalid one.
  if (library && isValid()) tuningLibraries_.push_back(library);
  return library;
}

bool GChTuning::removeLibrary1(const std::shared_ptr<GChLibrary>& library) {
  if (!library) return false;
  // Drops every entry that points to this library. A library that is not in the list changes
  // nothing and still gives true.
  std::erase(tuningLibraries_, library);
  return true;
}

std::size_t GChTuning::numberOfChords() const {
  std::size_t n = 0;
  for (const auto& library : tuningLibraries_) n += library->numberOfBasicChords();
  return n;
}

std::string GChTuning::description() const {
  return GChDefaultDescription("GChTuning", this) + "  rtID = " + std::to_string(runTimeID_) +
         "  tuningDescr = " + tuningPitchesString();
}

}  // namespace tessaloom
