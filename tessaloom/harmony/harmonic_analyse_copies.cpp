// The repeated-sequence search as members of the analyser, on its input
// sequence.
#include "tessaloom/harmony/harmonic_analyse.h"

namespace tessaloom {

// The tessaloom:: qualifier is needed in these members: inside the class a plain name finds the
// member first, which hides the free function. Here the plain call would not compile, since the
// member takes only one argument.
void CHarmonicAnalyse::FindHarmCopies(CHarmCopies& copies) const { tessaloom::FindHarmCopies(mHarmChords, copies); }

// Reads the input sequence mHarmChords, not the chords stored in the centres.
void CHarmonicAnalyse::ListAllHarmChordsWithLength(CHarmAnlsChordsWithLength& out) const {
  tessaloom::ListAllHarmChordsWithLength(mHarmChords, out);
}

void CHarmonicAnalyse::GenerateVectorWithRepeatingSequenceIndices(THarmSequences& sequences,
                                                                  CHarmAnlsChordsWithLength const& chords) const {
  // This call has the member's own argument list, so without the qualifier it would compile and
  // call itself without end. The same holds for the three members below.
  tessaloom::GenerateVectorWithRepeatingSequenceIndices(sequences, chords);
}

void CHarmonicAnalyse::RecursiveFillWithSequences(CHarmAnlsChordsWithLength const& chords,
                                                  THarmSequences const& sequences, std::size_t firstIndex,
                                                  double offsetBeats, CHarmCopies& copies) const {
  tessaloom::RecursiveFillWithSequences(chords, sequences, firstIndex, offsetBeats, copies);
}

void CHarmonicAnalyse::FindRecurringChordIndices(std::vector<std::size_t>& indices,
                                                 CHarmAnlsChordsWithLength const& chords, std::size_t index) const {
  tessaloom::FindRecurringChordIndices(indices, chords, index);
}

void CHarmonicAnalyse::InsertRangeStartIfNoCollision(std::vector<std::size_t>& starts, std::size_t start,
                                                     std::size_t length) const {
  tessaloom::InsertRangeStartIfNoCollision(starts, start, length);
}

}  // namespace tessaloom
