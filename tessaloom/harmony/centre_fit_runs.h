// The widening of chord ranges over the neighbouring chords that fit a
// centre, for many ranges on one chord list. For each centre it keeps which
// chords fit (one bit per chord, made on the centre's first use) and the last
// run of fitting chords it found, so a range inside a long run of fitting
// chords widens without walking the run again.
#ifndef TESSALOOM_HARMONY_CENTRE_FIT_RUNS_H_
#define TESSALOOM_HARMONY_CENTRE_FIT_RUNS_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tessaloom/harmony/harm_anls_chords.h"
#include "tessaloom/theory/harm_center_lite.h"

namespace tessaloom::harmony_internal {

// ScaleLite::ChordIsCompatibleWithScale with the centre as the scale.
bool ChordFitsCentre(CChordLite const& chord, CHarmCenterLite const& centre);

class CentreFitRuns {
 public:
  // Keeps a reference to `chords`, which must outlive this object unchanged.
  explicit CentreFitRuns(CHarmAnlsChords const& chords) : chords_(chords) {}

  // As CHarmAnlsCenterInChords::ExtendForAdjacentDiatonicOrAllowedOutlierChords:
  // `begin` moves back while the chord before it fits, `end` on while it is
  // before the list's last chord and the chord at it fits.
  void Widen(CHarmCenterLite const& centre, std::size_t& begin, std::size_t& end);

 private:
  struct Centre {
    CHarmCenterLite centre;
    std::vector<std::uint64_t> fits;  // bit i: chord i fits
    std::size_t runBegin = 0;         // the last run found: all chords in
    std::size_t runEnd = 0;           // [runBegin, runEnd) fit, the chords
                                      // around it do not
  };

  Centre& Find(CHarmCenterLite const& centre);
  bool Fits(Centre const& c, std::size_t i) const { return (c.fits[i / 64] >> (i % 64)) & 1u; }
  // The maximal run of fitting chords that holds chord i (which fits).
  void RunAround(Centre& c, std::size_t i) const;

  CHarmAnlsChords const& chords_;
  std::vector<Centre> centres_;
};

}  // namespace tessaloom::harmony_internal

#endif  // TESSALOOM_HARMONY_CENTRE_FIT_RUNS_H_
