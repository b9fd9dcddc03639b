#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tessaloom/theory/chord_heavy.h"
#include "tessaloom/theory/scale_heavy.h"
#include "tests/theory/chord_test_util.h"

namespace tessaloom {
namespace {

using chord_test::Chord;
using chord_test::Nrs;
using chord_test::Offsets;
using chord_test::SpelledKeys;
using IntVec = std::vector<int>;
using Longs = std::vector<long>;

TEST(ChordScale, ScaleForAChord) {
  const CScaleHeavy cMajor(CKeyEnh_C, st_maj);
  struct Case {
    const char* name;
    const CScaleHeavy& reference;
    CChordHeavy chord;
    IntVec offsets;
    TScaleType type;
  };
  const Case cases[] = {
      // Without a reference: major, or natural minor for minor and
      // diminished chords, on the chord's root.
      {"C", CScaleHeavy_Undef, Chord(CKeyEnh_C, CIntvlSet(0, 4, 7, -1)), {0, 2, 4, 5, 7, 9, 11}, st_maj},
      {"Cm", CScaleHeavy_Undef, Chord(CKeyEnh_C, CIntvlSet(0, 3, 7, -1)), {0, 2, 3, 5, 7, 8, 10}, st_min},
      {"C7", CScaleHeavy_Undef, Chord(CKeyEnh_C, CIntvlSet(0, 4, 7, 10, -1)), {0, 2, 4, 5, 7, 9, 10},
       st_mixolydian},
      // The perfect fourth comes from the second fourth step.
      {"Cdim", CScaleHeavy_Undef, Chord(CKeyEnh_C, CIntvlSet(0, 3, 6, -1)), {0, 2, 3, 5, 6, 8, 10}, LocrianMaj2},
      {"Caug", CScaleHeavy_Undef, Chord(CKeyEnh_C, CIntvlSet(0, 4, 8, -1)), {0, 2, 4, 5, 8, 9, 11}, st_custom},
      // A ninth counts as the second; a sixth chord keeps its sixth.
      {"C9", CScaleHeavy_Undef, Chord(CKeyEnh_C, CIntvlSet(0, 4, 7, 10, 14, -1)), {0, 2, 4, 5, 7, 9, 10},
       st_mixolydian},
      {"Cm6", CScaleHeavy_Undef, Chord(CKeyEnh_C, CIntvlSet(0, 3, 7, 9, -1)), {0, 2, 3, 5, 7, 9, 10}, st_dorian},
      // In C major.
      {"Dm in C", cMajor, Chord(CKeyEnh_D, CIntvlSet(0, 3, 7, -1)), {0, 2, 3, 5, 7, 9, 10}, st_dorian},
      {"G7 in C", cMajor, Chord(CKeyEnh_G, CIntvlSet(0, 4, 7, 10, -1)), {0, 2, 4, 5, 7, 9, 10}, st_mixolydian},
      {"Bdim in C", cMajor, Chord(CKeyEnh_B, CIntvlSet(0, 3, 6, -1)), {0, 1, 3, 5, 6, 8, 10}, st_locrian},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CScaleHeavy scale = c.reference.ConstructScaleForChord(c.chord);
    EXPECT_EQ(scale.mRootNote.KeyNr(), c.chord.RootKeyEnh().mKeyNr);
    EXPECT_EQ(Offsets(scale), c.offsets);
    EXPECT_EQ(scale.mScaleType, c.type);
  }
  EXPECT_TRUE(cMajor.ConstructScaleForChord(CChordHeavy_Undef) == CScaleHeavy_Undef);
  EXPECT_TRUE(CScaleHeavy_Undef.ConstructScaleForChord(CChordHeavy_NoChordYield) == CScaleHeavy_Undef);
}

TEST(ChordScale, ScaleForAChordKeepsTheRootSpelling) {
  const CScaleHeavy scale = CScaleHeavy_Undef.ConstructScaleForChord(Chord(CKeyEnh_Eb, CIntvlSet(0, 3, 7, -1)));
  EXPECT_EQ(scale.mRootNote.mEnh, TEnh_b);
  EXPECT_EQ(scale.mScaleType, st_min);
  EXPECT_EQ(scale.SignsCount(), -6);
  const CScaleHeavy sharp = CScaleHeavy_Undef.ConstructScaleForChord(Chord(CKeyEnh_Dis, CIntvlSet(0, 3, 7, -1)));
  EXPECT_EQ(sharp.SignsCount(), 6);
}

TEST(ChordScale, MissingDegreeStep) {
  struct Case {
    int preferred, alternative, r;
    std::uint32_t ref, chord, result;
  };
  const std::uint32_t cMajor = 0xAB5;
  const Case cases[] = {
      {3, 4, 0, cMajor, 0x001, 0x011},   // minor third not in C major: the major one
      {3, 4, 0, 0x5AD, 0x001, 0x009},    // minor third in C minor
      {3, 4, 0, cMajor, 0x009, 0x009},   // the chord has a third already
      {10, 11, 2, cMajor, 0x004, 0x005}, // D: the minor seventh C
      {2, 1, 0, 0, 0x001, 0x001},        // no reference
      {2, 1, 15, cMajor, 0x001, 0x001},  // no root
      {6, 7, 0, 0x001, 0x001, 0x001},    // neither in the reference
  };
  for (const Case& c : cases) {
    std::uint32_t keys = c.chord;
    CScaleHeavy::_AddMissingDegreeKeyFromScale(c.preferred, c.alternative, c.r, c.ref, keys);
    EXPECT_EQ(keys, c.result) << c.preferred << " " << c.r;
  }
}

TEST(ChordScale, ChordFromScaleSteps) {
  const CChordHeavy am = CScaleHeavy(CKeyEnh_A, st_min).ChordTriadForScale();
  EXPECT_EQ(am.RootNote().mNoteNr, 57);
  EXPECT_TRUE(am.RootNoteSpecified());
  EXPECT_EQ(Nrs(am), (Longs{57, 60, 64}));
  EXPECT_EQ(am.BasicChord(), bc_min);

  // The root is the note of the smallest step, spelled by the scale.
  const CChordHeavy e7 = CScaleHeavy(CKeyEnh_E, st_min_harm).ChordFromScaleStepSet({4, 6, 8, 10});
  EXPECT_EQ(e7.RootNote().mNoteNr, 59);  // B in the comping range
  EXPECT_EQ(Nrs(e7), (Longs{71, 75, 78, 81}));
  EXPECT_EQ(SpelledKeys(e7), "B D# F# A");

  const CChordHeavy gb = CScaleHeavy(CKeyEnh_Gb, st_maj).ChordTriadForScale();
  EXPECT_EQ(SpelledKeys(gb), "Gb Bb Db");

  EXPECT_EQ(CScaleHeavy_Undef.ChordTriadForScale(), CChordHeavy_Undef);
  EXPECT_TRUE(CScaleHeavy(CKeyEnh_C, st_maj).ChordFromScaleStepSet({}).Notes().empty());
}

TEST(ChordScale, DiatonicTests) {
  const CScaleHeavy cMajor(CKeyEnh_C, st_maj);
  CChordHeavy rootOnly(24);
  rootOnly.SetRootNote(CNote(60, TEnh_n));
  rootOnly.RemoveBassNote();
  struct Case {
    const char* name;
    CChordHeavy chord;
    bool diatonic, basicAndBassDiatonic;
  };
  const Case cases[] = {
      {"G7", Chord(CKeyEnh_G, CIntvlSet(0, 4, 7, 10, -1)), true, true},
      {"E", Chord(CKeyEnh_E, CIntvlSet(0, 4, 7, -1)), false, false},
      // A chromatic option fails the full test only.
      {"C7", Chord(CKeyEnh_C, CIntvlSet(0, 4, 7, 10, -1)), false, true},
      {"C/F#", CChordHeavy(CKeyEnh_C, bc_maj, CKeyEnh_Fis), false, false},
      {"C/E", CChordHeavy(CKeyEnh_C, bc_maj, CKeyEnh_E), true, true},
      // Without notes there is no bass.
      {"root only", rootOnly, false, false},
      {"undefined", CChordHeavy_Undef, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cMajor.ChordIsDiatonicInScaleDisregardingEnh(c.chord), c.diatonic);
    EXPECT_EQ(cMajor.ChordBasicChordAndBassNoteIsDiatonicInScaleDisregardingEnh(c.chord), c.basicAndBassDiatonic);
    EXPECT_FALSE(CScaleHeavy_Undef.ChordIsDiatonicInScaleDisregardingEnh(c.chord));
    EXPECT_FALSE(CScaleHeavy_Undef.ChordBasicChordAndBassNoteIsDiatonicInScaleDisregardingEnh(c.chord));
  }
}

}  // namespace
}  // namespace tessaloom
