/*
 * Works on readings that give each harmonic centre a half-open index range into one chord list.
 * Extending and converting need that list, while comparing and pruning look at the indices alone.
 * Pruning rests on one relation, a range with strictly more chords whose ends enclose the other's;
 * the list class asks it of pairs of readings, within one list or between two. Because the
 * relation ignores which centre is read, a long reading in one key can displace a short one in
 * another.
 */
#include "tessaloom/harmony/harm_anls_center_in_chords.h"

#include <algorithm>
#include <ostream>

#include "tessaloom/harmony/centre_fit_runs.h"
#include "tessaloom/harmony/harm_anls_trace.h"
#include "tessaloom/harmony/trace_listing.h"
#include "tessaloom/harmony/undef_double.h"
#include "tessaloom/platform/number_text.h"
#include "tessaloom/platform/trace_buffer.h"
#include "tessaloom/platform/trace_text.h"

namespace tessaloom {

namespace {

std::string IndexText(std::size_t index) {
  return index == kNoHarmChord ? std::string("nullptr") : platform::UnsignedText(index);
}

}  // namespace

// ------------------------------------------------------------ CHarmAnlsCenterInChords

bool operator==(CHarmAnlsCenterInChords const& a, CHarmAnlsCenterInChords const& b) {
  return a.mHarmCenter == b.mHarmCenter && a.IsSimultaneousWith(b);
}

bool CHarmAnlsCenterInChords::IsSimultaneousWith(CHarmAnlsCenterInChords const& other) const {
  return mChordsBegin == other.mChordsBegin && mChordsEnd == other.mChordsEnd;
}

// The indices are unsigned, so a plain subtraction would wrap for a reversed range: begin 4 and
// end 2 must give 0, not a huge count that would pass for the longest reading.
std::uint64_t CHarmAnlsCenterInChords::ChordsCount() const {
  return mChordsEnd > mChordsBegin ? mChordsEnd - mChordsBegin : 0;
}

// Strictly more chords are required, so two readings of the same range never displace each other
// and both survive pruning. The range 0..4 contains 1..4: 4 chords against 3, and both 1 and 4 lie
// in 0..4. The upper bound is inclusive because the other's end is itself one past its last chord.
bool CHarmAnlsCenterInChords::IsLongerAndContains(CHarmAnlsCenterInChords const& other) const {
  return ChordsCount() > other.ChordsCount() && _IteratorInsideBeginAndEnd(other.mChordsBegin) &&
         _IteratorInsideBeginAndEnd(other.mChordsEnd);
}

bool CHarmAnlsCenterInChords::_IteratorInsideBeginAndEnd(std::size_t index) const {
  return mChordsBegin <= index && index <= mChordsEnd;
}

// Each loop moves its end by one chord while the neighbour fits, and stops at the first that does
// not, so a fitting chord beyond a misfit is not reached. In a list of 6 chords an end of 3 can
// grow to 5 at most, which leaves chord 5 outside.
void CHarmAnlsCenterInChords::ExtendForAdjacentDiatonicOrAllowedOutlierChords(CHarmAnlsChords const& chords) {
  const std::size_t n = chords.size();
  if (n == 0) return;
  // The upper bound keeps mChordsBegin - 1 a valid index; a begin equal to n is still allowed,
  // since it looks at the last chord.
  while (mChordsBegin > 0 && mChordsBegin <= n &&
         harmony_internal::ChordFitsCentre(chords[mChordsBegin - 1], mHarmCenter)) {
    --mChordsBegin;
  }
  while (mChordsEnd + 1 < n && harmony_internal::ChordFitsCentre(chords[mChordsEnd], mHarmCenter)) ++mChordsEnd;
}

CHarmAnlsCenter CHarmAnlsCenterInChords::ToHarmAnlsCenter(CHarmAnlsChords const& chords) const {
  if (mHarmCenter.mRootKeyEnh.mKeyNr == 15 || mChordsBegin >= chords.size()) return CHarmAnlsCenter();
  // The return above guarantees begin < size, which std::clamp needs for ordered bounds and which
  // makes the first chord readable. With 5 chords, 2..9 becomes 2..5 and copies three; a reversed
  // range becomes empty but keeps the position of its first chord.
  const std::size_t end = std::clamp(mChordsEnd, mChordsBegin, chords.size());
  const auto first = chords.begin() + static_cast<std::ptrdiff_t>(mChordsBegin);
  return CHarmAnlsCenter(harmony_internal::kUndefDouble, first->mPosition, mHarmCenter,
                         CHarmAnlsChords(first, chords.begin() + static_cast<std::ptrdiff_t>(end)));
}

void TraceStream(std::ostream& os, CHarmAnlsCenterInChords const& centre) {
  harmony_internal::TraceScaleText(os, centre.mHarmCenter);
  os << " begin " << IndexText(centre.mChordsBegin) << ", end " << IndexText(centre.mChordsEnd);
}

std::ostream& operator<<(std::ostream& os, CHarmAnlsCenterInChords const& centre) {
  TraceStream(os, centre);
  return os;
}

std::string CHarmAnlsCenterInChords::TraceString() const {
  return platform::StreamText([this](std::ostream& os) { os << *this; });
}
std::string CHarmAnlsCenterInChords::TraceBriefString() const { return TraceString(); }
void CHarmAnlsCenterInChords::Trace() const { platform::WriteToStdout(TraceString()); }
void CHarmAnlsCenterInChords::TraceBrief() const { Trace(); }
const char* CHarmAnlsCenterInChords::TraceStr() const {
  return platform::CopyToTraceBuffer<CHarmAnlsCenterInChords>(TraceString());
}

// ------------------------------------------------------------ CHarmAnlsCentersInChords

void CHarmAnlsCentersInChords::RemoveShorterContainedHarmCenters() {
  for (std::size_t i = 0; i < size();) {
    if (HasLongerContainingHarmCenter(i)) {
      erase(begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

bool CHarmAnlsCentersInChords::HasLongerContainingHarmCenter(std::size_t index) const {
  if (index >= size()) return false;
  for (std::size_t j = 0; j < size(); ++j) {
    if (j != index && (*this)[j].IsLongerAndContains((*this)[index])) return true;
  }
  return false;
}

// One pair is enough, so this does not mean that the whole other list is covered: {0..4} against
// {1..3, 8..12} is true through 1..3 alone.
bool CHarmAnlsCentersInChords::IsLongerAndContains(CHarmAnlsCentersInChords const& other) const {
  return std::any_of(other.begin(), other.end(), [this](CHarmAnlsCenterInChords const& centre) {
    return HasCenterThatIsLongerAndContains(centre);
  });
}

bool CHarmAnlsCentersInChords::HasCenterThatIsLongerAndContains(CHarmAnlsCenterInChords const& centre) const {
  return std::any_of(begin(), end(),
                     [&centre](CHarmAnlsCenterInChords const& c) { return c.IsLongerAndContains(centre); });
}

bool CHarmAnlsCentersInChords::ContainsSameCenterWithSameOrLongerChords(CHarmAnlsCenterInChords const& centre) const {
  const std::size_t found = FindCenterMatching(centre.mHarmCenter);
  // FindCenterMatching returns size() when nothing matches, so the index is tested before it is
  // used.
  return found < size() && (*this)[found].IsLongerAndContains(centre);
}

std::size_t CHarmAnlsCentersInChords::FindCenterMatching(CHarmCenterLite const& centre) const {
  for (std::size_t i = 0; i < size(); ++i) {
    if ((*this)[i].mHarmCenter == centre) return i;
  }
  return size();
}

std::pair<std::size_t, std::size_t> CHarmAnlsCentersInChords::OverallBeginAndEndInputChord() const {
  if (empty()) return {kNoHarmChord, kNoHarmChord};
  // Seeded from a real reading because kNoHarmChord is the largest index and would win every
  // maximum. Readings 2..4 and 6..8 give (2, 8); the gap between them does not show.
  std::pair<std::size_t, std::size_t> range = {front().mChordsBegin, front().mChordsEnd};
  for (CHarmAnlsCenterInChords const& centre : *this) {
    range.first = std::min(range.first, centre.mChordsBegin);
    range.second = std::max(range.second, centre.mChordsEnd);
  }
  return range;
}

void TraceStream(std::ostream& os, CHarmAnlsCentersInChords const& centres, std::string const& title) {
  harmony_internal::TraceListing(os, title, centres, harmony_internal::kStreamElement);
}

std::ostream& operator<<(std::ostream& os, CHarmAnlsCentersInChords const& centres) {
  TraceStream(os, centres, "");
  return os;
}

std::string CHarmAnlsCentersInChords::TraceString() const {
  return platform::StreamText([this](std::ostream& os) { os << *this; });
}
std::string CHarmAnlsCentersInChords::TraceBriefString() const { return TraceString(); }
void CHarmAnlsCentersInChords::Trace() const { platform::WriteToStdout(TraceString()); }
void CHarmAnlsCentersInChords::TraceBrief() const { Trace(); }
const char* CHarmAnlsCentersInChords::TraceStr() const {
  return platform::CopyToTraceBuffer<CHarmAnlsCentersInChords>(TraceString());
}

}  // namespace tessaloom
