// GChTuning: the open strings of an instrument and the libraries of chord
// grids fingered for them.
//
//   auto t = GChTuning::initWithShortTuning1(kGChDefaultGuitarShortTuning);
//   t->tuningPitchesString();                 // "E2 A2 D3 G3 B3 E4"
//   auto lib = t->createLibraryWithPath(std::nullopt);
//
// An invalid short tuning gives a blank tuning (all pitches 0, identifier 0,
// isValid false) that keeps no libraries.
#ifndef TESSALOOM_CHORDGRID_GCH_TUNING_H_
#define TESSALOOM_CHORDGRID_GCH_TUNING_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tessaloom/chordgrid/gch_short_tuning.h"

namespace tessaloom {

class GChLibrary;

class GChTuning : public std::enable_shared_from_this<GChTuning> {
  struct Passkey {
    explicit Passkey() = default;
  };

 public:
  // Never null: a valid tuning takes a run-time identifier, an invalid one
  // gives the blank tuning.
  static std::shared_ptr<GChTuning> initWithShortTuning1(const GChShortTuning& tuning);
  GChTuning(Passkey, const GChShortTuning& tuning, bool valid);

  bool isValid() const { return GChIsValidShortTuning(shortTuning2_); }
  const GChShortTuning& shortTuning2() const { return shortTuning2_; }
  int numberOfStrings() const { return GChNumberOfStringsInShortTuning(shortTuning2_); }
  // -1 outside 0 .. numberOfStrings - 1.
  int openStringPitchForStringIndex(long stringIndex) const;
  // Same number of strings and the same pitches (no octave shift); false for null.
  bool isEqualToTuning(const GChTuning* other) const;

  // The name, or "Untitled Tuning <runTimeID>" without one.
  std::string tuningName() const;
  bool hasTuningName() const { return tuningName_.has_value(); }
  void setTuningName(std::optional<std::string> name) { tuningName_ = std::move(name); }
  // The pitch names of the open strings joined by blanks ("E2 A2 D3 G3 B3 E4").
  std::string tuningPitchesString() const;

  // Tunings have no capo.
  int capodasterOffset() const { return 0; }
  void setCapodasterOffset(std::int8_t) {}

  const std::vector<std::shared_ptr<GChLibrary>>& tuningLibraries() const { return tuningLibraries_; }
  // A new library of this tuning, appended to its list (a blank tuning keeps none).
  std::shared_ptr<GChLibrary> createLibraryWithPath(std::optional<std::string> path);
  // False for null; else removes the library from the list.
  bool removeLibrary1(const std::shared_ptr<GChLibrary>& library);

  std::size_t numberOfChords() const;
  std::size_t numberOfBasicChords() const { return numberOfChords(); }
  std::int64_t runTimeID() const { return runTimeID_; }

  std::string description() const;

 private:
  std::vector<std::shared_ptr<GChLibrary>> tuningLibraries_;
  GChShortTuning shortTuning2_;
  std::optional<std::string> tuningName_;
  std::int64_t runTimeID_ = 0;
};

}  // namespace tessaloom

#endif  // TESSALOOM_CHORDGRID_GCH_TUNING_H_
