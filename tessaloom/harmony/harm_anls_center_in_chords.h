// CHarmAnlsCenterInChords: one reading of a range of chords as a harmonic
// centre, the range given by the indices of its first chord and of the chord
// after its last in one chord list; CHarmAnlsCentersInChords: a list of such
// readings, with the containment relations the centre-alternative search
// prunes by.
//
//   CHarmAnlsCenterInChords cMajor{{CKeyEnh_C, CSemitones(0xAB5)}, 2, 4};  // chords 2 and 3
//   cMajor.ExtendForAdjacentDiatonicOrAllowedOutlierChords(chords);       // over the fitting neighbours
//   cMajor.ToHarmAnlsCenter(chords);                 // a centre record with copies of the chords
//
// Indices stay valid in copies of the list and of the readings, as long as
// the chord list they were taken from is not changed.
#ifndef TESSALOOM_HARMONY_HARM_ANLS_CENTER_IN_CHORDS_H_
#define TESSALOOM_HARMONY_HARM_ANLS_CENTER_IN_CHORDS_H_

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "tessaloom/harmony/harm_anls_center.h"
#include "tessaloom/harmony/harm_anls_chords.h"
#include "tessaloom/theory/harm_center_lite.h"

namespace tessaloom {

// The index of no chord: the range of an empty list of readings.
inline constexpr std::size_t kNoHarmChord = static_cast<std::size_t>(-1);

class CHarmAnlsCenterInChords {
 public:
  CHarmAnlsCenterInChords() = default;
  CHarmAnlsCenterInChords(CHarmCenterLite const& centre, std::size_t begin, std::size_t end)
      : mHarmCenter(centre), mChordsBegin(begin), mChordsEnd(end) {}

  // Same centre (root key, spelling, mask) and the same range.
  friend bool operator==(CHarmAnlsCenterInChords const& a, CHarmAnlsCenterInChords const& b);
  // The same range; the centres are not compared.
  bool IsSimultaneousWith(CHarmAnlsCenterInChords const& other) const;
  // End minus first (0 for a range that ends before it begins).
  std::uint64_t ChordsCount() const;
  // This range holds strictly more chords than the other, and the other's
  // first chord and end lie within this one's first chord and end, ends
  // included.
  bool IsLongerAndContains(CHarmAnlsCenterInChords const& other) const;
  // first <= index <= end.
  bool _IteratorInsideBeginAndEnd(std::size_t index) const;

  // Widens the range over the neighbouring chords that fit the centre
  // (ScaleLite::ChordIsCompatibleWithScale): back while the chord before the
  // first fits, so the list's first chord can be taken in; on while the end
  // is before the list's last chord and the chord at the end fits, so the
  // list's last chord (the end marker of the chord readers) never is.
  void ExtendForAdjacentDiatonicOrAllowedOutlierChords(CHarmAnlsChords const& chords);

  // A centre record: undefined probability, the first chord's position, the
  // centre and copies of the range's chords; the undefined record (no
  // position, CHarmCenterLite_Undef, no chords) for a centre without root or
  // a range that begins at or past the end of the list.
  CHarmAnlsCenter ToHarmAnlsCenter(CHarmAnlsChords const& chords) const;

  // Trace family: "CScaleLite: <scale name>, RootKeyEnh<key>, Semitones<mask>
  // begin <first index>, end <end index>" ("nullptr" for no chord).
  void Trace() const;
  void TraceBrief() const;
  const char* TraceStr() const;
  std::string TraceString() const;
  std::string TraceBriefString() const;

  CHarmCenterLite mHarmCenter;
  std::size_t mChordsBegin = kNoHarmChord;
  std::size_t mChordsEnd = kNoHarmChord;
};

void TraceStream(std::ostream& os, CHarmAnlsCenterInChords const& centre);
std::ostream& operator<<(std::ostream& os, CHarmAnlsCenterInChords const& centre);

class CHarmAnlsCentersInChords : public std::vector<CHarmAnlsCenterInChords> {
 public:
  using std::vector<CHarmAnlsCenterInChords>::vector;

  // Removes every reading that another one, before or after it, is longer
  // than and contains; after a removal the reading that moved into its place
  // is examined next, against the list as it now stands.
  void RemoveShorterContainedHarmCenters();
  // Another reading is longer than and contains reading `index`.
  bool HasLongerContainingHarmCenter(std::size_t index) const;
  // Some reading of this list is longer than and contains some reading of
  // the other; false when either is empty.
  bool IsLongerAndContains(CHarmAnlsCentersInChords const& other) const;
  bool HasCenterThatIsLongerAndContains(CHarmAnlsCenterInChords const& centre) const;
  // The first reading with the same centre exists and is longer than and
  // contains the given one (the same number of chords is not enough).
  bool ContainsSameCenterWithSameOrLongerChords(CHarmAnlsCenterInChords const& centre) const;
  // The index of the first reading with the same centre, or size().
  std::size_t FindCenterMatching(CHarmCenterLite const& centre) const;
  // (earliest first chord, latest end), or (kNoHarmChord, kNoHarmChord) for
  // an empty list.
  std::pair<std::size_t, std::size_t> OverallBeginAndEndInputChord() const;

  // Trace family: a traced listing with one reading per line.
  void Trace() const;
  void TraceBrief() const;
  const char* TraceStr() const;
  std::string TraceString() const;
  std::string TraceBriefString() const;
};

void TraceStream(std::ostream& os, CHarmAnlsCentersInChords const& centres, std::string const& title);
std::ostream& operator<<(std::ostream& os, CHarmAnlsCentersInChords const& centres);

}  // namespace tessaloom

#endif  // TESSALOOM_HARMONY_HARM_ANLS_CENTER_IN_CHORDS_H_
