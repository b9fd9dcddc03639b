/*
 * Checks a chord made of a root note, an ordered note set, a flag saying whether the root was
 * specified, and intervals cached from those notes. Most tests set up a chord, change it through a
 * constructor, setter or adder, then compare root, note numbers and intervals with worked values.
 * Root and notes depend on each other: setting a root may also place its key in the bass octave,
 * notes 0 to 11, and loading notes may move the root. The wrap interval given to the constructor
 * bounds the cached intervals and the window into which the interval adders place notes.
 */
#include "tessaloom/theory/chord_heavy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/theory/chord_test_util.h"

namespace tessaloom {
namespace {

using chord_test::ChordOfNoteNrs;
using chord_test::Intvls;
using chord_test::NoteNrSet;
using chord_test::Nrs;
using chord_test::RawNote;
using Longs = std::vector<long>;
using Ints = std::vector<int>;

// ------------------------------------------------------------ constants

TEST(ChordHeavyConstants, UndefinedAndNoChordStates) {
  struct Case {
    const char* name;
    const CChordHeavy& chord;
    TEnh rootEnh;
    bool specified;
  };
  // Root number -1 and an empty note set are common to the three constants, so the spelling of the
  // root tells them apart: undefined, double flat for yield, flat for force. IsUndef holds for
  // both markers too and cannot separate them from the plain undefined chord.
  const Case cases[] = {
      {"undef", CChordHeavy_Undef, TEnh_Undef, true},
      {"yield", CChordHeavy_NoChordYield, TEnh_bb, false},
      {"force", CChordHeavy_NoChordForce, TEnh_b, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.chord.RootNote().mNoteNr, -1);
    EXPECT_EQ(c.chord.RootNote().mEnh, c.rootEnh);
    EXPECT_TRUE(c.chord.Notes().empty());
    EXPECT_EQ(c.chord.IntvlSet().mWrapIntvl, 24);
    EXPECT_EQ(c.chord.RootNoteSpecified(), c.specified);
    EXPECT_FALSE(c.chord.IntvlSetAndBassNoteHasIntvlAloneNeedsUpdate());
    EXPECT_TRUE(c.chord.IsUndef());
  }
  EXPECT_TRUE(CChordHeavy_NoChordYield.IsNoChordYield());
  EXPECT_FALSE(CChordHeavy_NoChordYield.IsNoChordForce());
  EXPECT_TRUE(CChordHeavy_NoChordForce.IsNoChordForce());
  EXPECT_FALSE(CChordHeavy_Undef.IsNoChordYield() || CChordHeavy_Undef.IsNoChordForce());
}

// ------------------------------------------------------------ construction

TEST(ChordHeavyConstruct, FromKeysWithIntervalsOrSemitones) {
  struct Case {
    const char* name;
    CChordHeavy chord;
    long root;
    Longs notes;
    Ints intervals;
    // True when no other note gives the interval of the bass. Over C, {4, 60, 64, 67} gives 4 at
    // both 4 and 64, hence false; {4, 60, 67} gives it once, hence true. A chord without notes
    // also reports true.
    bool bassAlone;
  };
  // The mask 0x91 has bits 0, 4 and 7 set, the same intervals as the sets with 0, 4, 7. The two
  // forms differ in what they add: intervals skip what the bass already gives, while semitones
  // place each tone above the root even if the bass repeats it.
  const Case cases[] = {
      // The root C sounds only as the bass C in the bass octave.
      {"intervals, no bass", CChordHeavy(CKeyEnh_C, CIntvlSet(0, 4, 7, -1), CKeyEnh_Undef, 24), 60, {0, 64, 67},
       {0, 4, 7}, true},
      // The bass gives the interval 4, so E4 is not added; C4 is.
      {"intervals over E", CChordHeavy(CKeyEnh_C, CIntvlSet(0, 4, 7, -1), CKeyEnh_E, 24), 60, {4, 60, 67},
       {0, 4, 7}, true},
      {"intervals, both undefined", CChordHeavy(CKeyEnh_Undef, CIntvlSet(0, 4, 7, -1), CKeyEnh_Undef, 24), -1, {},
       {}, true},
      // No bass key: the lowest note above the root is the bass.
      {"semitones, no bass", CChordHeavy(CKeyEnh_C, CSemitones(0x91), CKeyEnh_Undef, 24), 60, {60, 64, 67},
       {0, 4, 7}, true},
      {"semitones over E", CChordHeavy(CKeyEnh_C, CSemitones(0x91), CKeyEnh_E, 24), 60, {4, 60, 64, 67},
       {0, 4, 7}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.chord.RootNote().mNoteNr, c.root);
    EXPECT_EQ(Nrs(c.chord), c.notes);
    EXPECT_EQ(Intvls(c.chord), c.intervals);
    EXPECT_EQ(c.chord.BassNoteHasIntvlAlone(), c.bassAlone);
  }
}

TEST(ChordHeavyConstruct, FromNotesWithSemitonesOrIntervals) {
  // Only the key of a bass note matters: 52 has key 4, so as a bass it appears below as note 4.
  const CNote c4(60, TEnh_n), e(52, TEnh_n);
  struct Case {
    const char* name;
    CChordHeavy chord;
    Longs notes;
  };
  // The table compares note numbers only, so the root is checked here. From the given root 60 the
  // new notes lie at 4 and 7, neither is interval 0, and the root moves to 64.
  EXPECT_EQ(CChordHeavy(c4, NoteNrSet({64, 67}), 24).RootNote().mNoteNr, 64);
  // In the case on root 62 the bass 2 already gives interval 0, so 62 itself is not added; 3, 7
  // and 14 become 65, 69 and 76.
  const Case cases[] = {
      // An undefined bass means the root; both undefined place nothing.
      {"semitones, root bass", CChordHeavy(c4, CSemitones(0x91), CNote_Undef), {0, 60, 64, 67}},
      {"semitones over E", CChordHeavy(c4, CSemitones(0x91), e), {4, 60, 64, 67}},
      {"semitones, all undefined", CChordHeavy(CNote_Undef, CSemitones(0x91), CNote_Undef), {}},
      // Intervals go to the comping window; E in the bass already gives 4.
      {"intervals over E", CChordHeavy(c4, CIntvlSet(0, 4, 7, -1), e), {4, 60, 67}},
      {"intervals, root bass", CChordHeavy(CNote(62, TEnh_n), CIntvlSet(0, 3, 7, 14, -1), CNote_Undef),
       {2, 65, 69, 76}},
      {"note set", CChordHeavy(c4, CMySet<CNote>{CNote(48, TEnh_n), CNote(55, TEnh_n)}, 24), {48, 55}},
      // The new notes replace the root's bass; without interval 0 the lowest
      // note becomes the root.
      {"note numbers", CChordHeavy(c4, NoteNrSet({64, 67}), 24), {64, 67}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Nrs(c.chord), c.notes);
  }
}

TEST(ChordHeavyConstruct, WrapIntervalReachesTheCache) {
  CChordHeavy wide(24), narrow(12);
  for (CChordHeavy* chord : {&wide, &narrow}) {
    // This also places the bass note 0, which lies 48 below the root and supplies the interval 0
    // in both results.
    chord->SetRootNote(CNote(48, TEnh_n));
    chord->AddNote(CNote(64, TEnh_n));  // 16 above the root
  }
  // With a wrap interval of 24 the distance 16 stays as it is; with 12 it is reduced to 4. Code
  // that compares intervals therefore has to know the chord's wrap interval.
  EXPECT_EQ(Intvls(wide), (Ints{0, 16}));
  EXPECT_EQ(Intvls(narrow), (Ints{0, 4}));
  EXPECT_EQ(CChordHeavy().IntvlSet().mWrapIntvl, 24);
}

// ------------------------------------------------------------ root

TEST(ChordHeavyRoot, SettersPlaceTheRootAndItsBass) {
  struct Case {
    const char* name;
    // Lambdas without captures convert to a plain function pointer, so one table can hold setters
    // that take different argument types.
    void (*set)(CChordHeavy&);
    long root;
    TEnh enh;
    bool specified;
    Longs notes;
  };
  // A root given by key lands in 53 to 64: keys 0 to 4 get 60 added, keys from 5 get 48. Thus 4
  // gives 64 and 5 gives 53. Larger numbers follow the same sum: 207 + 48 is 255, which counts as
  // no note, and 100 + 48 is 148, which is limited to 127 and so puts key 7 in the bass.
  const Case cases[] = {
      {"note", [](CChordHeavy& c) { c.SetRootNote(CNote(63, TEnh_s)); }, 63, TEnh_s, true, {3, 64, 67}},
      {"undefined note keeps bass", [](CChordHeavy& c) { c.SetRootNote(CNote_Undef); }, -1, TEnh_Undef, true,
       {0, 64, 67}},
      {"without specify", [](CChordHeavy& c) { c.SetRootNoteWithoutSpecify(CNote(62, TEnh_n)); }, 62, TEnh_n, false,
       {0, 64, 67}},
      {"key enh", [](CChordHeavy& c) { c.SetRootKeyEnh(CKeyEnh_Fis); }, 54, TEnh_s, true, {6, 64, 67}},
      {"key enh C", [](CChordHeavy& c) { c.SetRootKeyEnh(CKeyEnh_C); }, 60, TEnh_n, true, {0, 64, 67}},
      // An impossible spelling is made valid; 7 stays.
      {"key enh made valid", [](CChordHeavy& c) { c.SetRootKeyEnh({1, TEnh_n}); }, 61, TEnh_s, true, {1, 64, 67}},
      {"key enh unspelled", [](CChordHeavy& c) { c.SetRootKeyEnh({9, TEnh_Undef}); }, 57, TEnh_Undef, true,
       {9, 64, 67}},
      {"key nr below 5", [](CChordHeavy& c) { c.SetRootKeyNr(4); }, 64, TEnh_n, true, {4, 64, 67}},
      {"key nr from 5", [](CChordHeavy& c) { c.SetRootKeyNr(5); }, 53, TEnh_n, true, {5, 64, 67}},
      {"key nr black", [](CChordHeavy& c) { c.SetRootKeyNr(10); }, 58, TEnh_b, true, {10, 64, 67}},
      {"key nr 15", [](CChordHeavy& c) { c.SetRootKeyNr(15); }, -1, TEnh_Undef, true, {0, 64, 67}},
      {"key nr giving 255", [](CChordHeavy& c) { c.SetRootKeyNr(207); }, -1, TEnh_Undef, true, {0, 64, 67}},
      {"key nr clamped", [](CChordHeavy& c) { c.SetRootKeyNr(100); }, 127, TEnh_n, true, {7, 64, 67}},
      // Comping range: the bass octave stays.
      {"comping range", [](CChordHeavy& c) { c.SetRootNoteInCompingRange(CNote(98, TEnh_n)); }, 62, TEnh_n,
       true, {0, 64, 67}},
      {"comping range high key", [](CChordHeavy& c) { c.SetRootNoteInCompingRange(CNote(11, TEnh_n)); }, 59, TEnh_n,
       true, {0, 64, 67}},
      {"comping range undefined", [](CChordHeavy& c) { c.SetRootNoteInCompingRange(CNote_Undef); }, -1, TEnh_Undef,
       true, {0, 64, 67}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CChordHeavy chord(24);
    // The bass 0 reveals whether a setter replaces the bass octave, and the unspecified root
    // reveals whether it sets the flag. Notes 64 and 67 lie above that octave and must survive
    // every setter.
    chord.SetFromNoteNrSet(NoteNrSet({0, 64, 67}));  // root C-1, not specified
    c.set(chord);
    EXPECT_EQ(chord.RootNote().mNoteNr, c.root);
    EXPECT_EQ(chord.RootNote().mEnh, c.enh);
    EXPECT_EQ(chord.RootNoteSpecified(), c.specified);
    EXPECT_EQ(Nrs(chord), c.notes);
  }
}

TEST(ChordHeavyRoot, KeyFifteenGivesTheStateMarkersOnly) {
  CChordHeavy empty(24);
  // Key number 15 stands for no key. Spelled with a flat it yields the force marker, so no root
  // counts as specified.
  empty.SetRootKeyEnh({15, TEnh_b});
  EXPECT_TRUE(empty.IsNoChordForce());
  EXPECT_FALSE(empty.RootNoteSpecified());

  CChordHeavy chord = ChordOfNoteNrs({60, 64, 67});
  chord.SetNoChordYield();
  EXPECT_TRUE(chord.IsNoChordYield());
  // IsUndef holds although three notes still sound, so it must not be used as a test for an empty
  // chord.
  EXPECT_TRUE(chord.IsUndef());
  EXPECT_EQ(Nrs(chord), (Longs{60, 64, 67}));
  // One marker replaces the other directly, without clearing the chord in between.
  chord.SetNoChordForce();
  EXPECT_TRUE(chord.IsNoChordForce());
  EXPECT_EQ(chord.RootKeyEnh(), (CKeyEnh{15, TEnh_b}));
}

TEST(ChordHeavyRoot, ClearingOperations) {
  CChordHeavy chord(12);
  chord.SetFromNoteNrSet(NoteNrSet({60, 64}));
  chord.SetUndef();
  EXPECT_TRUE(chord.Notes().empty());
  EXPECT_TRUE(chord.IntvlSet().empty());
  EXPECT_EQ(chord.IntvlSet().mWrapIntvl, 12);
  EXPECT_TRUE(chord.RootNoteSpecified());
  // The constant has the wrap interval 24 and this chord 12, so equality does not take the wrap
  // interval into account.
  EXPECT_EQ(chord, CChordHeavy_Undef);

  chord.SetRootNote(CNote(62, TEnh_n));
  chord.AddNote(CNote(66, TEnh_s));
  // The bass 2 placed by SetRootNote goes as well, not just the added 66; the root survives as a
  // value that no note sounds.
  chord.ClearAllExceptRoot();
  EXPECT_TRUE(chord.Notes().empty());
  EXPECT_EQ(chord.RootNote().mNoteNr, 62);
  EXPECT_TRUE(chord.RootNoteSpecified());
  EXPECT_FALSE(chord.IntvlSetAndBassNoteHasIntvlAloneNeedsUpdate());

  chord.AddNote(CNote(66, TEnh_s));
  // This resets the root and its flag but leaves the notes, whereas SetUndef empties the notes and
  // leaves the root marked as specified.
  chord._Init();
  EXPECT_TRUE(chord.IsUndef());
  EXPECT_FALSE(chord.RootNoteSpecified());
  EXPECT_EQ(Nrs(chord), Longs{66});
}

// ------------------------------------------------------------ notes

TEST(ChordHeavyNotes, AddNoteFollowsTheLowestUntilTheRootIsSpecified) {
  CChordHeavy chord(24);
  chord.AddNote(CNote(64, TEnh_n));
  chord.AddNote(CNote(60, TEnh_n));
  // The root was 64 after the first note and moves down with the lower one, because nobody has
  // specified it.
  EXPECT_EQ(chord.RootNote().mNoteNr, 60);
  chord.AddNote(CNote(60, TEnh_n));  // equal note: no change
  chord.AddNote(CNote(60, TEnh_s));  // B sharp is another note of number 60
  // Notes are distinguished by number and spelling together, so the set can hold the number 60
  // twice.
  EXPECT_EQ(Nrs(chord), (Longs{60, 60, 64}));
  // This marks the root as specified; the later 50 is lower than 67 but no longer moves it.
  chord.SetRootNote(CNote(67, TEnh_n));
  chord.AddNote(CNote(50, TEnh_n));
  EXPECT_EQ(chord.RootNote().mNoteNr, 67);
}

TEST(ChordHeavyNotes, DeletingNotes) {
  CChordHeavy chord = ChordOfNoteNrs({2, 5, 60, 64, 67});
  // The unsigned literal selects the overload that takes a position, so this removes the lowest
  // note, 2, and not a note numbered 0.
  chord.DelNote(0ul);
  EXPECT_EQ(Nrs(chord), (Longs{5, 60, 64, 67}));
  chord.DelNote(9ul);  // beyond the notes
  chord.DelNote(CNote(64, TEnh_b));  // F flat: not present in that spelling
  EXPECT_EQ(Nrs(chord), (Longs{5, 60, 64, 67}));
  chord.DelNote(CNote(64, TEnh_n));
  chord.DeleteAllNotesInOctave(-1);
  EXPECT_EQ(Nrs(chord), (Longs{60, 67}));
  // Octave 4 covers 60 to 71 and so takes both remaining notes.
  chord.DeleteAllNotesInOctave(4);
  EXPECT_TRUE(chord.Notes().empty());
  chord.DelNote(0ul);  // nothing to delete
  EXPECT_TRUE(chord.Notes().empty());
}

TEST(ChordHeavyNotes, OctaveOfTheUndefinedNoteIsMinusTwo) {
  CChordHeavy chord(24);
  chord.AddNote(CNote_Undef);
  chord.AddNote(CNote(3, TEnh_b));
  // Octaves are counted by rounding down: note 3 lies in octave -1, the undefined note -1 one
  // lower. Truncating toward zero would put both in octave -1 and delete the undefined note here.
  chord.DeleteAllNotesInOctave(-1);
  EXPECT_EQ(chord.Notes().size(), 1u);
  chord.DeleteAllNotesInOctave(-2);
  EXPECT_TRUE(chord.Notes().empty());
}

TEST(ChordHeavyNotes, BassNoteInOctave) {
  struct Case {
    int key, oct;
    TEnh enh;
    long nr;
    TEnh got;
  };
  // The number is 12 * (octave + 1) + key, brought into range by whole octaves so that the key
  // survives. Key 4 in octave 3 gives 52. Key 11 in octave 10 gives 143 and drops two octaves to
  // 119; key 5 in octave -7 gives -67 and rises to 5.
  const Case cases[] = {
      {0, -1, TEnh_n, 0, TEnh_n},    {4, 3, TEnh_n, 52, TEnh_n},    {1, -1, TEnh_n, 1, TEnh_s},
      {1, -1, TEnh_Undef, 1, TEnh_Undef}, {7, 9, TEnh_n, 127, TEnh_n}, {11, 10, TEnh_n, 119, TEnh_n},
      {5, -7, TEnh_n, 5, TEnh_n},
      // G# to B of octave 9 would lie above 127: an octave lower keeps the key.
      {8, 9, TEnh_s, 116, TEnh_s},   {11, 9, TEnh_n, 119, TEnh_n},
      // Other numbers count by their key.
      {14, -1, TEnh_n, 2, TEnh_n},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.key) + " in " + std::to_string(c.oct));
    CChordHeavy chord(24);
    chord.SetBassNoteInOctave(c.key, c.oct, c.enh);
    ASSERT_EQ(chord.Notes().size(), 1u);
    EXPECT_EQ(chord.BassNote().mNoteNr, c.nr);
    EXPECT_EQ(chord.BassNote().mEnh, c.got);
  }
  // The undefined keys place nothing.
  for (int key : {15, -1, 255}) {
    CChordHeavy chord(24);
    // An undefined key has to be recognised before larger numbers are reduced to a key, since 15
    // and 255 would both reduce to 3 and place a note.
    chord.SetBassNoteInOctave(key, -1, TEnh_n);
    EXPECT_TRUE(chord.Notes().empty()) << key;
  }
}

TEST(ChordHeavyNotes, BassSetters) {
  CChordHeavy chord = ChordOfNoteNrs({0, 2, 64, 67});
  // The whole bass octave is emptied first, so both 0 and 2 go, not just the lowest note.
  chord.SetBassKeyEnh(CKeyEnh_Eb);
  EXPECT_EQ(Nrs(chord), (Longs{3, 64, 67}));
  EXPECT_EQ(chord.BassKeyEnh(), CKeyEnh_Eb);
  chord.SetBassNoteAloneInOctave(7, -1, TEnh_n);
  EXPECT_EQ(Nrs(chord), (Longs{7, 64, 67}));
  // An undefined key still empties the bass octave but puts nothing in its place.
  chord.SetBassKeyEnh(CKeyEnh_Undef);
  EXPECT_EQ(Nrs(chord), (Longs{64, 67}));
  // The lowest note is now 64, above the bass octave, so there is no bass to remove and the chord
  // stays as it is.
  chord.RemoveBassNote();
  EXPECT_EQ(Nrs(chord), (Longs{64, 67}));
  EXPECT_EQ(CChordHeavy().BassNote(), CNote_Undef);
  EXPECT_EQ(CChordHeavy().BassKeyEnh(), CKeyEnh_Undef);
}

TEST(ChordHeavyNotes, AddBassNoteKeepingFormer) {
  CChordHeavy chord(24);
  // The bass 0 that this places is the former bass moved further down.
  chord.SetRootNote(CNote(60, TEnh_n));
  chord.AddNote(CNote(64, TEnh_n));
  chord.AddNote(CNote(67, TEnh_n));
  ASSERT_EQ(Nrs(chord), (Longs{0, 64, 67}));
  // The former bass C moves to 60, the new bass E lies at 4.
  chord.AddBassNoteKeepingFormer(CNote(40, TEnh_n));
  EXPECT_EQ(Nrs(chord), (Longs{4, 60, 64, 67}));

  // A lowest note above the bass octave stays; an undefined bass is key 0.
  CChordHeavy high = ChordOfNoteNrs({48, 55});
  high.AddBassNoteKeepingFormer(CNote_Undef);
  EXPECT_EQ(Nrs(high), (Longs{0, 48, 55}));
  EXPECT_EQ(high.BassNote().mEnh, TEnh_Undef);

  // Deleting the former: the lowest note goes, the new bass comes.
  CChordHeavy slash = ChordOfNoteNrs({0, 64, 67});
  // The given 55 counts by its key 7 and lands at 7.
  slash.SetBassNoteDeletingFormer(CNote(55, TEnh_n));
  EXPECT_EQ(Nrs(slash), (Longs{7, 64, 67}));
}

// ------------------------------------------------------------ from collections

TEST(ChordHeavyCollections, RootRuleKeepsASpecifiedRootThatStillSounds) {
  const CMySet<CNote> below{CNote(48, TEnh_n), CNote(52, TEnh_n), CNote(55, TEnh_n)};
  const CMySet<CNote> above{CNote(64, TEnh_n), CNote(67, TEnh_n), CNote(72, TEnh_n)};
  CChordHeavy kept(24), lost(24);
  kept.SetRootNote(CNote(60, TEnh_n));
  lost.SetRootNote(CNote(60, TEnh_n));
  // Below the root, distances are taken modulo 12, so 48, 52 and 55 give 0, 4 and 7 under the root
  // 60. Above it they stay up to the wrap interval, which is why a C an octave higher does not
  // keep the root.
  kept.SetFromNoteSet(below);  // 48 lies 12 below: interval 0
  lost.SetFromNoteSet(above);  // 72 lies 12 above: interval 12
  EXPECT_EQ(kept.RootNote().mNoteNr, 60);
  EXPECT_EQ(lost.RootNote().mNoteNr, 64);
  // The flag survives even though the specified root was given up for the lowest note.
  EXPECT_TRUE(lost.RootNoteSpecified());
  EXPECT_EQ(Nrs(kept), (Longs{48, 52, 55}));  // the bass C-1 is gone with the old notes
  // Without notes there is no lowest one to fall back on, so even a specified root becomes
  // undefined.
  kept.SetFromNoteSet({});
  EXPECT_EQ(kept.RootNote(), CNote_Undef);
}

TEST(ChordHeavyCollections, FromNoteNumbers) {
  struct Case {
    const char* name;
    std::initializer_list<int> nrs;
    long root;
    Longs notes;
  };
  const Case cases[] = {
      {"triad", {60, 64, 67}, 60, {60, 64, 67}},
      {"above 127", {200}, 127, {127}},
      // 255 is a host's "no note": skipped, not an undefined note.
      {"only none", {255}, -1, {}},
      {"none among notes", {64, 60, 255, 67}, 60, {60, 64, 67}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CChordHeavy chord = ChordOfNoteNrs(c.nrs);
    EXPECT_EQ(chord.RootNote().mNoteNr, c.root);
    // A root taken from the lowest number is not specified, so a lower note added later can still
    // move it.
    EXPECT_FALSE(chord.RootNoteSpecified());
    EXPECT_EQ(Nrs(chord), c.notes);
  }
  const CChordHeavy triad = ChordOfNoteNrs({60, 64, 67});
  EXPECT_EQ(Intvls(triad), (Ints{0, 4, 7}));
  EXPECT_FALSE(ChordOfNoteNrs({60, 255}).IsUndef());
  // Black keys are spelled from natural: C sharp, E flat.
  const CChordHeavy black = ChordOfNoteNrs({61, 63});
  EXPECT_EQ(black.Note(0).mEnh, TEnh_s);
  EXPECT_EQ(black.Note(1).mEnh, TEnh_b);
}

TEST(ChordHeavyCollections, FromKeyNumbers) {
  CChordHeavy chord(24);
  chord.SetFromKeyNrSet({4, 7, 0});
  EXPECT_EQ(Nrs(chord), (Longs{0, 4, 7}));
  EXPECT_EQ(chord.RootNote().mNoteNr, 0);

  // A specified root keeps its key in the bass octave.
  CChordHeavy rooted(24);
  rooted.SetRootNote(CNote(62, TEnh_n));
  // Key 2 of the root 62 sounds in addition to the given keys. The -1 is kept as a note numbered
  // -1, unlike the 255 that SetFromNoteNrSet skips.
  rooted.SetFromKeyNrSet({6, 9, -1});
  EXPECT_EQ(Nrs(rooted), (Longs{-1, 2, 6, 9}));
  EXPECT_EQ(rooted.RootNote().mNoteNr, 62);
}

// ------------------------------------------------------------ interval adders

TEST(ChordHeavyAdders, AddOnlyMissingIntervalsAndNumbers) {
  CChordHeavy chord(24);
  chord.SetRootNote(CNote(62, TEnh_n));  // D4, bass D-1
  chord.AddIntvl(4);
  chord.AddIntvl(16);   // 78: the number is free, the interval 16 new
  // 90: the interval is compared as given; 28 is not held, though it wraps
  // to 4.
  chord.AddIntvl(28);
  chord.AddIntvl(-129);
  EXPECT_EQ(Nrs(chord), (Longs{2, 66, 78, 90}));
  // The note 90 lies 28 above the root and is cached as 4, so four notes yield three intervals.
  EXPECT_EQ(Intvls(chord), (Ints{0, 4, 16}));

  CChordHeavy comping(24);
  comping.SetRootNote(CNote(86, TEnh_n));  // D in any octave
  // Removing the bass D leaves the added note as the sole result.
  comping.DeleteAllNotesInOctave(-1);
  // 86 + 4 is 90, whose key 6 lies at 54 within the comping range of 53 to 64.
  comping.AddIntvlInCompingRange(4);  // F sharp 3
  EXPECT_EQ(Nrs(comping), Longs{54});
  EXPECT_EQ(comping.Note(0).mEnh, TEnh_s);

  CChordHeavy undefined(24);
  // Without a root there is nothing to count from. Using its number -1 as a base would put
  // interval 4 at note 3, so each adder has to stop first.
  undefined.AddIntvlInCompingRange(4);
  undefined.AddIntvl(4);
  undefined.AddIntvlInCompingPlusWrapIntvlRange(4);
  undefined.AddIntvlSetAboveRootNote(CIntvlSet(0, 4, 7, -1));
  undefined.AddIntvlSetInCompingRange(CIntvlSet(0, 4, 7, -1));
  EXPECT_TRUE(undefined.Notes().empty());
}

TEST(ChordHeavyAdders, CompingPlusWrapWindow) {
  CChordHeavy chord(24);
  chord.SetRootNote(CNote(0, TEnh_n));  // C-1, its own bass
  // Each tone moves by whole wrap intervals of 24 into the window 53 to 76: 4 passes 28 and 52 to
  // reach 76, 7 reaches 55, 14 reaches 62. Moving 4 by single octaves to 64 would change its
  // cached interval to 16.
  chord.AddIntvlSetInCompingRange(CIntvlSet(4, 7, 14, -1));
  EXPECT_EQ(Nrs(chord), (Longs{0, 55, 62, 76}));
  EXPECT_FALSE(chord.IntvlSetAndBassNoteHasIntvlAloneNeedsUpdate());
}

TEST(ChordHeavyAdders, NoWrapIntervalPlacesNothing) {
  for (int wrap : {0, -5, -129}) {
    SCOPED_TRACE(wrap);
    // Shifting by whole wrap intervals needs a positive one; a remainder by 0 is undefined in C++.
    // For these values the adders place nothing, and the bass 0 set with the root remains alone.
    CChordHeavy chord(wrap);
    chord.SetRootKeyEnh(CKeyEnh_C);
    chord.AddIntvlSetInCompingRange(CIntvlSet(4, 7, -1));
    chord.AddIntvlInCompingPlusWrapIntvlRange(10);
    EXPECT_EQ(Nrs(chord), Longs{0});
  }
}

// ------------------------------------------------------------ cache

TEST(ChordHeavyCache, IntervalsAboveTheRootAndTheBassFlag) {
  struct Case {
    const char* name;
    long root;
    Longs notes;
    Ints intervals;
    bool bassAlone;
  };
  // For root 60 with bass 4, the bass is 56 below and gives 4: 64 repeats that, but 76 gives 16
  // and leaves the bass alone with it. With the undefined root, 11 lies 12 above -1 and 23 lies 24
  // above, which wraps to 0.
  const Case cases[] = {
      // 16 above stays, 28 above wraps to 4, 5 below counts as 7.
      {"wrap", 48, {43, 64, 76}, {4, 7, 16}, true},
      {"bass key sounds above", 60, {4, 60, 64, 67}, {0, 4, 7}, false},
      // An octave above the root no longer takes the bass's interval.
      {"bass key an octave up", 60, {4, 60, 67, 76}, {0, 4, 7, 16}, true},
      {"undefined root counts as -1", -1, {11, 23}, {0, 12}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CChordHeavy chord(24);
    CMySet<CNote> notes;
    for (long n : c.notes) notes.insert(CNote(n, TEnh_n));
    chord.SetFromNoteSet(notes);
    // The root has to follow the notes, because SetFromNoteSet chooses one itself. SetRootNote
    // would not do here: it would also put the root's key in the bass octave and change the notes
    // under test.
    chord.SetRootNoteWithoutSpecify(c.root == -1 ? CNote_Undef : CNote(c.root, TEnh_n));
    EXPECT_TRUE(chord.IntvlSetAndBassNoteHasIntvlAloneNeedsUpdate());
    // Reading the intervals rebuilds the outdated cache, which is why the same query turns false
    // two checks later.
    EXPECT_EQ(Intvls(chord), c.intervals);
    EXPECT_EQ(chord.BassNoteHasIntvlAlone(), c.bassAlone);
    EXPECT_FALSE(chord.IntvlSetAndBassNoteHasIntvlAloneNeedsUpdate());
  }
  const CChordHeavy empty(24);
  // The update can be called on a const chord, since it refreshes derived values and leaves root
  // and notes alone.
  empty.UpdateIntvlSetAndBassNoteHasIntvlAlone();
  EXPECT_TRUE(empty.IntvlSet().empty());
  EXPECT_TRUE(empty.BassNoteHasIntvlAlone());
}

TEST(ChordHeavyCache, FarOutNumbersCannotOverflow) {
  CChordHeavy chord(24);
  chord.AddNote(RawNote(60, TEnh_n));
  // The number is written through the returned reference, past the setters, so the cache is
  // updated explicitly afterwards. The distance to note 60 is 9,000,000,000,000,000,060: it fits a
  // 64-bit long but not an int, so it must be wrapped before it is narrowed.
  chord.RootNote().mNoteNr = -9'000'000'000'000'000'000L;
  chord.UpdateIntvlSetAndBassNoteHasIntvlAlone();
  ASSERT_EQ(chord.IntvlSet().size(), 1u);
  EXPECT_GE(chord.Intvl(0), 0);
  EXPECT_LT(chord.Intvl(0), 24);
}

}  // namespace
}  // namespace tessaloom
