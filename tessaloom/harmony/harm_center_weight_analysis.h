// CHarmCenterWeightAnalysis: the key of a chord list by weighting candidate
// keys. Each chord with a root that lies in a candidate key adds its
// duration to that key's weight, a tenth more when it stands on the key's
// root, and another tenth when it is also the first or the last chord with a
// root; the heaviest key wins, the first in table order (all major keys
// before all minor keys, each by key number) among equal weights.
//
//   CHarmCenterWeightAnalysis weighting;           // method 0, major and minor keys
//   CHarmAnlsCenters found;
//   weighting.DetectHarmCentersFromChords(Beats({"C", "G", "Am", "F"}), found);
//   // found: one centre, C major at beat 0 (C 4.2, A minor 4.1, F 3.2, G 3.1)
#ifndef TESSALOOM_HARMONY_HARM_CENTER_WEIGHT_ANALYSIS_H_
#define TESSALOOM_HARMONY_HARM_CENTER_WEIGHT_ANALYSIS_H_

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "tessaloom/harmony/harm_anls_center.h"
#include "tessaloom/harmony/harm_anls_chords.h"
#include "tessaloom/harmony/key_membership_cache.h"

namespace tessaloom {

// The parameters of the analyser's weighting step; nothing reads them.
struct CHarmCenterWeightAnalysisParams {};

class CHarmCenterWeightAnalysis {
 public:
  // Empties `centers`, clears mAmbiguous and appends at most one centre: the
  // winning key at the first chord's position, without chords. Nothing for
  // an empty list, a method other than 0, a candidate choice other than 0
  // or 1, or when no chord lies in any candidate key (every weight 0).
  void DetectHarmCentersFromChords(CHarmAnlsChords const& chords, CHarmAnlsCenters& centers);
  // The same with the membership of chords remembered in `membership`, for
  // a caller that weights many lists.
  void DetectHarmCentersFromChords(CHarmAnlsChords const& chords, CHarmAnlsCenters& centers,
                                   harmony_internal::KeyMembershipCache& membership);

  // The weights of the last detection, per candidate (major keys 0..11, then
  // minor keys 0..11 by key number); 0 for candidates not weighted.
  std::array<double, harmony_internal::kWeightCandidates> const& Weights() const { return mWeights; }

  // Trace family: "CHarmCenterWeightAnalysis: todo define TraceStream" in
  // every form.
  void Trace() const;
  void TraceBrief() const;
  const char* TraceStr() const;
  std::string TraceString() const;
  std::string TraceBriefString() const;

  // 0: score and choose; any other value finds nothing.
  std::int32_t mMethod = 0;
  // 0: the twelve major keys; 1: the twelve minor and the twelve major keys;
  // any other value: no candidates.
  std::int32_t mSignKeyTypes = 1;
  // The winner tied with a key whose signature has another number of
  // accidentals.
  bool mAmbiguous = false;

 private:
  std::array<double, harmony_internal::kWeightCandidates> mWeights{};
};

std::ostream& operator<<(std::ostream& os, CHarmCenterWeightAnalysis const& analysis);

}  // namespace tessaloom

#endif  // TESSALOOM_HARMONY_HARM_CENTER_WEIGHT_ANALYSIS_H_
