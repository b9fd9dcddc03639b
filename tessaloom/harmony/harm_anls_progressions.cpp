/*
 * Holds the two fixed tables of progressions and searches them for the rows that lie on a chord
 * list at a given chord. A search copies the matching rows in table order and sorts them by
 * length, then priority, so the best row comes first and ties keep the table's order. The calls
 * that pick out the best rows look at the front of the list and therefore rely on that sort.
 * Tables and patterns are function-local statics, built on first use, so they do not depend on the
 * initialization order of other files.
 */
#include "tessaloom/harmony/harm_anls_progressions.h"

#include <algorithm>
#include <ostream>

#include "tessaloom/harmony/format_json_double.h"
#include "tessaloom/harmony/trace_listing.h"
#include "tessaloom/platform/trace_buffer.h"
#include "tessaloom/platform/trace_text.h"
#include "tessaloom/theory/note_names.h"

namespace tessaloom {

namespace {

// One-letter names keep each pattern below readable as a row of twelve columns.
constexpr TSemiMatch O = TSemiMatch_Absent;
constexpr TSemiMatch I = TSemiMatch_Present;
constexpr TSemiMatch X = TSemiMatch_Any;

// The five chord-tone patterns of the tables, semitones 0..11 above the root.
const CSemitonesMatch& Dominant7() {
  static const CSemitonesMatch match(I, O, O, O, I, O, O, I, O, O, I, O);
  return match;
}
const CSemitonesMatch& Major() {
  // Requires 0, 4 and 7 and forbids the minor third at 3; sevenths and other added tones are left
  // open.
  static const CSemitonesMatch match(I, X, X, O, I, X, X, I, X, X, X, X);
  return match;
}
const CSemitonesMatch& Minor() {
  static const CSemitonesMatch match(I, X, X, I, O, X, X, I, X, X, X, X);
  return match;
}
const CSemitonesMatch& Diminished() {
  // Forbids the major third at 4 and the perfect fifth at 7. The seventh is open, so a chord that
  // fits HalfDiminished() fits this pattern too.
  static const CSemitonesMatch match(I, X, X, I, O, X, I, O, X, X, X, X);
  return match;
}
const CSemitonesMatch& HalfDiminished() {
  // Diminished() with the minor seventh at 10 required as well.
  static const CSemitonesMatch match(I, X, X, I, O, X, I, O, X, X, I, X);
  return match;
}

// One element: the bass distance equals the root distance in every row.
CHarmAnlsProgressionEl El(int dist, const CSemitonesMatch& match) { return {dist, dist, match}; }

constexpr TSignKeyType kMajor = TSignKeyType::Major;
constexpr TSignKeyType kMinor = TSignKeyType::Minor;

CHarmAnlsProgressions BuildTonic() {
  return {
      {9, kMajor, {El(7, Dominant7()), El(0, Major())}},                                       // V7 I
      {8, kMajor, {El(7, Major()), El(0, Major())}},                                           // V I
      {8, kMajor, {El(0, Major()), El(5, Major())}},                                           // I IV
      {8, kMajor, {El(11, Diminished()), El(0, Major())}},                                     // VIIdim I
      {8, kMajor, {El(1, Dominant7()), El(0, Major())}},                                       // bII7 I
      {8, kMajor, {El(2, Minor()), El(7, Major()), El(0, Major())}},                           // IIm V I
      {6, kMajor, {El(5, Minor()), El(7, Major()), El(0, Major())}},                           // IVm V I
      {8, kMajor, {El(9, Major()), El(2, Minor()), El(7, Major()), El(0, Major())}},           // VI IIm V I
      {4, kMajor, {El(5, Major()), El(5, Minor()), El(0, Major())}},                           // IV IVm I
      {10, kMajor, {El(5, Major()), El(2, HalfDiminished()), El(0, Major())}},                 // IV IIhalfdim I
      {4, kMajor, {El(5, Major()), El(7, Major()), El(9, Minor())}},                           // IV V VIm
      {4, kMajor, {El(0, Major()), El(5, Major()), El(2, HalfDiminished()), El(0, Major())}},  // I IV IIhalfdim I
      {8, kMinor, {El(2, Minor()), El(7, Major()), El(0, Minor())}},                           // IIm V Im
      {8, kMinor, {El(2, Diminished()), El(7, Major()), El(0, Minor())}},                      // IIdim V Im
      {4, kMinor, {El(7, Major()), El(0, Minor())}},                                           // V Im
  };
}

CHarmAnlsProgressions BuildCadence() {
  return {
      {8, kMajor, {El(9, Minor()), El(2, Minor()), El(7, Major()), El(0, Major())}},  // VIm IIm V I
      {8, kMajor, {El(2, Minor()), El(7, Major()), El(0, Major())}},                  // IIm V I
      {4, kMajor, {El(7, Major()), El(0, Major())}},                                  // V I
      {4, kMajor, {El(7, Major()), El(9, Minor())}},                                  // V VIm
      {2, kMajor, {El(2, Minor()), El(7, Major())}},                                  // IIm V
      {8, kMinor, {El(2, Minor()), El(7, Major()), El(0, Minor())}},                  // IIm V Im
      {8, kMinor, {El(2, Diminished()), El(7, Major()), El(0, Minor())}},             // IIdim V Im
      {4, kMinor, {El(7, Major()), El(0, Minor())}},                                  // V Im
  };
}

bool SameRank(CHarmAnlsProgression const& a, CHarmAnlsProgression const& b) { return a.MatchesAsGoodAs(b); }

}  // namespace

const CHarmAnlsProgressions& CHarmAnlsProgressions::TonicProgressions() {
  static const CHarmAnlsProgressions table = BuildTonic();
  return table;
}

const CHarmAnlsProgressions& CHarmAnlsProgressions::CadenceProgressions() {
  static const CHarmAnlsProgressions table = BuildCadence();
  return table;
}

// `chord` is the first chord of a Forward match but the last of a Backward one. The centre methods
// of a row expect the first chord in both cases, so after a Backward search the index has to go
// through HarmCenterChordsBegin.
CHarmAnlsProgressions CHarmAnlsProgressions::FindAndSortMatchingProgressions(std::size_t chord,
                                                                             CHarmAnlsChords const& chords,
                                                                             TMatchDirection direction) const {
  switch (direction) {
    case TMatchDirection::Forward:
      return FindAndSortForwardMatchingProgressions(chord, chords);
    case TMatchDirection::Backward:
      return FindAndSortBackwardMatchingProgressions(chord, chords);
  }
  return {};
}

CHarmAnlsProgressions CHarmAnlsProgressions::FindAndSortForwardMatchingProgressions(
    std::size_t chord, CHarmAnlsChords const& chords) const {
  CHarmAnlsProgressions found;
  for (CHarmAnlsProgression const& row : *this) {
    // Rows are copied, so the result can be sorted and kept without touching the table.
    if (row.MatchesHarmChordsFrom(chords, chord)) found.push_back(row);
  }
  found.SortBySizeAndPriority();
  return found;
}

CHarmAnlsProgressions CHarmAnlsProgressions::FindAndSortBackwardMatchingProgressions(
    std::size_t chord, CHarmAnlsChords const& chords) const {
  CHarmAnlsProgressions found;
  for (CHarmAnlsProgression const& row : *this) {
    if (row.MatchesHarmChordsBackwardsFrom(chords, chord)) found.push_back(row);
  }
  found.SortBySizeAndPriority();
  return found;
}

void CHarmAnlsProgressions::SortBySizeAndPriority() {
  // Length outranks priority: a three-element row of priority 4 comes before a two-element row of
  // priority 9. The sort must stay stable for ties to keep the table's order.
  std::stable_sort(begin(), end(), harmony_internal::RanksBefore);
}

bool CHarmAnlsProgressions::HasSeveralBestMatchingProgressions() const {
  // Looking at two rows is enough only on a sorted list, where rows of equal rank are neighbours.
  // Lists of fewer than two rows give false.
  return size() >= 2 && SameRank((*this)[0], (*this)[1]);
}

CHarmAnlsProgressions CHarmAnlsProgressions::GetBestMatchingProgressions() const {
  CHarmAnlsProgressions best;
  for (CHarmAnlsProgression const& row : *this) {
    // The first row sets the rank even if a better one follows, so an unsorted list can give a
    // lesser result. For priorities 9, 8, 8 at equal length only the first row is taken.
    if (best.empty() || SameRank(best.front(), row)) best.push_back(row);
  }
  return best;
}

CHarmAnlsProgressions CHarmAnlsProgressions::SortAndGetBestMatchingProgressions() {
  // Reorders this list itself; the returned rows are copies.
  SortBySizeAndPriority();
  return GetBestMatchingProgressions();
}

std::ostream& CHarmAnlsProgressions::AppendJSONString(std::ostream& os) const {
  return harmony_internal::AppendJSONList(os, *this);
}

void TraceStream(std::ostream& os, CHarmAnlsProgressions const& progressions, std::string const& title) {
  harmony_internal::TraceListing(os, title, progressions, harmony_internal::kStreamElement);
}

std::ostream& operator<<(std::ostream& os, CHarmAnlsProgressions const& progressions) {
  TraceStream(os, progressions, "CHarmAnlsProgressions");
  return os;
}

std::string CHarmAnlsProgressions::TraceString() const {
  return platform::StreamText([this](std::ostream& os) { os << *this; });
}
std::string CHarmAnlsProgressions::TraceBriefString() const {
  return "CHarmAnlsProgressions: todo define TraceStreamBrief, size  " + IntToString(static_cast<int>(size()));
}
void CHarmAnlsProgressions::Trace() const { platform::WriteToStdout(TraceString()); }
void CHarmAnlsProgressions::TraceBrief() const { platform::WriteToStdout(TraceBriefString()); }
const char* CHarmAnlsProgressions::TraceStr() const {
  // Copied into the trace buffer because the string is a temporary that ends with this statement.
  return platform::CopyToTraceBuffer<CHarmAnlsProgressions>(TraceBriefString());
}

}  // namespace tessaloom
