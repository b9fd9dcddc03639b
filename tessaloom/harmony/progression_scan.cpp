#include "tessaloom/harmony/progression_scan.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "tessaloom/harmony/centre_fit_runs.h"
#include "tessaloom/harmony/progression_matcher.h"
#include "tessaloom/harmony/undef_double.h"
#include "tessaloom/theory/key_numbers.h"

namespace tessaloom::harmony_internal {

namespace {

bool IsRootless(CHarmAnlsChordWithPos const& chord) { return chord.IsUndef(); }

// Moves the chords without root of [e, blockEnd) to its front, in order, and
// returns their number: the chords that stay with a centre cut at e.
std::size_t PartitionStays(CHarmAnlsChords& chords, std::size_t e, std::size_t blockEnd) {
  const auto first = chords.begin() + static_cast<std::ptrdiff_t>(e);
  const auto middle = std::stable_partition(first, chords.begin() + static_cast<std::ptrdiff_t>(blockEnd), IsRootless);
  return static_cast<std::size_t>(middle - first);
}

// The end of the block of chords at the same position as chord e.
std::size_t BlockEnd(CHarmAnlsChords const& chords, std::size_t e) {
  std::size_t end = e;
  while (end < chords.size() && chords[end].mPosition == chords[e].mPosition) ++end;
  return end;
}

// The chords of the last centre while they are scanned: chords[off, end).
// Cuts move `off` on; the rest becomes the chords of the new last centre.
class TailView {
 public:
  bool Active() const { return active_; }
  CHarmAnlsChords& Chords() { return chords_; }
  std::size_t Offset() const { return off_; }

  void Load(CHarmAnlsChords&& chords) {
    chords_ = std::move(chords);
    off_ = 0;
    blockBegin_ = blockEnd_ = 0;
    active_ = true;
  }
  // The rest goes to `into`; the view ends.
  void Release(CHarmAnlsChords& into) {
    into.assign(std::make_move_iterator(chords_.begin() + static_cast<std::ptrdiff_t>(off_)),
                std::make_move_iterator(chords_.end()));
    chords_.clear();
    active_ = false;
  }
  // The chords that stay with a centre cut at e, moved to e's front. Each
  // block of chords at one position is looked at once: what is left of it
  // after a cut holds no chord without root, so a later cut in the same
  // block keeps none, and a sequence of chords all at one position costs one
  // pass, not one per cut.
  std::size_t TakeStays(std::size_t e) {
    if (e >= chords_.size()) return 0;
    if (blockBegin_ <= e && e < blockEnd_) return 0;
    blockBegin_ = e;
    blockEnd_ = BlockEnd(chords_, e);
    return PartitionStays(chords_, e, blockEnd_);
  }
  // The rest starts at `off`; an empty rest ends the view.
  void MoveOn(std::size_t off) {
    off_ = off;
    if (off_ >= chords_.size()) {
      chords_.clear();
      active_ = false;
    }
  }

 private:
  bool active_ = false;
  CHarmAnlsChords chords_;
  std::size_t off_ = 0;
  // The last block of one position looked at.
  std::size_t blockBegin_ = 0;
  std::size_t blockEnd_ = 0;
};

CHarmAnlsChords Slice(CHarmAnlsChords const& chords, std::size_t first, std::size_t last) {
  return CHarmAnlsChords(chords.begin() + static_cast<std::ptrdiff_t>(first),
                         chords.begin() + static_cast<std::ptrdiff_t>(last));
}

}  // namespace

CHarmCenterLite CadenceKey(CHarmAnlsProgression const& row, CChordLite const& chord) {
  const int dist = row.mElements.empty() ? 0 : row.mElements.front().mRootDistToHarmCenter;
  const int key = KeyStep(chord.mRootKeyEnh.mKeyNr, dist);
  TEnh enh = TEnh_n;
  if (IsBlackKey(key)) {
    const bool sharpMinor = row.mSignKeyType == TSignKeyType::Minor && (key == 1 || key == 6 || key == 8);
    enh = sharpMinor ? TEnh_s : TEnh_b;
  }
  return CHarmCenterLite(CKeyEnh(key, enh), SemitonesFromSignKeyType(row.mSignKeyType));
}

void ScanSignKeyForProgressions(CHarmAnlsSignKey& signKey, CHarmAnlsProgressions const& progressions,
                                ProgressionScanKind kind, bool everyCentre) {
  const ProgressionMatcher matcher(progressions);
  CHarmAnlsCenters& centres = signKey.mHarmCenters;
  TailView tail;
  for (std::size_t ci = 0; ci < centres.size(); ++ci) {
    if (!everyCentre && centres[ci].mHarmCenter.mRootKeyEnh.mKeyNr != 15) continue;
    const bool last = ci + 1 == centres.size();
    if (last && !tail.Active()) {
      tail.Load(std::move(centres[ci].mHarmChords));
      centres[ci].mHarmChords.clear();
    }
    CHarmAnlsChords& list = last ? tail.Chords() : centres[ci].mHarmChords;
    const std::size_t off = last ? tail.Offset() : 0;
    FillUndefCentreFromSignKey(centres[ci], signKey, off < list.size() ? &list[off] : nullptr);

    // The first chord where a row matches, and the best row there.
    std::size_t i = off;
    std::size_t row = progressions.size();
    for (; i < list.size() && row == progressions.size(); ++i) row = matcher.FirstForwardMatch(list, i);
    if (row == progressions.size()) {
      if (last) tail.Release(centres[ci].mHarmChords);
      continue;
    }
    --i;
    const CHarmCenterLite centre = kind == ProgressionScanKind::Tonic ? matcher.CentreOfMatch(row, i, list)
                                                                      : CadenceKey(progressions[row], list[i]);
    centres[ci].mHarmCenter = centre;

    // Back over the fitting chords before i, on from the row's last chord.
    std::size_t start = i;
    while (start > off && ChordFitsCentre(list[start - 1], centre)) --start;
    std::size_t lastChord = i + matcher.ElementCount(row) - 1;
    while (lastChord + 1 < list.size() && ChordFitsCentre(list[lastChord + 1], centre)) ++lastChord;
    const std::size_t end = lastChord + 1;

    // Cut by places.
    const std::size_t stays = last ? tail.TakeStays(end) : PartitionStays(list, end, BlockEnd(list, end));
    CHarmAnlsChords prefix = Slice(list, off, start);
    CHarmAnlsChords own = Slice(list, start, end + stays);
    const double position = list[start].mPosition;
    if (last) {
      tail.MoveOn(end + stays);
    } else {
      centres[ci + 1].mHarmChords.InsertAtCorrectPosition(list.cbegin() + static_cast<std::ptrdiff_t>(end + stays),
                                                          list.cend());
    }
    centres[ci].mHarmChords = std::move(own);
    centres[ci].mPosition = position;
    if (!prefix.empty()) {
      if (ci == 0) {
        const double first = prefix.front().mPosition;
        centres.insert(centres.begin(), CHarmAnlsCenter(kUndefDouble, first, CHarmCenterLite_Undef, std::move(prefix)));
        ++ci;
      } else {
        centres[ci - 1].mHarmChords.InsertAtCorrectPosition(prefix.begin(), prefix.end());
      }
    }
    // The rest of the last centre becomes a new centre, visited next.
    if (last && tail.Active()) {
      centres.push_back(CHarmAnlsCenter(kUndefDouble, tail.Chords()[tail.Offset()].mPosition, CHarmCenterLite_Undef));
    }
    signKey.IfUndefFillWithHarmAnlsCenter(centres[ci]);
  }
  if (tail.Active()) tail.Release(centres.back().mHarmChords);
}

}  // namespace tessaloom::harmony_internal
