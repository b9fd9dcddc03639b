// TBasicChord: the triad kind that a chord's third and fifth make, the
// classification under every chord name (a C7 is a major chord with the
// option 7, a Cm7b5 a minor chord with options).
//
//   BasicChordSemitoneBits(bc_min);   // 0x89: 0, 3, 7
//   chord.BasicChord();               // CChordHeavy's decision for its notes
//
// The values travel through files and hosts as 32-bit numbers; every function
// here accepts any value and treats those outside 0..7 as no kind.
#ifndef TESSALOOM_THEORY_BASIC_CHORD_H_
#define TESSALOOM_THEORY_BASIC_CHORD_H_

#include <cstdint>

namespace tessaloom {

enum TBasicChord : std::int32_t {
  bc_none = 0,   // no third in use
  bc_maj = 1,    // 0, 4, 7
  bc_min = 2,    // 0, 3, 7
  bc_aug = 3,    // 0, 4, 8
  bc_dim = 4,    // 0, 3, 6
  bc_sus4 = 5,   // 0, 5, 7
  bc_sus2 = 6,   // 0, 2, 7
  bc_power = 7,  // 0, 7
};

// The intervals of the kind as bits 0..11 (bit i for the interval i); 0 for
// bc_none and for any value outside 1..7.
constexpr std::uint32_t BasicChordSemitoneBits(TBasicChord kind) {
  switch (kind) {
    case bc_maj: return 0x091;
    case bc_min: return 0x089;
    case bc_aug: return 0x111;
    case bc_dim: return 0x049;
    case bc_sus4: return 0x0A1;
    case bc_sus2: return 0x085;
    case bc_power: return 0x081;
    default: return 0;
  }
}

}  // namespace tessaloom

#endif  // TESSALOOM_THEORY_BASIC_CHORD_H_
