// GChTuningDescr: a tuning with a capo, described by the host without a
// database (for naming a chord descriptor).
//
// The string count is stored as given, but the pitches are 16 bytes: every
// operation stops at 16 strings.
#ifndef TESSALOOM_CHORDGRID_GCH_TUNING_DESCR_H_
#define TESSALOOM_CHORDGRID_GCH_TUNING_DESCR_H_

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "tessaloom/platform/property_list.h"

namespace tessaloom {

class GChTuningDescr {
  struct Passkey {
    explicit Passkey() = default;
  };

 public:
  static std::shared_ptr<GChTuningDescr> init();
  explicit GChTuningDescr(Passkey) {}

  // Capo 0, no strings, pitches 0.
  void clearDataFields();

  std::int8_t capodasterOffset() const { return capodasterOffset_; }
  void setCapodasterOffset(std::int8_t capo) { capodasterOffset_ = capo; }
  std::uint8_t numberOfStrings() const { return numberOfStrings_; }
  void setNumberOfStrings(std::uint8_t n) { numberOfStrings_ = n; }
  // -1 for an index outside the strings (and beyond 16).
  int openStringPitchForStringIndex(long stringIndex) const;
  // Stores the pitch's low byte for a string 0 .. numberOfStrings - 1 (< 16).
  void setOpenStringPitch(long pitch, long stringIndex);
  const std::array<std::uint8_t, 16>& openStringPitch() const { return openStringPitch_; }

  // Capo -1..31, 3..16 strings, each pitch 1..127.
  bool isValid() const;
  // Copies capo, string count and pitches into `destination`.
  void setToTuningDescr(GChTuningDescr* destination) const;
  // Same strings and pitches (capo not compared); false for null.
  bool isEqualToTuningStrings(const GChTuningDescr* other) const;
  // Same capo too.
  bool isEqualToTuningDescr(const GChTuningDescr* other) const;

  platform::PlistValue propertyList() const;
  std::string description() const;

 private:
  // The strings that have a pitch slot.
  int UsedStrings() const { return numberOfStrings_ < 16 ? numberOfStrings_ : 16; }

  std::int8_t capodasterOffset_ = 0;
  std::uint8_t numberOfStrings_ = 0;
  std::array<std::uint8_t, 16> openStringPitch_{};
};

}  // namespace tessaloom

#endif  // TESSALOOM_CHORDGRID_GCH_TUNING_DESCR_H_
