// GChBasicChord: one chord grid as a library stores it: the spots and
// barres, muted strings, favourite bits, difficulty, root, bass, chord type,
// a user name and the identifier given when a database read it.
//
//   auto c = GChBasicChord::initWithShortTuning(kGChDefaultGuitarShortTuning);
//   c->setMuted(true, 0);
//   c->addChordElem_fingerNumber(3, 2, 1);   // finger 3, fret index 2, string 1
//   c->maxAbsFretIndexPlusOneForStringIndex(1);  // 3: string 1 sounds 3 semitones up
//
// Strings are numbered from 0, the lowest-sounding one. String indexes
// outside 0..15 give -1, false, none or no change. Nothing checks that the
// elements fit the tuning's number of strings.
#ifndef TESSALOOM_CHORDGRID_GCH_BASIC_CHORD_H_
#define TESSALOOM_CHORDGRID_GCH_BASIC_CHORD_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tessaloom/chordgrid/gch_chord_elem.h"
#include "tessaloom/chordgrid/gch_short_tuning.h"
#include "tessaloom/platform/property_list.h"

namespace tessaloom {

class GChLibrary;
class GChTuning;

using GChChordElems = std::vector<std::shared_ptr<GChChordElem>>;

inline constexpr std::uint64_t kGChNoChordID = ~std::uint64_t{0};

class GChBasicChord : public std::enable_shared_from_this<GChBasicChord> {
  struct Passkey {
    explicit Passkey() = default;
  };

 public:
  // An empty chord for the tuning (copied as given): no elements, mute and
  // favourite masks 0, difficulty 0, root and bass -1, type 0, no user name,
  // identifier kGChNoChordID.
  static std::shared_ptr<GChBasicChord> initWithShortTuning(const GChShortTuning& tuning);
  GChBasicChord(Passkey, const GChShortTuning& tuning);

  // ----- library, tuning
  std::shared_ptr<GChLibrary> gchLibrary() const { return library_.lock(); }
  void setLibrary(const std::shared_ptr<GChLibrary>& library) { library_ = library; }
  const GChShortTuning& shortTuning() const { return shortTuning_; }
  int numberOfStrings() const { return GChNumberOfStringsInShortTuning(shortTuning_); }
  // A new tuning object of this chord's short tuning.
  std::shared_ptr<GChTuning> gchTuning() const;

  // ----- plain fields
  std::uint8_t difficultyLevel() const { return difficultyLevel_; }
  void setDifficultyLevel(std::uint8_t level) { difficultyLevel_ = level; }
  std::int8_t rootNote() const { return rootNote_; }
  void setRootNote(std::int8_t root) { rootNote_ = root; }
  std::int8_t bassNote() const { return bassNote_; }
  void setBassNote(std::int8_t bass) { bassNote_ = bass; }
  // The chord type is kept in one signed byte and read back widened with its
  // sign: a stored -1 reads as 65535.
  std::uint16_t chordType() const { return static_cast<std::uint16_t>(std::int16_t{chordType_}); }
  void setChordType(std::uint16_t type) { chordType_ = static_cast<std::int8_t>(type & 0xFF); }
  const std::optional<std::string>& userName() const { return userName_; }
  void setUserName(std::optional<std::string> name) { userName_ = std::move(name); }
  std::uint64_t dbChordID() const { return dbChordID_; }
  void setDbChordID(std::uint64_t id) { dbChordID_ = id; }
  std::uint32_t isFavoriteMask() const { return isFavoriteMask_; }
  void setIsFavoriteMask(std::uint32_t mask) { isFavoriteMask_ = mask; }
  void clearFavoriteMask() { isFavoriteMask_ = 0; }
  std::uint16_t isMutedMask() const { return isMutedMask_; }
  void setIsMutedMask(std::uint16_t mask) { isMutedMask_ = mask; }
  // Accepted and ignored: grids have no transpose range.
  void setTransposeRange(std::uint8_t) {}

  // Bit (index mod 32) of the favourite mask; a negative index counts from
  // the top (-1 is bit 31).
  bool isFavoriteForTransposeIndex(long index) const;
  void setIsFavorite(bool favorite, long index);
  // Bit i of the mute mask; false / no change for a string outside 0..15.
  bool isMutedForStringIndex(int stringIndex) const;
  void setMuted(bool muted, int stringIndex);

  // ----- elements
  const GChChordElems& chordElems() const { return chordElems_; }
  std::size_t chordElemCount() const { return chordElems_.size(); }
  // Sorted by fret index, then min string, max string, finger.
  GChChordElems sortedChordElems() const;
  // Appends an element covering strings stringIndex1..stringIndex2 and
  // returns it; null, and nothing added, when the element refuses the values.
  std::shared_ptr<GChChordElem> addChordElem_fingerNumber(int fingerNumber, int absFretIndex,
                                                          int stringIndex1, int stringIndex2,
                                                          std::uint8_t fingerPointType);
  std::shared_ptr<GChChordElem> addChordElem_fingerNumber(int fingerNumber, int absFretIndex,
                                                          int stringIndex1, int stringIndex2);
  std::shared_ptr<GChChordElem> addChordElem_fingerNumber(int fingerNumber, int absFretIndex,
                                                          int stringIndex);
  // Appends an existing element object (the file reader and copies use it).
  void appendChordElem(std::shared_ptr<GChChordElem> elem);
  void removeChordElem(const std::shared_ptr<GChChordElem>& elem);
  void removeChordElems(const GChChordElems& elems);

  // ----- queries; the first element in array order wins unless said otherwise
  // The first element at the fret whose range holds the string.
  std::shared_ptr<GChChordElem> elemAtAbsFretIndex(int absFretIndex, int stringIndex) const;
  // The first spot at the fret on the string.
  std::shared_ptr<GChChordElem> spotAtAbsFretIndex(int absFretIndex, int stringIndex) const;
  // Of the real (optional) spots on the string the one with the highest fret.
  std::shared_ptr<GChChordElem> realSpotAtMaxIndexForStringIndex(int stringIndex) const;
  std::shared_ptr<GChChordElem> optionalSpotAtMaxIndexForStringIndex(int stringIndex) const;
  bool hasSingleSpot_strIndex(int stringIndex, int fretIndex) const;
  bool hasSingleSpot_strIndex(int stringIndex, int fretIndex, int fingerNumber) const;
  // An element at the fret covering exactly the strings (in either order).
  bool hasBarreSpot_strIndex0(int stringIndex0, int stringIndex1, int fretIndex) const;
  bool hasBarreSpot_strIndex0(int stringIndex0, int stringIndex1, int fretIndex, int fingerNumber) const;
  // The fret of the first element covering exactly the strings, -1 if none.
  int fretIndexForBarreSpot_strIndex0(int stringIndex0, int stringIndex1) const;
  // -1 for a muted string or one outside 0..15; else 1 + the highest fret of
  // the real elements covering it, 0 when none does (an open string).
  std::int8_t maxAbsFretIndexPlusOneForStringIndex(int stringIndex) const;
  bool isOpenForStringIndex(int stringIndex) const;
  bool hasOpenStrings() const;
  // Spots on the string (all, optional, real); 0 outside 0..15.
  int numberOfSpotsForStringIndex(int stringIndex) const;
  int numberOfOptionalSpotsForStringIndex(int stringIndex) const;
  int numberOfRealSpotsForStringIndex(int stringIndex) const;
  // A barre above the fret covers stringIndex1..stringIndex2.
  bool liesInBarreShadow_absFretIndex(int absFretIndex, int stringIndex1, int stringIndex2) const;
  // 0 when every fret lies below `numberOfFrets`, else the lowest fret.
  long firstShownFretForNumberOfFrets(long numberOfFrets) const;
  // The lowest fret of all elements, 0 without elements.
  long lowestFingeredFret() const;

  // Removes the spots (any, optional, real) on the string: all of them, or
  // with `onlyLastElement` the one with the highest fret.
  void removeSpotsForStringIndex(int stringIndex, bool onlyLastElement);
  void removeOptionalSpotsForStringIndex(int stringIndex, bool onlyLastElement);
  void removeRealSpotsForStringIndex(int stringIndex, bool onlyLastElement);

  // ----- whole chord
  // Same masks (favourites when asked), difficulty, root, bass, type and the
  // same elements in any order. Tuning, user name and identifier not compared.
  bool isEqualToChordRange(const GChBasicChord* other, bool includeFavoriteMask) const;
  // No elements and every field from the mute mask to the type at its initial value.
  bool isEmpty() const;
  // Back to an empty chord without user name; tuning, library and identifier stay.
  void clearAll();
  void shiftFretIndexesBy(std::int8_t amount);

  // The chord's name: the user name (with the root's name before it when the
  // root is set), else the grid name of its sounding pitches. Defined with
  // the grid names.
  std::optional<std::string> chordName(long rootSpelling, long capodasterOffset) const;

  // ----- file chunk
  // Bytes of the chord's file chunk; 0 when the chord cannot be stored.
  std::uint32_t chordChunkSize() const;
  // Writes the chunk and returns its size; 0, writing nothing, when it does
  // not fit `room` or the format cannot hold the chord (more than 15
  // elements, frets above 31 or more than 7 apart, difficulty above 7, a
  // finger-point type above 1, root or bass outside -1..11, a user name that
  // is not valid UTF-8).
  std::uint32_t writeChordChunkToBuffer(std::uint8_t* buffer, int room) const;

  platform::PlistValue propertyList() const;
  std::string description() const;

 private:
  std::vector<std::size_t> SpotIndexesOnString(int stringIndex, int type) const;
  void RemoveSpots(int stringIndex, int type, bool onlyLastElement);
  std::shared_ptr<GChChordElem> SpotAtMaxIndex(int stringIndex, int type) const;

  std::weak_ptr<GChLibrary> library_;
  GChShortTuning shortTuning_;
  GChChordElems chordElems_;
  std::uint16_t isMutedMask_ = 0;
  std::uint32_t isFavoriteMask_ = 0;
  std::uint8_t difficultyLevel_ = 0;
  std::int8_t rootNote_ = -1;
  std::int8_t bassNote_ = -1;
  std::int8_t chordType_ = 0;
  std::optional<std::string> userName_;
  std::uint64_t dbChordID_ = kGChNoChordID;
};

}  // namespace tessaloom

#endif  // TESSALOOM_CHORDGRID_GCH_BASIC_CHORD_H_
