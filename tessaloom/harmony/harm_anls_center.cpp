/*
 * Moves chords between harmonic centres as range borders shift, and compares, fills, measures,
 * merges and prints the centres. A range change first takes the chords out of the whole list in
 * batches, then inserts each batch into the centre that now owns it, creating an undefined centre
 * where a neighbour is lacking. A centre stores only its start, so its end is read from the centre
 * after it. AnalyseHarmFunctionsOfChords measures against the root of that moment, so it belongs
 * after a fill or a range change.
 */
#include "tessaloom/harmony/harm_anls_center.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <ostream>

#include "tessaloom/harmony/format_json_double.h"
#include "tessaloom/harmony/harm_anls_sign_key.h"
#include "tessaloom/harmony/merge_adjacent.h"
#include "tessaloom/harmony/undef_double.h"
#include "tessaloom/theory/key_numbers.h"

namespace tessaloom {

namespace {

using harmony_internal::FiniteOrUndef;
using harmony_internal::kUndefDouble;

// A bound handed in: NaN is the undefined value; the infinities stand for the
// largest finite values, so min and max stay ordered.
double Bound(double value) {
  // Only NaN differs from itself. It is caught before the clamp, which would hand it back
  // unchanged.
  if (value != value) return kUndefDouble;
  return std::clamp(value, -DBL_MAX, DBL_MAX);
}

// The later centre's chords appended to the earlier one's.
void AppendChords(CHarmAnlsCenter& into, CHarmAnlsCenter& from) {
  // The chords are moved, not copied: `from` keeps its count of moved-from chords, so it must be
  // erased afterwards.
  into.mHarmChords.insert(into.mHarmChords.end(), std::make_move_iterator(from.mHarmChords.begin()),
                          std::make_move_iterator(from.mHarmChords.end()));
}

// Inserts the batch as CHarmAnlsChords::InsertAtCorrectPosition does.
void InsertBatch(CHarmAnlsChords& into, CHarmAnlsChords const& batch) {
  into.InsertAtCorrectPosition(batch.begin(), batch.end());
}

}  // namespace

// ------------------------------------------------------------ CHarmAnlsCenter

bool operator==(CHarmAnlsCenter const& a, CHarmAnlsCenter const& b) {
  // The sizes are compared before the loop, which indexes both chord lists with one counter.
  if (a.mPosition != b.mPosition || a.mHarmCenter != b.mHarmCenter ||
      a.mHarmChords.size() != b.mHarmChords.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.mHarmChords.size(); ++i) {
    CHarmAnlsChordWithPos const& x = a.mHarmChords[i];
    CHarmAnlsChordWithPos const& y = b.mHarmChords[i];
    if (!(x == y) || x.mPosition != y.mPosition) return false;
  }
  return true;
}

CHarmAnlsCenter& CHarmAnlsCenter::IfUndefFillWithHarmSignKey(CHarmAnlsSignKey const& signKey) {
  harmony_internal::FillUndefCentreFromSignKey(*this, signKey, mHarmChords.empty() ? nullptr : &mHarmChords.front());
  return *this;
}

namespace harmony_internal {

void FillUndefCentreFromSignKey(CHarmAnlsCenter& centre, CHarmAnlsSignKey const& signKey,
                                CHarmAnlsChordWithPos const* firstChord) {
  // A centre with a root keeps its position too, even an undefined one.
  if (centre.mHarmCenter.mRootKeyEnh.mKeyNr != 15) return;
  centre.mHarmCenter = signKey.mSignKey.ToHarmCenter();
  // A centre never starts after its own first chord: chords at the undefined
  // position keep their centre there, before every later centre.
  const bool chordBefore = firstChord != nullptr && PositionLess(firstChord->mPosition, signKey.mPosition);
  // With the signature at 4, a first chord at 2 leaves the position undefined; a first chord at 4,
  // or none, lets it become 4.
  if (centre.mPosition == kUndefDouble && !chordBefore) centre.mPosition = signKey.mPosition;
}

}  // namespace harmony_internal

void CHarmAnlsCenter::AnalyseHarmFunctionsOfChords() {
  const int root = mHarmCenter.mRootKeyEnh.mKeyNr;
  // Distances from an earlier run stay as they are when the centre has no root.
  if (root == 15) return;
  for (CHarmAnlsChordWithPos& chord : mHarmChords) {
    // Reset first, so a second run leaves no old bass distance on a chord without a separate bass.
    chord.mBassDistToHarmCenter = -1;
    if (chord.IsUndef()) {
      chord.mRootDistToHarmCenter = -1;
      continue;
    }
    // The subtraction is done in long long so that extreme key numbers cannot overflow an int. Key
    // 2 over root 9 gives -7, which reduces to 5 semitones above the root.
    chord.mRootDistToHarmCenter = KeyNrReducedModulo12(static_cast<long long>(chord.mRootKeyEnh.mKeyNr) - root);
    if (chord.HasBassNote()) {
      chord.mBassDistToHarmCenter = KeyNrReducedModulo12(static_cast<long long>(chord.mBassKeyEnh.mKeyNr) - root);
    }
  }
}

std::ostream& CHarmAnlsCenter::AppendJSONString(std::ostream& os) const {
  harmony_internal::AppendJSONOpeningWithProbabilityAndPosition(os, mProbability, mPosition);
  os << ", \"HarmCenter\":";
  mHarmCenter.AppendJSONString(os);
  os << ", \"HarmChords\":";
  harmony_internal::AppendJSONLineEnd(os);
  mHarmChords.AppendJSONString(os);
  return os << '}';
}

// ------------------------------------------------------------ CHarmAnlsCenters

CHarmAnlsChords CHarmAnlsCenters::CollectAndEraseChordsFromSmallerUntilBeforeLarger(double from, double to) {
  CHarmAnlsChords taken;
  // Written as a negation so that a NaN bound also takes nothing.
  if (!(from < to)) return taken;
  // Chords that stay slide forward over the gaps, with `kept` as the next free slot. A centre that
  // loses all its chords remains in the list, so indices still hold.
  for (CHarmAnlsCenter& centre : *this) {
    CHarmAnlsChords& chords = centre.mHarmChords;
    std::size_t kept = 0;
    std::size_t i = 0;
    for (; i < chords.size(); ++i) {
      const double position = FiniteOrUndef(chords[i].mPosition);
      // Relies on ascending positions within the centre: chords behind this one are not looked at.
      if (position > to) break;
      // For 4 to 8, a chord with a root at 8 stays, while an end marker at 8 is taken.
      if ((from <= position && position < to) || (position == to && chords[i].IsUndef())) {
        taken.push_back(std::move(chords[i]));
      } else {
        if (kept != i) chords[kept] = std::move(chords[i]);
        ++kept;
      }
    }
    if (kept == i) continue;
    const auto rest = chords.begin() + static_cast<std::ptrdiff_t>(i);
    std::move(rest, chords.end(), chords.begin() + static_cast<std::ptrdiff_t>(kept));
    // With 10 chords, a stop at 6 and 2 kept, the last 4 move down to slot 2 and the list shrinks
    // to 6.
    chords.resize(kept + (chords.size() - i));
  }
  return taken;
}

std::size_t CHarmAnlsCenters::ChangeRangeOfHarmCenter(std::size_t centre, double a, double b) {
  if (centre >= size()) return centre;
  a = Bound(a);
  b = Bound(b);
  const double newStart = std::min(a, b);
  const double newEnd = std::max(a, b);
  const double oldStart = (*this)[centre].mPosition;
  // The last centre's range is open, so its old end is the largest double.
  const double oldEnd = centre + 1 < size() ? (*this)[centre + 1].mPosition : DBL_MAX;
  if (newStart == oldStart && newEnd == oldEnd) return centre;

  (*this)[centre].mPosition = newStart;
  // The order settles who gets an end marker on a border. Going from 0..16 to 4..8, a marker at 4
  // leaves with the earlier chords and one at 8 stays inside. When a border moves outward, its
  // outer batch is empty and the middle one draws chords from the neighbours.
  const CHarmAnlsChords before = CollectAndEraseChordsFromSmallerUntilBeforeLarger(oldStart, newStart);
  const CHarmAnlsChords inside = CollectAndEraseChordsFromSmallerUntilBeforeLarger(newStart, newEnd);
  const CHarmAnlsChords after = CollectAndEraseChordsFromSmallerUntilBeforeLarger(newEnd, oldEnd);
  if (!before.empty()) {
    if (centre == 0) {
      // Inserting in front shifts every centre by one, so the index is raised before it is used
      // again.
      insert(begin(), CHarmAnlsCenter(kUndefDouble, before.front().mPosition, CHarmCenterLite_Undef));
      ++centre;
    }
    InsertBatch((*this)[centre - 1].mHarmChords, before);
  }
  InsertBatch((*this)[centre].mHarmChords, inside);
  if (!after.empty()) {
    // Tested after the possible insertion in front, when index and size agree again.
    if (centre + 1 == size()) push_back(CHarmAnlsCenter(kUndefDouble, after.front().mPosition, CHarmCenterLite_Undef));
    InsertBatch((*this)[centre + 1].mHarmChords, after);
  }
  return centre;
}

std::size_t CHarmAnlsCenters::CreateNewHarmCenterWithChordsAfterPos(std::size_t centre, double pos) {
  if (centre >= size()) return centre;
  // The sweep covers the whole list, so chords from `pos` on held by other centres land in the
  // next one too. A NaN `pos` selects from the very start.
  const CHarmAnlsChords after = CollectAndEraseChordsFromSmallerUntilBeforeLarger(Bound(pos), DBL_MAX);
  if (after.empty()) return centre;
  if (centre + 1 == size()) push_back(CHarmAnlsCenter(kUndefDouble, after.front().mPosition, CHarmCenterLite_Undef));
  InsertBatch((*this)[centre + 1].mHarmChords, after);
  return centre;
}

CHarmCenterLite CHarmAnlsCenters::FindMostOccurentHarmCenter() const {
  if (empty()) return CHarmCenterLite_Undef;
  static constexpr CKeyEnh kRoots[12] = {CKeyEnh_C,  CKeyEnh_Db, CKeyEnh_D,  CKeyEnh_Eb, CKeyEnh_E,  CKeyEnh_F,
                                         CKeyEnh_Gb, CKeyEnh_G,  CKeyEnh_Ab, CKeyEnh_A,  CKeyEnh_Bb, CKeyEnh_B};
  // Durations add up per centre, however often it returns. The zero entries also keep the map from
  // being empty, which the search for the best relies on.
  std::map<CHarmCenterLite, double> totals;
  for (const CKeyEnh& root : kRoots) {
    totals.emplace(CHarmCenterLite(root, CSemitones(0xAB5)), 0.0);
    totals.emplace(CHarmCenterLite(root, CSemitones(0x5AD)), 0.0);
  }
  for (std::size_t i = 0; i < size(); ++i) {
    CHarmAnlsCenter const& centre = (*this)[i];
    if (centre.mHarmCenter.mRootKeyEnh.mKeyNr == 15 || centre.mPosition == kUndefDouble) continue;
    double duration = 0;
    if (i + 1 < size()) {
      duration = (*this)[i + 1].mPosition - centre.mPosition;
    } else {
      // A last centre without chords has no end to measure and counts as 1 beat, so it can still
      // win when it stands alone.
      duration = centre.mHarmChords.empty() ? 1.0 : centre.mHarmChords.LastChordEndPos() - centre.mPosition;
    }
    totals[centre.mHarmCenter] += duration;
  }
  auto best = totals.begin();
  for (auto it = std::next(totals.begin()); it != totals.end(); ++it) {
    // A strict comparison leaves ties to the earlier key. Starts at 0, 4 and 12 with the last
    // chords ending at 16 give 4, 8 and 4; if the first and third are the same centre, both totals
    // are 8 and map order decides.
    if (it->second > best->second) best = it;
  }
  return best->second == 0.0 ? CHarmCenterLite_Undef : best->first;
}

void CHarmAnlsCenters::MergeAdjacentSameHarmCenters() {
  // Position and probability play no part in the match.
  harmony_internal::MergeAdjacent(
      *this, [](CHarmAnlsCenter const& a, CHarmAnlsCenter const& b) { return a.mHarmCenter == b.mHarmCenter; },
      AppendChords);
}

std::size_t CHarmAnlsCenters::_MergeHarmCentersAndEraseSecond(std::size_t first, std::size_t second) {
  return harmony_internal::MergeAndEraseSecond(*this, first, second, AppendChords);
}

std::ostream& CHarmAnlsCenters::AppendJSONString(std::ostream& os) const {
  return harmony_internal::AppendJSONList(os, *this);
}

}  // namespace tessaloom
