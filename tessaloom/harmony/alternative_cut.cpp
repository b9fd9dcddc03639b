/*
 * Regroups the chords of a key signature into new centres chosen from weighted alternatives. The
 * chords of the old centres are pooled and sorted by position, a sweep labels each rooted chord
 * with the best candidate covering it, rootless chords take a neighbour's label, and each run of
 * equal labels becomes one centre. The alternatives index their own chord list, so the two lists
 * are matched by position and not by index.
 */
#include "tessaloom/harmony/alternative_cut.h"

#include <algorithm>
#include <cstddef>
#include <set>
#include <vector>

#include "tessaloom/harmony/undef_double.h"

namespace tessaloom::harmony_internal {

namespace {

// One alternative centre with the positions its range covers.
struct Candidate {
  double from = 0, to = 0;
  double probability = 0;
  std::size_t chords = 0;
  std::size_t order = 0;  // in the list of all alternatives' centres
  CHarmCenterLite centre;
};

// The better candidate first: higher probability, more chords, earlier.
struct Better {
  std::vector<Candidate> const* candidates;
  bool operator()(std::size_t a, std::size_t b) const {
    Candidate const& x = (*candidates)[a];
    Candidate const& y = (*candidates)[b];
    if (x.probability != y.probability) return x.probability > y.probability;
    if (x.chords != y.chords) return x.chords > y.chords;
    // The order differs for each candidate, so no two compare as equivalent; std::set would drop
    // the second of such a pair.
    return x.order < y.order;
  }
};

// Turns index ranges into position ranges with both ends included. With chords at 0, 4, 8 and 12,
// indexes 1 up to but excluding 3 give from 4, to 8 and chords 2.
std::vector<Candidate> Candidates(CAnalyseHarmCenterAlternatives const& found) {
  std::vector<Candidate> candidates;
  std::size_t order = 0;
  CHarmAnlsChords const& chords = found.mChords;
  for (CHarmAnlsCenterAlternative const& alternative : found.mAlternatives) {
    for (CHarmAnlsCenterInChords const& c : alternative.mCentersInChords) {
      // Clamping the end, with the test of begin against it below, keeps both chord lookups inside
      // the list.
      const std::size_t end = std::min(c.mChordsEnd, chords.size());
      if (c.mHarmCenter.mRootKeyEnh.mKeyNr != 15 && c.mChordsBegin < end) {
        candidates.push_back({FiniteOrUndef(chords[c.mChordsBegin].mPosition), FiniteOrUndef(chords[end - 1].mPosition),
                              alternative.mProbability, end - c.mChordsBegin, order, c.mHarmCenter});
      }
      ++order;
    }
  }
  return candidates;
}

// The two largest values cannot be candidate indexes. kUncovered marks a chord no candidate
// covers, kJoin a rootless chord still waiting for a neighbour's label.
constexpr std::size_t kUncovered = static_cast<std::size_t>(-1);
constexpr std::size_t kJoin = static_cast<std::size_t>(-2);

}  // namespace

void CutIntoCentresByAlternatives(CHarmAnlsSignKey& signKey, CAnalyseHarmCenterAlternatives const& alternatives) {
  CHarmAnlsChords chords;
  std::size_t count = 0;
  for (CHarmAnlsCenter const& centre : signKey.mHarmCenters) count += centre.mHarmChords.size();
  if (count == 0) return;
  // The centres are replaced: their chords are taken over, not copied.
  for (CHarmAnlsCenter& centre : signKey.mHarmCenters) {
    if (chords.empty()) {
      chords = std::move(centre.mHarmChords);
      // Reserved after the move, which would replace storage reserved earlier.
      if (!chords.empty()) chords.reserve(count);
    } else {
      chords.insert(chords.end(), centre.mHarmChords.begin(), centre.mHarmChords.end());
    }
  }
  chords.SortByPosition();

  // Each chord's candidate, sweeping the chords in position order with the
  // candidates whose range has begun, best first; those whose range has
  // ended are dropped when they come to the top.
  std::vector<Candidate> candidates = Candidates(alternatives);
  std::vector<std::size_t> byStart(candidates.size());
  for (std::size_t k = 0; k < byStart.size(); ++k) byStart[k] = k;
  std::stable_sort(byStart.begin(), byStart.end(),
                   [&candidates](std::size_t a, std::size_t b) { return candidates[a].from < candidates[b].from; });
  std::set<std::size_t, Better> open(Better{&candidates});
  std::vector<std::size_t> label(chords.size(), kUncovered);
  std::size_t next = 0;
  // Rising positions make both steps final: a candidate enters once and, once expired, cannot
  // cover a later chord. If A covers 0 to 8 with probability 0.5 and B covers 4 to 12 with 1.0,
  // chords at 0, 4, 8 and 12 get A, B, B, B. A stays in the set below B, where it does no harm,
  // since expiry is tested at the top.
  for (std::size_t j = 0; j < chords.size(); ++j) {
    if (chords[j].IsUndef()) {
      label[j] = kJoin;
      continue;
    }
    const double p = FiniteOrUndef(chords[j].mPosition);
    while (next < byStart.size() && candidates[byStart[next]].from <= p) open.insert(byStart[next++]);
    while (!open.empty() && candidates[*open.begin()].to < p) open.erase(open.begin());
    if (!open.empty()) label[j] = *open.begin();
  }
  // Chords without root join the run before them, leading ones the first run.
  std::size_t previous = kJoin;
  for (std::size_t j = 0; j < chords.size(); ++j) {
    if (label[j] == kJoin) {
      label[j] = previous;
    } else {
      previous = label[j];
    }
  }
  // Labels still at kJoin belong to leading rootless chords. With J for kJoin and U for
  // kUncovered, J J 2 J U J has become J J 2 2 U U and now turns into 2 2 2 2 U U, two centres. If
  // no chord has a root, the whole list becomes one undefined centre.
  const auto firstRooted = std::find_if(label.begin(), label.end(), [](std::size_t l) { return l != kJoin; });
  const std::size_t lead = firstRooted == label.end() ? kUncovered : *firstRooted;
  for (std::size_t& l : label) {
    if (l != kJoin) break;
    l = lead;
  }

  CHarmAnlsCenters centres;
  const std::size_t n = chords.size();
  for (std::size_t first = 0; first < n;) {
    std::size_t last = first + 1;
    while (last < n && label[last] == label[first]) ++last;
    CHarmAnlsChords run;
    if (first == 0 && last == n) {
      // The emptied list is not read again: last equals n, so the loop ends.
      run = std::move(chords);
    } else {
      run.assign(chords.begin() + static_cast<std::ptrdiff_t>(first),
                 chords.begin() + static_cast<std::ptrdiff_t>(last));
    }
    // Read before the run is handed over, so the value does not depend on the order in which
    // arguments are evaluated.
    const double position = run.front().mPosition;
    if (label[first] == kUncovered) {
      centres.push_back(CHarmAnlsCenter(kUndefDouble, position, CHarmCenterLite_Undef, std::move(run)));
    } else {
      Candidate const& c = candidates[label[first]];
      centres.push_back(CHarmAnlsCenter(c.probability, position, c.centre, std::move(run)));
    }
    first = last;
  }
  signKey.mHarmCenters = std::move(centres);
}

}  // namespace tessaloom::harmony_internal
