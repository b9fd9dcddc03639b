/*
 * Checks how a CChordHeavy answers queries about its notes, intervals and keys, and how it behaves
 * when compared, inverted, transposed or given another root. Each test builds its own chords, so
 * no state passes between tests and their order is free. Chords come from note numbers, either
 * with the root chosen by the helper or with one set explicitly. Edits are then checked through
 * the note numbers, the root and the intervals above it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tessaloom/theory/chord_heavy.h"
#include "tests/theory/chord_test_util.h"

namespace tessaloom {
namespace {

using chord_test::ChordOfNoteNrs;
using chord_test::Ints;
using chord_test::Intvls;
using chord_test::Nrs;
using chord_test::SpelledKeys;
using Longs = std::vector<long>;
using IntVec = std::vector<int>;

// Sets the notes first and then a root that need not be among them, so a test can control
// intervals independently of the lowest note. The wrap interval 24 keeps intervals of 12 to 23
// unfolded. A root of -1 stands for an undefined one.
CChordHeavy RootedChord(long root, std::initializer_list<long> nrs) {
  CChordHeavy chord(24);
  CMySet<CNote> notes;
  for (long n : nrs) notes.insert(CNote(n, TEnh_n));
  chord.SetFromNoteSet(notes);
  chord.SetRootNoteWithoutSpecify(CNote(root, TEnh_n));
  return chord;
}

// ------------------------------------------------------------ notes

TEST(ChordQueriesNotes, IndexedAndSearchedNotes) {
  const CChordHeavy chord = ChordOfNoteNrs({4, 60, 64, 67});
  EXPECT_EQ(chord.Note(0).mNoteNr, 4);
  EXPECT_EQ(chord.Note(3).mNoteNr, 67);
  EXPECT_EQ(chord.Note(4), CNote_Undef);
  EXPECT_EQ(chord.HighestNote().mNoteNr, 67);
  EXPECT_TRUE(chord.HasNote(CNote(64, TEnh_n)));
  // HasNote also compares the spelling, so E natural does not match a flat of the same number;
  // HasNoteNr looks at the number alone.
  EXPECT_FALSE(chord.HasNote(CNote(64, TEnh_b)));
  EXPECT_TRUE(chord.HasNoteNr(64));
  EXPECT_FALSE(chord.HasNoteNr(65));
  EXPECT_EQ(chord.CountNotesInOctave(4), 3);
  // Octaves start at -1 for numbers 0 to 11, so note 4 falls there while 60, 64 and 67 share
  // octave 4.
  EXPECT_EQ(chord.CountNotesInOctave(-1), 1);
  EXPECT_EQ(chord.CountNotesInOctave(-2), 0);

  const CChordHeavy empty;
  EXPECT_EQ(empty.Note(0), CNote_Undef);
  EXPECT_EQ(empty.HighestNote(), CNote_Undef);
}

TEST(ChordQueriesNotes, SlashChordNeedsAnotherBassKeyOrSpelling) {
  CChordHeavy bSharpBass(24);
  bSharpBass.SetRootNote(CNote(60, TEnh_n));
  bSharpBass.SetBassKeyEnh(CKeyEnh_Bis);
  struct Case {
    const char* name;
    CChordHeavy chord;
    bool slash;
  };
  // B sharp sounds the same key as the root C, so the spelling alone makes that case a slash
  // chord. With an undefined root, even a given bass E does not.
  const Case cases[] = {
      {"no notes", CChordHeavy(24), false},
      {"undefined root", CChordHeavy(CNote_Undef, CSemitones(0x91), CNote(52, TEnh_n)), false},
      {"root position", CChordHeavy(CKeyEnh_C, bc_maj, CKeyEnh_Undef), false},
      {"over E", CChordHeavy(CKeyEnh_C, bc_maj, CKeyEnh_E), true},
      {"over B sharp", bSharpBass, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.chord.IsSlashChord(), c.slash);
  }
}

// ------------------------------------------------------------ intervals and keys

TEST(ChordQueriesKeys, KeyTestsUseTheCachedValuesWithoutFolding) {
  // C3 G3 E4: E lies 16 above the root, so key 4 is not found as such.
  const CChordHeavy wide = RootedChord(48, {48, 55, 64});
  EXPECT_EQ(Intvls(wide), (IntVec{0, 7, 16}));
  EXPECT_FALSE(wide.HasKeyNr(4));
  EXPECT_TRUE(wide.HasKeyNr(7));
  EXPECT_TRUE(wide.HasIntvl(16));
  EXPECT_FALSE(wide.HasIntvl(4));
  EXPECT_FALSE(wide.HasIntvl(-129));
  EXPECT_TRUE(wide.HasKeyNrs(0, 7, -1));
  EXPECT_FALSE(wide.HasKeyNrs(0, 4, -1));
  // The -1 ends the argument list. 12 and 19 fold to 0 and 7, both present, although the chord's
  // own 16 is never folded to 4.
  EXPECT_TRUE(wide.HasKeyNrs(12, 19, -1));  // each key modulo 12
  EXPECT_FALSE(wide.HasExactTheseKeyNrs(0, 4, 7, -1));

  const CChordHeavy close = RootedChord(60, {60, 64, 67});
  EXPECT_TRUE(close.HasExactTheseKeyNrs(0, 4, 7, -1));
  // Order and repeats do not matter: 12 folds to 0, leaving the set 0, 4, 7.
  EXPECT_TRUE(close.HasExactTheseKeyNrs(7, 4, 0, 12, -1));
  EXPECT_FALSE(close.HasExactTheseKeyNrs(0, 4, -1));
  // An empty list is contained in any chord but equals only one without intervals, hence the
  // opposite results here and on the next line.
  EXPECT_FALSE(close.HasExactTheseKeyNrs(-1));
  EXPECT_TRUE(close.HasKeyNrs(-1));

  const CChordHeavy empty;
  EXPECT_TRUE(empty.HasKeyNrs(-1));
  EXPECT_FALSE(empty.HasKeyNrs(0, -1));
  EXPECT_TRUE(empty.HasExactTheseKeyNrs(-1));
  // An undefined root has no key intervals.
  const CChordHeavy undefinedRoot = RootedChord(-1, {60, 64});
  EXPECT_FALSE(undefinedRoot.HasKeyNr(0));
  EXPECT_FALSE(undefinedRoot.HasExactTheseKeyNrs(0, -1));
}

TEST(ChordQueriesKeys, SemitonesAndKeySets) {
  // D3 F#4 A4 C5 over the root D4: 0, 4, 7, 10.
  const CChordHeavy d7 = RootedChord(62, {50, 66, 69, 72});
  // 0x491 has bits 0, 4, 7 and 10 set, one for each semitone above the root; D3, an octave below
  // the root, folds to 0.
  EXPECT_EQ(d7.Semitones(), CSemitones(0x491));
  // These are absolute keys, not distances from the root: 72, 50, 66 and 69 modulo 12 give 0, 2, 6
  // and 9.
  EXPECT_EQ(Ints(d7.KeyNrSet()), (IntVec{0, 2, 6, 9}));
  // Bit 0 is set even for a chord without notes.
  EXPECT_EQ(CChordHeavy().Semitones(), CSemitones(1));
  EXPECT_TRUE(RootedChord(-1, {60}).KeyNrSet().empty());
  EXPECT_TRUE(d7.HasOtherStackedThirdsOptionThan(9));   // the seventh (10)
  EXPECT_FALSE(d7.HasOtherStackedThirdsOptionThan(10));
}

TEST(ChordQueriesKeys, IntervalIndexToNote) {
  // Cache {0, 7, 16}: the interval 16 matches no key interval, so the
  // lowest note stands in.
  const CChordHeavy chord = RootedChord(48, {48, 55, 64});
  EXPECT_EQ(chord.IntvlIxToNote(0).mNoteNr, 48);
  EXPECT_EQ(chord.IntvlIxToNote(1).mNoteNr, 55);
  EXPECT_EQ(chord.IntvlIxToNote(2).mNoteNr, 48);
  EXPECT_EQ(chord.IntvlIxToKeyNr(1), 7);
  EXPECT_EQ(chord.IntvlIxToNote(3), CNote_Undef);
  EXPECT_EQ(chord.IntvlIxToNote(-1), CNote_Undef);
  // An index out of range yields 15, which lies outside the keys 0 to 11 and so cannot be mistaken
  // for one.
  EXPECT_EQ(chord.IntvlIxToKeyNr(3), 15);
  EXPECT_EQ(chord.Intvl(2), 16);
  EXPECT_EQ(chord.Intvl(3), -129);
  EXPECT_EQ(CChordHeavy().IntvlIxToNote(0), CNote_Undef);
}

// ------------------------------------------------------------ comparison

TEST(ChordQueriesCompare, RootsAndNotesOnly) {
  const CChordHeavy a = ChordOfNoteNrs({60, 64, 67});
  CChordHeavy b(12);  // another wrap interval and flag values
  b.SetFromNoteNrSet(chord_test::NoteNrSet({67, 64, 60}));
  EXPECT_TRUE(a == b);
  // Changing only the root's spelling is enough to make the chords unequal.
  b.RootNote().mEnh = TEnh_ss;
  EXPECT_TRUE(a != b);
  CChordHeavy c = a;
  c.AddNote(CNote(64, TEnh_b));
  EXPECT_TRUE(a != c);
}

// ------------------------------------------------------------ editing

TEST(ChordQueriesEdit, RootByIntervalIndex) {
  CChordHeavy chord = ChordOfNoteNrs({48, 52, 55, 57});  // C E G A, root C
  chord.SetRootNoteToIntvlIx(3);                         // interval 9: A
  EXPECT_EQ(chord.RootNote().mNoteNr, 57);
  EXPECT_TRUE(chord.RootNoteSpecified());
  // The new root also brings its key into the bass octave: 57 modulo 12 is 9. The former notes all
  // stay.
  EXPECT_EQ(Nrs(chord), (Longs{9, 48, 52, 55, 57}));
  const CChordHeavy before = chord;
  chord.SetRootNoteToIntvlIx(10);  // beyond the intervals
  EXPECT_EQ(chord, before);
}

TEST(ChordQueriesEdit, Invert) {
  struct Case {
    const char* name;
    std::initializer_list<int> nrs;
    Longs inverted;
  };
  // The lowest note moves to its key in the highest note's octave, or one octave further up if
  // that is not above the highest. In 60 64 67, C would land on 60, so it goes to 72; in 59 62 64,
  // B lands on 71 at once. A single note drops to the bass octave, 64 becoming 4.
  const Case cases[] = {
      {"single note", {64}, {4}},
      {"root position", {60, 64, 67}, {64, 67, 72}},
      {"first inversion", {64, 67, 72}, {67, 72, 76}},
      {"key above the highest's", {59, 62, 64}, {62, 64, 71}},
      // From 116 on the bass stays in the highest note's octave.
      {"highest 118", {60, 118}, {108, 118}},
      // A note that would pass 127 goes an octave down, keeping its key.
      {"highest 120", {8, 120}, {116, 120}},
      // Equal notes merge.
      {"merge", {8, 116, 118}, {116, 118}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CChordHeavy chord = ChordOfNoteNrs(c.nrs);
    chord.Invert();
    EXPECT_EQ(Nrs(chord), c.inverted);
  }
  CChordHeavy rooted(24);
  rooted.SetRootNote(CNote(60, TEnh_n));
  rooted.SetFromNoteNrSet(chord_test::NoteNrSet({60, 64, 67}));
  rooted.Invert();
  EXPECT_EQ(rooted.RootNote().mNoteNr, 60);
  // The root stays at 60 although 64 is now the lowest note, so the moved C counts as 12 rather
  // than 0.
  EXPECT_EQ(Intvls(rooted), (IntVec{4, 7, 12}));
  CChordHeavy empty;
  empty.Invert();
  EXPECT_TRUE(empty.Notes().empty());
}

TEST(ChordQueriesEdit, Transpose) {
  CChordHeavy c(CKeyEnh_C, bc_maj, CKeyEnh_Undef);  // root C4, notes C-1 E4 G4
  c.Transpose(2);
  EXPECT_EQ(c.RootNote().mNoteNr, 62);
  // The bass goes from 0 to 2 and stays in its octave, while 64 and 67 become 66 and 69.
  EXPECT_EQ(Nrs(c), (Longs{2, 66, 69}));
  EXPECT_EQ(SpelledKeys(c), "D F# A");

  struct Case {
    const char* name;
    std::initializer_list<int> nrs;
    int by;
    Longs moved;
  };
  // Results outside the range return by whole octaves, keeping their key. Down 60, the upper notes
  // 64 and 67 reach 4 and 7, which lie in the bass octave, so they rise to 16 and 19. Up 10, 120
  // reaches 130 and drops to 118. The far shifts end within the top twelve numbers, 116 to 127, or
  // the lowest twelve: 2,000,000,000 leaves 8 modulo 12, giving 116 upwards and 4 downwards.
  const Case cases[] = {
      // Only the bass may keep the bass octave.
      {"down 60", {0, 64, 67}, -60, {0, 16, 19}},
      {"above 127", {60, 120}, 10, {70, 118}},
      {"far", {60}, 2'000'000'000, {116 + (2'000'000'000 + 60 - 116) % 12}},
      {"far down", {60}, -2'000'000'000, {(60 - 2'000'000'000 % 12 + 12) % 12}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CChordHeavy chord = ChordOfNoteNrs(k.nrs);
    chord.Transpose(k.by);
    EXPECT_EQ(Nrs(chord), k.moved);
  }

  // The no-chord marker of an undefined root survives.
  CChordHeavy noChord = ChordOfNoteNrs({60});
  noChord.SetNoChordForce();
  noChord.Transpose(3);
  EXPECT_TRUE(noChord.IsNoChordForce());
  EXPECT_EQ(Nrs(noChord), Longs{63});
}

TEST(ChordQueriesEdit, WrapIntervalOfTheCache) {
  CChordHeavy chord = RootedChord(48, {48, 64, 79});
  // The distances from the root are 0, 16 and 31; with wrap 24 only 31 folds, to 7, and the set is
  // read in ascending order.
  EXPECT_EQ(Intvls(chord), (IntVec{0, 7, 16}));
  chord.IntvlSet_SetWrapIntvl(12);
  // The setter leaves no pending update behind, so the next read already sees the new folding.
  EXPECT_FALSE(chord.IntvlSetAndBassNoteHasIntvlAloneNeedsUpdate());
  EXPECT_EQ(Intvls(chord), (IntVec{0, 4, 7}));
  chord.IntvlSet_SetWrapIntvl(0);
  // A wrap interval of 0 turns folding off. Getting 31 back shows that the cache is rebuilt from
  // the notes, since the folded 7 no longer holds the octaves.
  EXPECT_EQ(Intvls(chord), (IntVec{0, 16, 31}));
}

}  // namespace
}  // namespace tessaloom
