/*
 * Assigns harmonic centres and keys to a list of chords and writes the result as JSON. The state
 * is a tree of sign keys holding centres holding chords, beside a flat copy of the chords in
 * mHarmChords. AnalyseFromChords first refills both, with the chords in the last centre of the
 * last sign key; Analyse then divides the tree by the chosen search, merges equal neighbours and
 * fills undefined values from one level to the other. The FillManually functions build the same
 * tree piece by piece through index handles. In the tests below, key number 15 marks a centre as
 * undefined.
 */
#include "tessaloom/harmony/harmonic_analyse.h"

#include <algorithm>
#include <cfloat>
#include <fstream>
#include <ostream>
#include <sstream>

#include "tessaloom/harmony/alternative_cut.h"
#include "tessaloom/harmony/analyse_harm_center_alternatives.h"
#include "tessaloom/harmony/centre_fit_runs.h"
#include "tessaloom/harmony/format_json_double.h"
#include "tessaloom/harmony/key_membership_cache.h"
#include "tessaloom/harmony/progression_scan.h"
#include "tessaloom/harmony/undef_double.h"
#include "tessaloom/theory/sign_key_type.h"

namespace tessaloom {

namespace {

using harmony_internal::FiniteOrUndef;
using harmony_internal::kUndefDouble;

// The overloads follow the tree downwards, so one call on a sign key also covers its centres and
// their chords. Later code relies on this when it recognises a missing position by comparing it
// with kUndefDouble.
void SanitizePositions(CHarmAnlsChords& chords) {
  for (CHarmAnlsChordWithPos& chord : chords) chord.mPosition = FiniteOrUndef(chord.mPosition);
}

void SanitizePositions(CHarmAnlsCenter& centre) {
  centre.mPosition = FiniteOrUndef(centre.mPosition);
  SanitizePositions(centre.mHarmChords);
}

void SanitizePositions(CHarmAnlsSignKey& signKey) {
  signKey.mPosition = FiniteOrUndef(signKey.mPosition);
  for (CHarmAnlsCenter& centre : signKey.mHarmCenters) SanitizePositions(centre);
}

// The end of a centre's range: the next centre's position, or DBL_MAX.
double RangeEnd(CHarmAnlsCenters const& centres, std::size_t i) {
  return i + 1 < centres.size() ? centres[i + 1].mPosition : DBL_MAX;
}

}  // namespace

// ------------------------------------------------------------ entries

void CHarmonicAnalyse::AnalyseFromChords(CHarmAnlsChords const& chords, CHarmAnlsSignKeys const& signKeys,
                                         TAnalyse analyse) {
  // Filling has to come first: Analyse takes no chords itself and works only on the stored
  // members.
  _FillAnalyserWithSignKeysAndChords(signKeys, chords);
  Analyse(analyse);
}

void CHarmonicAnalyse::Analyse(TAnalyse analyse) {
  const CHarmCenterWeightAnalysisParams params;
  switch (analyse) {
    case TAnalyse_TonicProgressions:
      // The search hands mProgressions to the scan, so it is set beforehand. The weighting that
      // follows is limited to centres still undefined and so leaves the centres found by
      // progressions as they are.
      mProgressions = CHarmAnlsProgressions::TonicProgressions();
      _FindAndInsertHarmCentersUsingTonicProgressions(TOnlyUndefCenters_All);
      _FindAndInsertHarmCentersUsingCenterWeightAnalysis(params, TOnlyUndefCenters_OnlyUndef);
      break;
    case TAnalyse_CadenceProgressions:
      mProgressions = CHarmAnlsProgressions::CadenceProgressions();
      _FindAndInsertHarmCentersUsingCadenceProgressions(TOnlyUndefCenters_All);
      _FindAndInsertHarmCentersUsingCenterWeightAnalysis(params, TOnlyUndefCenters_OnlyUndef);
      break;
    case TAnalyse_CenterWeight:
      _FindAndInsertHarmCentersUsingCenterWeightAnalysis(params, TOnlyUndefCenters_All);
      break;
    // Another value runs no search, but the merging and filling below still work on the tree as it
    // stands.
    default:
      break;
  }
  // Merging precedes the loop so that the most frequent centre is counted, and the chord functions
  // are worked out, on the merged entries.
  _MergeAdjacentSameSignKeys();
  _MergeAdjacentSameHarmCenters();
  for (CHarmAnlsSignKey& signKey : mHarmSignKeys) {
    // Values flow up, then down: an undefined sign key takes its root and type from its most
    // frequent centre, and only then do undefined centres take theirs from the sign key. In the
    // reverse order they would be filled from a key that is itself undefined.
    if (signKey.IsUndef()) {
      const CHarmCenterLite most = signKey.mHarmCenters.FindMostOccurentHarmCenter();
      signKey.mSignKey.mRootKeyEnh = most.mRootKeyEnh;
      signKey.mSignKey.mSignKeyType = SignKeyTypeFromSemitones(most.mSemitones);
    }
    for (CHarmAnlsCenter& centre : signKey.mHarmCenters) {
      centre.IfUndefFillWithHarmSignKey(signKey);
      centre.AnalyseHarmFunctionsOfChords();
    }
  }
}

// The handle is an index, not a pointer, so it stays usable when later appends make the vector
// reallocate. Analyse merges and divides entries, after which an old handle may name a different
// one.
CHarmonicAnalyse::TSignKeyRef CHarmonicAnalyse::FillManually_AppendSignKey(CHarmAnlsSignKey const& signKey) {
  mHarmSignKeys.push_back(signKey);
  SanitizePositions(mHarmSignKeys.back());
  return {mHarmSignKeys.size() - 1};
}

CHarmonicAnalyse::TCenterRef CHarmonicAnalyse::FillManually_AppendHarmCenterInSignKey(TSignKeyRef signKey,
                                                                                      CHarmAnlsCenter const& centre) {
  // A handle out of range appends nothing and yields a default handle.
  if (signKey.mSignKey >= mHarmSignKeys.size()) return {};
  CHarmAnlsCenters& centres = mHarmSignKeys[signKey.mSignKey].mHarmCenters;
  centres.push_back(centre);
  SanitizePositions(centres.back());
  return {signKey.mSignKey, centres.size() - 1};
}

CHarmonicAnalyse::TChordRef CHarmonicAnalyse::FillManually_AppendChordInHarmCenter(TCenterRef centre,
                                                                                   CHarmAnlsChordWithPos const& chord) {
  // The order of the two tests matters, since the second indexes with mSignKey. For the second
  // chord in the first centre of the first sign key the result is {0, 0, 1}.
  if (centre.mSignKey >= mHarmSignKeys.size() || centre.mCenter >= mHarmSignKeys[centre.mSignKey].mHarmCenters.size()) {
    return {};
  }
  CHarmAnlsChords& chords = mHarmSignKeys[centre.mSignKey].mHarmCenters[centre.mCenter].mHarmChords;
  chords.push_back(chord);
  chords.back().mPosition = FiniteOrUndef(chord.mPosition);
  return {centre.mSignKey, centre.mCenter, chords.size() - 1};
}

// Chords come out in tree order, sign key by sign key and centre by centre, with no sorting by
// position.
void CHarmonicAnalyse::ListAllHarmChords(CHarmAnlsChords& out) const {
  out.clear();
  for (CHarmAnlsSignKey const& signKey : mHarmSignKeys) {
    for (CHarmAnlsCenter const& centre : signKey.mHarmCenters) {
      out.insert(out.end(), centre.mHarmChords.begin(), centre.mHarmChords.end());
    }
  }
}

std::ostream& CHarmonicAnalyse::AppendJSONString(std::ostream& os) const {
  os << "{\"HarmSignKeys\":";
  harmony_internal::AppendJSONLineEnd(os);
  mHarmSignKeys.AppendJSONString(os);
  return os << '}';
}

bool CHarmonicAnalyse::WriteAnalysisResultToFile(std::string const& path, std::ios_base::openmode openMode) const {
  // The text is made first and written at once: the same bytes as
  // writing line by line, without a flush per line.
  std::ostringstream text;
  AppendJSONString(text);
  // Output mode is always added, so a caller may pass just std::ios_base::app to append; without
  // app the file is truncated.
  std::ofstream file(path, openMode | std::ios_base::out);
  if (!file.is_open()) return false;
  const std::string bytes = std::move(text).str();
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, and a failure there sets the stream state, so the result is read
  // only afterwards.
  file.close();
  return !file.fail();
}

// ------------------------------------------------------------ filling

void CHarmonicAnalyse::_FillAnalyserWithSignKeysOrCreateDefault(CHarmAnlsSignKeys const& signKeys) {
  mHarmSignKeys = signKeys;
  for (CHarmAnlsSignKey& signKey : mHarmSignKeys) SanitizePositions(signKey);
  // Guarantees at least one sign key, which the caller needs for back().
  if (mHarmSignKeys.empty()) mHarmSignKeys.push_back(CHarmAnlsSignKey(kUndefDouble, kUndefDouble, CSignKeyLite_Undef));
}

void CHarmonicAnalyse::_FillAnalyserWithSignKeysAndChords(CHarmAnlsSignKeys const& signKeys,
                                                          CHarmAnlsChords const& chords) {
  mHarmChords = chords;
  // Positions are cleaned before the sort, so the order is decided on the values that are kept.
  SanitizePositions(mHarmChords);
  mHarmChords.SortByPosition();
  _FillAnalyserWithSignKeysOrCreateDefault(signKeys);
  CHarmAnlsSignKey& last = mHarmSignKeys.back();
  // A sign key without centres gets one derived from itself, to have somewhere to put the chords.
  if (last.mHarmCenters.empty()) {
    last.mHarmCenters.push_back(CHarmAnlsCenter(kUndefDouble, last.mPosition, last.mSignKey.ToHarmCenter()));
  }
  // Replaces the chords this centre came with; earlier centres and sign keys keep theirs.
  last.mHarmCenters.back().mHarmChords = mHarmChords;
}

void CHarmonicAnalyse::_MergeAdjacentSameSignKeys() { mHarmSignKeys.MergeAdjacentSameSignKeys(); }

void CHarmonicAnalyse::_MergeAdjacentSameHarmCenters() { mHarmSignKeys.MergeAdjacentSameHarmCenters(); }

// ------------------------------------------------------------ progression searches

void CHarmonicAnalyse::_FindAndInsertHarmCentersUsingTonicProgressions(TOnlyUndefCenters only) {
  if (mHarmSignKeys.empty()) return;
  // The search only reads the chords: it takes them over and gives them back.
  CAnalyseHarmCenterAlternatives found(std::move(mHarmChords));
  // The first centre of the first alternative that has one, as a record.
  const CHarmAnlsCenterAlternative* first = nullptr;
  // Leading alternatives may hold no centre, so the first usable one is searched for; a null
  // result selects the scan further down.
  for (CHarmAnlsCenterAlternative const& alternative : found.mAlternatives) {
    if (!alternative.mCentersInChords.empty()) {
      first = &alternative;
      break;
    }
  }
  if (first != nullptr) {
    for (CHarmAnlsSignKey& signKey : mHarmSignKeys) harmony_internal::CutIntoCentresByAlternatives(signKey, found);
    // What ToHarmAnlsCenter gives, but for the copies of the chords.
    CHarmAnlsCenterInChords const& c = first->mCentersInChords.front();
    CHarmAnlsCenter record;
    // An undefined centre, or one starting beyond the chords, leaves the record at its defaults,
    // which also keeps the index below in range.
    if (c.mHarmCenter.mRootKeyEnh.mKeyNr != 15 && c.mChordsBegin < found.mChords.size()) {
      record.mHarmCenter = c.mHarmCenter;
      record.mPosition = found.mChords[c.mChordsBegin].mPosition;
    }
    mHarmSignKeys.front().IfUndefFillWithHarmAnlsCenter(record);
  }
  // Until this line mHarmChords is in a moved-from state, so code above must read found.mChords
  // instead. Below it, first is only compared with null.
  mHarmChords = std::move(found.mChords);
  // Fallback: with no centre in the alternatives, each sign key is scanned for the progressions in
  // mProgressions.
  if (first == nullptr) {
    for (CHarmAnlsSignKey& signKey : mHarmSignKeys) {
      _FindAndInsertHarmCenterUsingTonicProgressions_ForSignKey(signKey, only);
    }
  }
}

void CHarmonicAnalyse::_FindAndInsertHarmCenterUsingTonicProgressions_ForSignKey(CHarmAnlsSignKey& signKey,
                                                                                 TOnlyUndefCenters only) {
  // The last argument is true for TOnlyUndefCenters_All, letting the scan also treat centres that
  // are already defined.
  harmony_internal::ScanSignKeyForProgressions(signKey, mProgressions, harmony_internal::ProgressionScanKind::Tonic,
                                               only != TOnlyUndefCenters_OnlyUndef);
}

void CHarmonicAnalyse::_FindAndInsertHarmCentersUsingCadenceProgression_ForSignKey(CHarmAnlsSignKey& signKey,
                                                                                   TOnlyUndefCenters only) {
  harmony_internal::ScanSignKeyForProgressions(signKey, mProgressions, harmony_internal::ProgressionScanKind::Cadence,
                                               only != TOnlyUndefCenters_OnlyUndef);
}

void CHarmonicAnalyse::_FindAndInsertHarmCentersUsingCadenceProgressions(TOnlyUndefCenters only) {
  for (CHarmAnlsSignKey& signKey : mHarmSignKeys)
    _FindAndInsertHarmCentersUsingCadenceProgression_ForSignKey(signKey, only);
}

CHarmonicAnalyse::TFoundHarmCenter CHarmonicAnalyse::_FindHarmCenterViaTonicProgression(std::size_t chord,
                                                                                        CHarmAnlsChords const& chords,
                                                                                        CHarmAnlsSignKey const&) const {
  const CHarmAnlsProgressions found = mProgressions.FindAndSortForwardMatchingProgressions(chord, chords);
  // Without a match the index is chords.size(), one past the last chord, so callers should look at
  // the flag first.
  if (found.empty()) return {false, CHarmCenterLite_Undef, chords.size()};
  const CHarmAnlsProgression& best = found.front();
  return {true, best.HarmCenterCalculatedFromFoundProgressionLastChord(chord, chords), chord};
}

// Widens the range to both sides while the neighbouring chords fit the centre. On entry last is
// the index of the final chord; on return it is one past it. With 5 chords, first = last = 2 and
// only chord 4 not fitting, the result is first = 0 and last = 4. The return value is that of the
// last fit test made, here false, or true if none was made; a misfit on the left is thus hidden
// once the right side is tested.
bool CHarmonicAnalyse::_ExtendRangeOfHarmCenter(CHarmCenterLite const& centre, CHarmAnlsChords const& chords,
                                                std::size_t& first, std::size_t& last) const {
  const std::size_t n = chords.size();
  bool fits = true;
  if (n == 0) return fits;
  while (first > 0 && first <= n) {
    fits = harmony_internal::ChordFitsCentre(chords[first - 1], centre);
    if (!fits) break;
    --first;
  }
  while (last + 1 < n) {
    fits = harmony_internal::ChordFitsCentre(chords[last + 1], centre);
    if (!fits) break;
    ++last;
  }
  if (last < n) ++last;
  return fits;
}

// ------------------------------------------------------------ weighting

void CHarmonicAnalyse::_FindAndInsertHarmCentersUsingCenterWeightAnalysis(CHarmCenterWeightAnalysisParams const&,
                                                                          TOnlyUndefCenters only) {
  CHarmCenterWeightAnalysis weighting;
  harmony_internal::KeyMembershipCache membership;
  CHarmAnlsCenters found;
  for (CHarmAnlsSignKey& signKey : mHarmSignKeys) {
    CHarmAnlsCenters& centres = signKey.mHarmCenters;
    for (std::size_t ci = 0; ci < centres.size(); ++ci) {
      // Centres without chords give the weighting nothing to work on and are passed over in either
      // mode.
      if ((only == TOnlyUndefCenters_OnlyUndef && centres[ci].mHarmCenter.mRootKeyEnh.mKeyNr != 15) ||
          centres[ci].mHarmChords.empty()) {
        continue;
      }
      weighting.DetectHarmCentersFromChords(centres[ci].mHarmChords, found, membership);
      if (!found.empty()) {
        // This refers into found, not into centres, so it stays valid while the call below changes
        // the centres.
        CHarmAnlsCenter const& d = found.front();
        centres[ci].mHarmCenter = d.mHarmCenter;
        // A position already set is kept; only a missing one is taken from the detected centre.
        if (centres[ci].mPosition == kUndefDouble) centres[ci].mPosition = d.mPosition;
        // The index is taken back from the call because changing the range can shift the centres.
        // The line below and the loop then continue from that index, with the size read afresh on
        // each pass.
        ci = centres.ChangeRangeOfHarmCenter(ci, d.mPosition, RangeEnd(centres, ci));
      }
      signKey.IfUndefFillWithHarmAnlsCenter(centres[ci]);
    }
  }
}

}  // namespace tessaloom
