// The display order of chord lists: by root under the capo (chords without
// root first), favourites first, lowest fingered fret, then difficulty and
// the sounding pitches string by string.
#ifndef TESSALOOM_CHORDGRID_GCH_CHORD_ORDER_H_
#define TESSALOOM_CHORDGRID_GCH_CHORD_ORDER_H_

#include "tessaloom/chordgrid/gch_database.h"

namespace tessaloom {

// -1 when a comes first, 1 when b does, 0 when they are equal. Chords that
// sound the same pitches on the same number of strings are equal whatever
// their difficulty, so this is no strict weak order: sort with
// GChSortChordsForDisplay.
int GChCompareChordsForDisplay(const GChChord& a, const GChChord& b, long capodasterOffset);

// Sorts stably by (root, favourite, lowest fret, difficulty, number of
// strings, pitches), an order that agrees with every order
// GChCompareChordsForDisplay decides.
void GChSortChordsForDisplay(GChChords& chords, long capodasterOffset);

}  // namespace tessaloom

#endif  // TESSALOOM_CHORDGRID_GCH_CHORD_ORDER_H_
