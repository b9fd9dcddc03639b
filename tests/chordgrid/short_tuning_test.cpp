/*
 * Checks the short-tuning helpers and the pitch-name functions against fixed expected values. T
 * turns a pitch list into the byte array that the first three tests hand to the helpers. A 0 byte
 * ends the strings, so the cases include leftover bytes behind a 0 as well as a full array of 16
 * that has none. The last two tests write pitch names and parse them, ending in a round trip over
 * 0 to 127.
 */
#include "tessaloom/chordgrid/gch_short_tuning.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessaloom {
namespace {

// The braces zero the array first, so a shorter list ends in 0 bytes. Pass at most 16 pitches, one
// per slot.
GChShortTuning T(std::initializer_list<int> pitches) {
  GChShortTuning t{};
  int i = 0;
  for (const int p : pitches) t[i++] = static_cast<std::uint8_t>(p);
  return t;
}

TEST(GChShortTuning, StringCountAndValidity) {
  struct Case { GChShortTuning tuning; int strings; bool valid; };
  // Count and validity are separate answers: two strings are counted but too few, and 200 is
  // counted yet makes the tuning invalid, while 127 is still accepted.
  const Case cases[] = {
      {T({}), 0, false},
      {T({40, 45}), 2, false},
      {T({52, 57, 62, 0, 80}), 3, true},  // the pitch after the 0 does not count
      {T({52, 200, 62, 67}), 4, false},
      {T({40, 45, 50, 55, 127}), 5, true},
      {kGChDefaultGuitarShortTuning, 6, true},
      {T({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}), 16, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GChNumberOfStringsInShortTuning(c.tuning), c.strings);
    EXPECT_EQ(GChIsValidShortTuning(c.tuning), c.valid) << c.strings;
  }
}

TEST(GChShortTuning, EqualUpToOctavesComparesOnlyTheStrings) {
  const GChShortTuning guitar = kGChDefaultGuitarShortTuning;
  struct Case { GChShortTuning a, b; bool equal; };
  const Case cases[] = {
      {guitar, T({40, 45, 50, 55, 59, 64}), true},
      {guitar, T({45, 50, 55, 60, 64, 69}), false},  // 7 lower
      {T({40, 45}), T({52, 57}), true},
      {T({40, 45}), T({52, 57, 62}), false},
      // Bytes after the first 0 are ignored; a 6-string never equals a 16-string.
      {T({40, 45, 50, 0, 9}), T({52, 57, 62, 0, 77}), true},
      {guitar, T({52, 57, 62, 67, 71, 76, 81, 86, 91, 96, 101, 106, 111, 116, 121, 126}), false},
      {T({40, 45, 50}), T({41, 46, 51}), false},
  };
  // Equality has to be symmetric, so both orders of a pair are tried.
  for (const auto& c : cases) {
    EXPECT_EQ(GChIsEqualShortTuning(c.a, c.b), c.equal);
    EXPECT_EQ(GChIsEqualShortTuning(c.b, c.a), c.equal);
  }
}

TEST(GChShortTuning, ArraysAndOpenStringTable) {
  GChShortTuning t{};
  std::vector<long> twenty(20);
  for (int i = 0; i < 20; ++i) twenty[i] = 30 + i;
  // Of the values 30 to 49 the first 16 fit: slot 15 gets 45 and the last four are dropped.
  GChPitchArrayToShortTuning(twenty, t);
  EXPECT_EQ(t[15], 45);
  EXPECT_EQ(GChNumberOfStringsInShortTuning(t), 16);

  const std::vector<long> four = {40, 45, 50, 300};  // the low byte of 300 is 44
  GChPitchArrayToShortTuning(four, t);
  // The array held 16 pitches before this call, so the comparison also requires the slots after
  // the fourth to be zeroed.
  EXPECT_EQ(t, T({40, 45, 50, 44}));
  EXPECT_EQ(GChPitchArrayFromShortTuning(t), (std::vector<std::uint8_t>{40, 45, 50, 44}));

  EXPECT_EQ(GChStandardGuitarOpenStringPitch(5), 76);
  EXPECT_EQ(GChStandardGuitarOpenStringPitch(6), 0);
  // The cast makes -1 the largest 64-bit index, which must count as past the end.
  EXPECT_EQ(GChStandardGuitarOpenStringPitch(static_cast<std::uint64_t>(-1)), 0);
  EXPECT_EQ(GChPitchForStringIndexInShortTuning(5, kGChDefaultGuitarShortTuning), 76);
  EXPECT_EQ(GChPitchForStringIndexInShortTuning(16, kGChDefaultGuitarShortTuning), -1);
  EXPECT_EQ(GChPitchForStringIndexInShortTuning(-1, kGChDefaultGuitarShortTuning), -1);
}

TEST(GChShortTuning, PitchNames) {
  // The octave is pitch / 12 - 2: 70 is 5 * 12 + 10, so key 10 in octave 3.
  EXPECT_EQ(GChMidiPitchDefaultName(60), "C3");
  EXPECT_EQ(GChMidiPitchDefaultName(52), "E2");
  EXPECT_EQ(GChMidiPitchDefaultName(70), "Bb3");
  EXPECT_EQ(GChMidiPitchDefaultName(0), "C-2");
  EXPECT_EQ(GChMidiPitchDefaultName(127), "G8");
  EXPECT_EQ(GChMidiPitchDefaultName(-1), "-2");
  EXPECT_EQ(GChOctPitchDefaultName(10), "Bb");
  EXPECT_EQ(GChOctPitchDefaultName(12), "");
  // The index counts spellings, not keys: seven naturals plus a sharp and a flat for five keys
  // make 17, so 17 is the first index past the end.
  EXPECT_EQ(GChEnhPitchName(0), "C");
  EXPECT_EQ(GChEnhPitchName(2), "D\xE2\x99\xAD");  // the flat spelling of key 1
  EXPECT_EQ(GChEnhPitchName(14), "A\xE2\x99\xAF");
  EXPECT_EQ(GChEnhPitchName(17), "");
}

TEST(GChShortTuning, ParsesPitchNames) {
  // A pitch is (octave + 2) * 12 + key, so Bb-1 is 12 + 10 = 22. C10 reads as C1, and G#8 would be
  // 128, hence -1.
  struct Case { const char* text; int pitch; };
  const Case cases[] = {
      {"  c#3", 61}, {"Bb-1", 22}, {"C3", 60}, {"E-2", 4}, {"G8", 127}, {"G#8", -1}, {"C10", 36},
      // A wrapping accidental moves the octave.
      {"Cb3", 59}, {"B#3", 72}, {"Cb-2", -1}, {"B#8", -1},
      {"E", -1}, {"H3", -1}, {"C-3", -1}, {"C-", -1}, {"CB3", -1}, {"C#", -1}, {"", -1}, {"   ", -1},
      {"\tC3", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(GChMidiPitchForPitchString(c.text), c.pitch) << c.text;
  // Every name the namer writes reads back.
  for (int p = 0; p < 128; ++p) EXPECT_EQ(GChMidiPitchForPitchString(GChMidiPitchDefaultName(p)), p);
}

}  // namespace
}  // namespace tessaloom
