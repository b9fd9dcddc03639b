#include "tessaloom/theory/basic_chord.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tessaloom/theory/chord_heavy.h"
#include "tests/theory/chord_test_util.h"

namespace tessaloom {
namespace {

using chord_test::Ints;
using chord_test::Intvls;
using chord_test::Nrs;
using chord_test::SpelledKeys;
using Longs = std::vector<long>;
using IntVec = std::vector<int>;

// A chord of the given note numbers with the root C4 (60), specified.
CChordHeavy OverC4(std::initializer_list<long> nrs) {
  CChordHeavy chord(24);
  chord.SetRootNote(CNote(60, TEnh_n));
  chord.DeleteAllNotesInOctave(-1);
  for (long n : nrs) chord.AddNote(CNote(n, TEnh_n));
  return chord;
}

TEST(BasicChordSemitones, MasksOfEveryKind) {
  const std::uint64_t masks[] = {0, 0x91, 0x89, 0x111, 0x49, 0xA1, 0x85, 0x81};
  for (int kind = 0; kind <= 7; ++kind) {
    CSemitones mask(0xFFF000);
    mask.SetFromBasicChord(static_cast<TBasicChord>(kind));
    EXPECT_EQ(mask.Word(), masks[kind]) << kind;
  }
  CSemitones mask(0x400);
  mask.AddSemitonesFromBasicChord(bc_power);
  EXPECT_EQ(mask.Word(), 0x481u);
  for (int kind : {0, 8, -1, INT_MAX}) {
    mask.AddSemitonesFromBasicChord(static_cast<TBasicChord>(kind));
    EXPECT_EQ(mask.Word(), 0x481u) << kind;
  }
}

// ------------------------------------------------------------ kind

TEST(BasicChordKind, DecisionByThirdAndFifth) {
  struct Case {
    std::initializer_list<long> notes;
    TBasicChord kind;
  };
  // Root C4; the bass octave empty unless a case puts a note there.
  const Case cases[] = {
      {{60, 64, 67}, bc_maj},
      {{60, 63, 67}, bc_min},
      {{60, 64, 68}, bc_aug},
      {{60, 64, 67, 68}, bc_maj},  // an added sharp fifth is an option
      {{60, 63, 66}, bc_dim},
      {{60, 63, 66, 69}, bc_dim},
      {{60, 63, 66, 70}, bc_min},  // half-diminished: minor with options
      {{60, 63, 66, 67}, bc_min},
      {{60, 63}, bc_min},
      {{60, 63, 68}, bc_none},
      {{60, 65, 67}, bc_sus4},
      {{60, 62, 65, 67}, bc_sus4},
      {{60, 62, 67}, bc_sus2},
      {{60, 67}, bc_power},
      {{60, 67, 72}, bc_power},
      {{60}, bc_none},
      {{60, 62}, bc_none},
      {{60, 65}, bc_none},
      {{60, 62, 67, 69}, bc_sus2},
      {{67, 72}, bc_power},  // 60 missing, 72 folds onto 0
      {{76, 79}, bc_maj},    // 16 and 19 fold onto 4 and 7
      // A third heard only in the bass.
      {{4, 60, 67}, bc_maj},
      {{4, 60, 63, 67}, bc_min},
      // A fifth heard only in the bass does not keep an augmented chord major.
      {{7, 60, 64, 68}, bc_aug},
      {{7, 60, 64, 67, 68}, bc_maj},
      // A minor sixth heard only in the bass keeps the chord minor.
      {{8, 60, 63}, bc_min},
  };
  for (const Case& c : cases) {
    const CChordHeavy chord = OverC4(c.notes);
    EXPECT_EQ(chord.BasicChord(), c.kind) << ::testing::PrintToString(Nrs(chord));
  }
  EXPECT_EQ(CChordHeavy().BasicChord(), bc_none);
}

TEST(BasicChordKind, SetsOfTheKind) {
  const CChordHeavy noNotes = OverC4({});
  const CChordHeavy chord(CKeyEnh_E, bc_min, CKeyEnh_G);  // Em/G: G4 B4 over G-1
  EXPECT_EQ(chord.BasicChord(), bc_min);
  EXPECT_EQ(Ints(chord.IntvlSetOfBasicChord()), (IntVec{0, 3, 7}));
  EXPECT_EQ(chord.IntvlSetOfBasicChord().mWrapIntvl, 24);
  EXPECT_EQ(chord.BasicChordSemitones(), CSemitones(0x89));
  EXPECT_EQ(Ints(chord.KeyNrSetOfBasicChord()), (IntVec{4, 7, 11}));
  EXPECT_EQ(Ints(chord.KeyNrSetOfBasicChordAndBassNote()), (IntVec{4, 7, 11}));
  EXPECT_EQ(chord.ScaleType(), st_min);

  const CChordHeavy dOverA(2, bc_maj, 9);
  EXPECT_EQ(Ints(dOverA.KeyNrSetOfBasicChordAndBassNote()), (IntVec{2, 6, 9}));
  EXPECT_EQ(dOverA.ScaleType(), st_maj);
  EXPECT_EQ(CChordHeavy(0, bc_dim, 15).ScaleType(), st_min);
  EXPECT_EQ(CChordHeavy(0, bc_aug, 15).ScaleType(), st_maj);

  EXPECT_TRUE(noNotes.IntvlSetOfBasicChord().empty());
  EXPECT_EQ(noNotes.BasicChordSemitones(), CSemitones(0));
  // Without notes the bass key is 15; an undefined root has no chord keys.
  EXPECT_EQ(Ints(CChordHeavy_Undef.KeyNrSetOfBasicChordAndBassNote()), IntVec{15});
  EXPECT_TRUE(CChordHeavy(CNote_Undef, CSemitones(0x91), CNote(52, TEnh_n)).KeyNrSetOfBasicChord().empty());
}

TEST(BasicChordKind, OctaveFoldingTests) {
  const CChordHeavy chord = OverC4({4, 60, 67, 76});  // E in the bass and 16 above
  for (int i : {4, 16, -8, 28}) EXPECT_TRUE(chord.HasIntvlInAnyOctave(i)) << i;
  EXPECT_FALSE(chord.HasIntvlInAnyOctave(3));
  EXPECT_FALSE(chord.HasIntvlInAnyOctave(-129));

  // E sounds only in the bass: not counted by the bass-alone tests.
  const CChordHeavy slash = OverC4({4, 60, 67});
  EXPECT_TRUE(slash.HasIntvlInAnyOctave(4));
  EXPECT_FALSE(slash.HasIntvlInAnyOctaveButNotInBassNoteAlone(4));
  EXPECT_FALSE(slash.HasIntvlInAnyOctaveOrRootButNotInBassNoteAlone(4));
  EXPECT_TRUE(slash.HasIntvlInAnyOctaveButNotInBassNoteAlone(7));
  // E5 lies an octave or more above the root: it does not take the bass's
  // interval away.
  EXPECT_FALSE(chord.HasIntvlInAnyOctaveButNotInBassNoteAlone(4));

  // The root in the bass: the bass test applies only to slash chords.
  const CChordHeavy rooted = OverC4({0, 64, 67});
  EXPECT_FALSE(rooted.HasIntvlInAnyOctaveButNotInBassNoteAlone(0));
  EXPECT_TRUE(rooted.HasIntvlInAnyOctaveOrRootButNotInBassNoteAlone(0));
}

// ------------------------------------------------------------ making a kind

TEST(BasicChordMake, ConstructorsFromAKind) {
  struct Case {
    const char* name;
    CChordHeavy chord;
    long root;
    Longs notes;
    IntVec intervals;
    TBasicChord kind;
    bool bassAlone;
  };
  const Case cases[] = {
      {"C", CChordHeavy(CKeyEnh_C, bc_maj, CKeyEnh_Undef), 60, {0, 64, 67}, {0, 4, 7}, bc_maj, true},
      // The C of the bass octave is replaced by E; E4 also sounds 4.
      {"C/E", CChordHeavy(CKeyEnh_C, bc_maj, CKeyEnh_E), 60, {4, 64, 67}, {4, 7}, bc_maj, false},
      {"Am", CChordHeavy(9, bc_min, 15), 57, {9, 60, 64}, {0, 3, 7}, bc_min, true},
      // Never rebuilt: the bass flag keeps its start value.
      {"undefined", CChordHeavy(15, bc_maj, 15), -1, {}, {}, bc_none, false},
      {"key undefined", CChordHeavy(CKeyEnh_Undef, bc_maj, CKeyEnh_Undef), -1, {}, {}, bc_none, false},
      // A root C-1 with wrap 24: the window 53..77 is reached in steps of 24.
      {"C-1", CChordHeavy(CNote(0, TEnh_n), bc_maj, 24), 0, {0, 55, 76}, {0, 4, 7}, bc_maj, true},
      {"Bb sus2", CChordHeavy(10, bc_sus2, 15), 58, {10, 60, 65}, {0, 2, 7}, bc_sus2, true},
      // The root F sharp no longer sounds once A takes the bass octave.
      {"F#dim over A", CChordHeavy(CKeyEnh_Fis, bc_dim, CKeyEnh_A), 54, {9, 57, 60}, {3, 6}, bc_dim, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.chord.RootNote().mNoteNr, c.root);
    EXPECT_EQ(Nrs(c.chord), c.notes);
    EXPECT_EQ(Intvls(c.chord), c.intervals);
    EXPECT_EQ(c.chord.BasicChord(), c.kind);
    EXPECT_EQ(c.chord.BassNoteHasIntvlAlone(), c.bassAlone);
  }
  EXPECT_EQ(SpelledKeys(CChordHeavy(10, bc_sus2, 15)), "Bb C F");
}

TEST(BasicChordMake, EveryKindFromCMajor) {
  struct Case {
    TBasicChord kind;
    Longs notes;
  };
  const Case cases[] = {
      {bc_maj, {0, 64, 67}},  {bc_min, {0, 63, 67}},  {bc_aug, {0, 64, 68}},  {bc_dim, {0, 63, 66}},
      {bc_sus4, {0, 65, 67}}, {bc_sus2, {0, 62, 67}}, {bc_power, {0, 67}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    CChordHeavy chord(CKeyEnh_C, bc_maj, CKeyEnh_Undef);
    (void)chord.IntvlSet();
    chord.SetBasicChord(c.kind);
    EXPECT_EQ(Nrs(chord), c.notes);
    EXPECT_EQ(chord.BasicChord(), c.kind);
    chord.UpdateIntvlSetAndBassNoteHasIntvlAlone();
    EXPECT_EQ(chord.BasicChord(), c.kind);
  }
}

TEST(BasicChordMake, PatchedCacheAndItsLimits) {
  // C major to minor with a fresh cache: E4 moves down to E flat 4 and the
  // patched cache already reads {0, 3, 7}.
  CChordHeavy c(CKeyEnh_C, bc_maj, CKeyEnh_Undef);
  (void)c.IntvlSet();
  c.SetBasicChord(bc_min);
  EXPECT_FALSE(c.IntvlSetAndBassNoteHasIntvlAloneNeedsUpdate());
  EXPECT_EQ(Intvls(c), (IntVec{0, 3, 7}));
  EXPECT_EQ(SpelledKeys(c), "C Eb G");

  // A third an octave up: the fresh patched cache holds 3, so no second
  // minor third is added; from a stale cache the rebuild shows 15 and one is.
  CChordHeavy fresh = OverC4({0, 67, 76});
  (void)fresh.IntvlSet();
  fresh.SetBasicChord(bc_min);
  EXPECT_EQ(Nrs(fresh), (Longs{0, 67, 75}));
  CChordHeavy stale = OverC4({0, 67, 76});
  stale.SetBasicChord(bc_min);
  EXPECT_EQ(Nrs(stale), (Longs{0, 63, 67, 75}));

  // No kind: the cache forgets 3, 4 and 7 in every octave; the notes stay.
  CChordHeavy none = OverC4({0, 64, 67, 76});
  (void)none.IntvlSet();
  none.SetBasicChord(bc_none);
  EXPECT_EQ(Intvls(none), IntVec{0});
  EXPECT_EQ(Nrs(none), (Longs{0, 64, 67, 76}));

  // Values above 7 change nothing.
  CChordHeavy unknown = OverC4({0, 63});
  unknown.SetBasicChord(static_cast<TBasicChord>(8));
  EXPECT_EQ(Nrs(unknown), (Longs{0, 63}));
}

TEST(BasicChordMake, NoWrapIntervalAddsNothing) {
  for (int wrap : {0, -7}) {
    CChordHeavy chord(CNote(60, TEnh_n), bc_maj, wrap);
    EXPECT_EQ(Nrs(chord), Longs{0}) << wrap;
  }
}

TEST(BasicChordMake, ChangeNotesWithinIntervalRange) {
  struct Case {
    const char* name;
    std::initializer_list<long> notes;
    int lo, hi, target;
    Longs moved;
  };
  const Case cases[] = {
      // A difference above 5 moves down by its complement: the root goes onto
      // the fifth below.
      {"root onto fifth", {60}, 0, 0, 7, {55}},
      {"up to the octave", {70, 71}, 10, 11, 12, {72}},
      {"out of range stays", {60, 64}, 5, 9, 7, {60, 64}},
      // Leaving 0..127 moves by octaves, keeping the key.
      {"above 127", {127}, 7, 7, 8, {116}},
      {"below 0", {0}, 0, 0, -2, {10}},
      {"far target", {64}, 4, 4, 2'000'000'003, {119}},
      {"whole range", {60, 63, 64, 67}, INT_MIN, INT_MAX, 4, {64}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CChordHeavy chord = OverC4(c.notes);
    (void)chord.IntvlSet();  // a fresh cache, which the move patches
    chord.ChangeAllNotesWithinIntvlRange(c.lo, c.hi, c.target);
    EXPECT_EQ(Nrs(chord), c.moved);
  }

  // An undefined root moves nothing; an undefined note stays.
  CChordHeavy undefinedRoot = OverC4({64});
  undefinedRoot.SetRootNoteWithoutSpecify(CNote_Undef);
  undefinedRoot.ChangeAllNotesWithinIntvlRange(0, 11, 3);
  EXPECT_EQ(Nrs(undefinedRoot), Longs{64});
  CChordHeavy withUndef = OverC4({64});
  withUndef.AddNote(CNote_Undef);
  withUndef.ChangeAllNotesWithinIntvlRange(0, 11, 3);
  EXPECT_EQ(Nrs(withUndef), (Longs{-1, 63}));
}

TEST(BasicChordMake, RootKeyAndKind) {
  CChordHeavy chord(24);
  chord.SetRootKeyNrAndBasicChord(9, bc_min);
  EXPECT_EQ(chord.RootNote().mNoteNr, 57);
  EXPECT_EQ(Nrs(chord), (Longs{9, 60, 64}));
}

}  // namespace
}  // namespace tessaloom
