/*
 * Keeps one chord grid as a list of shared elements in insertion order, next to bit masks for
 * muted strings and favourites and a few small fields. Queries hand out the stored elements
 * themselves, so changing a returned element changes the chord. Counting, highest-fret lookup and
 * removal of spots all start from one search that gathers list positions by string and
 * finger-point type; barre and sounding-fret queries scan the list directly. The chunk size and
 * bytes come from the library file functions, while the property list is built here and also feeds
 * the description.
 */
#include "tessaloom/chordgrid/gch_basic_chord.h"

#include <algorithm>

#include "tessaloom/chordgrid/gch_description.h"
#include "tessaloom/chordgrid/gch_library_file.h"
#include "tessaloom/chordgrid/gch_tuning.h"

namespace tessaloom {

namespace {

// Must be tested before a string index is used as a shift count, since shifting by a negative
// amount is undefined. The accepted range matches the 16 bits of the mute mask.
constexpr bool IsStringIndex(long long s) { return s >= 0 && s <= kGChMaxStringIndex; }

constexpr unsigned FavoriteBit(long index) {
  // The remainder keeps the sign of the index in C++, hence the added 32 and the second remainder:
  // -1 gives -1, then 31, and 31 stays; 0 gives 32, then 0 again.
  return static_cast<unsigned>(((index % 32) + 32) % 32);
}

// Both ends are inclusive, so a barre over strings 1 to 4 covers string 2 just as a spot covers
// its own string.
bool Covers(const GChChordElem& e, int stringIndex) {
  return e.coveredMinStr() <= stringIndex && stringIndex <= e.coveredMaxStr();
}

// -1 matches any finger-point type.
bool TypeMatches(const GChChordElem& e, int type) { return type < 0 || e.fingerPointType() == type; }

// Of the elements at the indexes `found` (not empty), the first with the
// highest fret.
std::size_t HighestFretIndex(const GChChordElems& elems, const std::vector<std::size_t>& found) {
  std::size_t best = found.front();
  for (const std::size_t i : found) {
    // The strict comparison keeps the earlier element on a tie: with frets 3, 5, 5 the second one
    // wins.
    if (elems[i]->absFretIndex() > elems[best]->absFretIndex()) best = i;
  }
  // This is a position in `elems`, not in `found`, so callers can index or erase with it directly.
  return best;
}

}  // namespace

// Public so that make_shared can reach it, yet the private Passkey type leaves initWithShortTuning
// as the way in for outside code.
GChBasicChord::GChBasicChord(Passkey, const GChShortTuning& tuning) : shortTuning_(tuning) {
  chordElems_.reserve(8);
}

std::shared_ptr<GChBasicChord> GChBasicChord::initWithShortTuning(const GChShortTuning& tuning) {
  return std::make_shared<GChBasicChord>(Passkey(), tuning);
}

std::shared_ptr<GChTuning> GChBasicChord::gchTuning() const {
  return GChTuning::initWithShortTuning1(shortTuning_);
}

bool GChBasicChord::isFavoriteForTransposeIndex(long index) const {
  // FavoriteBit keeps the shift within 0 to 31, and indexes 32 apart share a bit: 0 and 32 read
  // the same one.
  return (isFavoriteMask_ >> FavoriteBit(index)) & 1u;
}

void GChBasicChord::setIsFavorite(bool favorite, long index) {
  // The 1 is unsigned and 32 bits wide so that bit 31, which index -1 selects, can be formed
  // without overflow.
  const std::uint32_t bit = std::uint32_t{1} << FavoriteBit(index);
  isFavoriteMask_ = favorite ? (isFavoriteMask_ | bit) : (isFavoriteMask_ & ~bit);
}

bool GChBasicChord::isMutedForStringIndex(int stringIndex) const {
  return IsStringIndex(stringIndex) && ((isMutedMask_ >> stringIndex) & 1u);
}

void GChBasicChord::setMuted(bool muted, int stringIndex) {
  if (!IsStringIndex(stringIndex)) return;
  const auto bit = static_cast<std::uint16_t>(1u << stringIndex);
  // The operands are promoted to int, so ~bit also sets bits above the 16 of the mask; the cast
  // drops them. Unmuting string 2 turns a mask of 5 into 1.
  isMutedMask_ = static_cast<std::uint16_t>(muted ? (isMutedMask_ | bit) : (isMutedMask_ & ~bit));
}

GChChordElems GChBasicChord::sortedChordElems() const {
  // Copies the pointers only: the chord's own order stays as it was, but both lists refer to the
  // same elements.
  GChChordElems sorted = chordElems_;
  // Stable, so elements that tie on all four keys, for instance when only the finger-point type
  // differs, keep their insertion order.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    if (a->absFretIndex() != b->absFretIndex()) return a->absFretIndex() < b->absFretIndex();
    if (a->coveredMinStr() != b->coveredMinStr()) return a->coveredMinStr() < b->coveredMinStr();
    if (a->coveredMaxStr() != b->coveredMaxStr()) return a->coveredMaxStr() < b->coveredMaxStr();
    return a->fingerNumber() < b->fingerNumber();
  });
  return sorted;
}

std::shared_ptr<GChChordElem> GChBasicChord::addChordElem_fingerNumber(int fingerNumber, int absFretIndex,
                                                                       int stringIndex1, int stringIndex2,
                                                                       std::uint8_t fingerPointType) {
  auto elem =
      GChChordElem::initWithFingerNumber(fingerNumber, absFretIndex, stringIndex1, stringIndex2, fingerPointType);
  // Keeps null out of the list. The loops in this class dereference each entry without a check and
  // rely on that.
  if (elem) chordElems_.push_back(elem);
  return elem;
}

std::shared_ptr<GChChordElem> GChBasicChord::addChordElem_fingerNumber(int fingerNumber, int absFretIndex,
                                                                       int stringIndex1, int stringIndex2) {
  // Type 0 marks a real finger point, the kind that counts towards the sounding fret.
  return addChordElem_fingerNumber(fingerNumber, absFretIndex, stringIndex1, stringIndex2, 0);
}

std::shared_ptr<GChChordElem> GChBasicChord::addChordElem_fingerNumber(int fingerNumber, int absFretIndex,
                                                                       int stringIndex) {
  return addChordElem_fingerNumber(fingerNumber, absFretIndex, stringIndex, stringIndex, 0);
}

void GChBasicChord::appendChordElem(std::shared_ptr<GChChordElem> elem) {
  // Stores the given object itself, not a copy, so two chords given the same element both see
  // later changes to it.
  if (elem) chordElems_.push_back(std::move(elem));
}

void GChBasicChord::removeChordElem(const std::shared_ptr<GChChordElem>& elem) {
  if (!elem) return;
  // Compares pointers, not contents: another element with the same fret, strings and finger stays.
  std::erase(chordElems_, elem);
}

void GChBasicChord::removeChordElems(const GChChordElems& elems) {
  for (const auto& e : elems) removeChordElem(e);
}

std::shared_ptr<GChChordElem> GChBasicChord::elemAtAbsFretIndex(int absFretIndex, int stringIndex) const {
  if (!GChIsValidFretIndex(absFretIndex) || !IsStringIndex(stringIndex)) return nullptr;
  for (const auto& e : chordElems_) {
    // A barre qualifies through its range, so a barre over strings 0 to 5 at this fret is found
    // for string 3.
    if (e->absFretIndex() == absFretIndex && Covers(*e, stringIndex)) return e;
  }
  return nullptr;
}

std::shared_ptr<GChChordElem> GChBasicChord::spotAtAbsFretIndex(int absFretIndex, int stringIndex) const {
  if (!GChIsValidFretIndex(absFretIndex) || !IsStringIndex(stringIndex)) return nullptr;
  for (const auto& e : chordElems_) {
    // Asks for the element's single string instead of its range, so lying under a barre is not
    // enough here.
    if (e->absFretIndex() == absFretIndex && e->singleStringIndex() == stringIndex) return e;
  }
  return nullptr;
}

// Returns positions in ascending order, which RemoveSpots depends on. They hold only until the
// list changes.
std::vector<std::size_t> GChBasicChord::SpotIndexesOnString(int stringIndex, int type) const {
  std::vector<std::size_t> found;
  if (!IsStringIndex(stringIndex)) return found;
  for (std::size_t i = 0; i < chordElems_.size(); ++i) {
    const auto& e = *chordElems_[i];
    if (e.singleStringIndex() == stringIndex && TypeMatches(e, type)) found.push_back(i);
  }
  return found;
}

std::shared_ptr<GChChordElem> GChBasicChord::SpotAtMaxIndex(int stringIndex, int type) const {
  const std::vector<std::size_t> found = SpotIndexesOnString(stringIndex, type);
  // HighestFretIndex reads the first entry at once, so an empty result has to leave here.
  if (found.empty()) return nullptr;
  return chordElems_[HighestFretIndex(chordElems_, found)];
}

std::shared_ptr<GChChordElem> GChBasicChord::realSpotAtMaxIndexForStringIndex(int stringIndex) const {
  return SpotAtMaxIndex(stringIndex, 0);
}

std::shared_ptr<GChChordElem> GChBasicChord::optionalSpotAtMaxIndexForStringIndex(int stringIndex) const {
  return SpotAtMaxIndex(stringIndex, 1);
}

bool GChBasicChord::hasSingleSpot_strIndex(int stringIndex, int fretIndex) const {
  return std::any_of(chordElems_.begin(), chordElems_.end(), [&](const auto& e) {
    return e->singleStringIndex() == stringIndex && e->absFretIndex() == fretIndex;
  });
}

bool GChBasicChord::hasSingleSpot_strIndex(int stringIndex, int fretIndex, int fingerNumber) const {
  return std::any_of(chordElems_.begin(), chordElems_.end(), [&](const auto& e) {
    return e->singleStringIndex() == stringIndex && e->absFretIndex() == fretIndex &&
           e->fingerNumber() == fingerNumber;
  });
}

bool GChBasicChord::hasBarreSpot_strIndex0(int stringIndex0, int stringIndex1, int fretIndex) const {
  // Ordering the two ends lets callers pass them either way. Both must then match exactly: a barre
  // over 0 to 5 is found for (5, 0) but not for (0, 4). Equal ends match an element on that one
  // string.
  const int lo = std::min(stringIndex0, stringIndex1), hi = std::max(stringIndex0, stringIndex1);
  return std::any_of(chordElems_.begin(), chordElems_.end(), [&](const auto& e) {
    return e->absFretIndex() == fretIndex && e->coveredMinStr() == lo && e->coveredMaxStr() == hi;
  });
}

bool GChBasicChord::hasBarreSpot_strIndex0(int stringIndex0, int stringIndex1, int fretIndex,
                                           int fingerNumber) const {
  const int lo = std::min(stringIndex0, stringIndex1), hi = std::max(stringIndex0, stringIndex1);
  return std::any_of(chordElems_.begin(), chordElems_.end(), [&](const auto& e) {
    return e->absFretIndex() == fretIndex && e->coveredMinStr() == lo && e->coveredMaxStr() == hi &&
           e->fingerNumber() == fingerNumber;
  });
}

int GChBasicChord::fretIndexForBarreSpot_strIndex0(int stringIndex0, int stringIndex1) const {
  const int lo = std::min(stringIndex0, stringIndex1), hi = std::max(stringIndex0, stringIndex1);
  for (const auto& e : chordElems_) {
    if (e->coveredMinStr() == lo && e->coveredMaxStr() == hi) return e->absFretIndex();
  }
  // Fret indexes start at 0, so 0 could not serve as the "none" answer.
  return -1;
}

std::int8_t GChBasicChord::maxAbsFretIndexPlusOneForStringIndex(int stringIndex) const {
  if (!IsStringIndex(stringIndex) || isMutedForStringIndex(stringIndex)) return -1;
  int plusOne = 0;
  for (const auto& e : chordElems_) {
    // Optional points are skipped, while barres count through their range. With a barre at fret
    // index 0 and a real spot at index 2 on the same string, the result is 3, the higher one plus
    // one.
    if (e->fingerPointType() == 0 && Covers(*e, stringIndex)) plusOne = std::max(plusOne, e->absFretIndex() + 1);
  }
  return static_cast<std::int8_t>(plusOne);
}

bool GChBasicChord::isOpenForStringIndex(int stringIndex) const {
  // Muted strings and bad indexes give -1 and so are not open. A string with nothing but optional
  // points on it still is.
  return maxAbsFretIndexPlusOneForStringIndex(stringIndex) == 0;
}

bool GChBasicChord::hasOpenStrings() const {
  // Bounded by the tuning, not by the mask's 16 bits: on a six-string grid, string 6 normally has
  // no element or mute bit and would pass for an open string.
  const int n = numberOfStrings();
  for (int s = 0; s < n; ++s) {
    if (isOpenForStringIndex(s)) return true;
  }
  return false;
}

int GChBasicChord::numberOfSpotsForStringIndex(int stringIndex) const {
  // Type -1 lets every finger-point type through, so this total can exceed real plus optional if
  // an element has a type other than 0 or 1.
  return static_cast<int>(SpotIndexesOnString(stringIndex, -1).size());
}

int GChBasicChord::numberOfOptionalSpotsForStringIndex(int stringIndex) const {
  return static_cast<int>(SpotIndexesOnString(stringIndex, 1).size());
}

int GChBasicChord::numberOfRealSpotsForStringIndex(int stringIndex) const {
  return static_cast<int>(SpotIndexesOnString(stringIndex, 0).size());
}

bool GChBasicChord::liesInBarreShadow_absFretIndex(int absFretIndex, int stringIndex1, int stringIndex2) const {
  if (!GChIsValidFretIndex(absFretIndex) || !IsStringIndex(stringIndex1) || !IsStringIndex(stringIndex2)) {
    return false;
  }
  return std::any_of(chordElems_.begin(), chordElems_.end(), [&](const auto& e) {
    // Only elements wider than one string count, and the fret must be strictly higher: a barre
    // over 0 to 5 at fret 4 shadows strings 1 to 3 at fret 2, but not at fret 4. The string
    // arguments are not reordered, so pass the lower one first.
    return e->coveredMinStr() < e->coveredMaxStr() && e->coveredMinStr() <= stringIndex1 &&
           e->coveredMaxStr() >= stringIndex2 && e->absFretIndex() > absFretIndex;
  });
}

long GChBasicChord::firstShownFretForNumberOfFrets(long numberOfFrets) const {
  long lowest = 100, highest = 0;
  for (const auto& e : chordElems_) {
    lowest = std::min<long>(lowest, e->absFretIndex());
    highest = std::max<long>(highest, e->absFretIndex());
  }
  // Frets count from 0, so a grid of 5 frets starting at the top shows 0 to 4. Highest 3 gives 0,
  // while frets 5 and 7 give 5. Without elements `highest` stays 0, and any positive number of
  // frets gives 0.
  return highest < numberOfFrets ? 0 : lowest;
}

long GChBasicChord::lowestFingeredFret() const {
  if (chordElems_.empty()) return 0;
  long lowest = chordElems_.front()->absFretIndex();
  for (const auto& e : chordElems_) lowest = std::min<long>(lowest, e->absFretIndex());
  return lowest;
}

void GChBasicChord::RemoveSpots(int stringIndex, int type, bool onlyLastElement) {
  const std::vector<std::size_t> found = SpotIndexesOnString(stringIndex, type);
  if (found.empty()) return;
  if (onlyLastElement) {
    // "Last" means the highest fret, not the most recently added spot; on a tie the one added
    // first goes.
    chordElems_.erase(chordElems_.begin() + static_cast<std::ptrdiff_t>(HighestFretIndex(chordElems_, found)));
    return;
  }
  // Erases from the back so that the positions still to come stay valid. With positions 1 and 3,
  // erasing 1 first would move the other spot to 2.
  for (auto it = found.rbegin(); it != found.rend(); ++it) {
    chordElems_.erase(chordElems_.begin() + static_cast<std::ptrdiff_t>(*it));
  }
}

void GChBasicChord::removeSpotsForStringIndex(int stringIndex, bool onlyLastElement) {
  RemoveSpots(stringIndex, -1, onlyLastElement);
}

void GChBasicChord::removeOptionalSpotsForStringIndex(int stringIndex, bool onlyLastElement) {
  RemoveSpots(stringIndex, 1, onlyLastElement);
}

void GChBasicChord::removeRealSpotsForStringIndex(int stringIndex, bool onlyLastElement) {
  RemoveSpots(stringIndex, 0, onlyLastElement);
}

bool GChBasicChord::isEqualToChordRange(const GChBasicChord* other, bool includeFavoriteMask) const {
  if (!other) return false;
  if (other == this) return true;
  if (isMutedMask_ != other->isMutedMask_) return false;
  if (includeFavoriteMask && isFavoriteMask_ != other->isFavoriteMask_) return false;
  if (difficultyLevel_ != other->difficultyLevel_ || rootNote_ != other->rootNote_ ||
      bassNote_ != other->bassNote_ || chordType_ != other->chordType_) {
    return false;
  }
  // The search below runs one way only. Without this test a chord whose elements all occur in a
  // larger chord would compare equal to it.
  if (chordElems_.size() != other->chordElems_.size()) return false;
  for (const auto& e : chordElems_) {
    // Elements are matched by content, so chords that hold separate objects can still be equal.
    const bool found = std::any_of(other->chordElems_.begin(), other->chordElems_.end(),
                                   [&](const auto& o) { return e->isEqualToChordElem(o.get()); });
    if (!found) return false;
  }
  return true;
}

bool GChBasicChord::isEmpty() const {
  // The user name is not looked at, so a chord with nothing but a name counts as empty. Root and
  // bass are tested against -1 because 0 is a real note value.
  return chordElems_.empty() && isMutedMask_ == 0 && isFavoriteMask_ == 0 && difficultyLevel_ == 0 &&
         rootNote_ == -1 && bassNote_ == -1 && chordType_ == 0;
}

void GChBasicChord::clearAll() {
  // Drops the chord's references only; an element someone else still holds lives on.
  chordElems_.clear();
  isMutedMask_ = 0;
  isFavoriteMask_ = 0;
  difficultyLevel_ = 0;
  rootNote_ = -1;
  bassNote_ = -1;
  chordType_ = 0;
  userName_.reset();
}

void GChBasicChord::shiftFretIndexesBy(std::int8_t amount) {
  // Moves the shared elements in place, so pointers obtained earlier, including those in a sorted
  // copy, show the new frets.
  for (const auto& e : chordElems_) e->shiftFretIndexBy(amount);
}

std::uint32_t GChBasicChord::chordChunkSize() const { return GChChordChunkSize(*this); }

std::uint32_t GChBasicChord::writeChordChunkToBuffer(std::uint8_t* buffer, int room) const {
  return GChWriteChordChunk(*this, buffer, room);
}

platform::PlistValue GChBasicChord::propertyList() const {
  platform::PlistValue dict = platform::PlistValue::Dictionary();
  platform::PlistValue tuning = platform::PlistValue::EmptyArray();
  for (const std::uint8_t p : GChPitchArrayFromShortTuning(shortTuning_)) tuning.Append(int{p});
  dict.Set("shortTuning", tuning);
  platform::PlistValue elems = platform::PlistValue::EmptyArray();
  for (const auto& e : chordElems_) elems.Append(e->propertyList());
  dict.Set("chordElems", elems);
  dict.Set("isMutedMask", int{isMutedMask_});
  // A mask with bit 31 set does not fit a 32-bit int, hence the wider type.
  dict.Set("isFavoriteMask", std::int64_t{isFavoriteMask_});
  dict.Set("difficultyLevel", int{difficultyLevel_});
  dict.Set("rootNote", int{rootNote_});
  dict.Set("bassNote", int{bassNote_});
  // Goes through the getter, so a stored -1 is written as 65535, not -1.
  dict.Set("chordType", int{chordType()});
  // A chord without a name and one with an empty name produce the same entry.
  dict.Set("userName", userName_.value_or(""));
  return dict;
}

std::string GChBasicChord::description() const {
  return GChObjectDescription(GChDefaultDescription("GChBasicChord", this), propertyList().Description());
}

}  // namespace tessaloom
