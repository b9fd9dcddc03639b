/*
 * Normalises the filter values a host passes in before storing them, so the root and bass settings
 * stay within -2..11 and the others never fall below -1.
 */
#include "tessaloom/chordgrid/gch_filter_parameter.h"

namespace tessaloom {

namespace {

std::int64_t NoteFilter(long note) {
  if (note < -1) return -2;
  if (note == -1) return -1;
  // Notes above 11 are not folded into an octave: 14 becomes 0, not 2.
  return note <= 11 ? note : 0;
}

std::int64_t ValueFilter(long value) {
  // 0 is the result for both -1 and 0, so a caller clears the setting with -2 or lower, or through
  // setNoRestrictions.
  if (value < -1) return -1;
  return value == -1 ? 0 : value;
}

}  // namespace

std::shared_ptr<GChFilterParameter> GChFilterParameter::init() {
  return std::make_shared<GChFilterParameter>(Passkey());
}

void GChFilterParameter::setNoRestrictions() {
  rootEnhTypeToFilter_ = 0;
  bassEnhTypeToFilter_ = 0;
  rootNoteToFilter_ = -2;
  bassNoteToFilter_ = -2;
  chordTypeToFilter_ = -1;
  difficultyToFilter_ = -1;
  isFavoriteToFilter_ = -1;
}

void GChFilterParameter::setRootNoteToFilter(long note, long /*enhType*/) { rootNoteToFilter_ = NoteFilter(note); }

void GChFilterParameter::setBassNoteToFilter(long note, long /*enhType*/) { bassNoteToFilter_ = NoteFilter(note); }

void GChFilterParameter::setChordTypeToFilter(long type) { chordTypeToFilter_ = ValueFilter(type); }

void GChFilterParameter::setDifficultyToFilter(long level) { difficultyToFilter_ = ValueFilter(level); }

void GChFilterParameter::setIsFavoriteToFilter(long favorite) {
  if (favorite < -1) {
    isFavoriteToFilter_ = -1;
  } else {
    isFavoriteToFilter_ = favorite <= 0 ? 0 : 1;
  }
}

}  // namespace tessaloom
