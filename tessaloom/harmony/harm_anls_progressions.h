// CHarmAnlsProgressions: a list of progressions, the two fixed tables the
// analysis matches (tonic and cadence progressions), and the search for the
// rows that lie on a chord list at a chord, best first.
//
//   const CHarmAnlsProgressions& tonic = CHarmAnlsProgressions::TonicProgressions();
//   CHarmAnlsProgressions found = tonic.FindAndSortForwardMatchingProgressions(0, chords);
//   // G7 C: V7 I (priority 9), then V I and I IV (priority 8)
//   found.GetBestMatchingProgressions();   // V7 I alone
//
// Rows sort by element count, then priority, both descending; rows equal in
// both keep their order.
#ifndef TESSALOOM_HARMONY_HARM_ANLS_PROGRESSIONS_H_
#define TESSALOOM_HARMONY_HARM_ANLS_PROGRESSIONS_H_

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "tessaloom/harmony/harm_anls_chords.h"
#include "tessaloom/harmony/harm_anls_progression.h"

namespace tessaloom {

class CHarmAnlsProgressions : public std::vector<CHarmAnlsProgression> {
 public:
  using std::vector<CHarmAnlsProgression>::vector;

  // The fifteen tonic rows (V7 I, V I, I IV, VIIdim I, bII7 I, IIm V I, IVm V
  // I, VI IIm V I, IV IVm I, IV IIhalfdim I, IV V VIm, I IV IIhalfdim I, and
  // the minor IIm V Im, IIdim V Im, V Im) and the eight cadence rows (VIm IIm
  // V I, IIm V I, V I, V VIm, IIm V, and the minor IIm V Im, IIdim V Im,
  // V Im), in this order. Built once on first use, then only read.
  static const CHarmAnlsProgressions& TonicProgressions();
  static const CHarmAnlsProgressions& CadenceProgressions();

  // The rows that lie on the chords from `chord` on (Forward) or up to
  // `chord` (Backward), in list order, then sorted; an empty list for any
  // other direction.
  CHarmAnlsProgressions FindAndSortMatchingProgressions(std::size_t chord, CHarmAnlsChords const& chords,
                                                        TMatchDirection direction) const;
  CHarmAnlsProgressions FindAndSortForwardMatchingProgressions(std::size_t chord, CHarmAnlsChords const& chords) const;
  CHarmAnlsProgressions FindAndSortBackwardMatchingProgressions(std::size_t chord, CHarmAnlsChords const& chords) const;

  // More elements first, then higher priority; stable.
  void SortBySizeAndPriority();
  // The first two rows are equal in priority and element count.
  bool HasSeveralBestMatchingProgressions() const;
  // The first row and every later row equal to it in priority and element
  // count, in list order (on a sorted list, the leading rows).
  CHarmAnlsProgressions GetBestMatchingProgressions() const;
  CHarmAnlsProgressions SortAndGetBestMatchingProgressions();

  // "[", a line end, each progression's text with "," between them and a
  // line end after each, "]" and a line end.
  std::ostream& AppendJSONString(std::ostream& os) const;

  // Trace family: a traced listing titled "CHarmAnlsProgressions" with each
  // progression's full form (operator<<, Trace, TraceString);
  // "CHarmAnlsProgressions: todo define TraceStreamBrief, size  <n>" as the
  // brief form (TraceBrief, TraceStr, TraceBriefString).
  void Trace() const;
  void TraceBrief() const;
  const char* TraceStr() const;
  std::string TraceString() const;
  std::string TraceBriefString() const;
};

void TraceStream(std::ostream& os, CHarmAnlsProgressions const& progressions, std::string const& title);
std::ostream& operator<<(std::ostream& os, CHarmAnlsProgressions const& progressions);

namespace harmony_internal {

// The order of SortBySizeAndPriority: more elements first, then higher
// priority.
inline bool RanksBefore(CHarmAnlsProgression const& a, CHarmAnlsProgression const& b) {
  if (a.mElements.size() != b.mElements.size()) return a.mElements.size() > b.mElements.size();
  return a.mPriority > b.mPriority;
}

}  // namespace harmony_internal

}  // namespace tessaloom

#endif  // TESSALOOM_HARMONY_HARM_ANLS_PROGRESSIONS_H_
