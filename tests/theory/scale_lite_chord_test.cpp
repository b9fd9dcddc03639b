/*
 * Checks which chords fit a scale, which scale is built for a chord and which triad a scale
 * yields. Tables with hand-set answers hold both the public compatibility call and its full-form
 * counterpart to the same result. Sweeps over the 4096 twelve-bit masks then ask only that the two
 * agree, so the tables settle what is right and the sweeps extend it to other inputs. Masks count
 * semitones from the chord's or scale's own root, so a mask means nothing until it is paired with
 * a root.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tessaloom/theory/chord_lite.h"
#include "tessaloom/theory/harm_center_lite.h"
#include "tessaloom/theory/scale_lite.h"
#include "tessaloom/theory/semitones_match.h"

namespace tessaloom {
namespace {

// Bit n stands for the tone n semitones above the root: 0x091 has bits 0, 4 and 7, a major triad.
constexpr CSemitones Mask(std::uint64_t word) { return CSemitones(word); }

// The bass comes last here so that it can be left out, while the CChordLite constructor takes it
// before the mask.
CChordLite Chord(CKeyEnh root, std::uint64_t mask, CKeyEnh bass = CKeyEnh_Undef) {
  return CChordLite(root, bass, Mask(mask));
}

// These three scales hold the same seven keys, seen from C, A and D. Where their answers for one
// chord differ, as for E7, the root makes the difference and not the set of keys.
const CScaleLite kCMajor(CKeyEnh_C, Mask(0xAB5));
const CScaleLite kAMinor(CKeyEnh_A, Mask(0x5AD));
const CScaleLite kDDorian(CKeyEnh_D, Mask(0x6AD));

// Every spelled key the tests turn into keys 0..11.
CKeyEnh Key(int k) { return CKeyEnh(k, TEnh_Undef); }

TEST(ScaleLiteChord, CompatibleChords) {
  struct Case {
    const char* name;
    CChordLite chord;
    // The last row binds this reference to a temporary. Braced aggregate initialization keeps that
    // temporary alive as long as the array, so the loop below can still read it.
    const CScaleLite& scale;
    bool compatible;
  };
  // E7 shows the rules at work: its tones 0, 4, 7, 10 above E are E, G#, B, D, and G# is in
  // neither C major nor A minor. It fails in C but passes in A minor, where E is the fifth degree.
  const Case cases[] = {
      {"G7 in C (diatonic)", Chord(CKeyEnh_G, 0x491), kCMajor, true},
      {"Dm7/C in C", Chord(CKeyEnh_D, 0x489, CKeyEnh_C), kCMajor, true},
      {"E7 in C", Chord(CKeyEnh_E, 0x491), kCMajor, false},
      {"C/F# in C (bass out)", Chord(CKeyEnh_C, 0x091, CKeyEnh_Fis), kCMajor, false},
      // Borrowed from C minor.
      {"Eb in C", Chord(CKeyEnh_Eb, 0x091), kCMajor, true},
      {"Bb7 in C", Chord(CKeyEnh_Bb, 0x491), kCMajor, true},
      {"Fm in C", Chord(CKeyEnh_F, 0x089), kCMajor, true},
      {"Fm7 in C", Chord(CKeyEnh_F, 0x489), kCMajor, true},
      {"Ab in C", Chord(CKeyEnh_Ab, 0x091), kCMajor, false},
      {"Bbsus4 in C (no third)", Chord(CKeyEnh_Bb, 0x0A1), kCMajor, false},
      // The fifth degree, whatever the chord.
      {"E in Am", Chord(CKeyEnh_E, 0x091), kAMinor, true},
      {"E7 in Am", Chord(CKeyEnh_E, 0x491), kAMinor, true},
      {"E7b9/G# in Am", Chord(CKeyEnh_E, 0x493, CKeyEnh_Gis), kAMinor, true},
      {"Fm in Am (outliers only in major)", Chord(CKeyEnh_F, 0x089), kAMinor, false},
      {"A in D Dorian", Chord(CKeyEnh_A, 0x091), kDDorian, true},
      {"C in D Dorian", Chord(CKeyEnh_C, 0x091), kDDorian, true},
      {"no root", Chord(CKeyEnh_Undef, 0x091), kCMajor, false},
      {"no-chord", CChordLite_NoChordYield, kCMajor, false},
      {"undefined scale", Chord(CKeyEnh_C, 0x091), CScaleLite_Undef, false},
      // A centre serves as a scale.
      {"G in the centre C", Chord(CKeyEnh_G, 0x091), CHarmCenterLite(CKeyEnh_C, Mask(0xAB5)), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ScaleLite::ChordIsCompatibleWithScale(c.chord, c.scale), c.compatible);
    // Comparing with the table's answer, and not with the other call, catches an error that both
    // share.
    EXPECT_EQ(scale_lite_internal::ChordIsCompatibleWithScaleThroughFullForms(c.chord, c.scale), c.compatible);
  }
}

TEST(ScaleLiteChord, TheFifthDegreeNeedsFiveDegrees) {
  // In C E G a degree index of 4 would wrap onto the root: Cm is not in it.
  const CScaleLite triadScale(CKeyEnh_C, Mask(0x091));
  EXPECT_FALSE(ScaleLite::ChordIsCompatibleWithScale(Chord(CKeyEnh_C, 0x089), triadScale));
  // Four degrees, C E G B: an index of 4 taken modulo 4 would give 0, the root, and Cm would pass
  // as a fifth-degree chord despite its Eb.
  EXPECT_FALSE(ScaleLite::ChordIsCompatibleWithScale(Chord(CKeyEnh_C, 0x089), CScaleLite(CKeyEnh_C, Mask(0x891))));
  // The major pentatonic's fifth degree is A: A7 fits C pentatonic.
  const CScaleLite pentatonic(CKeyEnh_C, Mask(0x295));
  EXPECT_TRUE(ScaleLite::ChordIsCompatibleWithScale(Chord(CKeyEnh_A, 0x491), pentatonic));
  // G lies a perfect fifth above C but is the fourth of the five degrees C D E G A, so G7 is
  // judged by its tones, and B and F are outside.
  EXPECT_FALSE(ScaleLite::ChordIsCompatibleWithScale(Chord(CKeyEnh_G, 0x491), pentatonic));
}

TEST(ScaleLiteChord, OutlierPatternsAreThoseOfTheSemitonePatterns) {
  // The arguments run from semitone 0 to 11. Root, major third and fifth must be there and the
  // minor third must not; the rest is free, so sevenths pass. A mask with both thirds matches
  // neither pattern.
  const CSemitonesMatch major(TSemiMatch_Present, TSemiMatch_Any, TSemiMatch_Any, TSemiMatch_Absent, TSemiMatch_Present,
                              TSemiMatch_Any, TSemiMatch_Any, TSemiMatch_Present, TSemiMatch_Any, TSemiMatch_Any,
                              TSemiMatch_Any, TSemiMatch_Any);
  const CSemitonesMatch minor(TSemiMatch_Present, TSemiMatch_Any, TSemiMatch_Any, TSemiMatch_Present, TSemiMatch_Absent,
                              TSemiMatch_Any, TSemiMatch_Any, TSemiMatch_Present, TSemiMatch_Any, TSemiMatch_Any,
                              TSemiMatch_Any, TSemiMatch_Any);
  for (std::uint64_t mask = 0; mask < 4096; ++mask) {
    for (int d = 0; d < 12; ++d) {
      // d is the distance from the scale root up to the chord root: major chords on 3 and 10,
      // minor chords on 5. In C these are Eb, Bb and Fm.
      const bool expected = ((d == 3 || d == 10) && major.Matches(Mask(mask))) || (d == 5 && minor.Matches(Mask(mask)));
      // With the scale on D the distance has to wrap: d = 10 puts the chord on key (2 + 10) % 12 =
      // 0. ASSERT stops at the first mismatch, which keeps a broken sweep from printing thousands
      // of failures.
      ASSERT_EQ(ScaleLite::IsCompatibleOutlierChordOfScale(Chord(Key((2 + d) % 12), mask),
                                                           CScaleLite(CKeyEnh_D, Mask(0xAB5))),
                expected)
          << mask << " " << d;
    }
    // Only the major mask has outliers.
    ASSERT_FALSE(
        ScaleLite::IsCompatibleOutlierChordOfScale(Chord(CKeyEnh_Eb, mask), CScaleLite(CKeyEnh_C, Mask(0xEB5))));
  }
  EXPECT_FALSE(ScaleLite::IsCompatibleOutlierChordOfScale(Chord(CKeyEnh_Undef, 0x091), kCMajor));
  EXPECT_FALSE(
      ScaleLite::IsCompatibleOutlierChordOfScale(Chord(CKeyEnh_Eb, 0x091), CScaleLite(CKeyEnh_Undef, Mask(0xAB5))));
}

// The mask arithmetic answers as the full forms over every chord mask (with
// every bass on some scales) and every scale mask.
TEST(ScaleLiteChord, FastPathEqualsTheFullForms) {
  // Tells only that both ways agree, not that the answer is right.
  const auto same = [](CChordLite const& chord, CScaleLite const& scale) {
    return ScaleLite::ChordIsCompatibleWithScale(chord, scale) ==
           scale_lite_internal::ChordIsCompatibleWithScaleThroughFullForms(chord, scale);
  };
  // Major, minor, pentatonic (five degrees), four degrees, no root bit, none.
  const std::uint64_t scaleMasks[] = {0xAB5, 0x5AD, 0x295, 0x891, 0xAB4, 0x000};
  for (std::uint64_t chordMask = 0; chordMask < 4096; ++chordMask) {
    for (std::uint64_t scaleMask : scaleMasks) {
      for (int root = 0; root < 12; ++root) {
        ASSERT_TRUE(same(Chord(Key(root), chordMask), CScaleLite(CKeyEnh_D, Mask(scaleMask))))
            << chordMask << " " << scaleMask << " " << root;
      }
    }
    for (int bass = 0; bass < 12; ++bass) {
      // E is the fifth degree of A minor, so this runs each bass against the rule that accepts
      // such a chord.
      ASSERT_TRUE(same(Chord(CKeyEnh_E, chordMask, Key(bass)), CScaleLite(CKeyEnh_A, Mask(0x5AD))))
          << chordMask << " " << bass;
    }
  }
  const std::uint64_t chordMasks[] = {0x091, 0x089, 0x491, 0x049, 0x001};
  for (std::uint64_t scaleMask = 0; scaleMask < 4096; ++scaleMask) {
    for (std::uint64_t chordMask : chordMasks) {
      for (int root = 0; root < 12; ++root) {
        // The bass is four semitones above the root: a chord tone for 0x091 and 0x491, a foreign
        // one for the other three masks.
        ASSERT_TRUE(same(Chord(Key(root), chordMask, Key((root + 4) % 12)), CScaleLite(CKeyEnh_C, Mask(scaleMask))))
            << scaleMask << " " << chordMask << " " << root;
      }
    }
  }
  // Keys written by hand outside 0..11 take the way of the full forms.
  for (int key : {-1, 12, 13, 255}) {
    // One key at a time is out of range: chord root, then bass, then scale root.
    EXPECT_TRUE(same(Chord(Key(key), 0x091), kCMajor));
    EXPECT_TRUE(same(Chord(CKeyEnh_G, 0x091, Key(key)), kCMajor));
    EXPECT_TRUE(same(Chord(CKeyEnh_G, 0x091), CScaleLite(Key(key), Mask(0xAB5))));
  }
  // Agreement alone would let both ways reject this, so the value is fixed too: a scale root of 12
  // counts as C.
  EXPECT_TRUE(ScaleLite::ChordIsCompatibleWithScale(Chord(CKeyEnh_G, 0x091), CScaleLite(Key(12), Mask(0xAB5))));
}

TEST(ScaleLiteChord, ScaleForAChordAndTriadOfAScale) {
  struct Case {
    const char* name;
    const CScaleLite& reference;
    CChordLite chord;
    CScaleLite scale;
  };
  // With a reference scale the result keeps its keys but bends to the chord: 0x5B3 on E is E F G#
  // A B C D, A minor with G raised to the chord's third. Without one, the chord's third picks
  // major or natural minor. Bb/D shows that the scale starts on the root, not the bass.
  const Case cases[] = {
      {"Dm in C", kCMajor, Chord(CKeyEnh_D, 0x089), CScaleLite(CKeyEnh_D, Mask(0x6AD))},
      {"G7 in C", kCMajor, Chord(CKeyEnh_G, 0x491), CScaleLite(CKeyEnh_G, Mask(0x6B5))},
      {"E in Am", kAMinor, Chord(CKeyEnh_E, 0x091), CScaleLite(CKeyEnh_E, Mask(0x5B3))},
      {"C alone", CScaleLite_Undef, Chord(CKeyEnh_C, 0x091), CScaleLite(CKeyEnh_C, Mask(0xAB5))},
      {"Cm alone", CScaleLite_Undef, Chord(CKeyEnh_C, 0x089), CScaleLite(CKeyEnh_C, Mask(0x5AD))},
      {"Bb/D alone", CScaleLite_Undef, Chord(CKeyEnh_Bb, 0x091, CKeyEnh_D), CScaleLite(CKeyEnh_Bb, Mask(0xAB5))},
      {"no root", kCMajor, CChordLite_Undef, CScaleLite_Undef},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.reference.ConstructScaleForChord(c.chord), c.scale);
  }

  EXPECT_EQ(kCMajor.ChordTriadForScale(), Chord(CKeyEnh_C, 0x091));
  EXPECT_EQ(kAMinor.ChordTriadForScale(), Chord(CKeyEnh_A, 0x089));
  EXPECT_EQ(kDDorian.ChordTriadForScale(), Chord(CKeyEnh_D, 0x089));
  // The fifth is taken from the scale as well: 0x56B has bit 6 but not bit 7, which gives the
  // diminished triad 0x049.
  EXPECT_EQ(CScaleLite(CKeyEnh_B, Mask(0x56B)).ChordTriadForScale(), Chord(CKeyEnh_B, 0x049));
  EXPECT_EQ(CScaleLite_Undef.ChordTriadForScale(), CChordLite_Undef);
}

}  // namespace
}  // namespace tessaloom
