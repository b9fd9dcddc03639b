// CAnalyseHarmCenterAlternatives: which harmonic centres a whole chord list
// suggests, as competing readings with probabilities. Each reading is found
// through the tonic progression table and widened over the neighbouring
// chords that fit its centre; readings that a longer one contains are
// dropped, duplicates merged, and readings of the same chords share their
// probability.
//
//   CAnalyseHarmCenterAlternatives found(Beats({"C", "F", "G7", "C"}));
//   found.mAlternatives;   // one: C major over chords 0..3, probability 1.0
//   found.BestResults();   // as a CHarmAnlsCenter at beat 0 holding the four chords
//
// The readings name chords by index into the object's own copy of the list.
#ifndef TESSALOOM_HARMONY_ANALYSE_HARM_CENTER_ALTERNATIVES_H_
#define TESSALOOM_HARMONY_ANALYSE_HARM_CENTER_ALTERNATIVES_H_

#include "tessaloom/harmony/harm_anls_center.h"
#include "tessaloom/harmony/harm_anls_center_alternative.h"
#include "tessaloom/harmony/harm_anls_chords.h"
#include "tessaloom/harmony/harm_anls_progressions.h"

namespace tessaloom {

class CAnalyseHarmCenterAlternatives {
 public:
  // Copies the chords and the tonic table and runs AnalyseResult.
  explicit CAnalyseHarmCenterAlternatives(CHarmAnlsChords const& chords);
  // The same, taking over the chords instead of copying them.
  explicit CAnalyseHarmCenterAlternatives(CHarmAnlsChords&& chords);

  // Recomputes mAlternatives from mChords: one distinct chord with root gives
  // _AnalyseSingleChord, any other list _AnalyseSeveralChords; then the
  // contained readings go, duplicates merge and readings that share the
  // ranges of a sure one go.
  void AnalyseResult();
  // The first chord with a root as its own centre: minor (0x5AD) for a minor
  // or diminished chord, else major (0xAB5), probability 1.0, no widening.
  void _AnalyseSingleChord();
  // At every chord, the best tonic rows that match from it, each giving a
  // reading of the matched chords widened, with probability 1/k for k such
  // rows.
  void _AnalyseSeveralChords();

  // Every reading's centres as records (_StoreAlternativeInResult), in order.
  CHarmAnlsCenters BestResults() const;
  // Appends one record per centre of the alternative: ToHarmAnlsCenter with
  // the alternative's probability.
  void _StoreAlternativeInResult(CHarmAnlsCenterAlternative const& alternative, CHarmAnlsCenters& result) const;

  CHarmAnlsChords mChords;
  CHarmAnlsProgressions mProgressions;
  CHarmAnlsCenterAlternatives mAlternatives;
};

}  // namespace tessaloom

#endif  // TESSALOOM_HARMONY_ANALYSE_HARM_CENTER_ALTERNATIVES_H_
