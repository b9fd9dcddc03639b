/*
 * Checks free functions that calculate with key numbers, note numbers and intervals: key colour,
 * distances, the nearest note of a key, folding into the range from note 53 to 65, interval limits
 * and direction. Undefined input has its own markers, -1 and 255 for notes, 15 for keys and -129
 * for intervals, and the tests fix where these are passed on instead of being calculated with.
 * Most tests pair a table of edge cases with loops that compare results with a simple rule. Values
 * at the ends of int and long show that sums and differences must not overflow.
 */
#include "tessaloom/theory/key_numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <locale>
#include <sstream>
#include <string>
#include <type_traits>

namespace tessaloom {
namespace {

static_assert(kCompingRangeStartNoteNr == 53 && kCompingRangeWidth == 12 && kCompingRangeBelowOctNr == 4);
// 53 + 12 = 65 belongs to the range, so the range holds 13 notes and its lowest and highest have
// the same key.
static_assert(kCompingRangeEndNoteNr == 65);
// Arithmetic on small integers gives an int, so this pins the declared type as well as the value.
static_assert(std::is_same_v<decltype(kCompingRangeEndNoteNr), const std::uint8_t>);

TEST(KeyNumbers, BlackAndWhiteKeys) {
  const bool black[12] = {false, true, false, true, false, false, true, false, true, false, true, false};
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(IsBlackKey(k), black[k]) << k;
    EXPECT_EQ(IsBlackKey(k + 12), black[k]) << k;
    EXPECT_EQ(IsBlackKey(k + 120), black[k]) << k;
  }
  // The remainder keeps the sign of the dividend, so negative keys are white.
  for (int k : {-1, -3, -6, -8, -11, -13, INT_MIN, INT_MAX}) {
    // INT_MAX is the one positive value in this list; it is white for the ordinary reason, its
    // remainder being 7.
    EXPECT_FALSE(IsBlackKey(k)) << k;
    EXPECT_TRUE(IsWhiteKey(k)) << k;
  }
  for (int k = -30; k < 30; ++k) EXPECT_NE(IsBlackKey(k), IsWhiteKey(k)) << k;
}

TEST(KeyNumbers, IntervalsBetweenNoteNumbers) {
  struct Case {
    long a, b;
    // The first is the result of the strict form, the second that of the form which takes 255 as a
    // real note.
    int intvl, tolerant;
  };
  // From 255 to 0 the strict form sees an undefined note and gives -129, while the tolerant one
  // calculates 0 - 255 = -255. Both treat -1 as undefined. Notes far outside int are fine as long
  // as their difference fits, as the last row shows with -5.
  const Case cases[] = {
      {60, 67, 7, 7},
      {67, 60, -7, -7},
      {0, 127, 127, 127},
      {-1, 60, -129, -129},
      {60, -1, -129, -129},
      {255, 0, -129, -255},  // 255 is a note number for the tolerant form
      {60, 255, -129, 195},
      {200, 71, -129, -129},  // a difference of -129 reads as undefined
      {0, INT_MAX, INT_MAX, INT_MAX},
      {0, long{INT_MAX} + 1, -129, -129},  // no int holds the difference
      {LONG_MIN, LONG_MAX, -129, -129},
      {LONG_MAX, LONG_MAX - 5, -5, -5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IntvlFromTo(c.a, c.b), c.intvl) << c.a << " " << c.b;
    EXPECT_EQ(IntvlFromToTolerateNoteNrSmallUndef(c.a, c.b), c.tolerant) << c.a << " " << c.b;
  }
}

TEST(KeyNumbers, IntervalsBetweenKeys) {
  struct Case {
    int ka, kb;
    int plain, smallest, absolute, distance;
  };
  // The plain interval from 0 to 7 is 7; the smallest is 7 - 12 = -5, and its distance is 5. The
  // absolute form reduces each key to 0 to 11 first, so it still answers where the plain
  // difference fits no int: INT_MIN is key 4 and INT_MAX is key 7, which gives 3.
  const Case cases[] = {
      {0, 7, 7, -5, 7, 5},
      {7, 0, -7, 5, 5, 5},
      {0, 6, 6, -6, 6, 6},
      {6, 0, -6, -6, 6, 6},
      {11, 0, -11, 1, 1, 1},
      {0, 0, 0, 0, 0, 0},
      {0, 20, 20, 8, 8, -8},  // not reduced; the fold is applied once
      {15, 3, -129, -129, -129, -129},
      {3, 15, -129, -129, -129, -129},
      {INT_MIN, INT_MAX, -129, -129, 3, -129},  // 2^32 - 1 fits no int
      {INT_MAX, INT_MIN + 3, -129, -129, 0, -129},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyIntvlFromTo(c.ka, c.kb), c.plain) << c.ka << " " << c.kb;
    EXPECT_EQ(SmallestKeyIntvlBetween(c.ka, c.kb), c.smallest) << c.ka << " " << c.kb;
    EXPECT_EQ(AbsKeyIntvlFromTo(c.ka, c.kb), c.absolute) << c.ka << " " << c.kb;
    EXPECT_EQ(KeyDistanceBetween(c.ka, c.kb), c.distance) << c.ka << " " << c.kb;
  }
  for (int a = 0; a < 12; ++a) {
    for (int b = 0; b < 12; ++b) {
      const int s = SmallestKeyIntvlBetween(a, b);
      // The range is -6 to 5, so a half octave comes out as -6 in both directions, never as 6.
      EXPECT_GE(s, -6);
      EXPECT_LE(s, 5);
      // The smallest interval may differ from the plain one by whole octaves only.
      EXPECT_EQ(((s - (b - a)) % 12 + 12) % 12, 0);
      EXPECT_EQ(AbsKeyIntvlFromTo(a, b), ((b - a) % 12 + 12) % 12);
      EXPECT_EQ(KeyDistanceBetween(a, b), s < 0 ? -s : s);
      EXPECT_EQ(KeyDistanceBetween(a, b), KeyDistanceBetween(b, a));
    }
  }
  EXPECT_EQ(SmallestKeyIntvl(20), 8);
  // -129 is the undefined interval and passes through unfolded, while its neighbour -130 is folded
  // once to -118.
  EXPECT_EQ(SmallestKeyIntvl(-129), -129);
  EXPECT_EQ(SmallestKeyIntvl(-7), 5);
  EXPECT_EQ(SmallestKeyIntvl(-6), -6);
  EXPECT_EQ(SmallestKeyIntvl(-130), -118);
  // The fold moves towards zero, so neither end of int can overflow.
  EXPECT_EQ(SmallestKeyIntvl(INT_MAX), INT_MAX - 12);
  EXPECT_EQ(SmallestKeyIntvl(INT_MIN), INT_MIN + 12);
}

TEST(KeyNumbers, NoteOfKeyNearANote) {
  struct Case {
    int key;
    long n;
    // Expected notes in the order at or above, above, at or below, below.
    long ge, gt, le, lt;
  };
  // Note 55 is key 7 itself, so the inclusive forms return it and the strict ones go an octave
  // away, to 67 and 43. A clamped result no longer has the key asked for: 127 is key 7, yet it is
  // returned for key 0 when 132 would be needed. Undefined keys and notes give -1 instead of a
  // clamped note.
  const Case cases[] = {
      {7, 55, 55, 67, 55, 43},
      {0, 61, 72, 72, 60, 60},
      {5, 3, 5, 5, 0, 0},  // below the range: clamped to 0
      {0, 0, 0, 12, 0, 0},
      {0, 120, 120, 127, 120, 108},  // 132 lies above the range: clamped to 127
      {7, 127, 127, 127, 127, 115},
      {11, 120, 127, 127, 119, 119},  // 131 clamped
      {3, 5, 15, 15, 3, 3},
      {0, -5, 0, 0, 0, 0},
      {0, 300, 127, 127, 127, 127},
      {0, LONG_MAX, 127, 127, 127, 127},
      {0, LONG_MIN, 0, 0, 0, 0},
      {INT_MIN, 60, 64, 64, 52, 52},  // INT_MIN is key 4
      {15, 60, -1, -1, -1, -1},
      {0, -1, -1, -1, -1, -1},
      {0, 255, -1, -1, -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NoteNrOfKeyNrLargerOrEqualTo(c.key, c.n), c.ge) << c.key << " " << c.n;
    EXPECT_EQ(NoteNrOfKeyNrLargerThan(c.key, c.n), c.gt) << c.key << " " << c.n;
    EXPECT_EQ(NoteNrOfKeyNrSmallerOrEqualTo(c.key, c.n), c.le) << c.key << " " << c.n;
    EXPECT_EQ(NoteNrOfKeyNrSmallerThan(c.key, c.n), c.lt) << c.key << " " << c.n;
  }
  // Inside the range the results are the nearest notes of the key.
  for (int key = 0; key < 12; ++key) {
    for (long n = 0; n <= 127; ++n) {
      const long ge = NoteNrOfKeyNrLargerOrEqualTo(key, n), gt = NoteNrOfKeyNrLargerThan(key, n);
      const long le = NoteNrOfKeyNrSmallerOrEqualTo(key, n), lt = NoteNrOfKeyNrSmallerThan(key, n);
      // With an octave of room above, the next note of the key exists and nothing is clamped. The
      // inclusive form stays less than 12 away, the strict one may be exactly 12 away.
      if (n + 12 <= 127) {
        EXPECT_TRUE(ge >= n && ge - n < 12 && ge % 12 == key) << key << " " << n;
        EXPECT_TRUE(gt > n && gt - n <= 12 && gt % 12 == key) << key << " " << n;
      } else {
        // Near the top the result may be the clamped 127, so only its bounds are checked, not its
        // key.
        EXPECT_TRUE(ge >= n && gt >= n && gt <= 127) << key << " " << n;
      }
      // The same split for the downward forms: from 12 up, the note below cannot fall under 0.
      if (n >= 12) {
        EXPECT_TRUE(le <= n && n - le < 12 && le % 12 == key) << key << " " << n;
        EXPECT_TRUE(lt < n && n - lt <= 12 && lt % 12 == key) << key << " " << n;
      } else {
        EXPECT_TRUE(le <= n && lt <= n && lt >= 0) << key << " " << n;
      }
    }
  }
}

TEST(KeyNumbers, NoteWithTheKeyOfAnotherNote) {
  EXPECT_EQ(NoteNrWithSameKeyNrLargerOrEqualTo(62, 60), 62);
  EXPECT_EQ(NoteNrWithSameKeyNrLargerOrEqualTo(2, 62), 62);
  EXPECT_EQ(NoteNrWithSameKeyNrLargerThan(62, 62), 74);
  // The next higher note of key 7 would be 139, so the result stays at 127 although the form is a
  // strict one.
  EXPECT_EQ(NoteNrWithSameKeyNrLargerThan(7, 127), 127);
  EXPECT_EQ(NoteNrWithSameKeyNrLargerOrEqualTo(-13, 60), 71);  // -13 is key 11
  // The remainder of LONG_MIN is -8, which is key 4; the other function supplies the expected
  // note.
  EXPECT_EQ(NoteNrWithSameKeyNrLargerOrEqualTo(LONG_MIN, 0), NoteNrOfKeyNrLargerOrEqualTo(4, 0));
  for (long undef : {-1L, 255L}) {
    EXPECT_EQ(NoteNrWithSameKeyNrLargerOrEqualTo(undef, 60), -1);
    EXPECT_EQ(NoteNrWithSameKeyNrLargerOrEqualTo(60, undef), -1);
    EXPECT_EQ(NoteNrWithSameKeyNrLargerThan(undef, 60), -1);
    EXPECT_EQ(NoteNrWithSameKeyNrLargerThan(60, undef), -1);
  }
}

TEST(CompingRange, FoldByOctaves) {
  struct Case {
    long n, folded;
  };
  // Folding stops at the first note inside the range, so 41 comes up to 53 and 77 comes down to
  // 65, though both have the same key. Only 255 itself is undefined: 254 folds to 254 - 192 = 62
  // and 256 to 64.
  const Case cases[] = {{41, 53}, {77, 65}, {53, 53}, {65, 65}, {66, 54}, {52, 64}, {0, 60},
                        {5, 53},  {89, 65}, {127, 55}, {-13, 59}, {254, 62}, {256, 64},
                        {255, -1}, {-1, -1}};
  for (const Case& c : cases) EXPECT_EQ(ToCompingRangeNoteNr(c.n), c.folded) << c.n;
  // -2 is an ordinary number although -1 is undefined. The extremes need a fold by division, as
  // stepping by octaves would take far too long.
  for (long n : {LONG_MAX, LONG_MIN, LONG_MIN + 1, -2L}) {
    const long m = ToCompingRangeNoteNr(n);
    EXPECT_TRUE(m >= 53 && m <= 65) << n;
    EXPECT_EQ((m % 12 + 12) % 12, (n % 12 + 12) % 12) << n;
  }
  // Undefined notes are simply outside the range, so they need no result of their own.
  for (long n : {52L, 53L, 60L, 65L, 66L, 255L, -1L}) EXPECT_EQ(IsNoteNrInCompingRange(n), n >= 53 && n <= 65) << n;
}

// The fold as repeated additions and subtractions, for small inputs.
long LoopFold(long m, int wrap) {
  while (m < 53) m += wrap;
  while (m > 53 + wrap) m -= wrap;
  // Both ends are kept, so with a wrap of 12 a 65 stays 65. The wrap must be positive, or the
  // loops would not end.
  return m;
}

TEST(CompingRange, FoldByWrapIntervalMatchesRepeatedSteps) {
  for (int wrap = 1; wrap <= 30; ++wrap) {
    for (long n = -200; n <= 300; ++n) {
      // These two are undefined for the tested function, whereas the loop would fold them like any
      // number.
      if (n == 255 || n == -1) continue;
      EXPECT_EQ(NoteNrToCompingPlusWrapIntvlRange(n, wrap), LoopFold(n, wrap)) << n << " " << wrap;
    }
    for (int intvl = -40; intvl <= 40; ++intvl) {
      EXPECT_EQ(NoteNrAddIntvlToCompingPlusWrapIntvlRange(60, intvl, wrap), LoopFold(60 + intvl, wrap));
      // The sum passes through -1 at an interval of -5, and it must be folded like any other
      // number; only the inputs are checked for being undefined.
      EXPECT_EQ(KeyNrAddIntvlToCompingPlusWrapIntvlRange(4, intvl, wrap), LoopFold(4 + intvl, wrap));
    }
  }
  // Both ends are reached: an F from below onto 53, from above onto 65.
  EXPECT_EQ(NoteNrToCompingPlusWrapIntvlRange(41, 12), 53);
  EXPECT_EQ(NoteNrToCompingPlusWrapIntvlRange(77, 12), 65);
  // A wrap of 24 widens the range to 53 to 77, so one step down to 76 is enough.
  EXPECT_EQ(NoteNrToCompingPlusWrapIntvlRange(100, 24), 76);
  // A sum that happens to be 255 is a note number like any other.
  EXPECT_EQ(NoteNrAddIntvlToCompingPlusWrapIntvlRange(250, 5, 12), 63);
}

TEST(CompingRange, FoldOfUndefinedOrHugeInput) {
  for (int wrap : {0, -1, -12, -129, INT_MIN}) {
    EXPECT_EQ(NoteNrToCompingPlusWrapIntvlRange(60, wrap), -1) << wrap;
    // 53 already lies in the range, but a wrap of zero or less still makes the result undefined.
    EXPECT_EQ(NoteNrToCompingPlusWrapIntvlRange(53, wrap), -1) << wrap;
    EXPECT_EQ(NoteNrAddIntvlToCompingPlusWrapIntvlRange(60, 0, wrap), -1) << wrap;
    EXPECT_EQ(KeyNrAddIntvlToCompingPlusWrapIntvlRange(0, 0, wrap), -1) << wrap;
  }
  for (long undef : {-1L, 255L}) {
    EXPECT_EQ(NoteNrToCompingPlusWrapIntvlRange(undef, 12), -1);
    EXPECT_EQ(NoteNrAddIntvlToCompingPlusWrapIntvlRange(undef, 0, 12), -1);
  }
  EXPECT_EQ(NoteNrAddIntvlToCompingPlusWrapIntvlRange(60, -129, 12), -1);
  EXPECT_EQ(KeyNrAddIntvlToCompingPlusWrapIntvlRange(15, 0, 12), -1);
  EXPECT_EQ(KeyNrAddIntvlToCompingPlusWrapIntvlRange(0, -129, 12), -1);

  struct Case {
    long n;
    int intvl, wrap;
  };
  // The first two sums do not fit a long, so the function cannot simply add note and interval
  // before folding.
  const Case huge[] = {{LONG_MAX, INT_MAX, 12}, {LONG_MIN, INT_MIN, 7},  {LONG_MAX, 0, 1},
                       {LONG_MIN, 0, INT_MAX},  {LONG_MAX, 0, INT_MAX}, {0, 0, INT_MAX}};
  for (const Case& c : huge) {
    const long m = NoteNrAddIntvlToCompingPlusWrapIntvlRange(c.n, c.intvl, c.wrap);
    EXPECT_GE(m, 53) << c.n;
    // The bound is calculated as a long because 53 + INT_MAX fits no int.
    EXPECT_LE(m, 53L + c.wrap) << c.n;
    // Wider than long, since the difference to LONG_MIN would overflow. The type is an extension
    // of GCC and Clang.
    const __int128 diff = static_cast<__int128>(m) - c.n - c.intvl;
    // The result must differ from the true sum by whole wraps. Together with the two bounds this
    // replaces LoopFold, which would step for far too long here.
    EXPECT_EQ(static_cast<long>(diff % c.wrap), 0) << c.n << " " << c.wrap;
  }
  // With a wrap of 1 the range is 53 to 54, and each side stops at the end it reaches first.
  EXPECT_EQ(NoteNrToCompingPlusWrapIntvlRange(LONG_MAX, 1), 54);
  EXPECT_EQ(NoteNrToCompingPlusWrapIntvlRange(LONG_MIN, 1), 53);
  const long k = KeyNrAddIntvlToCompingPlusWrapIntvlRange(INT_MAX, INT_MAX, 12);
  EXPECT_TRUE(k >= 53 && k <= 65);
}

TEST(CompingRange, LowIntervalLimits) {
  // The entries for 13 and 14 are their own, not copies of 1 and 2: 13 gives 51 where 1 gives 53.
  // That is why larger intervals are brought down into 3 to 14, so that 25 is read as 13 and not
  // as 1.
  const long table[15] = {0, 53, 53, 50, 50, 51, 51, 41, 51, 50, 51, 51, 0, 51, 53};
  for (int i = 0; i <= 14; ++i) EXPECT_EQ(LowIntervalLimit(i), table[i]) << i;
  // Above 14, whole octaves down into 3..14.
  for (int i = 15; i <= 60; ++i) EXPECT_EQ(LowIntervalLimit(i), table[3 + (i - 3) % 12]) << i;
  EXPECT_EQ(LowIntervalLimit(15), 50);
  EXPECT_EQ(LowIntervalLimit(26), 53);
  EXPECT_EQ(LowIntervalLimit(INT_MAX), 41);  // INT_MAX - 3 = 12k + 4, read as 7
  // Negative intervals, the undefined -129 among them, give 0 and are not folded upwards.
  for (int i : {-1, -129, INT_MIN}) EXPECT_EQ(LowIntervalLimit(i), 0) << i;
}

// A locale that groups every digit, to show that number text ignores it.
struct EveryDigitGrouped : std::numpunct<char> {
  char do_thousands_sep() const override { return ','; }
  std::string do_grouping() const override { return "\1"; }
};

TEST(KeyDirection, FromTwoNotesAndWritten) {
  // Two equal notes count as up.
  EXPECT_EQ(KeyDirectionFrom(60, 60), TKeyDirection_Up);
  EXPECT_EQ(KeyDirectionFrom(59, 60), TKeyDirection_Up);
  EXPECT_EQ(KeyDirectionFrom(60, 59), TKeyDirection_Down);
  EXPECT_EQ(KeyDirectionFrom(-1, 60), TKeyDirection_Closest);
  EXPECT_EQ(KeyDirectionFrom(60, 255), TKeyDirection_Closest);
  // Read as plain numbers, 255 to 0 would be down, so the undefined marker has to be tested before
  // the comparison.
  EXPECT_EQ(KeyDirectionFrom(255, 0), TKeyDirection_Closest);
  // The notes must be compared, not subtracted, because their difference does not fit a long.
  EXPECT_EQ(KeyDirectionFrom(LONG_MAX, LONG_MIN), TKeyDirection_Down);

  auto written = [](TKeyDirection d) {
    std::ostringstream os;
    os.imbue(std::locale(std::locale::classic(), new EveryDigitGrouped));
    os << d;
    return os.str();
  };
  EXPECT_EQ(written(TKeyDirection_Closest), "Closest");
  EXPECT_EQ(written(TKeyDirection_Up), "Up");
  EXPECT_EQ(written(TKeyDirection_Down), "Down");
  EXPECT_EQ(written(static_cast<TKeyDirection>(3)), "3");
  // Values without a name are written as numbers; with the stream's own grouping a comma would
  // stand between the digits.
  EXPECT_EQ(written(static_cast<TKeyDirection>(-12345)), "-12345");
  AssertsActive(true);
  AssertsActive(false);
}

}  // namespace
}  // namespace tessaloom
