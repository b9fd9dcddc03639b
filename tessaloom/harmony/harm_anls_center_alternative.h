// CHarmAnlsCenterAlternative: one reading of a chord list as harmonic centres
// over chord ranges, with its probability; CHarmAnlsCenterAlternatives: the
// competing readings, with the passes that prune and merge them and share
// the probability among readings of the same chords.
//
//   CHarmAnlsCenterAlternatives alternatives = ...;  // F major 0..1 (0.5), C major 0..3 (0.5), C major 0..3 (1)
//   alternatives.RemoveShorterContainedAlternatives();  // F major goes; the two others get 0.5 each
//   alternatives.Deduplication();                       // one C major 0..3 of 1.0
//
// Readings are named by their index in the list. Two readings are
// simultaneous when they cover the same overall range (earliest first chord,
// latest end).
#ifndef TESSALOOM_HARMONY_HARM_ANLS_CENTER_ALTERNATIVE_H_
#define TESSALOOM_HARMONY_HARM_ANLS_CENTER_ALTERNATIVE_H_

#include <cstddef>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "tessaloom/harmony/harm_anls_center_in_chords.h"

namespace tessaloom {

class CHarmAnlsCenterAlternative {
 public:
  CHarmAnlsCenterAlternative() = default;
  CHarmAnlsCenterAlternative(double probability, CHarmAnlsCentersInChords centres)
      : mProbability(probability), mCentersInChords(std::move(centres)) {}

  // Equal probability and reading by reading equal centres and ranges.
  friend bool operator==(CHarmAnlsCenterAlternative const& a, CHarmAnlsCenterAlternative const& b);

  void RemoveShorterContainedHarmCenters() { mCentersInChords.RemoveShorterContainedHarmCenters(); }
  // The same overall range (two alternatives without centres are too).
  bool IsSimultaneousWith(CHarmAnlsCenterAlternative const& other) const;
  // One of its centres is longer than and contains one of the other's.
  bool IsLongerContainingAlternativeFor(CHarmAnlsCenterAlternative const& other) const;

  // Trace family: the probability, a blank and the centres' listing.
  void Trace() const;
  void TraceBrief() const;
  const char* TraceStr() const;
  std::string TraceString() const;
  std::string TraceBriefString() const;

  // The share of this reading; 1.0 is sure.
  double mProbability = 1.0;
  CHarmAnlsCentersInChords mCentersInChords;
};

std::ostream& operator<<(std::ostream& os, CHarmAnlsCenterAlternative const& alternative);

class CHarmAnlsCenterAlternatives : public std::vector<CHarmAnlsCenterAlternative> {
 public:
  using std::vector<CHarmAnlsCenterAlternative>::vector;

  // Removes every alternative that another one, before or after it, holds a
  // longer containing centre for; after a removal the alternative that moved
  // into its place is examined next. Only when something was removed, the
  // probabilities of simultaneous alternatives are recalculated.
  void RemoveShorterContainedAlternatives();
  // Keeps the first of alternatives with equal centres and ranges, with the
  // sum of their probabilities; then every alternative gets 1/n, n the
  // number of alternatives with its overall range, itself included, so each
  // probability stays in 0..1.
  void Deduplication();
  // Removes, for each alternative of probability exactly 1.0, every later
  // alternative with the same ranges, whatever its centres and probability.
  void RemoveNonSureAlternativesWithSameRangeAsSureAlternative();
  // Every alternative that has simultaneous partners gets 1/n, n the size of
  // its group; one without partner keeps its probability.
  void RecalculateProbabilitiesOfSimultaneousAlternatives();
  // CHarmAnlsCentersInChords::RemoveShorterContainedHarmCenters of every
  // alternative.
  void RemoveShorterContainedHarmCenters();

  // The indices of the other alternatives simultaneous with `index`, in list
  // order.
  std::vector<std::size_t> FindSimultaneousAlternatives(std::size_t index) const;
  // Another alternative holds a centre longer than and containing one of
  // this one's centres (false for an alternative without centres).
  bool HasLongerContainingAlternernative(std::size_t index) const;

  // Trace family: a traced listing with one alternative per line.
  void Trace() const;
  void TraceBrief() const;
  const char* TraceStr() const;
  std::string TraceString() const;
  std::string TraceBriefString() const;
};

void TraceStream(std::ostream& os, CHarmAnlsCenterAlternatives const& alternatives, std::string const& title);
std::ostream& operator<<(std::ostream& os, CHarmAnlsCenterAlternatives const& alternatives);

}  // namespace tessaloom

#endif  // TESSALOOM_HARMONY_HARM_ANLS_CENTER_ALTERNATIVE_H_
