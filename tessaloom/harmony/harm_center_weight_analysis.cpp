/*
 * Picks one key for a chord list by summing chord durations per candidate key. A first pass finds
 * the outermost chords with a root, a second fills mWeights, and a last one selects the heaviest
 * candidate and notes ties in mAmbiguous. Both results stay readable until the next detection.
 */
#include "tessaloom/harmony/harm_center_weight_analysis.h"

#include <cstdlib>
#include <ostream>

#include "tessaloom/harmony/undef_double.h"
#include "tessaloom/platform/trace_buffer.h"
#include "tessaloom/platform/trace_text.h"
#include "tessaloom/theory/sign_key_type.h"

namespace tessaloom {

namespace {

constexpr const char* kTraceText = "CHarmCenterWeightAnalysis: todo define TraceStream";

}  // namespace

// The cache lives for this call only; chords recur in memory across lists only through the other
// overload.
void CHarmCenterWeightAnalysis::DetectHarmCentersFromChords(CHarmAnlsChords const& chords, CHarmAnlsCenters& centers) {
  harmony_internal::KeyMembershipCache membership;
  DetectHarmCentersFromChords(chords, centers, membership);
}

void CHarmCenterWeightAnalysis::DetectHarmCentersFromChords(CHarmAnlsChords const& chords, CHarmAnlsCenters& centers,
                                                            harmony_internal::KeyMembershipCache& membership) {
  using harmony_internal::WeightCandidateRoot;
  using harmony_internal::WeightCandidateType;
  // Reset before any early return, so no result of an earlier detection survives an empty list.
  centers.clear();
  mAmbiguous = false;
  mWeights.fill(0.0);
  if (chords.empty()) return;
  // The table, major keys first: candidates [0, count).
  const std::size_t count = mSignKeyTypes == 0 ? 12 : mSignKeyTypes == 1 ? harmony_internal::kWeightCandidates : 0;

  // The first and last chords with a root take the bonus of the ends.
  std::size_t firstRooted = chords.size();
  // The list size stands for "none found", as it is no valid index.
  std::size_t lastRooted = chords.size();
  for (std::size_t i = 0; i < chords.size(); ++i) {
    if (chords[i].IsUndef()) continue;
    if (firstRooted == chords.size()) firstRooted = i;
    lastRooted = i;
  }
  for (std::size_t i = 0; i < chords.size() && count > 0; ++i) {
    CHarmAnlsChordWithPos const& chord = chords[i];
    if (chord.IsUndef()) continue;
    // The next entry ends the chord even if it has no root; the last chord counts as 1 beat.
    // Positions must ascend, or the weight drops.
    const double d = i + 1 < chords.size() ? chords[i + 1].mPosition - chord.mPosition : 1.0;
    const std::uint32_t in = membership.Of(chord);
    const bool atEnd = i == firstRooted || i == lastRooted;
    for (std::size_t c = 0; c < count; ++c) {
      if (((in >> c) & 1u) == 0) continue;
      mWeights[c] += d;
      if (chord.mRootKeyEnh.mKeyNr == WeightCandidateRoot(c).mKeyNr) {
        // A 2-beat chord on the key's root adds 2.2, or 2.4 at an end. A sole rooted chord is both
        // ends but takes that bonus once.
        mWeights[c] += 0.1 * d;
        if (atEnd) mWeights[c] += 0.1 * d;
      }
    }
  }
  if (mMethod != 0 || count == 0) return;

  std::size_t best = 0;
  const auto signs = [](std::size_t c) {
    return std::abs(SignsCountForSignKeyWithKeyEnhAndSignKeyType(WeightCandidateRoot(c), WeightCandidateType(c)));
  };
  for (std::size_t c = 1; c < count; ++c) {
    // Strictly greater, so the earlier candidate keeps a tie. A new leader clears the flag, since
    // the old tie concerned a beaten key.
    if (mWeights[c] > mWeights[best]) {
      best = c;
      mAmbiguous = false;
    } else if (mWeights[c] == mWeights[best] && signs(c) != signs(best)) {
      mAmbiguous = true;
    }
  }
  // No chord lies in any key: no centre (rather than the first candidate).
  if (!(mWeights[best] > 0.0)) return;
  centers.push_back(
      CHarmAnlsCenter(harmony_internal::kUndefDouble, chords.front().mPosition,
                      CHarmCenterLite(WeightCandidateRoot(best), SemitonesFromSignKeyType(WeightCandidateType(best)))));
}

std::ostream& operator<<(std::ostream& os, CHarmCenterWeightAnalysis const&) { return os << kTraceText; }

void CHarmCenterWeightAnalysis::Trace() const { platform::WriteToStdout(kTraceText); }
void CHarmCenterWeightAnalysis::TraceBrief() const { Trace(); }
const char* CHarmCenterWeightAnalysis::TraceStr() const {
  return platform::CopyToTraceBuffer<CHarmCenterWeightAnalysis>(kTraceText);
}
std::string CHarmCenterWeightAnalysis::TraceString() const { return kTraceText; }
std::string CHarmCenterWeightAnalysis::TraceBriefString() const { return kTraceText; }

}  // namespace tessaloom
