// The analysis's fast form of a progression list: each element's pattern as
// two bit masks (tones that must be present, tones that must be absent) and
// the rows in their sorted order, so that the search at a chord reads at most
// a few chords per row and copies nothing. It answers exactly as
// CHarmAnlsProgression::MatchesHarmChordsFrom and SortBySizeAndPriority do.
#ifndef TESSALOOM_HARMONY_PROGRESSION_MATCHER_H_
#define TESSALOOM_HARMONY_PROGRESSION_MATCHER_H_

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "tessaloom/harmony/harm_anls_chords.h"
#include "tessaloom/harmony/harm_anls_progressions.h"
#include "tessaloom/theory/harm_center_lite.h"

namespace tessaloom::harmony_internal {

class ProgressionMatcher {
 public:
  // Keeps a reference to `rows`, which must outlive the matcher unchanged.
  explicit ProgressionMatcher(CHarmAnlsProgressions const& rows);

  // The rows that match forward from `start`, as indices into the list, in
  // the order of SortBySizeAndPriority. `best` set: only the leading rows
  // equal in element count and priority (GetBestMatchingProgressions of the
  // sorted matches).
  void ForwardMatches(CHarmAnlsChords const& chords, std::size_t start, bool best, std::vector<std::size_t>& out) const;
  // The first of the sorted forward matches, or the list's size when none.
  std::size_t FirstForwardMatch(CHarmAnlsChords const& chords, std::size_t start) const;

  CHarmAnlsProgression const& Row(std::size_t i) const { return rows_[i]; }
  std::size_t ElementCount(std::size_t i) const { return rows_[i].mElements.size(); }

  // HarmCenterCalculatedFromFoundProgressionNthChord for the row's last
  // element, with the fewest-accidental spellings remembered between calls.
  CHarmCenterLite CentreOfMatch(std::size_t row, std::size_t start, CHarmAnlsChords const& chords) const;

 private:
  struct Element {
    std::uint64_t present = 0;
    std::uint64_t absent = 0;
    bool never = false;  // a pattern without rules
  };
  struct SortedRow {
    std::size_t index = 0;  // in the list
    std::size_t first = 0;  // its elements in elements_
    std::size_t count = 0;
  };

  bool Matches(SortedRow const& row, CHarmAnlsChords const& chords, std::size_t start) const;

  CHarmAnlsProgressions const& rows_;
  std::vector<Element> elements_;
  std::vector<int> steps_;  // per element: the root step from the one before
  std::vector<SortedRow> sorted_;
  // Centres before and after SetRootKeyEnhWithLeastSigns.
  mutable std::vector<std::pair<CHarmCenterLite, CHarmCenterLite>> spelled_;
};

}  // namespace tessaloom::harmony_internal

#endif  // TESSALOOM_HARMONY_PROGRESSION_MATCHER_H_
