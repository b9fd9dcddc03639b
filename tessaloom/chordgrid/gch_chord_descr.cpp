/*
 * Keeps a chord in fixed slots and derives frets, pitches, element objects and text from them.
 * addFingerNum fills the slots in order, and numberOfElements_ marks where the used ones end,
 * which the readers respect. Range checks happen only when chordElems turns slots into objects;
 * sorting and copying go through it, while the lowest fret, the pitch and the description read the
 * raw slots.
 */
#include "tessaloom/chordgrid/gch_chord_descr.h"

#include <algorithm>

#include "tessaloom/chordgrid/gch_tuning_descr.h"

namespace tessaloom {

std::shared_ptr<GChChordDescr> GChChordDescr::init() { return std::make_shared<GChChordDescr>(Passkey()); }

void GChChordDescr::clearDataFields() {
  isMutedStrArr_.fill(false);
  // Slot 0 has to be reset too, since lowestAbsFretIndex reads it even when no slot is used.
  elems_.fill(GChElemFields{});
  numberOfElements_ = 0;
  transposeRange_ = 0;
  difficultyLevel_ = 0;
  // -1 means no note, because 0 is a note itself.
  rootNote_ = -1;
  bassNote_ = -1;
  chordType_ = 0;
  isFavoriteMask_ = 0;
}

void GChChordDescr::addFingerNum(std::uint8_t fingerNumber, std::uint8_t absFret, std::uint8_t minStrIndex,
                                 std::uint8_t maxStrIndex, std::uint8_t fingerPointType) {
  // Keeps the write inside the array. The caller gets no signal, but numberOfElements() stays at
  // 15.
  if (numberOfElements_ >= kMaxElements) return;
  GChElemFields& e = elems_[numberOfElements_++];
  e.fingerNumber = fingerNumber;
  e.absFretIndex = absFret;
  e.coveredMinStr = minStrIndex;
  e.coveredMaxStr = maxStrIndex;
  e.fingerPointType = fingerPointType;
}

void GChChordDescr::addFingerNum(std::uint8_t fingerNumber, std::uint8_t absFret, std::uint8_t minStrIndex,
                                 std::uint8_t maxStrIndex) {
  addFingerNum(fingerNumber, absFret, minStrIndex, maxStrIndex, 0);
}

// A single spot is stored as a range whose two ends are the same string.
void GChChordDescr::addFingerNum(std::uint8_t fingerNumber, std::uint8_t absFret, std::uint8_t strIndex) {
  addFingerNum(fingerNumber, absFret, strIndex, strIndex, 0);
}

std::uint8_t GChChordDescr::lowestAbsFretIndex() const {
  if (numberOfElements_ < 2) return elems_[0].absFretIndex;
  // The search ends at the used slots, so leftover ones cannot supply the minimum. Elements that
  // chordElems would refuse still take part.
  return std::min_element(elems_.begin(), elems_.begin() + numberOfElements_,
                          [](const GChElemFields& a, const GChElemFields& b) { return a.absFretIndex < b.absFretIndex; })
      ->absFretIndex;
}

GChChordElemDescrs GChChordDescr::chordElems() const {
  GChChordElemDescrs elems;
  for (std::size_t i = 0; i < numberOfElements_; ++i) {
    const GChElemFields& e = elems_[i];
    // Each call makes new objects with copied values, so changing one does not change the slot.
    auto elem = GChChordElemDescr::initWithFingerNumber(e.fingerNumber, e.absFretIndex, e.coveredMinStr,
                                                        e.coveredMaxStr, e.fingerPointType);
    // A refused slot, such as one with finger 6, is skipped, so positions in the result can differ
    // from slot numbers.
    if (elem) elems.push_back(std::move(elem));
  }
  return elems;
}

GChChordElemDescrs GChChordDescr::chordElemsSortedByFret() const {
  GChChordElemDescrs elems = chordElems();
  // The stable sort keeps slot order among equal frets: 3, 1, 3 becomes 1, then the first 3, then
  // the second.
  std::stable_sort(elems.begin(), elems.end(),
                   [](const auto& a, const auto& b) { return a->absFretIndex() < b->absFretIndex(); });
  return elems;
}

bool GChChordDescr::isMutedForStringIndex(long stringIndex) const {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  return stringIndex >= 0 && stringIndex < 16 && isMutedStrArr_[static_cast<std::size_t>(stringIndex)];
}

void GChChordDescr::setMuted(bool muted, long stringIndex) {
  if (stringIndex >= 0 && stringIndex < 16) isMutedStrArr_[static_cast<std::size_t>(stringIndex)] = muted;
}

void GChChordDescr::setToChordDescr(GChChordDescr* destination) const {
  // Copying onto itself must stop here, because the clearing below would wipe the source before it
  // is read.
  if (!destination || destination == this) return;
  destination->clearDataFields();
  // Going through chordElems closes gaps: with slots 0 and 2 valid and slot 1 refused, the
  // destination holds two elements.
  for (const auto& e : chordElems()) {
    destination->addFingerNum(e->fields().fingerNumber, e->fields().absFretIndex, e->fields().coveredMinStr,
                              e->fields().coveredMaxStr, e->fields().fingerPointType);
  }
  destination->isMutedStrArr_ = isMutedStrArr_;
  destination->difficultyLevel_ = difficultyLevel_;
  destination->transposeRange_ = transposeRange_;
  destination->rootNote_ = rootNote_;
  destination->bassNote_ = bassNote_;
  destination->chordType_ = chordType_;
  destination->isFavoriteMask_ = isFavoriteMask_;
  // Needs its own assignment, since clearDataFields leaves the old name in the destination.
  destination->userName_ = userName_;
}

int GChChordDescr::pitchForStringIndex1(int stringIndex, const GChTuningDescr* tuning) const {
  if (!tuning || stringIndex < 0 || stringIndex >= 16 || isMutedForStringIndex(stringIndex)) return -1;
  const int open = tuning->openStringPitchForStringIndex(stringIndex);
  if (open < 0) return -1;
  // Starting at 0 makes a string that no element covers sound its open pitch.
  int plusOne = 0;
  for (std::size_t i = 0; i < numberOfElements_; ++i) {
    const GChElemFields& e = elems_[i];
    if (e.coveredMinStr <= stringIndex && stringIndex <= e.coveredMaxStr) {
      // The highest fret wins when elements overlap: a barre at index 0 and a spot at index 2 give
      // max(1, 3) = 3, so open pitch 45 becomes 48.
      plusOne = std::max(plusOne, e.absFretIndex + 1);
    }
  }
  return open + plusOne;
}

std::string GChChordDescr::description() const {
  std::string text = "\n\n{\n";
  for (std::size_t i = 0; i < numberOfElements_; ++i) text += GChElemDescriptionLine(elems_[i]);
  // Prints 16 flags, string 0 first, however many strings the chord uses.
  for (const bool muted : isMutedStrArr_) text += muted ? "1 " : "0 ";
  text += '\n';
  const auto line = [&text](const char* name, int value) {
    text += name;
    text += " = ";
    text += std::to_string(value);
    text += '\n';
  };
  line("rootNote", rootNote_);
  line("bassNote", bassNote_);
  line("chordType", chordType_);
  line("transposeRange", transposeRange_);
  line("difficultyLevel", difficultyLevel_);
  line("isFavoriteMask", static_cast<int>(isFavoriteMask_));
  text += "}\n\n";
  return text;
}

}  // namespace tessaloom
