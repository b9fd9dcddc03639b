// The tonic and cadence scans of one key signature's centres. A visited
// centre without root first takes its key signature's key; at the first
// chord where a progression row matches, the centre takes the key the row
// implies and widens back over the chords that fit it and on from the row's
// last chord. The centre's list is then cut by places: the chords before go
// to the previous centre (a new undefined centre in front when there is
// none), those after to the next (a new undefined centre after it, which the
// scan visits next); chords without root at the end's position stay. Each
// centre is cut at most once, so the scan always ends.
//
// The last centre's chords are scanned in place: each cut moves on the start
// of the rest instead of moving the rest into the new centre, so a sequence
// of n chords cut into many centres costs O(n), not O(n^2).
#ifndef TESSALOOM_HARMONY_PROGRESSION_SCAN_H_
#define TESSALOOM_HARMONY_PROGRESSION_SCAN_H_

#include "tessaloom/harmony/harm_anls_progressions.h"
#include "tessaloom/harmony/harm_anls_sign_key.h"

namespace tessaloom::harmony_internal {

enum class ProgressionScanKind {
  // The key of the row's last element, spelled from the chords.
  Tonic,
  // The key below the row's first chord, flat on the black keys (sharp for
  // the minor keys on 1, 6 and 8); centres without chords are passed over.
  Cadence,
};

// `everyCentre` false: only the centres without root are visited.
void ScanSignKeyForProgressions(CHarmAnlsSignKey& signKey, CHarmAnlsProgressions const& progressions,
                                ProgressionScanKind kind, bool everyCentre);

// The cadence scan's key below a chord of the row's first element.
CHarmCenterLite CadenceKey(CHarmAnlsProgression const& row, CChordLite const& chord);

}  // namespace tessaloom::harmony_internal

#endif  // TESSALOOM_HARMONY_PROGRESSION_SCAN_H_
