// The chords the built-in chord-root network learns: the chord types a music
// application names, every inversion, with the upper tones in either of two
// octaves above the lowest note.
#ifndef TESSALOOM_TOOLS_TRAIN_CHORD_NET_TRAINING_SET_H_
#define TESSALOOM_TOOLS_TRAIN_CHORD_NET_TRAINING_SET_H_

#include <cstdint>
#include <string>
#include <vector>

#include "tessaloom/neuralnet/training_pattern.h"

namespace train_chord_net {

struct ChordType {
  const char* name;          // suffix after the root: "", "m", "maj7", ...
  std::vector<int> intervals;  // semitones above the root, may exceed 11
};

// The chord types in order of preference (see `RootFor`).
const std::vector<ChordType>& ChordTypes();

// 24 network inputs as bits: bit i is interval i above the lowest note.
using Voicing = std::uint32_t;

struct Example {
  Voicing voicing;
  int root;           // semitones of the root above the lowest note
  std::string name;   // e.g. "Am7/C [0 4 7 9]"
};

// The root that the network is to name for a set of pitch classes above the
// lowest note (bit k: k semitones above it, bit 0 always set). When several
// chord types sound these pitch classes (the augmented triad in any
// inversion, the diminished seventh, C6 against Am7 over C, ...), one
// preference decides: the lowest note itself, when it is the root of one of
// them; otherwise the chord type listed first; then the root nearest above
// the lowest note. -1 when no chord type sounds them.
int RootFor(std::uint32_t pitch_classes, std::string* name = nullptr);

// Every chord type in every inversion, each upper tone either at its
// interval d (1..11) above the lowest note or at d + 12. One example per
// distinct voicing, ordered by chord type, inversion and voicing.
std::vector<Example> TrainingExamples();

// Other voicings of the same chords that the training set does not hold:
// the lowest note doubled an octave up, or one upper tone sounding in both
// octaves, in close and in spread position.
std::vector<Example> HeldOutExamples();

// The 24 inputs and 12 wanted outputs (1.0 for the root, 0.0 otherwise).
tessaloom::training_pattern PatternFor(const Example& e, double learning_rate);

// The pitch classes of a voicing (folded into one octave).
std::uint32_t PitchClasses(Voicing v);

}  // namespace train_chord_net

#endif  // TESSALOOM_TOOLS_TRAIN_CHORD_NET_TRAINING_SET_H_
