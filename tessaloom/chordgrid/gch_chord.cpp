/*
 * Answers questions about a database chord by combining the stored data of its basic chord with a
 * capo offset passed on each call. Notes go through Transposed and stay within one octave, while
 * pitches are built per string from tuning, capo and fret. The pitch text and the similarity test
 * both rest on pitchForStringIndex, so a change there alters both. The capo is not stored in the
 * chord.
 */
#include "tessaloom/chordgrid/gch_chord.h"

#include <algorithm>

#include "tessaloom/chordgrid/gch_description.h"
#include "tessaloom/chordgrid/gch_tuning.h"

namespace tessaloom {

namespace {

long NonNegative(long capo) { return capo < 0 ? 0 : capo; }

// A missing note stays -1 instead of being moved to a real one. The capo is reduced before the
// addition, so a huge offset cannot overflow: note 9 with capo 17 gives (9 + 5) % 12 = 2.
std::int8_t Transposed(std::int8_t note, long capo) {
  if (note < 0) return -1;
  return static_cast<std::int8_t>((note + NonNegative(capo) % 12) % 12);
}

}  // namespace

std::shared_ptr<GChChord> GChChord::initWithChordRange(std::shared_ptr<GChBasicChord> basicChord,
                                                       std::uint8_t /*transposeIndex*/) {
  // The other methods use basicChord_ without a check, so a chord must not come into being without
  // one.
  if (!basicChord) return nullptr;
  return std::make_shared<GChChord>(Passkey(), std::move(basicChord));
}

std::int8_t GChChord::rootNote(long capodasterOffset) const {
  return Transposed(basicChord_->rootNote(), capodasterOffset);
}

std::int8_t GChChord::bassNote(long capodasterOffset) const {
  return Transposed(basicChord_->bassNote(), capodasterOffset);
}

int GChChord::pitchForStringIndex(int stringIndex, long capodasterOffset) const {
  const int plusOne = basicChord_->maxAbsFretIndexPlusOneForStringIndex(stringIndex);
  // This return must stay ahead of the tuning lookup below: it also keeps a string index out of
  // range from reaching the array.
  if (plusOne < 0) return -1;
  // Capo offsets beyond any fret are kept from overflowing the pitch.
  const long capo = NonNegative(capodasterOffset) > 127 ? 127 : NonNegative(capodasterOffset);
  // With open pitch 45, capo 2 and fret index 2, plusOne is 3 and the result is 50.
  return basicChord_->shortTuning()[static_cast<std::size_t>(stringIndex)] + static_cast<int>(capo) + plusOne;
}

std::string GChChord::stringFromPitches(long capodasterOffset) const {
  std::string text;
  const int n = numberOfStrings();
  for (int s = 0; s < n; ++s) {
    const int pitch = pitchForStringIndex(s, capodasterOffset);
    // Muted strings leave no placeholder, so the position of a word in the text does not tell its
    // string.
    if (pitch < 0) continue;
    text += GChNoteNames[pitch % 12];
    // Pitch 62 takes name 2 and octave 62 / 12 - 2 = 3.
    text += std::to_string(pitch / 12 - 2);
    text += ' ';
  }
  return text;
}

// Compares sound and not fingering: two grids pressed differently but giving the same pitches are
// similar.
bool GChChord::isSimilarToChord(const GChChord* other) const {
  if (!other) return false;
  // The test of two tuning objects made from the chords' short tunings
  // (an invalid one stands for the blank tuning), without making them.
  const auto tuningOf = [](const GChChord& c) {
    const GChShortTuning& t = c.basicChord_->shortTuning();
    return GChIsValidShortTuning(t) ? t : GChShortTuning{};
  };
  const GChShortTuning mine = tuningOf(*this), theirs = tuningOf(*other);
  const int strings = GChNumberOfStringsInShortTuning(mine);
  // The counts must match first, as the comparison covers just the strings in use and leaves out
  // the rest of the arrays.
  if (strings != GChNumberOfStringsInShortTuning(theirs) ||
      !std::equal(mine.begin(), mine.begin() + strings, theirs.begin())) {
    return false;
  }
  const int n = numberOfStrings();
  for (int s = 0; s < n; ++s) {
    // Capo 0 is enough, because a capo raises the unmuted strings of both chords alike.
    if (pitchForStringIndex(s, 0) != other->pitchForStringIndex(s, 0)) return false;
  }
  return true;
}

platform::PlistValue GChChord::propertyList() const {
  platform::PlistValue dict = platform::PlistValue::Dictionary();
  dict.Set("basicChord", basicChord_->propertyList());
  dict.Set("rootEnhType", int{rootEnhType_});
  dict.Set("bassEnhType", int{bassEnhType_});
  return dict;
}

std::string GChChord::description() const {
  return GChObjectDescription(GChDefaultDescription("GChChord", this), propertyList().Description());
}

}  // namespace tessaloom
