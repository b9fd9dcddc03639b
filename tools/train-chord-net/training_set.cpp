/*
 * Builds the voicings, root labels and network patterns for chord-root learning. A table of chord
 * types is walked inversion by inversion, with notes measured from the bass, and the upper tones
 * are spread over two octaves as a 24-bit mask. Each new mask is folded back to twelve pitch
 * classes and labelled by one root search, so training and held-out examples follow the same
 * preference. The held-out set is built from the training set, which it excludes.
 */
#include "tools/train-chord-net/training_set.h"

#include <algorithm>
#include <set>

namespace train_chord_net {
namespace {

const char* const kNoteNames[12] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};

std::uint32_t PitchClassesOf(const ChordType& t, int bass_offset) {
  // Pitch classes relative to the bass, which lies `bass_offset` above the root.
  std::uint32_t pcs = 0;
  // C++ remainders keep the sign of the dividend, so 12 is added before the second % to keep the
  // shift in 0..11. A major triad over its third (offset 4) gives -4, 0, 3, hence bits 8, 0 and 3.
  for (int i : t.intervals) pcs |= 1u << (((i - bass_offset) % 12 + 12) % 12);
  return pcs;
}

std::vector<int> DistinctPitchClasses(const ChordType& t) {
  std::set<int> s;
  // Intervals above 11 fold down (14 becomes 2), and the sorted set puts root position, 0, first.
  for (int i : t.intervals) s.insert(i % 12);
  return std::vector<int>(s.begin(), s.end());
}

std::string VoicingText(Voicing v) {
  std::string s = "[";
  for (int i = 0; i < 24; ++i) {
    if (v & (1u << i)) {
      if (s.size() > 1) s += ' ';
      s += std::to_string(i);
    }
  }
  return s + "]";
}

// Calls f(voicing, pitch classes) for every chord type and inversion, with
// the upper tones' pitch-class distances above the bass in `upper`.
template <class F>
void ForEachInversion(F&& f) {
  for (const ChordType& t : ChordTypes()) {
    for (int bass : DistinctPitchClasses(t)) {
      const std::uint32_t pcs = PitchClassesOf(t, bass);
      std::vector<int> upper;
      // Bit 0 is the bass itself, so the upper tones start at 1.
      for (int d = 1; d < 12; ++d) {
        if (pcs & (1u << d)) upper.push_back(d);
      }
      f(pcs, upper);
    }
  }
}

void AddExample(std::vector<Example>& out, std::set<Voicing>& seen, Voicing v) {
  // Different chord types can produce the same voicing; the first one to arrive is kept.
  if (!seen.insert(v).second) return;
  std::string name;
  const int root = RootFor(PitchClasses(v), &name);
  out.push_back(Example{v, root, name + " " + VoicingText(v)});
}

}  // namespace

const std::vector<ChordType>& ChordTypes() {
  // The position in this list breaks ties in RootFor, so reordering entries can change labels. For
  // instance, 9sus4 and 11 fold to the same pitch classes, and the earlier entry supplies the
  // name.
  static const std::vector<ChordType> types = {
      // triads and power chords
      {"", {0, 4, 7}},
      {"m", {0, 3, 7}},
      {"dim", {0, 3, 6}},
      {"aug", {0, 4, 8}},
      {"sus4", {0, 5, 7}},
      {"sus2", {0, 2, 7}},
      {"5", {0, 7}},
      // sixths and added tones
      {"6", {0, 4, 7, 9}},
      {"m6", {0, 3, 7, 9}},
      {"add9", {0, 4, 7, 14}},
      {"madd9", {0, 3, 7, 14}},
      {"add11", {0, 4, 7, 17}},
      {"6/9", {0, 4, 7, 9, 14}},
      {"m6/9", {0, 3, 7, 9, 14}},
      // sevenths
      {"7", {0, 4, 7, 10}},
      {"maj7", {0, 4, 7, 11}},
      {"m7", {0, 3, 7, 10}},
      {"mMaj7", {0, 3, 7, 11}},
      {"m7b5", {0, 3, 6, 10}},
      {"dim7", {0, 3, 6, 9}},
      {"7sus4", {0, 5, 7, 10}},
      {"7#5", {0, 4, 8, 10}},
      {"7b5", {0, 4, 6, 10}},
      {"maj7#5", {0, 4, 8, 11}},
      // ninths
      {"9", {0, 4, 7, 10, 14}},
      {"maj9", {0, 4, 7, 11, 14}},
      {"m9", {0, 3, 7, 10, 14}},
      {"7b9", {0, 4, 7, 10, 13}},
      {"7#9", {0, 4, 7, 10, 15}},
      {"9sus4", {0, 5, 7, 10, 14}},
      // elevenths
      {"11", {0, 7, 10, 14, 17}},
      {"m11", {0, 3, 7, 10, 14, 17}},
      {"7#11", {0, 4, 7, 10, 18}},
      {"maj7#11", {0, 4, 7, 11, 18}},
      // thirteenths
      {"13", {0, 4, 7, 10, 14, 21}},
      {"maj13", {0, 4, 7, 11, 14, 21}},
      {"m13", {0, 3, 7, 10, 14, 21}},
  };
  return types;
}

// Assumes no bits above 23: bit 16 folds onto bit 4, and a doubled bass at bit 12 onto bit 0.
std::uint32_t PitchClasses(Voicing v) { return (v & 0xFFFu) | (v >> 12); }

int RootFor(std::uint32_t pitch_classes, std::string* name) {
  const std::vector<ChordType>& types = ChordTypes();
  int best_root = -1;
  std::size_t best_type = 0;
  // A candidate is a chord type with a root r semitones above the bass.
  for (std::size_t ti = 0; ti < types.size(); ++ti) {
    for (int r : DistinctPitchClasses(types[ti])) {
      // The bass lies (12 - r) % 12 above the root.
      const int root_above_bass = (12 - r) % 12;
      if (PitchClassesOf(types[ti], r) != pitch_classes) continue;
      // Bits 0, 5, 10 match sus4 with root 5 and sus2 with root 10; sus4 is listed earlier, so 5
      // wins. Bits 0, 2, 6, 8 match 7b5 twice, first with root 8, then with root 2, which replaces
      // it as the lower.
      const bool better =
          best_root < 0 ||
          (root_above_bass == 0) > (best_root == 0) ||
          ((root_above_bass == 0) == (best_root == 0) &&
           (ti < best_type || (ti == best_type && root_above_bass < best_root)));
      if (better) {
        best_root = root_above_bass;
        best_type = ti;
      }
    }
  }
  if (name != nullptr && best_root >= 0) {
    *name = std::string(kNoteNames[best_root]) + types[best_type].name;
    // Names treat the bass as C, so any other root needs the slash.
    if (best_root != 0) *name += "/C";
  }
  return best_root;
}

std::vector<Example> TrainingExamples() {
  std::vector<Example> out;
  std::set<Voicing> seen;
  ForEachInversion([&](std::uint32_t, const std::vector<int>& upper) {
    const std::size_t n = upper.size();
    // Each bit of `raised` lifts one upper tone an octave. For upper tones 4 and 7, the masks 0 to
    // 3 give 4 7, 16 7, 4 19 and 16 19.
    for (std::uint32_t raised = 0; raised < (1u << n); ++raised) {
      Voicing v = 1;
      for (std::size_t i = 0; i < n; ++i) v |= 1u << (upper[i] + ((raised >> i) & 1u ? 12 : 0));
      AddExample(out, seen, v);
    }
  });
  return out;
}

std::vector<Example> HeldOutExamples() {
  std::set<Voicing> training;
  for (const Example& e : TrainingExamples()) training.insert(e.voicing);
  std::vector<Example> out;
  // Starting from the training voicings makes AddExample skip them as well as repeats.
  std::set<Voicing> seen = training;
  ForEachInversion([&](std::uint32_t, const std::vector<int>& upper) {
    Voicing close = 1, spread = 1;
    for (int d : upper) {
      close |= 1u << d;
      spread |= 1u << (d + 12);
    }
    // The lowest note doubled an octave up, in close and spread position.
    AddExample(out, seen, close | (1u << 12));
    // The lowest upper tone also sounds in the lower octave here: a major triad gives 0 4 12 16
    // 19. front() needs a non-empty `upper`, so each chord type must have at least two pitch
    // classes.
    AddExample(out, seen, spread | (1u << 12) | (1u << upper.front()));
    // One upper tone in both octaves.
    for (int d : upper) {
      const Voicing both = (1u << d) | (1u << (d + 12));
      AddExample(out, seen, close | both);
      AddExample(out, seen, spread | both);
    }
  });
  return out;
}

tessaloom::training_pattern PatternFor(const Example& e, double learning_rate) {
  tessaloom::training_pattern p;
  p.inputs.assign(24, 0.0);
  for (int i = 0; i < 24; ++i) {
    if (e.voicing & (1u << i)) p.inputs[static_cast<std::size_t>(i)] = 1.0;
  }
  p.outputs.assign(12, 0.0);
  // A root of -1 leaves all twelve outputs at zero.
  if (e.root >= 0) p.outputs[static_cast<std::size_t>(e.root)] = 1.0;
  p.learning_rate = learning_rate;
  p.telling_name = e.name;
  return p;
}

}  // namespace train_chord_net
