// GChChordElemDescr: a spot or barre described by the host, with the fields,
// limits and texts of GChChordElem and 64-bit integer arguments.
#ifndef TESSALOOM_CHORDGRID_GCH_CHORD_ELEM_DESCR_H_
#define TESSALOOM_CHORDGRID_GCH_CHORD_ELEM_DESCR_H_

#include <cstdint>
#include <memory>
#include <string>

#include "tessaloom/chordgrid/gch_elem_fields.h"
#include "tessaloom/platform/property_list.h"

namespace tessaloom {

// Wraps one set of element fields. The factory checks them once; afterwards the finger, fret and
// string setters keep the limits, while the point type and the shift are written unchecked.
class GChChordElemDescr {
  // make_shared needs a public constructor, but outside code cannot name this private tag, and its
  // explicit constructor rules out passing {} instead. Objects therefore come from the factory.
  struct Passkey {
    explicit Passkey() = default;
  };

 public:
  // Null unless finger 0..5, fret 0..31, strings 0..15 and min not above max.
  static std::shared_ptr<GChChordElemDescr> initWithFingerNumber(std::int64_t fingerNumber,
                                                                 std::int64_t absFretIndex,
                                                                 std::int64_t coveredMinStr,
                                                                 std::int64_t coveredMaxStr,
                                                                 std::uint8_t fingerPointType);
  // Takes the fields as they are, so they must have passed the factory's check.
  GChChordElemDescr(Passkey, const GChElemFields& fields) : fields_(fields) {}

  std::int64_t fingerNumber() const { return fields_.fingerNumber; }
  std::int64_t absFretIndex() const { return fields_.absFretIndex; }
  std::int64_t coveredMinStr() const { return fields_.coveredMinStr; }
  std::int64_t coveredMaxStr() const { return fields_.coveredMaxStr; }
  std::uint8_t fingerPointType() const { return fields_.fingerPointType; }
  const GChElemFields& fields() const { return fields_; }

  void setFingerNumber(std::int64_t fingerNumber);
  void setAbsFretIndex(std::int64_t absFretIndex);
  void setCoveredMinStr(std::int64_t coveredMinStr, std::int64_t coveredMaxStr);
  void setFingerPointType(std::uint8_t type) { fields_.fingerPointType = type; }
  // A spot on string 1 gives 1, a barre over 0..4 gives -1.
  std::int64_t singleStringIndex() const { return GChSingleStringIndex(fields_); }
  // Wraps within the byte without a range check: index 0 shifted by -1 becomes 255, and 31 shifted
  // by 1 is kept as 32.
  void shiftFretIndexBy(std::int8_t amount) {
    fields_.absFretIndex = static_cast<std::uint8_t>(fields_.absFretIndex + amount);
  }
  // Compares field values and not identity, so separately made elements can be equal; null gives
  // false.
  bool isEqualToChordElem(const GChChordElemDescr* other) const { return other && other->fields_ == fields_; }

  platform::PlistValue propertyList() const { return GChElemPropertyList(fields_); }
  std::string description() const { return GChElemDescriptionLine(fields_); }

 private:
  GChElemFields fields_;
};

}  // namespace tessaloom

#endif  // TESSALOOM_CHORDGRID_GCH_CHORD_ELEM_DESCR_H_
