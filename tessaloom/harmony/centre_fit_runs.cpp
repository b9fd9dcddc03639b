/*
 * Widens index ranges over neighbouring chords that fit a centre, searching 64 chords at a time
 * through a bit mask. Widen gets the centre's record from Find, and RunAround leaves the run it
 * found there for later ranges to reuse.
 */
#include "tessaloom/harmony/centre_fit_runs.h"

#include <bit>

#include "tessaloom/theory/scale_lite.h"

namespace tessaloom::harmony_internal {

bool ChordFitsCentre(CChordLite const& chord, CHarmCenterLite const& centre) {
  return ScaleLite::ChordIsCompatibleWithScale(chord, centre);
}

CentreFitRuns::Centre& CentreFitRuns::Find(CHarmCenterLite const& centre) {
  for (Centre& c : centres_) {
    if (c.centre == centre) return c;
  }
  // This reference holds until the next emplace_back, which may move the records.
  Centre& c = centres_.emplace_back();
  c.centre = centre;
  c.fits.assign((chords_.size() + 63) / 64, 0);
  for (std::size_t i = 0; i < chords_.size(); ++i) {
    if (ChordFitsCentre(chords_[i], centre)) c.fits[i / 64] |= std::uint64_t{1} << (i % 64);
  }
  return c;
}

void CentreFitRuns::RunAround(Centre& c, std::size_t i) const {
  if (c.runBegin <= i && i < c.runEnd) return;
  // Back to the chord after the nearest one before i that does not fit.
  std::size_t word = i / 64;
  // Keeps the misfits below chord i: for bit 5 the mask is 0x1F.
  std::uint64_t misfits = ~c.fits[word] & ((std::uint64_t{1} << (i % 64)) - 1);
  while (misfits == 0 && word > 0) misfits = ~c.fits[--word];
  // For a nearest misfit at chord 70, word is 1 and countl_zero gives 57, so the run begins at 64
  // + 6 + 1 = 71.
  c.runBegin = misfits == 0 ? 0 : word * 64 + (63 - static_cast<std::size_t>(std::countl_zero(misfits))) + 1;
  // On to the nearest chord after i that does not fit (bits past the list
  // count as not fitting).
  word = i / 64;
  // Shifting 2 instead of 1 keeps bit 63 defined: the result wraps to 0, the mask becomes all ones
  // and the search goes on in the next word.
  misfits = ~c.fits[word] & ~((std::uint64_t{2} << (i % 64)) - 1);
  while (misfits == 0 && word + 1 < c.fits.size()) misfits = ~c.fits[++word];
  const std::size_t end =
      misfits == 0 ? chords_.size() : word * 64 + static_cast<std::size_t>(std::countr_zero(misfits));
  c.runEnd = end < chords_.size() ? end : chords_.size();
}

void CentreFitRuns::Widen(CHarmCenterLite const& centre, std::size_t& begin, std::size_t& end) {
  const std::size_t n = chords_.size();
  if (n == 0) return;
  Centre& c = Find(centre);
  if (begin > 0 && begin <= n && Fits(c, begin - 1)) {
    RunAround(c, begin - 1);
    begin = c.runBegin;
  }
  if (end + 1 < n && Fits(c, end)) {
    RunAround(c, end);
    // Widening stops before the list's last chord: with 8 fitting chords, [2, 4) becomes [0, 7).
    end = c.runEnd < n - 1 ? c.runEnd : n - 1;
  }
}

}  // namespace tessaloom::harmony_internal
