// CHarmAnlsCenter: a harmonic centre of an analysis result with the chords
// that sound while it is in force; CHarmAnlsCenters: the centres of one key
// signature in ascending position, with the operations the centre searches
// use to move range borders, merge neighbours and count durations.
//
//   CHarmAnlsCenters centres = signKey.mHarmCenters;
//   std::size_t c = centres.ChangeRangeOfHarmCenter(0, 4.0, 8.0);
//   // chords before beat 4 went to a new undefined centre in front (so c is
//   // now 1), chords from beat 8 on to a new centre after it
//   centres.FindMostOccurentHarmCenter();   // the centre of longest duration
//
// A centre's range runs from its position to the next centre's; the last
// centre's range is open. Centres are named by their index in the list, which
// stays valid in copies; every operation that inserts centres returns the
// index of the centre it was given, wherever that centre now stands.
#ifndef TESSALOOM_HARMONY_HARM_ANLS_CENTER_H_
#define TESSALOOM_HARMONY_HARM_ANLS_CENTER_H_

#include <cfloat>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "tessaloom/harmony/harm_anls_chords.h"
#include "tessaloom/theory/harm_center_lite.h"

namespace tessaloom {

class CHarmAnlsSignKey;

class CHarmAnlsCenter {
 public:
  CHarmAnlsCenter() = default;
  CHarmAnlsCenter(double probability, double position, CHarmCenterLite const& harmCenter, CHarmAnlsChords chords = {})
      : mProbability(probability), mPosition(position), mHarmCenter(harmCenter), mHarmChords(std::move(chords)) {}

  // Equal position (exactly), root key, root spelling and mask, and chord by
  // chord equal chords at equal positions. The probability is not compared.
  friend bool operator==(CHarmAnlsCenter const& a, CHarmAnlsCenter const& b);

  // Only for a centre without root: takes the key signature's root and the
  // mask of its kind, and its position when the centre has none, unless the
  // centre's first chord lies before that position.
  CHarmAnlsCenter& IfUndefFillWithHarmSignKey(CHarmAnlsSignKey const& signKey);
  // Gives every chord its distances to the centre (nothing for a centre
  // without root): the root's and the separate bass's semitones above the
  // centre's root, -1 for a chord without root or without separate bass.
  void AnalyseHarmFunctionsOfChords();

  // {"Probability":"Undef", "Position":  0.00, "HarmCenter":{...},
  // "HarmChords":<line end><the chord list's text>}
  std::ostream& AppendJSONString(std::ostream& os) const;

  // Trace family (harm_anls_trace.h); TraceStr holds the brief form.
  void Trace() const;
  void TraceBrief() const;
  const char* TraceStr() const;
  std::string TraceString() const;
  std::string TraceBriefString() const;

  // Weight in 0..1 when the centre is one reading among alternatives;
  // -DBL_MAX undefined.
  double mProbability = -DBL_MAX;
  // Start of the range in beats; -DBL_MAX undefined.
  double mPosition = -DBL_MAX;
  // Root key 15: an undefined centre.
  CHarmCenterLite mHarmCenter;
  CHarmAnlsChords mHarmChords;
};

class CHarmAnlsCenters : public std::vector<CHarmAnlsCenter> {
 public:
  using std::vector<CHarmAnlsCenter>::vector;

  // Takes out of every centre, in centre and chord order, the chords with
  // from <= position < to, and the chords without root at position `to` (the
  // end marker that closes a range moves with it). A centre's chords are
  // walked up to the first one past `to`. Nothing when from >= to.
  CHarmAnlsChords CollectAndEraseChordsFromSmallerUntilBeforeLarger(double from, double to);
  // Makes [min(a, b), max(a, b)) the range of the centre: the chords before
  // it go to the previous centre (a new undefined centre in front when there
  // is none), those after it to the next (a new undefined centre after it
  // when there is none), those in it into the centre, each batch inserted in
  // position order. Returns the centre's index; an index past the list is
  // returned as it is. A bound that is no number counts as -DBL_MAX.
  std::size_t ChangeRangeOfHarmCenter(std::size_t centre, double a, double b);
  // Moves every chord from `pos` on into the next centre (a new undefined
  // one when the centre is the last). Returns the centre's index.
  std::size_t CreateNewHarmCenterWithChordsAfterPos(std::size_t centre, double pos);

  // The centre that lasts longest, counting each centre with root and
  // position up to the next centre (the last up to its chords' end); the
  // first in centre order (key, spelling descending, mask) among equal
  // totals, with the 24 major and minor centres spelled C, Db, D, Eb, E, F,
  // Gb, G, Ab, A, Bb, B always counted. CHarmCenterLite_Undef when nothing
  // lasts.
  CHarmCenterLite FindMostOccurentHarmCenter() const;

  // Joins every run of neighbours with the same root key, spelling and mask
  // into its first centre, the later chords appended in order.
  void MergeAdjacentSameHarmCenters();
  // Appends the second centre's chords to the first's and erases the second;
  // returns the index the second had. Nothing for indices past the list.
  std::size_t _MergeHarmCentersAndEraseSecond(std::size_t first, std::size_t second);

  // "[", a line end, each centre's text with "," between centres and a line
  // end after each, "]" and a line end.
  std::ostream& AppendJSONString(std::ostream& os) const;

  // Trace family (harm_anls_trace.h); TraceStr holds the brief form.
  void Trace() const;
  void TraceBrief() const;
  const char* TraceStr() const;
  std::string TraceString() const;
  std::string TraceBriefString() const;
};

namespace harmony_internal {

// CHarmAnlsCenter::IfUndefFillWithHarmSignKey for a centre whose first chord
// is `firstChord` (null for none), wherever its chords are kept.
void FillUndefCentreFromSignKey(CHarmAnlsCenter& centre, CHarmAnlsSignKey const& signKey,
                                CHarmAnlsChordWithPos const* firstChord);

}  // namespace harmony_internal

}  // namespace tessaloom

#endif  // TESSALOOM_HARMONY_HARM_ANLS_CENTER_H_
