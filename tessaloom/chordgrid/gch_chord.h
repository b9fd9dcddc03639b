// GChChord: a chord grid of a library as the database hands it to the host,
// with the spelling wanted for its root and bass when it is named.
//
//   auto c = GChChord::initWithChordRange(basic, 0);
//   c->pitchForStringIndex(1, 0);   // sounding pitch of string 1 without capo
//   c->stringFromPitches(2);        // "D3 F#3 A3 D4 F#4 " with capo 2
//
// The transpose index is always 0. A negative capo offset counts as 0.
#ifndef TESSALOOM_CHORDGRID_GCH_CHORD_H_
#define TESSALOOM_CHORDGRID_GCH_CHORD_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "tessaloom/chordgrid/gch_basic_chord.h"
#include "tessaloom/platform/property_list.h"

namespace tessaloom {

class GChLibrary;
class GChTuning;

class GChChord {
  struct Passkey {
    explicit Passkey() = default;
  };

 public:
  // Null without a basic chord. The transpose index is not kept.
  static std::shared_ptr<GChChord> initWithChordRange(std::shared_ptr<GChBasicChord> basicChord,
                                                      std::uint8_t transposeIndex);
  GChChord(Passkey, std::shared_ptr<GChBasicChord> basicChord) : basicChord_(std::move(basicChord)) {}

  const std::shared_ptr<GChBasicChord>& basicChord() const { return basicChord_; }
  // Spelling choice for root and bass: 1 sharp, 2 flat, else the default.
  std::int8_t rootEnhType() const { return rootEnhType_; }
  void setRootEnhType(std::int8_t type) { rootEnhType_ = type; }
  std::int8_t bassEnhType() const { return bassEnhType_; }
  void setBassEnhType(std::int8_t type) { bassEnhType_ = type; }
  std::uint8_t transposeIndex() const { return 0; }
  void setTransposeIndex(std::uint8_t) {}

  // Forwarded to the basic chord.
  std::uint8_t difficultyLevel() const { return basicChord_->difficultyLevel(); }
  std::uint16_t chordType() const { return basicChord_->chordType(); }
  const std::optional<std::string>& userName() const { return basicChord_->userName(); }
  std::uint64_t dbChordID() const { return basicChord_->dbChordID(); }
  const GChChordElems& chordElems() const { return basicChord_->chordElems(); }
  std::shared_ptr<GChLibrary> gchLibrary() const { return basicChord_->gchLibrary(); }
  std::shared_ptr<GChTuning> gchTuning() const { return basicChord_->gchTuning(); }
  int numberOfStrings() const { return basicChord_->numberOfStrings(); }
  bool isMutedForStringIndex(int s) const { return basicChord_->isMutedForStringIndex(s); }
  bool isOpenForStringIndex(int s) const { return basicChord_->isOpenForStringIndex(s); }
  bool hasOpenStrings() const { return basicChord_->hasOpenStrings(); }
  long lowestFingeredFret() const { return basicChord_->lowestFingeredFret(); }

  // The favourite bit of transpose index 0.
  bool isFavorite() const { return basicChord_->isFavoriteForTransposeIndex(0); }
  void setIsFavorite(bool favorite) { basicChord_->setIsFavorite(favorite, 0); }

  // (root + capo) mod 12, -1 without a root.
  std::int8_t rootNote(long capodasterOffset) const;
  std::int8_t bassNote(long capodasterOffset) const;
  long firstShownFretForNumberOfFrets(long numberOfFrets) const {
    return basicChord_->firstShownFretForNumberOfFrets(numberOfFrets);
  }
  std::int8_t maxAbsFretIndexPlusOneForStringIndex(int s) const {
    return basicChord_->maxAbsFretIndexPlusOneForStringIndex(s);
  }
  // The sounding pitch of the string (open pitch + capo + fret index + 1),
  // -1 for a muted string or one outside 0..15.
  int pitchForStringIndex(int stringIndex, long capodasterOffset) const;
  // "C3 E3 G3 C4 E4 ": the names of the sounding pitches, each followed by a blank.
  std::string stringFromPitches(long capodasterOffset) const;

  // The user name when set, else the grid name of the sounding pitches with
  // the root and spelling of this chord. Defined with the grid names.
  std::optional<std::string> chordName(long capodasterOffset) const;
  // chordName, with " (0)" after it when `withIndex`; none without a name.
  std::optional<std::string> chordNameWithIndex(bool withIndex, long capodasterOffset) const;

  // Equal tunings and the same pitch on every string; false for null.
  bool isSimilarToChord(const GChChord* other) const;

  platform::PlistValue propertyList() const;
  std::string description() const;

 private:
  std::shared_ptr<GChBasicChord> basicChord_;
  std::int8_t rootEnhType_ = -1;
  std::int8_t bassEnhType_ = -1;
};

}  // namespace tessaloom

#endif  // TESSALOOM_CHORDGRID_GCH_CHORD_H_
