/*
 * Finds competing harmonic centres for a chord list, each with a probability and an index range
 * into mChords. Construction runs AnalyseResult at once; it takes the single-chord or the
 * several-chord path and then thins the raw readings in three passes. BestResults turns the stored
 * alternatives into records that hold chords, so after a change to mChords or mProgressions
 * AnalyseResult must run again first.
 */
#include "tessaloom/harmony/analyse_harm_center_alternatives.h"

#include <vector>

#include "tessaloom/harmony/centre_fit_runs.h"
#include "tessaloom/harmony/progression_matcher.h"

namespace tessaloom {

namespace {

// 0, 3, 7 present and 4 absent, or 0, 3, 6 present and 4 and 7 absent: the
// minor and diminished patterns of the progression tables.
bool IsMinorLike(CSemitones mask) {
  const std::uint64_t w = mask.Word() & CSemitones::kProperBits;
  if (w != mask.Word()) return false;
  const bool root = w & 1u, minorThird = (w >> 3) & 1u, majorThird = (w >> 4) & 1u;
  const bool flatFifth = (w >> 6) & 1u, fifth = (w >> 7) & 1u;
  // Semitones 0, 3, 7 (0x89) pass; 0, 4, 7 (0x91) fail on bit 4. One of the two fifths is enough.
  return root && minorThird && !majorThird && (fifth || flatFifth);
}

// CountDifferentNonUndefChords() == 1, without building the set: the
// chords with root are all equal (by the chord order) to the first of them.
bool HasOneDistinctChordWithRoot(CHarmAnlsChords const& chords) {
  const CHarmAnlsChord* first = nullptr;
  for (CHarmAnlsChord const& chord : chords) {
    if (chord.IsUndef()) continue;
    if (first == nullptr) {
      first = &chord;
    } else if (*first < chord || chord < *first) {
      return false;
    }
  }
  // Still null when no chord has a root, as in an empty list; AnalyseResult then takes the
  // several-chord path.
  return first != nullptr;
}

}  // namespace

CAnalyseHarmCenterAlternatives::CAnalyseHarmCenterAlternatives(CHarmAnlsChords const& chords)
    : mChords(chords), mProgressions(CHarmAnlsProgressions::TonicProgressions()) {
  AnalyseResult();
}

CAnalyseHarmCenterAlternatives::CAnalyseHarmCenterAlternatives(CHarmAnlsChords&& chords)
    : mChords(std::move(chords)), mProgressions(CHarmAnlsProgressions::TonicProgressions()) {
  AnalyseResult();
}

void CAnalyseHarmCenterAlternatives::AnalyseResult() {
  // Both paths append, so without this a second call would add to the earlier readings.
  mAlternatives.clear();
  if (HasOneDistinctChordWithRoot(mChords)) {
    _AnalyseSingleChord();
  } else {
    _AnalyseSeveralChords();
  }
  mAlternatives.RemoveShorterContainedAlternatives();
  mAlternatives.Deduplication();
  mAlternatives.RemoveNonSureAlternativesWithSameRangeAsSureAlternative();
}

void CAnalyseHarmCenterAlternatives::_AnalyseSingleChord() {
  for (std::size_t i = 0; i < mChords.size(); ++i) {
    CHarmAnlsChord const& chord = mChords[i];
    if (chord.IsUndef()) continue;
    // Bit n stands for n semitones above the root: 0x5AD holds 0, 2, 3, 5, 7, 8, 10 and 0xAB5
    // holds 0, 2, 4, 5, 7, 9, 11.
    const CSemitones mode(IsMinorLike(chord.mSemitones) ? 0x5AD : 0xAB5);
    mAlternatives.push_back(
        CHarmAnlsCenterAlternative(1.0, {CHarmAnlsCenterInChords(CHarmCenterLite(chord.mRootKeyEnh, mode), i, i + 1)}));
    // One reading is enough, as the other rooted chords equal this one. Its range covers this
    // chord alone, even when the chord is repeated.
    return;
  }
}

void CAnalyseHarmCenterAlternatives::_AnalyseSeveralChords() {
  if (mChords.empty()) return;
  const harmony_internal::ProgressionMatcher matcher(mProgressions);
  // Built once for all starting chords, so ranges with the same centre share its fit bits; it
  // refers to mChords, which the loop leaves unchanged.
  harmony_internal::CentreFitRuns runs(mChords);
  std::vector<std::size_t> best;
  for (std::size_t p = 0; p < mChords.size(); ++p) {
    matcher.ForwardMatches(mChords, p, true, best);
    // Three equally good rows get 1/3 each. An empty list gives infinity, which goes unused
    // because the loop below does not run.
    const double probability = 1.0 / static_cast<double>(best.size());
    for (std::size_t row : best) {
      const CHarmCenterLite centre = matcher.CentreOfMatch(row, p, mChords);
      std::size_t begin = p;
      std::size_t end = p + matcher.ElementCount(row);
      // Moves begin and end in place, outwards if at all: a match of three elements at chord 2
      // starts as [2, 5).
      runs.Widen(centre, begin, end);
      mAlternatives.push_back(CHarmAnlsCenterAlternative(probability, {CHarmAnlsCenterInChords(centre, begin, end)}));
    }
  }
}

CHarmAnlsCenters CAnalyseHarmCenterAlternatives::BestResults() const {
  CHarmAnlsCenters result;
  for (CHarmAnlsCenterAlternative const& alternative : mAlternatives) _StoreAlternativeInResult(alternative, result);
  return result;
}

void CAnalyseHarmCenterAlternatives::_StoreAlternativeInResult(CHarmAnlsCenterAlternative const& alternative,
                                                               CHarmAnlsCenters& result) const {
  for (CHarmAnlsCenterInChords const& centre : alternative.mCentersInChords) {
    CHarmAnlsCenter record = centre.ToHarmAnlsCenter(mChords);
    // Each centre gets the alternative's full probability; it is not divided among them.
    record.mProbability = alternative.mProbability;
    result.push_back(std::move(record));
  }
}

}  // namespace tessaloom
