/*
 * Pins down the behaviour of CIntvlSet, an ordered set of intervals that also carries a wrap
 * interval, and of the CMySet template. The tests build sets from terminated argument lists, from
 * braces or through WithWrap, call one operation and compare the contents in ascending order. Two
 * themes recur: where a list of arguments ends, and how far an operation looks through the octaves
 * before the wrap interval stops it. Many rows use INT_MIN, INT_MAX or ULONG_MAX, where plain int
 * arithmetic or stepping by octaves would overflow or take far too long.
 */
#include "tessaloom/theory/intvl_set.h"

#include <gtest/gtest.h>

#include <climits>
#include <locale>
#include <sstream>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "tessaloom/theory/my_set.h"

namespace tessaloom {
namespace {

using Ints = std::vector<int>;

// Copies the values in set order. The wrap interval is not part of the result, so tests that care
// about it compare mWrapIntvl separately.
Ints Values(const CIntvlSet& set) { return Ints(set.begin(), set.end()); }

// Assigns mWrapIntvl directly, because SetWrapIntvl would also add remainders: {26} with wrap 24
// has to stay {26} here and not become {2, 26}.
CIntvlSet WithWrap(std::initializer_list<int> values, int wrap) {
  CIntvlSet set;
  set.insert(values);
  set.mWrapIntvl = wrap;
  return set;
}

// The terminated list and the initializer list are different constructors;
// the wrong argument types must not compile into either by accident.
static_assert(!std::is_convertible_v<int, CIntvlSet>);
// Further arguments must be exactly int. Converted to unsigned, for instance, a closing -1 would
// turn into a huge positive number.
static_assert(!std::is_constructible_v<CIntvlSet, int, long>);
static_assert(!std::is_constructible_v<CIntvlSet, int, unsigned>);
static_assert(!std::is_constructible_v<CIntvlSet, int, double>);
static_assert(std::is_constructible_v<CIntvlSet, int, int, int>);

TEST(CMySetTest, IsAnOrderedSetOfDistinctValues) {
  const CMySet<int> keys{7, 0, 4, 7};
  EXPECT_EQ(Ints(keys.begin(), keys.end()), (Ints{0, 4, 7}));
  EXPECT_EQ(keys, (CMySet<int>{0, 4, 7}));
  const Ints range{3, 1, 3};
  const CMySet<unsigned char> notes(range.begin(), range.end());
  EXPECT_EQ(notes.size(), 2u);
  EXPECT_EQ(*notes.lower_bound(2), 3);
}

TEST(CIntvlSetTest, TerminatedListStopsAtFirstValueOutside0To127) {
  struct Case {
    CIntvlSet set;
    Ints expected;
  };
  // The value that ends the list is dropped together with everything after it: in (14, 3, INT_MIN,
  // 4) the 4 is not reached, which leaves {3, 14}.
  const Case cases[] = {
      {CIntvlSet(-1), {}},
      {CIntvlSet(0, 4, 7, 10, -1), {0, 4, 7, 10}},
      {CIntvlSet(0, 4, 7, 200, 9, -1), {0, 4, 7}},
      {CIntvlSet(0, 0, 4, -1), {0, 4}},
      {CIntvlSet(127, 128, 5, -1), {127}},
      {CIntvlSet(14, 3, INT_MIN, 4), {3, 14}},
      {CIntvlSet(200, 0, 4, -1), {}},
      {CIntvlSet(5), {5}},  // a list without terminator ends with its last value
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Values(c.set), c.expected);
    EXPECT_EQ(c.set.mWrapIntvl, 24);
  }
  EXPECT_TRUE(CIntvlSet().empty());
  EXPECT_EQ(CIntvlSet().mWrapIntvl, 24);
}

TEST(CIntvlSetTest, BracesPickTheInitializerListWhichStoresEveryValue) {
  const CIntvlSet braces{0, 4, 7, -1};
  const CIntvlSet parens(0, 4, 7, -1);
  // In braces -1 is an ordinary value. Its remainder -1 % 24 is -1 again, so nothing further is
  // added.
  EXPECT_EQ(Values(braces), (Ints{-1, 0, 4, 7}));
  EXPECT_EQ(Values(parens), (Ints{0, 4, 7}));
  EXPECT_EQ(Values(CIntvlSet{200, 200}), (Ints{200 % 24, 200}));
  // The initializer list ends with SetWrapIntvl(24), which adds each value's
  // remainder modulo 24.
  EXPECT_EQ(Values(CIntvlSet{0, 4, 26}), (Ints{0, 2, 4, 26}));
  EXPECT_EQ(CIntvlSet{12}.mWrapIntvl, 24);
  EXPECT_TRUE(CIntvlSet{}.empty());
}

TEST(CIntvlSetTest, SetIntvlsRefillsAndKeepsTheWrapInterval) {
  // The old values 1 and 2 must disappear, and the 9 behind the terminator must not get in. The
  // wrap of 12 differs from the default 24, so a reset would show.
  CIntvlSet set = WithWrap({1, 2, 3}, 12);
  set.SetIntvls(0, 3, 7, -1, 9);
  EXPECT_EQ(Values(set), (Ints{0, 3, 7}));
  EXPECT_EQ(set.mWrapIntvl, 12);
  set.SetIntvls(-1);
  EXPECT_TRUE(set.empty());
}

TEST(CIntvlSetTest, SetWrapIntvlAddsTruncatingRemainders) {
  struct Case {
    std::initializer_list<int> values;
    int wrap;
    Ints expected;
  };
  // Each value v gains v % wrap as a neighbour: 19 % 12 = 7 joins {0, 4, 19}. Wrap 0 has to be
  // kept away from the division, and INT_MIN % -1 is undefined in C++ although its mathematical
  // result is 0.
  const Case cases[] = {
      {{0, 4, 19}, 12, {0, 4, 7, 19}},
      {{0, 4, 19}, 0, {0, 4, 19}},          // 0 stores 0 and adds nothing
      {{-13, 5}, 12, {-13, -1, 5}},         // the remainder keeps the dividend's sign
      {{7}, -5, {2, 7}},                    // negative wrap: truncating remainder
      {{INT_MIN, 5}, -1, {INT_MIN, 0, 5}},  // INT_MIN % -1 stays defined
      {{INT_MAX}, INT_MAX, {0, INT_MAX}},
  };
  for (const Case& c : cases) {
    CIntvlSet set = WithWrap(c.values, 24);
    set.SetWrapIntvl(c.wrap);
    EXPECT_EQ(Values(set), c.expected) << "wrap " << c.wrap;
    EXPECT_EQ(set.mWrapIntvl, c.wrap);
  }
}

TEST(CIntvlSetTest, HasIntvlIsExact) {
  const CIntvlSet triad(0, 4, 7, -1);
  EXPECT_TRUE(triad.HasIntvl(4));
  EXPECT_FALSE(triad.HasIntvl(16));
  EXPECT_FALSE(triad.HasIntvl(CIntvlSet::kUndefIntvl));
  // -129 is the value Intvl returns beyond the size, so it is reported as absent even from a set
  // that was built with it.
  EXPECT_FALSE(CIntvlSet{-129}.HasIntvl(-129));
  EXPECT_FALSE(CIntvlSet().HasIntvl(0));
  EXPECT_TRUE(CIntvlSet{-3}.HasIntvl(-3));
}

TEST(CIntvlSetTest, HasIntvlInAnyOctave) {
  struct Case {
    std::initializer_list<int> values;
    int wrap;
    int i;
    bool expected;
  };
  // The search folds i to r = i % 12 and then looks at r, r + 12 and so on, strictly below the
  // wrap interval. For {14} and i = 26, r is 2 and wrap 24 still allows 14, while wrap 12 allows
  // only 2. A negative r starts below zero and does not test its own mirror image: -5 leads to 7,
  // not to 5.
  const Case cases[] = {
      {{2}, 24, 14, true},
      {{2}, 24, 26, true},
      {{14}, 24, 26, true},
      {{14}, 24, 2, true},
      {{14}, 12, 2, false},
      {{26}, 24, 2, false},  // 26 lies at the wrap interval's octave
      {{2}, 24, 3, false},
      {{}, 24, 0, false},
      {{0}, 24, -129, false},
      {{0}, 0, 0, false},    // r = 0 is not below wrap 0
      {{0}, -12, 0, false},
      {{7}, 24, -5, true},   // -5 folds to -5, then -5 + 12 = 7
      {{5}, 24, -5, false},
      {{7}, 24, INT_MAX, true},  // INT_MAX mod 12 is 7
      {{4}, 24, INT_MIN, true},   // INT_MIN mod 12 is -8, then 4 is found
      {{1200000007}, INT_MAX, 7, true},  // far octave, no walk to the wrap interval
      {{INT_MAX}, INT_MAX, 7, false},    // the wrap interval itself is excluded
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithWrap(c.values, c.wrap).HasIntvlInAnyOctave(c.i), c.expected)
        << "i " << c.i << " wrap " << c.wrap;
  }
}

TEST(CIntvlSetTest, HasIntvlsIsExactOverATerminatedList) {
  const CIntvlSet triad(0, 4, 7, -1);
  EXPECT_TRUE(triad.HasIntvls(-1));
  EXPECT_TRUE(CIntvlSet().HasIntvls(-1));
  EXPECT_TRUE(triad.HasIntvls(0, 4, -1));
  // Order and repetition do not matter here, unlike in HasExactTheseIntvls, where a value named
  // twice makes the answer false.
  EXPECT_TRUE(triad.HasIntvls(7, 0, 4, 7, -1));
  EXPECT_FALSE(triad.HasIntvls(0, 16, -1));
  EXPECT_TRUE(triad.HasIntvls(0, 4, 200, 16, -1));  // 200 ends the list
  EXPECT_FALSE(CIntvlSet().HasIntvls(0, -1));
}

TEST(CIntvlSetTest, HasExactTheseIntvls) {
  const CIntvlSet empty;
  const CIntvlSet root(0, -1);
  const CIntvlSet triad(0, 4, 7, -1);
  const CIntvlSet seventh(0, 4, 7, 10, -1);
  EXPECT_TRUE(empty.HasExactTheseIntvls(-1));
  EXPECT_FALSE(root.HasExactTheseIntvls(-1));
  EXPECT_TRUE(triad.HasExactTheseIntvls(0, 4, 7, -1));
  EXPECT_TRUE(triad.HasExactTheseIntvls(7, 4, 0, -1));
  EXPECT_FALSE(seventh.HasExactTheseIntvls(0, 4, 7, -1));
  EXPECT_FALSE(triad.HasExactTheseIntvls(0, 4, 4, 7, -1));
  // Four listed values for four intervals, but one named twice.
  EXPECT_FALSE(seventh.HasExactTheseIntvls(0, 4, 7, 7, -1));
  EXPECT_FALSE(triad.HasExactTheseIntvls(0, 4, 7, 10, -1));
  EXPECT_FALSE(empty.HasExactTheseIntvls(0, -1));
  // 128 and above are ordinary values here; only a negative value ends.
  CIntvlSet high;
  // Filled by insert because the terminated constructor would stop at 130, and braces would add
  // the remainder 130 % 24 = 10.
  high.insert({0, 130});
  EXPECT_TRUE(high.HasExactTheseIntvls(0, 130, -1));
  EXPECT_TRUE(triad.HasExactTheseIntvls(0, 4, 7, -1, 99));
}

TEST(CIntvlSetTest, HasExactlyTheseIntvlsInAnyOctaveComparesCounts) {
  const CIntvlSet seventh(0, 4, 7, 10, -1);
  const CIntvlSet spread(0, 4, 7, 16, -1);
  EXPECT_TRUE(seventh.HasExactlyTheseIntvlsInAnyOctave(0, 4, 7, 10, -1));
  // The 16 is found as 4 and four values are listed for four intervals, so the answer is true
  // although 10 is not named. Writing 4 twice, as in the next check, does not count as two values.
  EXPECT_TRUE(seventh.HasExactlyTheseIntvlsInAnyOctave(0, 4, 7, 16, -1));
  EXPECT_FALSE(spread.HasExactlyTheseIntvlsInAnyOctave(0, 4, 7, 4, -1));
  EXPECT_FALSE(seventh.HasExactlyTheseIntvlsInAnyOctave(0, 4, 7, -1));
  EXPECT_FALSE(seventh.HasExactlyTheseIntvlsInAnyOctave(0, 4, 7, 11, -1));
  EXPECT_TRUE(CIntvlSet().HasExactlyTheseIntvlsInAnyOctave(-1));
  EXPECT_FALSE(CIntvlSet(0, -1).HasExactlyTheseIntvlsInAnyOctave(-1));
  EXPECT_FALSE(CIntvlSet().HasExactlyTheseIntvlsInAnyOctave(0, -1));
  // Values of 128 and above fold like any other.
  EXPECT_TRUE(CIntvlSet(0, 4, 7, -1).HasExactlyTheseIntvlsInAnyOctave(0, 4, 151, -1));
  // With wrap 12 the search for 2 ends before 14, so equal counts are not enough.
  EXPECT_FALSE(WithWrap({0, 14}, 12).HasExactlyTheseIntvlsInAnyOctave(0, 2, -1));
}

TEST(CIntvlSetTest, HasOtherStackedThirdsOptionThan) {
  struct Case {
    std::initializer_list<int> values;
    int option;
    bool expected;
  };
  // Pitch classes 0, 3, 4 and 7 do not count as options in these rows. Any other pitch class must
  // equal the given option: 14 has pitch class 2, which differs from 10, so that row is true.
  const Case cases[] = {
      {{0, 4, 7, 10}, 10, false},
      {{0, 4, 7, 10, 14}, 10, true},
      {{0, 3, 4, 7, 12, 15}, 10, false},
      {{0, 4, 7, 22}, 10, false},  // 22 has pitch class 10
      {{0, 4, 7, 10}, 22, true},   // the option is not folded
      {{}, 0, false},
      {{-2}, 10, false},  // a negative interval's pitch class is taken into 0..11
      {{INT_MIN}, 4, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithWrap(c.values, 24).HasOtherStackedThirdsOptionThan(c.option), c.expected);
  }
}

TEST(CIntvlSetTest, IntvlByIndexGivesUndefinedBeyondTheSize) {
  const CIntvlSet triad(7, 0, 4, -1);
  EXPECT_EQ(triad.Intvl(0), 0);
  EXPECT_EQ(triad.Intvl(2), 7);
  EXPECT_EQ(triad.Intvl(3), -129);
  // The index is unsigned and may be far too large, so it has to be checked against the size
  // before stepping through the set.
  EXPECT_EQ(triad.Intvl(ULONG_MAX), -129);
  EXPECT_EQ(CIntvlSet().Intvl(0), -129);
}

TEST(CIntvlSetTest, Inversion) {
  struct Case {
    CIntvlSet set;
    unsigned long n;
    Ints expected;
  };
  // n is taken modulo the size, so 4 acts as 1 on a triad. The chosen interval becomes 0, and the
  // ones below it are raised by whole octaves until they pass the old top. In {0, 4, 7} the 0
  // becomes 12 - 4 = 8; under a top of 14 it needs two octaves, 24 - 4 = 20.
  const Case cases[] = {
      {CIntvlSet(0, 4, 7, -1), 0, {0, 4, 7}},
      {CIntvlSet(0, 4, 7, -1), 1, {0, 3, 8}},
      {CIntvlSet(0, 4, 7, -1), 2, {0, 5, 9}},
      {CIntvlSet(0, 4, 7, -1), 4, {0, 3, 8}},
      {CIntvlSet(0, 4, 7, 14, -1), 1, {0, 3, 10, 20}},
      {CIntvlSet(0, 4, 7, 12, -1), 1, {0, 3, 8}},  // 12 is top: 8 + 4 folds to 0
      {CIntvlSet(0, 4, 7, -1), ULONG_MAX, {0, 4, 7}},
  };
  for (const Case& c : cases) {
    const CIntvlSet inv = c.set.Inversion(c.n);
    EXPECT_EQ(Values(inv), c.expected) << c.set << " n " << c.n;
    EXPECT_EQ(inv.mWrapIntvl, 24);
  }
  // A set with one interval comes back unchanged, wrap interval included; it is not even moved to
  // 0.
  const CIntvlSet single = WithWrap({7}, 12);
  EXPECT_EQ(Values(single.Inversion(5)), Ints{7});
  EXPECT_EQ(single.Inversion(5).mWrapIntvl, 12);
  EXPECT_EQ(WithWrap({0, 4, 7}, 12).Inversion(1).mWrapIntvl, 24);
}

TEST(CIntvlSetTest, InversionOfExtremeValuesStaysDefined) {
  for (const CIntvlSet& set : {WithWrap({INT_MAX - 1, INT_MAX}, 24), WithWrap({INT_MIN, INT_MAX}, 24),
                               WithWrap({-20, 5}, 24), WithWrap({INT_MIN, INT_MIN + 1}, 24)}) {
    // With two intervals, n = 0 and n = 1 make each of them the bass once. Distances such as
    // INT_MAX - INT_MIN do not fit in an int, and a wrapped result would show up as a negative
    // value.
    for (unsigned long n = 0; n < 2; ++n) {
      for (int v : set.Inversion(n)) EXPECT_GE(v, 0) << set;
    }
  }
  // 5 becomes the bass, and -20 rises by three octaves to 16, the first position above 5: 16 - 5 =
  // 11.
  EXPECT_EQ(Values(WithWrap({-20, 5}, 24).Inversion(1)), (Ints{0, 11}));
}

TEST(CIntvlSetTest, InvertTakesTheFirstInversionAndWrap24) {
  CIntvlSet set = WithWrap({0, 4, 7}, 12);
  set.Invert();
  EXPECT_EQ(Values(set), (Ints{0, 3, 8}));
  EXPECT_EQ(set.mWrapIntvl, 24);
}

TEST(CIntvlSetTest, EraseIntvlInAnyOctWalksUpToTheWrapInterval) {
  struct Case {
    std::initializer_list<int> values;
    int wrap;
    int i;
    Ints expected;
  };
  // Unlike HasIntvlInAnyOctave, erasing starts at i itself without folding it and includes the
  // wrap interval. So i = 14 leaves 2 alone, and i = 30 with wrap 24 erases nothing. With wrap
  // INT_MAX the walk must end at 2147483640, since another 12 would overflow.
  const Case cases[] = {
      {{0, 4, 12, 24}, 24, 0, {4}},  // the wrap interval itself is erased
      {{0, 4, 12, 24, 36}, 24, 0, {4, 36}},
      {{0, 4, 12, 24}, 24, 30, {0, 4, 12, 24}},
      {{2, 14}, 24, 14, {2}},  // never below i
      {{}, 24, 0, {}},
      {{0, 4, 16}, INT_MAX, INT_MIN, {0}},  // INT_MIN is 4 modulo 12
      {{0, 2147483640, INT_MAX}, INT_MAX, 0, {INT_MAX}},  // 2147483640 is 0 modulo 12
      {{7, 19}, INT_MAX, INT_MAX, {7, 19}},
  };
  for (const Case& c : cases) {
    CIntvlSet set = WithWrap(c.values, c.wrap);
    set.EraseIntvlInAnyOct(c.i);
    EXPECT_EQ(Values(set), c.expected) << "i " << c.i;
  }
}

TEST(CIntvlSetTest, EqualityIgnoresTheWrapInterval) {
  EXPECT_EQ(WithWrap({0, 4, 7}, 12), WithWrap({0, 4, 7}, 24));
  EXPECT_NE(CIntvlSet(0, 4, 7, -1), CIntvlSet(0, 4, -1));
  EXPECT_NE(CIntvlSet(0, 4, 7, -1), CIntvlSet(0, 4, 8, -1));
}

TEST(CIntvlSetTest, TraceTexts) {
  const CIntvlSet set = WithWrap({0, 4, 7, 14}, 12);
  EXPECT_EQ(set.TraceString(), "CIntvlSet: (0, 4, 7, 14 )");
  EXPECT_EQ(set.TraceBriefString(), set.TraceString());
  EXPECT_STREQ(set.TraceStr(), "CIntvlSet: (0, 4, 7, 14 )");
  EXPECT_EQ(CIntvlSet().TraceString(), "CIntvlSet: ( )");
  EXPECT_EQ(CIntvlSet{-5}.TraceString(), "CIntvlSet: (-5 )");
  std::ostringstream os;
  os << set << '|';
  EXPECT_EQ(os.str(), "CIntvlSet: (0, 4, 7, 14 )|");

  // Three calls but only two texts are expected: one of them prints nothing, and no line break is
  // added.
  testing::internal::CaptureStdout();
  set.Trace();
  set.TraceBrief();
  set.TraceForInitializerList();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "CIntvlSet: (0, 4, 7, 14 )CIntvlSet: (0, 4, 7, 14 )");
}

TEST(CIntvlSetTest, TraceStrKeeps1022CharactersInAPerThreadBuffer) {
  CIntvlSet big;
  // Each seven-digit number takes nine characters with its separator, about 1800 in all, well past
  // the limit. Plain insert adds no remainders.
  for (int i = 0; i < 200; ++i) big.insert(1000000 + i);
  ASSERT_GT(big.TraceString().size(), 1022u);
  EXPECT_EQ(std::string(big.TraceStr()), big.TraceString().substr(0, 1022));

  const CIntvlSet small(1, -1);
  const char* mine = small.TraceStr();
  std::string other;
  const char* otherBuffer = nullptr;
  std::thread([&] {
    otherBuffer = big.TraceStr();
    // The text is copied while the thread is still running, because its buffer ends with it. After
    // the join only the address is compared.
    other = otherBuffer;
  }).join();
  EXPECT_NE(mine, otherBuffer);
  EXPECT_STREQ(mine, "CIntvlSet: (1 )");
  EXPECT_EQ(other.size(), 1022u);
}

// Groups digits with a comma, as some user locales do.
struct GroupingPunct : std::numpunct<char> {
  char do_thousands_sep() const override { return ','; }
  std::string do_grouping() const override { return "\3"; }
};

TEST(CIntvlSetTest, NumberTextIgnoresTheStreamLocale) {
  std::ostringstream os;
  // The locale takes ownership of the facet, so there is no delete. With it, plain stream output
  // would read 1,234,567.
  os.imbue(std::locale(std::locale::classic(), new GroupingPunct));
  os << CIntvlSet{1234567};
  // Looks for the number inside the text, because the braces also store 1234567 % 24 = 7.
  EXPECT_NE(os.str().find("1234567"), std::string::npos) << os.str();
}

TEST(CIntvlSetTest, AutoTestPasses) { EXPECT_TRUE(CIntvlSet::AutoTest()); }

}  // namespace
}  // namespace tessaloom
