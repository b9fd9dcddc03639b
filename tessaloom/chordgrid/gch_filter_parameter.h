// GChFilterParameter: the filter settings a host keeps for a chord list.
//
// Root and bass: -2 any, -1 chords without one, 0..11 that pitch class.
// Chord type and difficulty: -1 any, else that value. Favourites: -1 any,
// 0 only non-favourites, 1 only favourites. Note that the type, difficulty
// and favourite setters store 0 for -1 (and -1 only for values below it).
#ifndef TESSALOOM_CHORDGRID_GCH_FILTER_PARAMETER_H_
#define TESSALOOM_CHORDGRID_GCH_FILTER_PARAMETER_H_

#include <cstdint>
#include <memory>

namespace tessaloom {

class GChFilterParameter {
  struct Passkey {
    explicit Passkey() = default;
  };

 public:
  static std::shared_ptr<GChFilterParameter> init();
  explicit GChFilterParameter(Passkey) { setNoRestrictions(); }

  // Spellings 0, root and bass -2, type, difficulty and favourites -1.
  void setNoRestrictions();

  // Below -1 stores -2, -1 stores -1, 0..11 the note, 12 or more 0. The
  // spelling choice is not stored.
  void setRootNoteToFilter(long note, long enhType);
  void setBassNoteToFilter(long note, long enhType);
  // Below -1 stores -1, -1 stores 0, others as given.
  void setChordTypeToFilter(long type);
  void setDifficultyToFilter(long level);
  // Below -1 stores -1, -1 and 0 store 0, others 1.
  void setIsFavoriteToFilter(long favorite);

  long rootEnhTypeToFilter() const { return static_cast<long>(rootEnhTypeToFilter_); }
  long bassEnhTypeToFilter() const { return static_cast<long>(bassEnhTypeToFilter_); }
  long rootNoteToFilter() const { return static_cast<long>(rootNoteToFilter_); }
  long bassNoteToFilter() const { return static_cast<long>(bassNoteToFilter_); }
  long chordTypeToFilter() const { return static_cast<long>(chordTypeToFilter_); }
  long difficultyToFilter() const { return static_cast<long>(difficultyToFilter_); }
  long isFavoriteToFilter() const { return static_cast<long>(isFavoriteToFilter_); }

 private:
  std::int64_t rootEnhTypeToFilter_ = 0;
  std::int64_t bassEnhTypeToFilter_ = 0;
  std::int64_t rootNoteToFilter_ = -2;
  std::int64_t bassNoteToFilter_ = -2;
  std::int64_t chordTypeToFilter_ = -1;
  std::int64_t difficultyToFilter_ = -1;
  std::int64_t isFavoriteToFilter_ = -1;
};

}  // namespace tessaloom

#endif  // TESSALOOM_CHORDGRID_GCH_FILTER_PARAMETER_H_
