#include "tessaloom/harmony/harm_anls_center_alternative.h"

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <tuple>
#include <utility>
#include <vector>

#include "tessaloom/harmony/trace_listing.h"
#include "tessaloom/platform/number_text.h"
#include "tessaloom/platform/trace_buffer.h"
#include "tessaloom/platform/trace_text.h"

namespace tessaloom {

namespace {

using Range = std::pair<std::size_t, std::size_t>;

Range OverallRange(CHarmAnlsCenterAlternative const& alternative) {
  return alternative.mCentersInChords.OverallBeginAndEndInputChord();
}

// A centre with its range, as a value to group by.
using CentreTuple = std::tuple<int, int, std::uint64_t, std::size_t, std::size_t>;

CentreTuple CentreKey(CHarmAnlsCenterInChords const& c) {
  return {c.mHarmCenter.mRootKeyEnh.mKeyNr, c.mHarmCenter.mRootKeyEnh.mEnh, c.mHarmCenter.mSemitones.Word(),
          c.mChordsBegin, c.mChordsEnd};
}

Range RangeKey(CHarmAnlsCenterInChords const& c) { return {c.mChordsBegin, c.mChordsEnd}; }

bool AtMostOneCentreEach(CHarmAnlsCenterAlternatives const& list) {
  return std::all_of(list.begin(), list.end(),
                     [](CHarmAnlsCenterAlternative const& a) { return a.mCentersInChords.size() <= 1; });
}

// Calls `group(first, last)` with the indices of every set of alternatives
// of equal key, in list order: each key made once, then sorted with the
// index, so equal keys stand together in list order.
template <class KeyOf, class Group>
void ForEachGroup(CHarmAnlsCenterAlternatives const& list, KeyOf keyOf, Group group) {
  using Key = decltype(keyOf(std::declval<CHarmAnlsCenterAlternative const&>()));
  std::vector<std::pair<Key, std::size_t>> keyed;
  keyed.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) keyed.emplace_back(keyOf(list[i]), i);
  std::sort(keyed.begin(), keyed.end());
  std::vector<std::size_t> order(keyed.size());
  for (std::size_t k = 0; k < keyed.size(); ++k) order[k] = keyed[k].second;
  for (std::size_t first = 0; first < keyed.size();) {
    std::size_t last = first + 1;
    while (last < keyed.size() && keyed[last].first == keyed[first].first) ++last;
    group(order.begin() + static_cast<std::ptrdiff_t>(first), order.begin() + static_cast<std::ptrdiff_t>(last));
    first = last;
  }
}

// ForEachGroup by the centre lists made into keys by `one` per centre: a
// single value for lists of at most one centre each (the searches make no
// others), a vector otherwise.
template <class One, class Group>
void ForEachGroupOfCentres(CHarmAnlsCenterAlternatives const& list, One one, Group group) {
  using Value = decltype(one(std::declval<CHarmAnlsCenterInChords const&>()));
  if (AtMostOneCentreEach(list)) {
    ForEachGroup(
        list,
        [&one](CHarmAnlsCenterAlternative const& a) {
          const auto& centres = a.mCentersInChords;
          return centres.empty() ? std::make_pair(false, Value()) : std::make_pair(true, one(centres[0]));
        },
        group);
  } else {
    ForEachGroup(
        list,
        [&one](CHarmAnlsCenterAlternative const& a) {
          std::vector<Value> values;
          for (CHarmAnlsCenterInChords const& c : a.mCentersInChords) values.push_back(one(c));
          return values;
        },
        group);
  }
}

// Erases the marked alternatives, keeping the order of the others.
void EraseMarked(CHarmAnlsCenterAlternatives& list, std::vector<bool> const& marked) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (marked[i]) continue;
    if (kept != i) list[kept] = std::move(list[i]);
    ++kept;
  }
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
}

// Gives every alternative in a group of simultaneous ones 1/n; groups of one
// only when `everyGroup` is set.
void ShareProbabilities(CHarmAnlsCenterAlternatives& list, bool everyGroup) {
  ForEachGroup(list, OverallRange, [&list, everyGroup](auto first, auto last) {
    const auto n = static_cast<std::size_t>(last - first);
    if (n < 2 && !everyGroup) return;
    for (auto it = first; it != last; ++it) list[*it].mProbability = 1.0 / static_cast<double>(n);
  });
}

// Whether every alternative holds at most one centre with an ordered range:
// then containment is a strict order on the ranges alone, and an alternative
// goes exactly when some alternative of the whole list contains it.
bool HasSingleOrderedCentres(CHarmAnlsCenterAlternatives const& list) {
  return std::all_of(list.begin(), list.end(), [](CHarmAnlsCenterAlternative const& a) {
    return a.mCentersInChords.empty() ||
           (a.mCentersInChords.size() == 1 && a.mCentersInChords[0].mChordsBegin <= a.mCentersInChords[0].mChordsEnd);
  });
}

// The contained alternatives of such a list, by one sweep over the ranges in
// the order of their first chord (the longer first among equal first chords).
std::vector<bool> ContainedSingleCentres(CHarmAnlsCenterAlternatives const& list) {
  std::vector<std::pair<Range, std::size_t>> ranges;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].mCentersInChords.empty()) continue;
    ranges.push_back({{list[i].mCentersInChords[0].mChordsBegin, list[i].mCentersInChords[0].mChordsEnd}, i});
  }
  std::sort(ranges.begin(), ranges.end(), [](auto const& a, auto const& b) {
    if (a.first.first != b.first.first) return a.first.first < b.first.first;
    return a.first.second > b.first.second;
  });
  std::vector<bool> contained(list.size(), false);
  bool seen = false;
  std::size_t furthestEnd = 0;
  for (std::size_t first = 0; first < ranges.size();) {
    std::size_t last = first;
    while (last < ranges.size() && ranges[last].first == ranges[first].first) ++last;
    // Every range seen so far begins at or before this one, and is longer
    // when it also ends at or after it.
    const bool inside = seen && furthestEnd >= ranges[first].first.second;
    for (std::size_t k = first; k < last; ++k) contained[ranges[k].second] = inside;
    furthestEnd = seen ? std::max(furthestEnd, ranges[first].first.second) : ranges[first].first.second;
    seen = true;
    first = last;
  }
  return contained;
}

}  // namespace

// ------------------------------------------------------------ CHarmAnlsCenterAlternative

bool operator==(CHarmAnlsCenterAlternative const& a, CHarmAnlsCenterAlternative const& b) {
  return a.mProbability == b.mProbability && a.mCentersInChords == b.mCentersInChords;
}

bool CHarmAnlsCenterAlternative::IsSimultaneousWith(CHarmAnlsCenterAlternative const& other) const {
  return OverallRange(*this) == OverallRange(other);
}

bool CHarmAnlsCenterAlternative::IsLongerContainingAlternativeFor(CHarmAnlsCenterAlternative const& other) const {
  return mCentersInChords.IsLongerAndContains(other.mCentersInChords);
}

std::ostream& operator<<(std::ostream& os, CHarmAnlsCenterAlternative const& alternative) {
  os << platform::GeneralText(alternative.mProbability, 6) << ' ';
  TraceStream(os, alternative.mCentersInChords, "");
  return os;
}

std::string CHarmAnlsCenterAlternative::TraceString() const {
  return platform::StreamText([this](std::ostream& os) { os << *this; });
}
std::string CHarmAnlsCenterAlternative::TraceBriefString() const { return TraceString(); }
void CHarmAnlsCenterAlternative::Trace() const { platform::WriteToStdout(TraceString()); }
void CHarmAnlsCenterAlternative::TraceBrief() const { Trace(); }
const char* CHarmAnlsCenterAlternative::TraceStr() const {
  return platform::CopyToTraceBuffer<CHarmAnlsCenterAlternative>(TraceString());
}

// ------------------------------------------------------------ CHarmAnlsCenterAlternatives

void CHarmAnlsCenterAlternatives::RemoveShorterContainedAlternatives() {
  bool removed = false;
  if (HasSingleOrderedCentres(*this)) {
    const std::vector<bool> contained = ContainedSingleCentres(*this);
    removed = std::find(contained.begin(), contained.end(), true) != contained.end();
    EraseMarked(*this, contained);
  } else {
    for (std::size_t i = 0; i < size();) {
      if (HasLongerContainingAlternernative(i)) {
        erase(begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
      } else {
        ++i;
      }
    }
  }
  if (removed) RecalculateProbabilitiesOfSimultaneousAlternatives();
}

void CHarmAnlsCenterAlternatives::Deduplication() {
  std::vector<bool> duplicate(size(), false);
  ForEachGroupOfCentres(*this, CentreKey, [this, &duplicate](auto first, auto last) {
    for (auto it = first + 1; it != last; ++it) {
      (*this)[*first].mProbability += (*this)[*it].mProbability;
      duplicate[*it] = true;
    }
  });
  EraseMarked(*this, duplicate);
  ShareProbabilities(*this, true);
}

void CHarmAnlsCenterAlternatives::RemoveNonSureAlternativesWithSameRangeAsSureAlternative() {
  std::vector<bool> removed(size(), false);
  ForEachGroupOfCentres(*this, RangeKey, [this, &removed](auto first, auto last) {
    auto sure = std::find_if(first, last, [this](std::size_t i) { return (*this)[i].mProbability == 1.0; });
    if (sure == last) return;
    for (auto it = sure + 1; it != last; ++it) removed[*it] = true;
  });
  EraseMarked(*this, removed);
}

void CHarmAnlsCenterAlternatives::RecalculateProbabilitiesOfSimultaneousAlternatives() {
  ShareProbabilities(*this, false);
}

void CHarmAnlsCenterAlternatives::RemoveShorterContainedHarmCenters() {
  for (CHarmAnlsCenterAlternative& alternative : *this) alternative.RemoveShorterContainedHarmCenters();
}

std::vector<std::size_t> CHarmAnlsCenterAlternatives::FindSimultaneousAlternatives(std::size_t index) const {
  std::vector<std::size_t> found;
  if (index >= size()) return found;
  for (std::size_t j = 0; j < size(); ++j) {
    if (j != index && (*this)[j].IsSimultaneousWith((*this)[index])) found.push_back(j);
  }
  return found;
}

bool CHarmAnlsCenterAlternatives::HasLongerContainingAlternernative(std::size_t index) const {
  if (index >= size()) return false;
  for (std::size_t j = 0; j < size(); ++j) {
    if (j != index && (*this)[j].IsLongerContainingAlternativeFor((*this)[index])) return true;
  }
  return false;
}

void TraceStream(std::ostream& os, CHarmAnlsCenterAlternatives const& alternatives, std::string const& title) {
  harmony_internal::TraceListing(os, title, alternatives, harmony_internal::kStreamElement);
}

std::ostream& operator<<(std::ostream& os, CHarmAnlsCenterAlternatives const& alternatives) {
  TraceStream(os, alternatives, "");
  return os;
}

std::string CHarmAnlsCenterAlternatives::TraceString() const {
  return platform::StreamText([this](std::ostream& os) { os << *this; });
}
std::string CHarmAnlsCenterAlternatives::TraceBriefString() const { return TraceString(); }
void CHarmAnlsCenterAlternatives::Trace() const { platform::WriteToStdout(TraceString()); }
void CHarmAnlsCenterAlternatives::TraceBrief() const { Trace(); }
const char* CHarmAnlsCenterAlternatives::TraceStr() const {
  return platform::CopyToTraceBuffer<CHarmAnlsCenterAlternatives>(TraceString());
}

}  // namespace tessaloom
