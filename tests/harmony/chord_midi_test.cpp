// Chords with lengths: the triad simplification and the MIDI notes for
// playback (chord tones, the added bass, the octave correction).
#include "tessaloom/harmony/harm_anls_chord_midi.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "tessaloom/harmony/harm_anls_chord_with_length.h"
#include "tests/harmony/harmony_test_util.h"

namespace tessaloom {
namespace {

using Notes = std::vector<unsigned char>;

CHarmAnlsChordWithLength WithLength(CKeyEnh root, std::uint64_t mask, CKeyEnh bass = CKeyEnh_Undef,
                                    int rootDist = -1, int bassDist = -1) {
  return {CHarmAnlsChord(CChordLite(root, bass, CSemitones(mask)), rootDist, bassDist), 1.5};
}

TEST(ChordMidiTest, SimplifyChordToATriadOfOneBar) {
  struct Case {
    std::uint64_t mask;
    std::uint64_t simplified;
  } const cases[] = {{0x491, 145}, {0x489, 137}, {0x049, 145}, {0x099, 145}, {0x089, 137}, {0, 145}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    CHarmAnlsChordWithLength chord = WithLength(CKeyEnh_D, c.mask, CKeyEnh_Fis, 2, 6);
    chord.mRootKeyDirection = TKeyDirection_Up;
    chord.mReservedFlag = 3;
    EXPECT_EQ(&chord.SimplifyChord(), &chord);
    EXPECT_EQ(chord.mSemitones.Word(), c.simplified);
    EXPECT_EQ(chord.mBassKeyEnh, CKeyEnh_Undef);
    EXPECT_EQ(chord.mBassDistToHarmCenter, -1);
    EXPECT_EQ(chord.mLength, 4.0);
    EXPECT_EQ(chord.mRootKeyEnh, CKeyEnh_D);
    EXPECT_EQ(chord.mRootDistToHarmCenter, 2);
    EXPECT_EQ(chord.mRootKeyDirection, TKeyDirection_Up);
    EXPECT_EQ(chord.mReservedFlag, 3);
  }
}

TEST(ChordMidiTest, ChordTonesAndBass) {
  Notes notes{1, 2, 3};
  const CHarmAnlsChordWithLength c_major = WithLength(CKeyEnh_C, 145);
  CHarmAnlsChordWithLengthToMidiNotes(c_major, notes, false);
  EXPECT_EQ(notes, (Notes{48, 52, 55}));
  // No bass: the root stands in; 36 is raised to 48, which is taken, so 60.
  AddBassNoteToMidiNotes(c_major, notes, false);
  EXPECT_EQ(notes, (Notes{48, 52, 55, 60}));

  CHarmAnlsChordWithLengthToMidiNotes(WithLength(CKeyEnh_C, 145, CKeyEnh_E), notes, false);
  AddBassNoteToMidiNotes(WithLength(CKeyEnh_C, 145, CKeyEnh_E), notes, false);
  EXPECT_EQ(notes, (Notes{48, 52, 55, 40}));

  // Relative to a centre 7 below the root (the centre taken as C).
  const CHarmAnlsChordWithLength on_fifth = WithLength(CKeyEnh_C, 145, CKeyEnh_Undef, 7, -1);
  CHarmAnlsChordWithLengthToMidiNotes(on_fifth, notes, true);
  EXPECT_EQ(notes, (Notes{55, 59, 62}));
  AddBassNoteToMidiNotes(on_fifth, notes, true);
  EXPECT_EQ(notes.back(), 43);

  // Undefined root and distance are numbers like any other.
  CHarmAnlsChordWithLengthToMidiNotes(WithLength(CKeyEnh_Undef, 145), notes, false);
  EXPECT_EQ(notes, (Notes{63, 67, 70}));
  CHarmAnlsChordWithLengthToMidiNotes(WithLength(CKeyEnh_C, 145, CKeyEnh_Undef, -1, -1), notes, true);
  EXPECT_EQ(notes, (Notes{47, 51, 54}));

  // A bass added to an empty list lies in 40..51.
  notes.clear();
  AddBassNoteToMidiNotes(WithLength(CKeyEnh_G, 145), notes, false);
  EXPECT_EQ(notes, Notes{43});
}

TEST(ChordMidiTest, NotesNeverPass127AndCallsEnd) {
  // Keys far out of range (a hand-made record): only notes in 0..127.
  Notes notes;
  CHarmAnlsChordWithLengthToMidiNotes(WithLength(CKeyEnh(75, TEnh_n), 0xFFF), notes, false);
  EXPECT_EQ(notes.size(), 5u);  // 123..127
  EXPECT_EQ(notes.back(), 127);
  CHarmAnlsChordWithLengthToMidiNotes(WithLength(CKeyEnh(INT_MIN, TEnh_n), 0xFFF), notes, false);
  EXPECT_TRUE(notes.empty());
  AddBassNoteToMidiNotes(WithLength(CKeyEnh(0, TEnh_n), 1, CKeyEnh(INT_MIN, TEnh_n)), notes, false);
  EXPECT_EQ(notes.size(), 1u);
  EXPECT_GE(notes[0], 40);
  EXPECT_LE(notes[0], 51);
  notes.clear();
  AddBassNoteToMidiNotes(WithLength(CKeyEnh(0, TEnh_n), 1, CKeyEnh(INT_MAX, TEnh_n)), notes, false);
  EXPECT_TRUE(notes.empty());
  // Every octave of the bass's key taken up to 127: nothing is added.
  notes = {40, 52, 64, 76, 88, 100, 112, 124};
  AddBassNoteToMidiNotes(WithLength(CKeyEnh_E, 145), notes, false);
  EXPECT_EQ(notes.size(), 8u);
}

TEST(ChordMidiTest, TransposeTowardsTheReference) {
  struct Case {
    Notes notes;
    int reference;
    Notes result;
  } const cases[] = {
      {{60, 64, 79}, 62, {55, 60, 64}},
      {{40, 44, 47}, 60, {52, 56, 59}},
      {{64, 60, 67}, 64, {55, 60, 64}},           // sorted first, then lowered onto it
      {{50, 53}, 10, {41, 50}},                    // only a highest note of 52 or more moves
      {{60, 72}, 20, {60, 72}},                    // 60 is taken
      {{40, 44, 47}, 1000, {116, 119, 124}},       // raised, never above 127
      {{40, 44, 47}, INT_MAX, {116, 119, 124}},
      {{100, 110}, INT_MIN, {40, 50}},             // lowered while the highest is 52 or more
      {{}, 60, {}},
      {{60, 64}, 62, {60, 64}},                    // no closer place
      {{90}, 0, {90}},
      {{30}, 127, {30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference);
    Notes notes = c.notes;
    TransposeChordBasedOnPreviousChords(notes, c.reference);
    EXPECT_EQ(notes, c.result);
  }
}

}  // namespace
}  // namespace tessaloom
