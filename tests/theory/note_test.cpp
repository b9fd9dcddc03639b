/*
 * Pins down the behaviour of a note made of a number and a spelling, from construction through
 * setters, respelling, naming and parsing to intervals between notes. Constructors clamp the
 * number and correct the spelling, while several setters change one field and leave the other
 * alone, so the tests compare both fields after each step. Notes that the constructors would not
 * produce are built by a helper that writes the fields directly. Tables list input and result side
 * by side, with -1 as the undefined number and the extreme values of int and long among the
 * inputs.
 */
#include "tessaloom/theory/note.h"

#include <gtest/gtest.h>

#include <climits>
#include <locale>
#include <sstream>
#include <string>
#include <utility>

#include "tessaloom/theory/chord_name_prefs.h"

namespace tessaloom {
namespace {

// The constructors of the undefined note are constant expressions, so no
// static initializer can see CNote_Undef unbuilt.
constinit CNote gConstantUndef{-1, TEnh_Undef};
// constinit turns a constructor that is no longer a constant expression into a compile error
// instead of an initialisation-order problem at run time.
constinit CNote gConstantDefault;

// A note with exactly these fields, the spelling unchecked.
CNote Raw(long nr, TEnh e) {
  // Writes the number directly and sets the spelling without correction, so no clamping happens:
  // 255, -13 or LONG_MIN stay as given. The constructor would turn 255 into -1.
  CNote note;
  note.mNoteNr = nr;
  note.SetEnhAndDontMakeSenseful(e);
  return note;
}

struct NoteCase {
  CNote got;
  long nr;
  TEnh enh;
};

// Takes a pointer range so that tables of different lengths can share it. The trace adds the case
// index to a failure message, since the line number is the same for each case.
void ExpectNotes(const NoteCase* begin, const NoteCase* end) {
  for (const NoteCase* c = begin; c != end; ++c) {
    SCOPED_TRACE("case " + std::to_string(c - begin));
    EXPECT_EQ(c->got.mNoteNr, c->nr);
    EXPECT_EQ(c->got.mEnh, c->enh);
  }
}

std::string Json(const CNote& note) {
  std::ostringstream os;
  note.AppendJSONString(os);
  return os.str();
}

// ---------------------------------------------------------------- construction

TEST(CNoteConstruct, SanitisesNoteNumberAndMakesSpellingValid) {
  // The number is settled first and the spelling is then judged for the new number: -5 with a flat
  // becomes note 0, and C has no single flat, so it ends natural. 255 is not clamped to 127 but
  // becomes undefined. A spelling given as undefined is kept and not filled in, as with 61.
  const NoteCase cases[] = {
      {CNote(255, TEnh_n), -1, TEnh_Undef},
      {CNote(-1, TEnh_Undef), -1, TEnh_Undef},
      {CNote(200, TEnh_n), 127, TEnh_n},
      {CNote(-5, TEnh_b), 0, TEnh_n},  // flat is no spelling of C
      {CNote(61, TEnh_Undef), 61, TEnh_Undef},
      {CNote(61, TEnh_n), 61, TEnh_s},
      {CNote(61, TEnh_bb), 61, TEnh_b},
      {CNote(60, TEnh_ss), 60, TEnh_s},  // B#
      {CNote(64, TEnh_s), 64, TEnh_n},
      {CNote(71, TEnh_bb), 71, TEnh_b},  // Cb
      {CNote(LONG_MAX, TEnh_s), 127, TEnh_n},
      {CNote(LONG_MIN, TEnh_n), 0, TEnh_n},
      // Valid triple accidentals stay; invalid ones are respelled.
      {CNote(61, TEnh_bbb), 61, TEnh_bbb},  // Ebbb
      {CNote(62, TEnh_sss), 62, TEnh_sss},  // Bxs
      {CNote(60, TEnh_bbb), 60, TEnh_s},    // B#
      {CNote(61, TEnh_sss), 61, TEnh_ss},   // Bx
      // An undefined note keeps no spelling, whatever it was given.
      {CNote(-1, TEnh_s), -1, TEnh_Undef},
      {CNote(255, TEnh_b), -1, TEnh_Undef},
      {CNote(-1, TEnh_sss), -1, TEnh_Undef},
  };
  ExpectNotes(std::begin(cases), std::end(cases));
}

TEST(CNoteConstruct, PlacesKeyInOctaveCappedAt127) {
  // The number is key + 12 * (octave + 1), so C in octave 4 is 60. Octave 9 is used as it is and
  // capped afterwards: B gives 11 + 120 = 131, then 127. A larger octave falls back to 8, so C in
  // octave 12 is 108 and not 120. The spelling is corrected for the capped number.
  const NoteCase cases[] = {
      {CNote(CKeyEnh_C, 4), 60, TEnh_n},
      {CNote(CKeyEnh_C, 12), 108, TEnh_n},  // above 9: octave 8
      {CNote(CKeyEnh_A, INT_MAX), 117, TEnh_n},
      {CNote(CKeyEnh_D, -3), 2, TEnh_n},  // below -1: octave -1
      {CNote(CKeyEnh_D, INT_MIN), 2, TEnh_n},
      {CNote(CKeyEnh_G, 9), 127, TEnh_n},
      {CNote(CKeyEnh_B, 9), 127, TEnh_n},    // 131 capped
      {CNote(CKeyEnh_Gis, 9), 127, TEnh_n},  // 128 capped; sharp is no spelling of G
      {CNote(CKeyEnh_Db, 4), 61, TEnh_b},
      {CNote(CKeyEnh(1, TEnh_n), 4), 61, TEnh_s},
      {CNote(CKeyEnh(1, TEnh_Undef), 4), 61, TEnh_Undef},
      {CNote(CKeyEnh_Undef, 4), -1, TEnh_Undef},
      {CNote(CKeyEnh(-1, TEnh_n), 4), 60, TEnh_n},
      {CNote(CKeyEnh(255, TEnh_n), 4), 60, TEnh_n},
      {CNote(CKeyEnh(13, TEnh_s), 4), 61, TEnh_s},
      {CNote(CKeyEnh(200, TEnh_n), 4), 67, TEnh_n},  // clamped to 127, key 7
      {CNote(std::pair<int, TEnh>(10, TEnh_b), 3), 58, TEnh_b},
      {CNote(std::pair<int, TEnh>(15, TEnh_Undef), 3), -1, TEnh_Undef},
  };
  ExpectNotes(std::begin(cases), std::end(cases));
}

TEST(CNoteConstruct, ClearAndDefaultGiveTheUndefinedNote) {
  // Starts from a defined note, so Clear has to reset both fields; comparison with CNote_Undef
  // looks at number and spelling.
  CNote note(64, TEnh_n);
  note.Clear();
  EXPECT_EQ(note, CNote_Undef);
  EXPECT_EQ(CNote(), CNote_Undef);
  EXPECT_EQ(gConstantUndef, CNote_Undef);
  EXPECT_EQ(gConstantDefault, CNote_Undef);
  EXPECT_TRUE(CNote_Undef.IsUndef());
}

// ---------------------------------------------------------------- setters

TEST(CNoteSetters, NumberAndSpellingSetters) {
  // SetNoteNr leaves the spelling alone even when the number becomes undefined. SetEnh corrects an
  // unsuitable spelling but accepts the undefined one, and SetEnhAndDontMakeSenseful stores what
  // it gets, so 61 can be left natural.
  CNote a(61, TEnh_b);
  a.SetNoteNr(300);
  CNote b(61, TEnh_b);
  b.SetNoteNr(255);
  CNote c(61, TEnh_Undef);
  c.SetEnh(TEnh_n);
  CNote d(61, TEnh_s);
  d.SetEnh(TEnh_Undef);
  CNote e(61, TEnh_s);
  e.SetEnhAndDontMakeSenseful(TEnh_n);
  CNote f;
  f.SetNoteNrAndEnh(70, TEnh_s);
  CNote g(61, TEnh_Undef);
  g.SetNoteNrAndMakeSensefulEnhAssumingCMajor(61);
  CNote h(40, TEnh_n);
  h.SetNoteNrAndMakeSensefulEnhAssumingCMajor(-1);
  // The table copies the notes, so it has to be built after the setters have run.
  const NoteCase cases[] = {
      {a, 127, TEnh_b},  // spelling left as it was
      {b, -1, TEnh_b},
      {c, 61, TEnh_s},
      {d, 61, TEnh_Undef},
      {e, 61, TEnh_n},
      {f, 70, TEnh_s},
      {g, 61, TEnh_s},
      {h, -1, TEnh_Undef},
  };
  ExpectNotes(std::begin(cases), std::end(cases));
}

TEST(CNoteSetters, KeyAndOctaveSetters) {
  // SetKeyNr keeps the octave and reduces the key modulo 12: in the octave from 60, key 13 gives
  // 61 and key -1 gives 71. An undefined note counts as lying in the octave of note 0, so key 5
  // gives 5.
  CNote a(64, TEnh_n);
  a.SetKeyNr(13);
  CNote b;
  b.SetKeyNr(5);
  CNote c(64, TEnh_n);
  c.SetKeyNr(-1);
  CNote d(120, TEnh_n);
  d.SetKeyNr(11);  // B9 would be 131
  CNote e(64, TEnh_n);
  e.SetKeyNr(INT_MIN);
  CNote f(64, TEnh_n);
  f.SetKeyNrAndEnhAssumingCMajor(10);
  // SetOct keeps the key and the spelling: 61 has key 1, and octave 5 gives 1 + 72 = 73.
  // Out-of-range octaves follow the constructor's rule, so INT_MAX gives 1 + 108 = 109. An
  // undefined note counts as key 0 here.
  CNote g(61, TEnh_b);
  g.SetOct(5);
  CNote h;
  h.SetOct(4);
  CNote i(61, TEnh_b);
  i.SetOct(INT_MAX);
  CNote j(61, TEnh_b);
  j.SetOct(INT_MIN);
  CNote k(70, TEnh_b);
  k.SetOct(9);  // 130 capped
  const NoteCase cases[] = {
      {a, 61, TEnh_n},   // spelling left as it was
      {b, 5, TEnh_Undef},
      {c, 71, TEnh_n},
      {d, 127, TEnh_n},
      {e, 64, TEnh_n},  // INT_MIN mod 12 is 4
      {f, 70, TEnh_b},
      {g, 73, TEnh_b},
      {h, 60, TEnh_Undef},
      {i, 109, TEnh_b},
      {j, 1, TEnh_b},
      {k, 127, TEnh_b},
  };
  ExpectNotes(std::begin(cases), std::end(cases));
}

TEST(CNoteSetters, AddIntvlAndClampToKeyFoldsByOctaves) {
  // A sum outside 0..127 moves by whole octaves until it fits, so the key survives: 60 - 70 = -10
  // becomes 2, and 60 + 80 = 140 becomes 116. Plain capping would give 0 and 127, which are other
  // keys. The undefined numbers -1 and 255 stay as they are.
  const struct {
    long nr;
    int intvl;
    long expected;
  } cases[] = {
      {60, -70, 2},  {60, 80, 116}, {60, 0, 60},    {60, 67, 127},
      {60, 68, 116}, {0, -1, 11},   {0, -12, 0},    {127, 1, 116},
      {-1, 5, -1},   {255, 5, 255},
  };
  for (const auto& c : cases) {
    CNote note = Raw(c.nr, TEnh_n);
    note.AddIntvlAndClampToKey(c.intvl);
    EXPECT_EQ(note.mNoteNr, c.expected) << c.nr << " + " << c.intvl;
    EXPECT_EQ(note.mEnh, TEnh_n);
  }
}

TEST(CNoteSetters, AddIntvlAndClampToKeyHandlesExtremeValues) {
  // The result keeps the key of the exact sum and lies in 0..11 below, or in
  // 116..127 above the range.
  const auto keyOfSum = [](long n, int i) {
    // Reduces both numbers before adding, so the helper cannot overflow itself. Each remainder
    // lies in -11..11, and adding 24 keeps the sum positive before the last reduction.
    return static_cast<int>(((n % 12) + (i % 12) + 24) % 12);
  };
  const std::pair<long, int> cases[] = {{60, INT_MAX}, {60, INT_MIN}, {LONG_MAX, INT_MAX},
                                        {LONG_MIN, INT_MIN}, {LONG_MAX, INT_MIN},
                                        {LONG_MIN + 1, -1}};
  for (const auto& [nr, intvl] : cases) {
    CNote note = Raw(nr, TEnh_n);
    note.AddIntvlAndClampToKey(intvl);
    EXPECT_GE(note.mNoteNr, 0) << nr << " + " << intvl;
    EXPECT_LE(note.mNoteNr, 127) << nr << " + " << intvl;
    EXPECT_EQ(note.KeyNr(), keyOfSum(nr, intvl)) << nr << " + " << intvl;
  }
  // 60 and INT_MAX leave remainders 0 and 7, so the result must have key 7, which in 116..127
  // means 127. INT_MIN leads to key 4 at the lower end.
  CNote up = Raw(60, TEnh_n);
  up.AddIntvlAndClampToKey(INT_MAX);
  EXPECT_GE(up.mNoteNr, 116);
  CNote down = Raw(60, TEnh_n);
  down.AddIntvlAndClampToKey(INT_MIN);
  EXPECT_LE(down.mNoteNr, 11);
}

// ---------------------------------------------------------------- queries, order

TEST(CNoteQueries, KeyNumberColourAndKeyEnh) {
  // An undefined note has key 15, counts as a black key and reports a suitable spelling. Callers
  // that need a real note must therefore ask IsUndef first.
  EXPECT_EQ(CNote_Undef.KeyNr(), 15);
  EXPECT_TRUE(CNote_Undef.IsBlackKey());
  EXPECT_EQ(CNote_Undef.KeyEnh(), CKeyEnh_Undef);
  EXPECT_TRUE(CNote_Undef.HasSensefulEnh());
  EXPECT_EQ(CNote(61, TEnh_b).KeyEnh(), CKeyEnh_Db);
  EXPECT_TRUE(CNote(61, TEnh_b).IsBlackKey());
  EXPECT_FALSE(CNote(64, TEnh_n).IsBlackKey());
  EXPECT_FALSE(Raw(61, TEnh_n).HasSensefulEnh());
  EXPECT_EQ(Raw(255, TEnh_n).KeyNr(), 3);  // only -1 has key 15
  EXPECT_TRUE(Raw(255, TEnh_n).IsUndef());
  // The remainder is never negative: -13 is -24 + 11. The % operator of C++ would give -1.
  EXPECT_EQ(Raw(-13, TEnh_n).KeyNr(), 11);
}

// The number decides first, so 59 with a sharp comes before 60 with a flat; the spelling only
// breaks ties. Equality needs both fields, so C sharp and D flat differ although they sound the
// same.
TEST(CNoteQueries, OrderByNumberThenSpelling) {
  EXPECT_TRUE(Raw(60, TEnh_b) < Raw(60, TEnh_s));
  EXPECT_TRUE(Raw(59, TEnh_s) < Raw(60, TEnh_b));
  EXPECT_FALSE(Raw(60, TEnh_s) < Raw(60, TEnh_s));
  EXPECT_EQ(CNote(61, TEnh_s), Raw(61, TEnh_s));
  EXPECT_NE(CNote(61, TEnh_s), CNote(61, TEnh_b));
  EXPECT_NE(CNote(61, TEnh_s), CNote(73, TEnh_s));
}

// ---------------------------------------------------------------- respelling

TEST(CNoteRespell, MakeSensefulMatchesTheCMajorChoiceForDefinedNotes) {
  // 48 to 59 is one full octave, so each key occurs once, and nr % 12 is the key the free function
  // expects. Raw is needed because the constructor would already have corrected the spelling.
  for (long nr = 48; nr < 60; ++nr) {
    for (const TEnh e : {TEnh_bb, TEnh_b, TEnh_n, TEnh_s, TEnh_ss, TEnh_Undef}) {
      CNote note = Raw(nr, e);
      note.MakeSensefulEnhAssumingCMajor();
      EXPECT_EQ(note.mEnh, MakeSensefulEnhForKeyNrAssumingCMajor(static_cast<int>(nr % 12), e))
          << nr << " " << e;
    }
  }
}

// Each lambda starts from a fresh raw note and returns only the spelling, so no shift builds on
// the result of an earlier one.
TEST(CNoteRespell, ShiftsTakeUnusualSpellingsAsTheyAre) {
  const auto toFlats = [](long nr, TEnh e) {
    CNote n = Raw(nr, e);
    n.EnhShiftToFlats();
    return n.mEnh;
  };
  const auto toSharps = [](long nr, TEnh e) {
    CNote n = Raw(nr, e);
    n.EnhShiftToSharps();
    return n.mEnh;
  };
  const auto shift = [](long nr, TEnh e) {
    CNote n = Raw(nr, e);
    n.EnhShift();
    return n.mEnh;
  };
  EXPECT_EQ(toSharps(61, TEnh_Undef), TEnh_ss);  // Bx, where the free function gives C#
  EXPECT_EQ(toFlats(63, TEnh_Undef), TEnh_bb);   // Fbb, where the free function gives Eb
  EXPECT_EQ(toFlats(60, TEnh_bbb), TEnh_bb);
  EXPECT_EQ(toSharps(64, TEnh_sss), TEnh_ss);
  EXPECT_EQ(toSharps(68, TEnh_bbb), TEnh_s);
  // The shifts do not check for an undefined note: it gets a spelling here although its number
  // stays -1.
  EXPECT_EQ(toFlats(-1, TEnh_Undef), TEnh_bb);
  EXPECT_EQ(toSharps(-1, TEnh_Undef), TEnh_ss);
  // Ordinary spellings follow the tables of the free functions.
  EXPECT_EQ(toFlats(63, TEnh_s), TEnh_b);   // D# to Eb
  EXPECT_EQ(toSharps(63, TEnh_b), TEnh_s);  // Eb to D#
  // C has no single flat, so one shift towards flats goes straight to the double flat.
  EXPECT_EQ(toFlats(60, TEnh_n), TEnh_bb);  // C to Dbb

  // EnhShift picks the direction itself. A sharp moves to the flat name and a flat back towards
  // sharps, so 61 alternates between C sharp and D flat. A natural takes the neighbour that
  // exists: C has B sharp, E has F flat.
  EXPECT_EQ(shift(61, TEnh_s), TEnh_b);
  EXPECT_EQ(shift(61, TEnh_b), TEnh_s);
  EXPECT_EQ(shift(60, TEnh_n), TEnh_s);   // B#
  EXPECT_EQ(shift(64, TEnh_n), TEnh_b);   // Fb
  EXPECT_EQ(shift(64, TEnh_b), TEnh_n);   // E
  EXPECT_EQ(shift(64, TEnh_Undef), TEnh_ss);  // Dx
  EXPECT_EQ(shift(62, TEnh_Undef), TEnh_ss);  // Cx
  // A triple sharp is no sharp here: D as Bxs goes towards sharps, to Cx.
  EXPECT_EQ(shift(62, TEnh_sss), TEnh_ss);
}

// ---------------------------------------------------------------- names

TEST(CNoteNames, OctaveNumberingsAndKeyNames) {
  // The octave is the number divided by 12, less an offset set by the numbering: 60 / 12 = 5 is
  // shown as 3 for numbering 0, as 4 for numbering 1 and as 5 for numbering 2. The value 7 behaves
  // like 1. Low notes go negative, so note 0 is -2 with numbering 0.
  CChordNamePrefs prefs = ChordNamePrefsNonUTF8;
  const CNote c4(60, TEnh_n);
  prefs.mOctaveNumbering = 0;
  EXPECT_EQ(c4.OctName(prefs), "3");
  EXPECT_EQ(CNote(0, TEnh_n).OctName(prefs), "-2");
  EXPECT_EQ(CNote_Undef.OctName(prefs), "");
  prefs.mOctaveNumbering = 1;
  EXPECT_EQ(c4.OctName(prefs), "4");
  prefs.mOctaveNumbering = 7;
  EXPECT_EQ(c4.OctName(prefs), "4");
  prefs.mOctaveNumbering = 2;
  EXPECT_EQ(c4.OctName(prefs), "5");
  EXPECT_EQ(c4.Name(prefs), "C5");

  EXPECT_EQ(CNote(60, TEnh_n).Name(CurrentChordNamePrefs), "C3");
  EXPECT_EQ(CNote(127, TEnh_n).Name(CurrentChordNamePrefs), "G8");
  // The literal is split because a hex escape takes in all hex digits that follow it; unsplit, the
  // 3 would become part of the escape.
  EXPECT_EQ(CNote(61, TEnh_s).Name(CurrentChordNamePrefs), "C\xE2\x99\xAF" "3");
  EXPECT_EQ(CNote(61, TEnh_s).KeyName(ChordNamePrefsNonUTF8), "C#");
  EXPECT_EQ(CNote(61, TEnh_s).KeyNameWithoutEnh(ChordNamePrefsNonUTF8), "C");
  EXPECT_EQ(CNote(61, TEnh_b).KeyNameWithoutEnh(ChordNamePrefsNonUTF8), "D");
  // The note's own text for the undefined case is "Undefined", where the naming functions for key
  // numbers write "Undef".
  EXPECT_EQ(CNote_Undef.Name(CurrentChordNamePrefs), "Undefined");
  EXPECT_EQ(CNote_Undef.KeyName(CurrentChordNamePrefs), "Undefined");
  EXPECT_EQ(CNote_Undef.KeyNameWithoutEnh(CurrentChordNamePrefs), "Undefined");
}

// ---------------------------------------------------------------- parsing

TEST(CNoteSetFromString, ReadsKeyAndOctave) {
  // Each record changes a single field of the current set, so a different result can be traced to
  // that setting.
  CChordNamePrefs numbering1 = CurrentChordNamePrefs;
  numbering1.mOctaveNumbering = 1;
  CChordNamePrefs numbering2 = CurrentChordNamePrefs;
  numbering2.mOctaveNumbering = 2;
  CChordNamePrefs germanB = CurrentChordNamePrefs;
  germanB.mGermanB = true;
  // With numbering 0 the number is key + 12 * (octave + 2): "F#-1" is 6 + 12 = 18. A missing
  // octave reads as 0, so "Bb" is 10 + 24 = 34, and reading stops at text that is no number, as in
  // "Cm7". The numbering changes the offset, so "C4" and "C5" also mean 60 in their own
  // numberings. Oversized octaves are limited without overflow. If no key name comes first, the
  // call fails and leaves the note undefined.
  const struct {
    const char* text;
    const CChordNamePrefs* prefs;
    bool ok;
    long nr;
    TEnh enh;
  } cases[] = {
      {"C3", &CurrentChordNamePrefs, true, 60, TEnh_n},
      {"F#-1", &CurrentChordNamePrefs, true, 18, TEnh_s},
      {"Bb", &CurrentChordNamePrefs, true, 34, TEnh_b},
      {"E", &CurrentChordNamePrefs, true, 28, TEnh_n},
      {"C\xE2\x99\xAF" "3", &CurrentChordNamePrefs, true, 61, TEnh_s},
      {"E\xE2\x99\xAD\xE2\x99\xAD" "2", &CurrentChordNamePrefs, true, 50, TEnh_bb},
      {"D\xE2\x99\xAD" "\xE2\x99\xAF" "3", &CurrentChordNamePrefs, true, 25, TEnh_b},  // no number
      {" Db 3", &CurrentChordNamePrefs, true, 61, TEnh_b},
      {"C+3", &CurrentChordNamePrefs, true, 60, TEnh_n},
      {"C-", &CurrentChordNamePrefs, true, 24, TEnh_n},
      {"Cm7", &CurrentChordNamePrefs, true, 24, TEnh_n},
      {"H3", &CurrentChordNamePrefs, true, 71, TEnh_n},
      {"B3", &germanB, true, 70, TEnh_b},
      {"C4", &numbering1, true, 60, TEnh_n},
      {"C5", &numbering2, true, 60, TEnh_n},
      {"G8", &CurrentChordNamePrefs, true, 127, TEnh_n},
      {"B8", &CurrentChordNamePrefs, true, 127, TEnh_n},   // 131 capped
      {"Bb8", &CurrentChordNamePrefs, true, 127, TEnh_n},  // 130 capped; G has no flat
      {"C99999999999999999999", &CurrentChordNamePrefs, true, 108, TEnh_n},
      {"C-99999999999999999999", &CurrentChordNamePrefs, true, 0, TEnh_n},
      {"C2147483647", &CurrentChordNamePrefs, true, 108, TEnh_n},
      {"X4", &CurrentChordNamePrefs, false, -1, TEnh_Undef},
      {"", &CurrentChordNamePrefs, false, -1, TEnh_Undef},
      {"4C", &CurrentChordNamePrefs, false, -1, TEnh_Undef},
  };
  // The result does not depend on the note read into, even one in the
  // incomplete top octave.
  for (const auto& c : cases) {
    // Notes 120 and 127 matter because their octave ends at G: a key set there before the new
    // octave could be capped at 127 and lose its value.
    for (const CNote start :
         {CNote(64, TEnh_n), CNote(120, TEnh_n), CNote(127, TEnh_n), CNote_Undef}) {
      SCOPED_TRACE(std::string(c.text) + " read into " + std::to_string(start.mNoteNr));
      CNote note = start;
      EXPECT_EQ(note.SetFromString(c.text, *c.prefs), c.ok);
      EXPECT_EQ(note.mNoteNr, c.nr);
      EXPECT_EQ(note.mEnh, c.enh);
    }
  }
}

TEST(CNoteSetFromString, KeyOnlyReadKeepsTheOctave) {
  // The steps share one note, so each starts from the result of the one before. From 64, F sharp
  // gives 60 + 6 = 66, and E flat then gives 63 in the same octave.
  CNote note(64, TEnh_n);
  EXPECT_EQ(note.SetKeyNrAndEnhAssumingCMajorFromString("F#m", CurrentChordNamePrefs), 2);
  EXPECT_EQ(note, CNote(66, TEnh_s));
  // Returns 2 although the flat sign takes three bytes: the count treats the sign as one
  // character, so it is no byte offset into the text.
  EXPECT_EQ(note.SetKeyNrAndEnhAssumingCMajorFromString("E\xE2\x99\xAD" "7", CurrentChordNamePrefs), 2);
  EXPECT_EQ(note, CNote(63, TEnh_b));
  // Zero means that no key was read. The note becomes undefined and loses its octave, which is why
  // G afterwards lands on 7.
  EXPECT_EQ(note.SetKeyNrAndEnhAssumingCMajorFromString("zz", CurrentChordNamePrefs), 0);
  EXPECT_EQ(note, CNote_Undef);
  EXPECT_EQ(note.SetKeyNrAndEnhAssumingCMajorFromString("G", CurrentChordNamePrefs), 1);
  EXPECT_EQ(note, CNote(7, TEnh_n));  // the octave of note 0
  CNote top(120, TEnh_n);
  EXPECT_EQ(top.SetKeyNrAndEnhAssumingCMajorFromString("Bb", CurrentChordNamePrefs), 2);
  EXPECT_EQ(top, CNote(127, TEnh_n));  // 130 capped, respelled for G
}

// ---------------------------------------------------------------- texts

TEST(CNoteTexts, StreamAndJson) {
  // The stream text follows the current preference set, so 60 appears as C3, and the spelling is
  // written as a word. An undefined note still produces complete text and valid JSON.
  std::ostringstream os;
  os << CNote(60, TEnh_n);
  EXPECT_EQ(os.str(), "CNote: C3 (NoteNr 60, Enh neutral)");
  std::ostringstream undef;
  undef << CNote_Undef;
  EXPECT_EQ(undef.str(), "CNote: Undefined (NoteNr -1, Enh undef)");
  EXPECT_EQ(Json(CNote(60, TEnh_n)), R"({"name":"C3","nr":60,"enh":"neutral"})");
  EXPECT_EQ(Json(CNote(70, TEnh_b)), "{\"name\":\"B\xE2\x99\xAD" "3\",\"nr\":70,\"enh\":\"flat\"}");
  EXPECT_EQ(Json(CNote_Undef), R"({"name":"Undefined","nr":-1,"enh":"undef"})");

  // Trace must write nothing to standard output; the captured text includes whatever was printed
  // between the two calls.
  testing::internal::CaptureStdout();
  CNote(60, TEnh_n).Trace();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

struct GroupingPunct : std::numpunct<char> {
  char do_thousands_sep() const override { return '\''; }
  // One digit per group, so a stream using this facet would write 127 as 1'2'7, which is not a
  // valid JSON number.
  std::string do_grouping() const override { return "\1"; }
};

TEST(CNoteTexts, NumbersIgnoreTheStreamLocale) {
  std::ostringstream os;
  // The facet is set on this stream only and belongs to the locale, so nothing has to be restored.
  // Both kinds of output go through the same stream.
  os.imbue(std::locale(std::locale::classic(), new GroupingPunct));
  CNote(127, TEnh_n).AppendJSONString(os);
  os << ' ' << CNote(127, TEnh_n);
  EXPECT_EQ(os.str(), R"({"name":"G8","nr":127,"enh":"neutral"} CNote: G8 (NoteNr 127, Enh neutral))");
}

// ---------------------------------------------------------------- between notes

TEST(CNoteIntervals, IntervalsDistancesAndDirections) {
  // The plain interval is b - a, and the key interval is its remainder with the sign kept: -10 for
  // 71 to 61. The smallest one lies in -6..5, so 7 becomes -5 and 6 becomes -6; the absolute one
  // lies in 0..11, so -7 becomes 5. The key distance is the shorter way round, 5 for a fifth. -129
  // marks an undefined note and cannot be an interval between notes in 0..127. Equal notes count
  // as up.
  const struct {
    CNote a, b;
    int intvl, keyIntvl, smallest, absKey, distance, keyDistance;
    TKeyDirection direction;
  } cases[] = {
      {CNote(60, TEnh_n), CNote(67, TEnh_n), 7, 7, -5, 7, 7, 5, TKeyDirection_Up},
      {CNote(67, TEnh_n), CNote(60, TEnh_n), -7, -7, 5, 5, 7, 5, TKeyDirection_Down},
      {CNote(60, TEnh_n), CNote(60, TEnh_s), 0, 0, 0, 0, 0, 0, TKeyDirection_Up},
      {CNote(71, TEnh_n), CNote(61, TEnh_s), -10, -10, 2, 2, 10, 2, TKeyDirection_Down},
      {CNote(50, TEnh_n), CNote(80, TEnh_s), 30, 6, -6, 6, 30, 6, TKeyDirection_Up},
      {CNote_Undef, CNote(60, TEnh_n), -129, -129, -129, -129, -129, -129, TKeyDirection_Closest},
      {CNote(60, TEnh_n), CNote_Undef, -129, -129, -129, -129, -129, -129, TKeyDirection_Closest},
      // 255 is undefined for the note-number functions only.
      {Raw(255, TEnh_n), CNote(60, TEnh_n), -129, -3, -3, 9, -129, 3, TKeyDirection_Closest},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.a.mNoteNr) + " -> " + std::to_string(c.b.mNoteNr));
    EXPECT_EQ(IntvlFromTo(c.a, c.b), c.intvl);
    EXPECT_EQ(KeyIntvlFromTo(c.a, c.b), c.keyIntvl);
    EXPECT_EQ(SmallestKeyIntvlBetween(c.a, c.b), c.smallest);
    EXPECT_EQ(AbsKeyIntvlFromTo(c.a, c.b), c.absKey);
    EXPECT_EQ(DistanceBetween(c.a, c.b), c.distance);
    EXPECT_EQ(KeyDistanceBetween(c.a, c.b), c.keyDistance);
    EXPECT_EQ(KeyDirectionFrom(c.a, c.b), c.direction);
  }
}

// A difference that does not fit in an int gives -129, while INT_MAX itself still fits and is
// returned. The direction is known even when the difference is not.
TEST(CNoteIntervals, HugeNoteNumbersDoNotOverflow) {
  const CNote high = Raw(LONG_MAX, TEnh_n);
  const CNote low = Raw(LONG_MIN, TEnh_n);
  EXPECT_EQ(IntvlFromTo(low, high), -129);
  EXPECT_EQ(DistanceBetween(low, high), -129);
  EXPECT_EQ(DistanceBetween(high, low), -129);
  EXPECT_EQ(DistanceBetween(Raw(INT_MAX, TEnh_n), Raw(0, TEnh_n)), INT_MAX);
  EXPECT_EQ(KeyDirectionFrom(high, low), TKeyDirection_Down);
}

// ---------------------------------------------------------------- set conversions

TEST(CNoteSetConversions, KeysToIntervalsAndBack) {
  // Each key becomes its distance above the root, modulo 12: with root 9, key 0 gives 3, key 4
  // gives 7 and key 7 gives 10. The way back adds the root again, so 3 + 9 = 12 returns to 0.
  const CIntvlSet intervals = ConvertKeyNrSetToIntvlSet(CMySet<int>{0, 4, 7}, 9);
  EXPECT_EQ(intervals, (CIntvlSet{3, 7, 10}));
  EXPECT_EQ(intervals.mWrapIntvl, 24);
  EXPECT_EQ(ConvertIntvlSetToKeyNrSet(CIntvlSet{3, 7, 10}, 9), (CMySet<int>{0, 4, 7}));
  // 13 and 25 are both key 1, so they merge into one interval; -1 counts as 11.
  EXPECT_EQ(ConvertKeyNrSetToIntvlSet(CMySet<int>{-1, 13, 25}, 0), (CIntvlSet{1, 11}));
  EXPECT_EQ(ConvertIntvlSetToKeyNrSet(CIntvlSet{0, 12, 14, 24}, 11), (CMySet<int>{1, 11}));

  // Key 15 is the undefined root: both directions give an empty set for it, and the interval set
  // still carries its wrap interval of 24.
  const CIntvlSet none = ConvertKeyNrSetToIntvlSet(CMySet<int>{0, 4}, 15);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none.mWrapIntvl, 24);
  EXPECT_TRUE(ConvertIntvlSetToKeyNrSet(CIntvlSet{0, 4}, 15).empty());
  // No overflow at the ends of int.
  EXPECT_EQ(ConvertKeyNrSetToIntvlSet(CMySet<int>{INT_MIN}, INT_MAX), (CIntvlSet{9}));
  // INT_MAX leaves remainder 7, so the key is 7 + 7 = 14, reduced to 2. Adding before reducing
  // would overflow.
  EXPECT_EQ(ConvertIntvlSetToKeyNrSet(CIntvlSet{INT_MAX}, INT_MAX), (CMySet<int>{2}));
}

}  // namespace
}  // namespace tessaloom
