// GChChordDescr: a chord grid described by the host without a database, in
// fixed arrays of up to 15 elements and 16 strings.
//
//   auto d = GChChordDescr::init();
//   d->addFingerNum(3, 2, 1);            // finger 3, fret index 2, string 1
//   d->setMuted(true, 0);
//   d->pitchForStringIndex1(1, tuning.get());  // open pitch + 3
//
// Elements are stored unchecked; chordElems() leaves out those an element
// refuses.
#ifndef TESSALOOM_CHORDGRID_GCH_CHORD_DESCR_H_
#define TESSALOOM_CHORDGRID_GCH_CHORD_DESCR_H_

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tessaloom/chordgrid/gch_chord_elem_descr.h"
#include "tessaloom/chordgrid/gch_elem_fields.h"

namespace tessaloom {

class GChTuningDescr;

using GChChordElemDescrs = std::vector<std::shared_ptr<GChChordElemDescr>>;

class GChChordDescr {
  struct Passkey {
    explicit Passkey() = default;
  };

 public:
  static constexpr int kMaxElements = 15;

  static std::shared_ptr<GChChordDescr> init();
  explicit GChChordDescr(Passkey) { clearDataFields(); }

  // Every field back to its initial value (the user name stays).
  void clearDataFields();

  // Stores the values in the next slot while fewer than 15 are used; a
  // sixteenth element is ignored.
  void addFingerNum(std::uint8_t fingerNumber, std::uint8_t absFret, std::uint8_t minStrIndex,
                    std::uint8_t maxStrIndex, std::uint8_t fingerPointType);
  void addFingerNum(std::uint8_t fingerNumber, std::uint8_t absFret, std::uint8_t minStrIndex,
                    std::uint8_t maxStrIndex);
  void addFingerNum(std::uint8_t fingerNumber, std::uint8_t absFret, std::uint8_t strIndex);

  std::uint8_t numberOfElements() const { return numberOfElements_; }
  // The smallest fret of the used slots (slot 0's value with fewer than two).
  std::uint8_t lowestAbsFretIndex() const;
  // The valid elements in slot order / sorted by fret.
  GChChordElemDescrs chordElems() const;
  GChChordElemDescrs chordElemsSortedByFret() const;

  std::uint8_t difficultyLevel() const { return difficultyLevel_; }
  void setDifficultyLevel(std::uint8_t v) { difficultyLevel_ = v; }
  std::uint8_t transposeRange() const { return transposeRange_; }
  void setTransposeRange(std::uint8_t v) { transposeRange_ = v; }
  std::int8_t rootNote() const { return rootNote_; }
  void setRootNote(std::int8_t v) { rootNote_ = v; }
  std::int8_t bassNote() const { return bassNote_; }
  void setBassNote(std::int8_t v) { bassNote_ = v; }
  std::uint16_t chordType() const { return chordType_; }
  void setChordType(std::uint16_t v) { chordType_ = v; }
  std::uint32_t isFavoriteMask() const { return isFavoriteMask_; }
  void setIsFavoriteMask(std::uint32_t v) { isFavoriteMask_ = v; }
  const std::optional<std::string>& userName() const { return userName_; }
  void setUserName(std::optional<std::string> name) { userName_ = std::move(name); }

  // The mute flag of string 0..15; false / no change for other indexes.
  bool isMutedForStringIndex(long stringIndex) const;
  void setMuted(bool muted, long stringIndex);

  // Makes `destination` a copy of this descriptor (valid elements only).
  void setToChordDescr(GChChordDescr* destination) const;

  // The string's pitch on the tuning: open pitch + 1 + the highest fret of
  // the elements covering it (optional spots count), or the open pitch. -1
  // for a muted string or one the tuning does not have. The capo is not added.
  int pitchForStringIndex1(int stringIndex, const GChTuningDescr* tuning) const;

  // The grid name of this descriptor on the tuning. Defined with the grid names.
  std::optional<std::string> chordNameWithTuningDescr(const GChTuningDescr* tuning) const;

  std::string description() const;

 private:
  std::array<bool, 16> isMutedStrArr_{};
  // The slots as stored, unchecked.
  std::array<GChElemFields, kMaxElements> elems_{};
  std::uint8_t numberOfElements_ = 0;
  std::uint8_t transposeRange_ = 0;
  std::uint8_t difficultyLevel_ = 0;
  std::int8_t rootNote_ = -1;
  std::int8_t bassNote_ = -1;
  std::uint16_t chordType_ = 0;
  std::uint32_t isFavoriteMask_ = 0;
  std::optional<std::string> userName_;
};

}  // namespace tessaloom

#endif  // TESSALOOM_CHORDGRID_GCH_CHORD_DESCR_H_
