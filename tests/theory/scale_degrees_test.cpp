/*
 * Checks how a scale, given by a root and a scale type, maps between degrees, keys 0 to 11 and
 * note numbers. The tests share a few constant scales and a set of scales without keys, on which
 * each group of queries is tried for its undefined result. Lookups come first, then the reverse
 * direction from degree to key or note, then snapping to the nearest scale key, moving by degrees
 * and exporting the scale as sets and masks. Note numbers are 12 times the octave plus the key, so
 * 60 is key 0 in octave 5.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "tessaloom/theory/scale_heavy.h"

namespace tessaloom {
namespace {

// The only shared scale whose root is a plain key number; the scale chooses the root's spelling
// itself, a natural for key 0.
const CScaleHeavy kCMajor(0, st_maj);
const CScaleHeavy kDMajor(CKeyEnh_D, st_maj);
const CScaleHeavy kDbMajor(CKeyEnh_Db, st_maj);
const CScaleHeavy kAMinor(CKeyEnh_A, st_min);
const CScaleHeavy kDDorian(CKeyEnh_D, st_dorian);
const CScaleHeavy kCPentatonic(CKeyEnh_C, st_maj_pent);

// Scales that hold no key, for the undefined results.
std::vector<CScaleHeavy> ScalesWithoutKeys() {
  // In order: neither root nor type, the undefined key number 15 as root, and two with a proper
  // root but no degrees. Both halves are needed before a scale has keys.
  return {CScaleHeavy(), CScaleHeavy(15, st_maj), CScaleHeavy(CKeyEnh_C, st_Undef),
          CScaleHeavy(CKeyEnh_C, CSemitones_Undef)};
}

TEST(ScaleDegrees, Membership) {
  // 64 is 5 * 12 + 4, so its key is 4, the third key of C major, and degrees count from 0.
  EXPECT_EQ(kCMajor.NoteToDegreeNr(CNote(64, TEnh_n)), 2);
  EXPECT_EQ(kCMajor.NoteToDegreeNr(CNote(64, TEnh_b)), 2);  // the spelling plays no part
  EXPECT_EQ(kCMajor.NoteToDegreeNr(CNote(61, TEnh_s)), -1);
  EXPECT_EQ(kCMajor.NoteToDegreeNr(CNote_Undef), -1);
  EXPECT_TRUE(kCMajor.HasNote(CNote(127, TEnh_n)));
  EXPECT_EQ(kCMajor.NoteNrToDegreeNr(71), 6);
  EXPECT_EQ(kCMajor.NoteNrToDegreeNr(-13), 6);  // key 11
  // Undefined note numbers are in no scale.
  EXPECT_EQ(kCMajor.NoteNrToDegreeNr(-1), -1);
  EXPECT_EQ(kCMajor.NoteNrToDegreeNr(255), -1);
  // Reduced by octaves, -1 would be key 11, which C major has. The undefined check must therefore
  // come before the reduction.
  EXPECT_FALSE(kCMajor.HasNoteNr(-1));
  // The reduction has to happen in long, before the cast. The expected key is computed because the
  // width of long depends on the platform.
  EXPECT_EQ(kCMajor.NoteNrToDegreeNr(LONG_MAX), kCMajor.KeyNrToDegreeNr(static_cast<int>(LONG_MAX % 12)));
  EXPECT_EQ(kCMajor.KeyNrToDegreeNr(14), 1);
  // For key numbers -1 is an ordinary value, key 11; the undefined key number is 15, not -1.
  EXPECT_EQ(kCMajor.KeyNrToDegreeNr(-1), 6);
  EXPECT_FALSE(kCMajor.HasKeyNr(15));
  EXPECT_EQ(kDMajor.KeyNrToDegreeNr(1), 6);
  EXPECT_EQ(kDMajor.KeyNrToDegreeNr(0), -1);
  // INT_MIN % 12 is -8 in C++, so 12 is added to get key 4; the outer % 12 matters only when the
  // remainder is already 0 or more.
  EXPECT_EQ(kCMajor.KeyNrToDegreeNr(INT_MIN), kCMajor.KeyNrToDegreeNr(((INT_MIN % 12) + 12) % 12));
  for (const CScaleHeavy& scale : ScalesWithoutKeys()) {
    EXPECT_EQ(scale.NoteToDegreeNr(CNote(60, TEnh_n)), -1);
    EXPECT_EQ(scale.NoteNrToDegreeNr(60), -1);
    EXPECT_EQ(scale.KeyNrToDegreeNr(0), -1);
  }
  EXPECT_EQ(kCMajor.DegreesPerOctave(), 7);
  EXPECT_EQ(kCPentatonic.DegreesPerOctave(), 5);
}

TEST(ScaleDegrees, KeysAndNotesOfDegrees) {
  EXPECT_EQ(kCMajor.DegreeNrToKeyNr(7), 0);  // degree 7 is degree 0, no octave
  EXPECT_EQ(kCMajor.DegreeNrToKeyNr(INT_MAX), 2);  // INT_MAX is 7k + 1
  EXPECT_EQ(kCMajor.DegreeNrToKeyNr(-1), 15);
  // Only degree -1 is undefined. Degrees below it answer with the root key, here 9 for A, and are
  // not wrapped from the top.
  EXPECT_EQ(kAMinor.DegreeNrToKeyNr(-2), 9);
  EXPECT_EQ(kAMinor.DegreeNrToKeyNr(INT_MIN), 9);
  EXPECT_EQ(kDMajor.DegreeNrToKeyEnh(2), CKeyEnh_Fis);
  EXPECT_EQ(kDMajor.DegreeNrToKeyEnh(-1), CKeyEnh_Undef);

  // Degree 7 wraps to degree 0 without raising the octave, so it gives the same note as the next
  // line: 5 * 12 + 0.
  EXPECT_EQ(kCMajor.DegreeNrToNoteNr(7, 5), 60);
  EXPECT_EQ(kCMajor.DegreeNrToNoteNr(0, 5), 60);
  EXPECT_EQ(kCMajor.DegreeNrToNoteNr(2, -3), 4);  // a negative octave counts as 0
  EXPECT_EQ(kDMajor.DegreeNrToNoteNr(-5, 5), 2);  // the root key, octave ignored
  EXPECT_EQ(kDMajor.DegreeNrToNoteNr(-1, 5), -1);
  EXPECT_EQ(kCMajor.DegreeNrToNoteNr(6, 11), 143);  // not clamped
  EXPECT_EQ(kCMajor.DegreeNrToNoteNr(0, INT_MAX), 12L * INT_MAX);

  EXPECT_EQ(kDMajor.DegreeNrToNote(2, 5), CNote(66, TEnh_s));
  EXPECT_EQ(kDbMajor.DegreeNrToNote(0, 5), CNote(61, TEnh_b));
  EXPECT_EQ(kCMajor.DegreeNrToNote(6, 11), CNote(127, TEnh_n));  // 143 clamped
  EXPECT_EQ(kCMajor.DegreeNrToNote(-1, 5), CNote_Undef);
  EXPECT_EQ(kDMajor.DegreeNrToNoteInLowestOctave(4), CNote(9, TEnh_n));
  // Degree 6 lies 11 semitones above the root, 2 + 11 = 13, which is folded to key 1 and not left
  // in the next octave.
  EXPECT_EQ(kDMajor.DegreeNrToNoteInLowestOctave(6), CNote(1, TEnh_s));
  EXPECT_EQ(kDMajor.DegreeNrToNoteInLowestOctave(-1), CNote_Undef);
  // A custom scale has no spellings.
  EXPECT_EQ(CScaleHeavy(CKeyEnh_C, CSemitones(0x091)).DegreeNrToNote(1, 5), CNote(64, TEnh_Undef));

  for (const CScaleHeavy& scale : ScalesWithoutKeys()) {
    EXPECT_EQ(scale.DegreeNrToKeyNr(0), 15);
    EXPECT_EQ(scale.DegreeNrToKeyEnh(0), CKeyEnh_Undef);
    EXPECT_EQ(scale.DegreeNrToNoteNr(0, 5), -1);
    EXPECT_EQ(scale.DegreeNrToNote(0, 5), CNote_Undef);
    EXPECT_EQ(scale.DegreeNrToNoteInLowestOctave(0), CNote_Undef);
  }
  // A defined root without degrees still answers for the root itself.
  EXPECT_EQ(CScaleHeavy(CKeyEnh_E, st_Undef).DegreeNrToKeyNr(-2), 4);
}

TEST(ScaleDegrees, NearestScaleKey) {
  // Each row gives the scale degree nearest to key and the octave shift that goes with it. Key 11
  // in C pentatonic is one below C (12) and two above A (9), so both directions give degree 0 with
  // shift 1. The direction matters only for ties, such as key 0 in D major between B (-1) and C
  // sharp (1).
  const struct {
    const CScaleHeavy* scale;
    int key;
    CScaleHeavy::TQuantizeToScaleDirection direction;
    int degree;
    int shift;
  } cases[] = {
      {&kCMajor, 4, CScaleHeavy::QuantizeToScaleUp, 2, 0},
      {&kCMajor, 6, CScaleHeavy::QuantizeToScaleUp, 4, 0},
      {&kCMajor, 6, CScaleHeavy::QuantizeToScaleDown, 3, 0},
      {&kCPentatonic, 11, CScaleHeavy::QuantizeToScaleUp, 0, 1},
      {&kCPentatonic, 11, CScaleHeavy::QuantizeToScaleDown, 0, 1},
      {&kCPentatonic, 10, CScaleHeavy::QuantizeToScaleUp, 4, 0},
      {&kDMajor, 0, CScaleHeavy::QuantizeToScaleUp, 6, 0},
      {&kDMajor, 0, CScaleHeavy::QuantizeToScaleDown, 5, -1},
      // Every value other than Up breaks ties downwards.
      {&kDMajor, 0, static_cast<CScaleHeavy::TQuantizeToScaleDirection>(7), 5, -1},
      // Keys outside 0..11 are measured as they are.
      {&kCMajor, 13, CScaleHeavy::QuantizeToScaleDown, 0, 1},
      // -1 is B an octave down, but only keys strictly below or above count.
      {&kCMajor, -1, CScaleHeavy::QuantizeToScaleUp, 0, 0},
      {&kCMajor, INT_MAX, CScaleHeavy::QuantizeToScaleUp, 6, 1},
      {&kCMajor, INT_MIN, CScaleHeavy::QuantizeToScaleUp, 0, -1},
  };
  for (const auto& c : cases) {
    // No row expects 99, so a call that left the output parameter unwritten would fail.
    int shift = 99;
    EXPECT_EQ(c.scale->QuantizeToScaleDegreeNr(c.key, c.direction, shift), c.degree) << c.key;
    EXPECT_EQ(shift, c.shift) << c.key;
  }
  int shift = 99;
  EXPECT_EQ(kCMajor.QuantizeToScaleDegreeNr(15, CScaleHeavy::QuantizeToScaleUp, shift), -1);
  // The shift is written even when no degree is found, so callers don't read a stale value.
  EXPECT_EQ(shift, 0);
  for (const CScaleHeavy& scale : ScalesWithoutKeys()) {
    EXPECT_EQ(scale.QuantizeToScaleDegreeNr(3, CScaleHeavy::QuantizeToScaleUp, shift), -1);
    EXPECT_EQ(scale.QuantizeToScaleKeyEnh(CKeyEnh_Dis, CScaleHeavy::QuantizeToScaleUp), CKeyEnh_Undef);
    EXPECT_EQ(scale.NoteQuantizeToScaleNote(CNote(63, TEnh_b), CScaleHeavy::QuantizeToScaleUp), CNote_Undef);
  }

  // The spelling of the key passed in has no say: key 1 is a tie between C and D, and the
  // direction alone decides. The result carries the scale's spelling.
  EXPECT_EQ(kCMajor.QuantizeToScaleKeyEnh({1, TEnh_s}, CScaleHeavy::QuantizeToScaleUp), CKeyEnh_D);
  EXPECT_EQ(kCMajor.QuantizeToScaleKeyEnh({1, TEnh_b}, CScaleHeavy::QuantizeToScaleDown), CKeyEnh_C);
  EXPECT_EQ(kDMajor.QuantizeToScaleKeyEnh(CKeyEnh_F, CScaleHeavy::QuantizeToScaleDown), CKeyEnh_E);
  EXPECT_EQ(kCMajor.QuantizeToScaleKeyEnh(CKeyEnh_Undef, CScaleHeavy::QuantizeToScaleDown), CKeyEnh_Undef);
}

TEST(ScaleDegrees, NearestScaleNote) {
  const auto up = CScaleHeavy::QuantizeToScaleUp;
  const auto down = CScaleHeavy::QuantizeToScaleDown;
  EXPECT_EQ(kCPentatonic.NoteQuantizeToScaleNote(CNote(71, TEnh_n), up), CNote(72, TEnh_n));
  // Up doesn't mean the next scale note above: 69 is one away and 72 is two away, so the nearer
  // one wins.
  EXPECT_EQ(kCPentatonic.NoteQuantizeToScaleNote(CNote(70, TEnh_b), up), CNote(69, TEnh_n));
  // 59 and 61 are equally near. Going down crosses into the octave below, which is where the shift
  // of -1 enters the note number.
  EXPECT_EQ(kDMajor.NoteQuantizeToScaleNote(CNote(60, TEnh_n), down), CNote(59, TEnh_n));
  EXPECT_EQ(kDMajor.NoteQuantizeToScaleNote(CNote(60, TEnh_n), up), CNote(61, TEnh_s));
  // B below note 0 is note -1: no note.
  EXPECT_EQ(kDMajor.NoteQuantizeToScaleNote(CNote(0, TEnh_n), down), CNote_Undef);
  EXPECT_EQ(kDMajor.NoteQuantizeToScaleNote(CNote(0, TEnh_n), up), CNote(1, TEnh_s));
  // No folding by octaves: Db major's A flat above note 127 is clamped to 127.
  EXPECT_EQ(kDbMajor.NoteQuantizeToScaleNote(CNote(127, TEnh_n), up).mNoteNr, 127);
  EXPECT_EQ(kCMajor.NoteQuantizeToScaleNote(CNote_Undef, up), CNote_Undef);
  // Every note of the range lands on a scale note or on a range end.
  for (long n = 0; n < 128; ++n) {
    const CNote q = kDDorian.NoteQuantizeToScaleNote(CNote(n, TEnh_Undef), down);
    EXPECT_TRUE(kDDorian.HasNote(q) || q.mNoteNr == 0 || q.mNoteNr == 127) << n;
    // D dorian holds the seven natural keys, whose gaps are at most two semitones, so no note is
    // more than one away from a scale note.
    EXPECT_LE(q.mNoteNr - n, 1) << n;
    EXPECT_GE(q.mNoteNr - n, -1) << n;
  }
}

TEST(ScaleDegrees, MoveByDegrees) {
  // A note outside the scale first goes to the scale note against the direction of travel, so that
  // one step from 61 reaches 62 and not 64. With keep set, a result outside 0 to 127 is moved by
  // whole octaves to the nearest end: 127 plus one degree is 129, which becomes 117. Without it
  // the number is returned as it is, limited only by the range of long.
  const struct {
    const CScaleHeavy* scale;
    long note;
    int steps;
    bool keep;
    long result;
  } cases[] = {
      {&kCMajor, 60, 1, true, 62},
      {&kCMajor, 61, 1, true, 62},  // first down onto C
      {&kCMajor, 61, -1, true, 60},  // first up onto D
      {&kCMajor, 60, 7, true, 72},
      {&kCMajor, 60, -8, true, 47},
      {&kCMajor, 127, 1, true, 117},
      {&kCMajor, 127, 1, false, 129},
      {&kCMajor, 0, -1, true, 11},
      {&kCMajor, 0, -1, false, -1},
      {&kCMajor, 60, 4, true, 67},
      {&kCMajor, 12, 6, true, 23},
      {&kCMajor, 60, 0, true, 60},
      {&kCMajor, 61, 0, true, 61},  // no steps: a note outside stays
      {&kCPentatonic, 64, 0, false, 64},
      {&kCPentatonic, 65, 0, true, 65},
      {&kCPentatonic, 65, 1, true, 67},
      {&kDMajor, 60, 1, true, 61},  // first down onto B
      {&kAMinor, 69, -7, true, 57},
      // Huge counts and note numbers take no time and do not overflow.
      {&kCMajor, 60, INT_MAX, false, 62 + 12L * (INT_MAX / 7)},  // 7k + 1 degrees
      {&kCMajor, 60, INT_MIN, false, 57 - 12L * (INT_MAX / 7)},  // -(7k + 2) degrees
      {&kCMajor, 60, INT_MIN, true, 9},
      {&kCMajor, LONG_MAX, 1, false, LONG_MAX},
      {&kCMajor, LONG_MIN, -1, false, LONG_MIN},
      {&kCMajor, 100000000000L, 0, true, 124},  // key 4, folded into the range
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.scale->MoveInScale(c.note, c.steps, c.keep), c.result) << c.note << " " << c.steps;
  }
  // Folding by whole octaves keeps the key, so however far the move goes the result is both in
  // range and in the scale.
  for (int steps : {INT_MAX, INT_MIN, 12345, -98765}) {
    const long moved = kCMajor.MoveInScale(60, steps, true);
    EXPECT_GE(moved, 0);
    EXPECT_LE(moved, 127);
    EXPECT_TRUE(kCMajor.HasNoteNr(moved)) << steps;
  }
  // Undefined notes stay undefined; scales without keys leave notes alone.
  EXPECT_EQ(kCMajor.MoveInScale(-1, 3, true), -1);
  // 255 is also an undefined note number and comes back as -1, not as 255.
  EXPECT_EQ(kCMajor.MoveInScale(255, 3, true), -1);
  for (const CScaleHeavy& scale : ScalesWithoutKeys()) {
    EXPECT_EQ(scale.MoveInScale(61, 3, true), 61);
    EXPECT_EQ(scale.MoveInScale(-1, 3, true), -1);
  }
}

TEST(ScaleDegrees, MoveNotes) {
  // The moved note takes its spelling from the scale; the flat of the starting note isn't carried
  // along.
  EXPECT_EQ(kCMajor.MoveInScale(CNote(61, TEnh_b), 1), CNote(62, TEnh_n));
  EXPECT_EQ(kDMajor.MoveInScale(CNote(62, TEnh_n), 2), CNote(66, TEnh_s));
  // This overload has no keep argument and folds into the range: 129 becomes 117.
  EXPECT_EQ(kCMajor.MoveInScale(CNote(127, TEnh_n), 1), CNote(117, TEnh_n));
  EXPECT_EQ(kCMajor.MoveInScale(CNote_Undef, 1), CNote_Undef);
  // A scale without root or type gives the note back as it is.
  const CNote odd(61, TEnh_bbb);
  EXPECT_EQ(CScaleHeavy_Undef.MoveInScale(odd, 2), odd);
  EXPECT_EQ(CScaleHeavy(CKeyEnh_C, st_Undef).MoveInScale(odd, 2), odd);
}

TEST(ScaleDegrees, Conversions) {
  // Intervals count from the root, while the key set below holds actual keys: D plus 10 is 12,
  // hence key 0. The closing -1 ends the list and is no member.
  EXPECT_EQ(kDDorian.ToIntvlSet(), CIntvlSet(0, 2, 3, 5, 7, 9, 10, -1));
  EXPECT_EQ(kDDorian.ToIntvlSet().mWrapIntvl, 24);
  EXPECT_EQ(kDDorian.ToKeyNrSet(), (CMySet<int>{0, 2, 4, 5, 7, 9, 11}));
  // Bit n stands for the interval n above the root, so 0x6AD has bits 0, 2, 3, 5, 7, 9 and 10 set,
  // the same intervals as above.
  EXPECT_EQ(kDDorian.ToSemitones(), CSemitones(0x6AD));
  EXPECT_EQ(kDMajor.ToSemitones(), CSemitones(0xAB5));
  for (const CScaleHeavy& scale : ScalesWithoutKeys()) {
    EXPECT_TRUE(scale.ToIntvlSet().empty());
    EXPECT_TRUE(scale.ToKeyNrSet().empty());
    EXPECT_EQ(scale.ToSemitones(), CSemitones_Undef);
  }
  // Every table type on every key gives back its own mask.
  for (int i = 0; i < 29; ++i) {
    const TScaleType type = CScaleHeavy::mScaleData[i].type;
    for (int key = 0; key < 12; ++key) {
      const CScaleHeavy scale(key, type);
      // BebopDominant is compared with a mask written out here: 0xEB5 has bits 0, 2, 4, 5, 7, 9,
      // 10 and 11, eight keys. The mask is relative to the root, so one value serves all twelve
      // roots.
      const CSemitones expected = type == BebopDominant ? CSemitones(0xEB5) : SemitonesFromScaleType(type);
      EXPECT_EQ(scale.ToSemitones(), expected) << type << " " << key;
      // Equal sizes show that no two degrees of a type share an interval, since a set would merge
      // them.
      EXPECT_EQ(scale.ToIntvlSet().size(), static_cast<std::size_t>(scale.DegreesPerOctave()));
    }
  }
}

}  // namespace
}  // namespace tessaloom
