// The repeated-sequence search: chord sequences that occur more than once in
// a chord list, each later occurrence reported as a copy of the first
// (where it starts, how many bars back its source lies, how many bars it
// lasts). Longer sequences are chosen first, and the source occurrence is
// searched again for shorter sequences inside it, so copies nest: a
// repeated verse, and a repeated phrase within the verse. Bars are 4 beats.
//
//   CHarmCopies copies;
//   FindHarmCopies(chords, copies);   // C G Am F C G Am F at 4 beats, end marker:
//                                     // {TargetPos 16, SourceOffsetBars -4, LengthBars 4}
//
// Two chords are equal for the search when CHarmAnlsChord::operator== holds
// and their lengths (the gap to the next chord) are equal; the last chord,
// and a chord whose length is undefined or no finite number, equals none.
// A sequence has at least 2 chords and at most half of the chords searched.
// A copy's position is its first chord's position; its bar counts are its
// exact beat sums over 4, the offset cut toward zero and the length rounded
// down (a sum within 1e-9 bars of a whole bar counts as that bar); a count
// that is no finite number or does not fit its field is 0.
//
// The time grows with the number of pairs of equal chords (the square of the
// chords for a vamp); all working storage is local to the call.
#ifndef TESSALOOM_HARMONY_HARM_COPY_SEARCH_H_
#define TESSALOOM_HARMONY_HARM_COPY_SEARCH_H_

#include <cstddef>
#include <utility>
#include <vector>

#include "tessaloom/harmony/harm_anls_chord_with_length.h"
#include "tessaloom/harmony/harm_anls_chords.h"
#include "tessaloom/harmony/harm_copy.h"

namespace tessaloom {

// A repeated sequence: its start indices (ascending) and its number of chords.
using THarmSequence = std::pair<std::vector<std::size_t>, std::size_t>;
using THarmSequences = std::vector<THarmSequence>;

// The copies of `chords`, ascending by position (equal positions in the
// order found).
void FindHarmCopies(CHarmAnlsChords const& chords, CHarmCopies& copies);

// The chords' compact chords (distances -1), each with the gap to the next
// chord as its length; the last keeps the undefined length -DBL_MAX.
void ListAllHarmChordsWithLength(CHarmAnlsChords const& chords, CHarmAnlsChordsWithLength& out);

// Appends every repeated sequence of `chords` to `sequences`, then sorts
// them: longer first, equal lengths by their start vectors. For each chord
// i and each later equal chord j, the run of chords from j equal to those
// from i (ending before j is reached from i) names a sequence of at least 2
// chords, and j then i join its starts unless they lie inside an earlier
// start's range. Runs with the same root and bass keys, distances, masks and
// lengths (spellings aside) are one sequence.
void GenerateVectorWithRepeatingSequenceIndices(THarmSequences& sequences, CHarmAnlsChordsWithLength const& chords);

// The copies within `chords`, which start at index `firstIndex` of the full
// list whose start indices `sequences` holds, at beat `offsetBeats`: for each
// sequence that fits, its first unused occurrence is the source (searched
// again inside), each further one whose chords are all unused a copy.
void RecursiveFillWithSequences(CHarmAnlsChordsWithLength const& chords, THarmSequences const& sequences,
                                std::size_t firstIndex, double offsetBeats, CHarmCopies& copies);

// Empties `indices`, then every j > index whose chord equals chord `index`,
// ascending.
void FindRecurringChordIndices(std::vector<std::size_t>& indices, CHarmAnlsChordsWithLength const& chords,
                               std::size_t index);

// Appends `start` unless it is in `starts` or lies inside the range of
// `length` chords of a smaller start.
void InsertRangeStartIfNoCollision(std::vector<std::size_t>& starts, std::size_t start, std::size_t length);

}  // namespace tessaloom

#endif  // TESSALOOM_HARMONY_HARM_COPY_SEARCH_H_
