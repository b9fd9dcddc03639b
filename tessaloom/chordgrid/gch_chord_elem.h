// GChChordElem: one spot (one string) or barre (neighbouring strings) of a
// chord grid at one fret, pressed by one finger.
//
//   auto spot = GChChordElem::initWithFingerNumber(3, 2, 1, 1, 0);  // finger 3, fret index 2, string 1
//   spot->singleStringIndex();                                      // 1
//   GChChordElem::initWithFingerNumber(6, 0, 0, 0, 0);              // null: finger above 5
//
// Fret index 0 is the first fret above the nut. Finger-point type 0 is a real
// spot, 1 an optional one.
#ifndef TESSALOOM_CHORDGRID_GCH_CHORD_ELEM_H_
#define TESSALOOM_CHORDGRID_GCH_CHORD_ELEM_H_

#include <cstdint>
#include <memory>
#include <string>

#include "tessaloom/chordgrid/gch_elem_fields.h"
#include "tessaloom/platform/property_list.h"

namespace tessaloom {

class GChChordElem {
  struct Passkey {
    explicit Passkey() = default;
  };

 public:
  // Null unless finger 0..5, fret 0..31, strings 0..15 and min not above max.
  static std::shared_ptr<GChChordElem> initWithFingerNumber(int fingerNumber, int absFretIndex,
                                                            int coveredMinStr, int coveredMaxStr,
                                                            std::uint8_t fingerPointType);

  GChChordElem(Passkey, const GChElemFields& fields) : fields_(fields) {}

  int fingerNumber() const { return fields_.fingerNumber; }
  int absFretIndex() const { return fields_.absFretIndex; }
  int coveredMinStr() const { return fields_.coveredMinStr; }
  int coveredMaxStr() const { return fields_.coveredMaxStr; }
  std::uint8_t fingerPointType() const { return fields_.fingerPointType; }
  const GChElemFields& fields() const { return fields_; }

  // Values out of range are ignored; the string setter changes both or neither.
  void setFingerNumber(int fingerNumber);
  void setAbsFretIndex(int absFretIndex);
  void setCoveredMinStr(int coveredMinStr, int coveredMaxStr);
  // Stores any value.
  void setFingerPointType(std::uint8_t fingerPointType) { fields_.fingerPointType = fingerPointType; }

  // The string of a spot, -1 for a barre.
  int singleStringIndex() const { return GChSingleStringIndex(fields_); }
  // Adds `amount` to the fret index, wrapping within the byte, unchecked.
  void shiftFretIndexBy(std::int8_t amount);

  // All five fields equal; false for null.
  bool isEqualToChordElem(const GChChordElem* other) const;

  platform::PlistValue propertyList() const { return GChElemPropertyList(fields_); }
  std::string description() const { return GChElemDescriptionLine(fields_); }

 private:
  GChElemFields fields_;
};

}  // namespace tessaloom

#endif  // TESSALOOM_CHORDGRID_GCH_CHORD_ELEM_H_
