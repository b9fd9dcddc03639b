// The cut of a key signature's chords into centres by centre alternatives,
// as the tonic search makes it: every chord, in position order, takes the
// alternative centre whose range covers its position (the highest
// probability, then the most chords, then the first in list); a run of
// chords with one alternative is one centre with its centre and probability,
// at the run's first position; a run no alternative covers is an undefined
// centre for the weighting; chords without root join the run before them
// (the one after them when they lead). Every chord is kept, once.
#ifndef TESSALOOM_HARMONY_ALTERNATIVE_CUT_H_
#define TESSALOOM_HARMONY_ALTERNATIVE_CUT_H_

#include "tessaloom/harmony/analyse_harm_center_alternatives.h"
#include "tessaloom/harmony/harm_anls_sign_key.h"

namespace tessaloom::harmony_internal {

// A key signature without chords keeps its centres.
void CutIntoCentresByAlternatives(CHarmAnlsSignKey& signKey, CAnalyseHarmCenterAlternatives const& alternatives);

}  // namespace tessaloom::harmony_internal

#endif  // TESSALOOM_HARMONY_ALTERNATIVE_CUT_H_
