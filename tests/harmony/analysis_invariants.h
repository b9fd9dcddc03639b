// What every analysis result must hold, whatever its input: every input
// chord once among the result's chords, centres in position order with their
// chords in position order, probabilities undefined or in 0..1, distances
// that agree with the chords' centres, and a JSON text the platform reader
// parses. Shared by the tests and the fuzz target of the analysis.
#ifndef TESSALOOM_TESTS_HARMONY_ANALYSIS_INVARIANTS_H_
#define TESSALOOM_TESTS_HARMONY_ANALYSIS_INVARIANTS_H_

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tessaloom/harmony/harmonic_analyse.h"
#include "tessaloom/platform/json.h"

namespace tessaloom::analysis_invariants {

// The chord part and position of a chord, for comparing lists as sets.
inline auto ChordKey(CHarmAnlsChordWithPos const& c) {
  return std::make_tuple(c.mPosition, c.mRootKeyEnh.mKeyNr, static_cast<int>(c.mRootKeyEnh.mEnh), c.mBassKeyEnh.mKeyNr,
                         static_cast<int>(c.mBassKeyEnh.mEnh), c.mSemitones.Word());
}

inline bool ProbabilityInRange(double p) { return p == -DBL_MAX || (p >= 0.0 && p <= 1.0); }

// The first broken rule, or an empty text. `input` is the chord list given
// to AnalyseFromChords, with no chords in the key signatures given.
inline std::string Violation(CHarmonicAnalyse const& analyser, CHarmAnlsChords const& input) {
  CHarmAnlsChords listed;
  analyser.ListAllHarmChords(listed);
  std::vector<decltype(ChordKey(listed.front()))> got, want;
  for (const auto& c : listed) got.push_back(ChordKey(c));
  for (auto c : input) {
    if (!std::isfinite(c.mPosition)) c.mPosition = -DBL_MAX;
    want.push_back(ChordKey(c));
  }
  std::sort(got.begin(), got.end());
  std::sort(want.begin(), want.end());
  if (got != want) return "the result does not hold every input chord once";

  double lastCentre = -DBL_MAX;
  for (const CHarmAnlsSignKey& signKey : analyser.mHarmSignKeys) {
    if (!ProbabilityInRange(signKey.mProbability)) return "a key signature's probability is out of range";
    for (const CHarmAnlsCenter& centre : signKey.mHarmCenters) {
      if (!ProbabilityInRange(centre.mProbability)) return "a centre's probability is out of range";
      if (centre.mPosition < lastCentre) return "the centres are not in position order";
      lastCentre = centre.mPosition;
      const int root = centre.mHarmCenter.mRootKeyEnh.mKeyNr;
      for (std::size_t i = 0; i < centre.mHarmChords.size(); ++i) {
        const CHarmAnlsChordWithPos& chord = centre.mHarmChords[i];
        if (i > 0 && chord.mPosition < centre.mHarmChords[i - 1].mPosition) {
          return "a centre's chords are not in position order";
        }
        if (root == 15) continue;
        const int dist = chord.IsUndef() ? -1 : ((chord.mRootKeyEnh.mKeyNr - root) % 12 + 12) % 12;
        if (chord.mRootDistToHarmCenter != dist) return "a chord's root distance disagrees with its centre";
      }
    }
  }
  std::ostringstream os;
  analyser.AppendJSONString(os);
  if (!platform::JsonDocument::Parse(os.str()).IsValid()) return "the JSON text does not parse";
  return "";
}

}  // namespace tessaloom::analysis_invariants

#endif  // TESSALOOM_TESTS_HARMONY_ANALYSIS_INVARIANTS_H_
