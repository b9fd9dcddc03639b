/*
 * Tests the 64-bit mask whose bits 0 to 11 stand for the semitones above a root: building and
 * editing it, converting it to interval sets, flags and texts, rotating it to another root, and
 * moving a semitone to the nearest present one. Chosen examples show the edge cases, and loops
 * over the 4096 masks of twelve bits compare the quantization with simple step-by-step walks and
 * send the conversions there and back. Bits above 11 need care throughout, since the operations do
 * not treat them alike.
 */
#include "tessaloom/theory/semitones.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <locale>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace tessaloom {
namespace {

// Read while this translation unit is initialized, before main: the lists
// must already be filled whatever order the loader chose.
const std::size_t kModalCountSeenAtStaticInit = CSemitones_ScalesModalAll.size();
// Stored here because the answer at this moment counts; a call made inside a test would see the
// lists after initialization has finished.
const bool kMajorModalSeenAtStaticInit = CSemitones(0xAB5).IsModalScale();

// A literal type whose operations fold at compile time.
static_assert(std::is_trivially_copyable_v<CSemitones>);
static_assert(sizeof(CSemitones) == 8);
static_assert(CSemitones_Undef.IsEmpty());
static_assert(CSemitones{0, 4, 7}.Word() == 0x91);
static_assert(CSemitones(true, false, false, false, true, false, false, true, false, false, false, false).Word() ==
              0x91);
static_assert((CSemitones(0x91) + CSemitones(0x400)).Word() == 0x491);
static_assert((CSemitones(0x491) - CSemitones(0x481)).Word() == 0x10);
static_assert(CSemitones::_sSemitones_Chords_CommonMode[4].Word() == 0x291);
// A plain number must be wrapped by hand, which keeps words, semitone indices and intervals from
// being mixed up in a call.
static_assert(!std::is_convertible_v<std::uint64_t, CSemitones>);

// Takes a count because the chord vocabularies are passed as bare pointers; n must not exceed the
// length of the array, which nothing here checks.
std::vector<std::uint64_t> Words(const CSemitones* first, std::size_t n) {
  std::vector<std::uint64_t> words;
  for (std::size_t i = 0; i < n; ++i) words.push_back(first[i].Word());
  return words;
}

std::vector<std::uint64_t> Words(const std::vector<CSemitones>& list) { return Words(list.data(), list.size()); }

std::vector<int> Values(const CIntvlSet& set) { return std::vector<int>(set.begin(), set.end()); }

TEST(CSemitonesTest, ConstructionAndEditing) {
  EXPECT_EQ(CSemitones().Word(), 0u);
  EXPECT_EQ((CSemitones{0, 4, 7, 12}).Word(), 0x91u);
  EXPECT_EQ((CSemitones{0, 4, 7, ULONG_MAX}).Word(), 0x91u);
  // Braces with one number give a list of one index, not a word.
  EXPECT_TRUE((CSemitones{0x91}).IsEmpty());
  EXPECT_EQ(CSemitones(0x91).Word(), 0x91u);

  CSemitones mask(0x91);
  mask.SetSemitone(12, true);
  mask.SetSemitone(ULONG_MAX, true);
  EXPECT_EQ(mask.Word(), 0x91u);
  mask.SetSemitone(10, true);
  mask.SetSemitone(0, false);
  EXPECT_EQ(mask.Word(), 0x490u);
  mask.Reset();
  EXPECT_TRUE(mask.IsEmpty());
}

TEST(CSemitonesTest, IntervalsFoldIntoTheOctave) {
  struct Case {
    int intvl;
    unsigned long ix;
  };
  // The remainder of a negative number is negative in C++, so -13 gives -1 and has to be raised by
  // 12 to reach 11. INT_MIN leaves -8 and so becomes 4, which also shows that the value must not
  // be negated first.
  const Case cases[] = {{0, 0}, {11, 11}, {12, 0}, {16, 4}, {-1, 11}, {-12, 0}, {-13, 11}, {INT_MAX, 7}, {INT_MIN, 4}};
  for (const Case& c : cases) {
    EXPECT_EQ(CSemitones::SemitoneIxFromIntvl(c.intvl), c.ix) << c.intvl;
    CSemitones mask;
    mask.AddIntvl(c.intvl);
    EXPECT_EQ(mask.Word(), std::uint64_t{1} << c.ix) << c.intvl;
    mask.EraseIntvl(c.intvl);
    EXPECT_TRUE(mask.IsEmpty());
  }
  CSemitones mask;
  mask.AddIntvl(16);
  // Adding folds but asking does not: 16 was stored as bit 4, and only the question for 4 finds
  // it.
  EXPECT_TRUE(mask.HasIntvl(4));
  EXPECT_FALSE(mask.HasIntvl(16));
  EXPECT_FALSE(CSemitones(0xFFF).HasIntvl(-1));
  // Bit 12 is set in this word, yet the answer is no, so the range 0..11 is checked and not just
  // the bit.
  EXPECT_FALSE(CSemitones(0x1000).HasIntvl(12));
  EXPECT_FALSE(CSemitones(~std::uint64_t{0}).HasIntvl(INT_MIN));

  // In braces -1 is an interval like the others. It folds to 11 and 14 folds to 2, which gives
  // bits 0, 2, 4, 7 and 11, or 0x895.
  mask.SetFromIntvlSet(CIntvlSet{0, 4, 7, 14, -1});
  EXPECT_EQ(mask.Word(), 0x895u);
  // In parentheses -1 only ends the list. The 23 folds to 11, so bits 2 and 11 are cleared.
  mask.EraseIntvls(CIntvlSet(2, 23, -1));
  EXPECT_EQ(mask.Word(), 0x091u);
  mask.AddIntvls(CIntvlSet(22, -1));
  EXPECT_EQ(mask.Word(), 0x491u);
}

TEST(CSemitonesTest, IntervalSetTests) {
  const CSemitones triad(0x91);
  EXPECT_TRUE(triad.HasTheseOrMoreIntvls(CIntvlSet(0, 4, -1)));
  EXPECT_TRUE(triad.HasTheseOrMoreIntvls(CIntvlSet(0, 4, 7, -1)));
  // 16 would fold to the third that is present, but the set tests take intervals as they stand, so
  // it counts as missing.
  EXPECT_FALSE(triad.HasTheseOrMoreIntvls(CIntvlSet(0, 16, -1)));
  EXPECT_FALSE(triad.HasTheseOrMoreIntvls(CIntvlSet()));
  EXPECT_FALSE(triad.HasTheseOrMoreIntvls(CIntvlSet{-12, 0}));
  EXPECT_TRUE(triad.HasExactlyTheseIntvls(CIntvlSet(0, 4, 7, -1)));
  EXPECT_FALSE(triad.HasExactlyTheseIntvls(CIntvlSet(0, 4, -1)));
  // As many intervals as the triad has notes, but 19 is not 7: comparing the sizes alone would
  // accept it.
  EXPECT_FALSE(triad.HasExactlyTheseIntvls(CIntvlSet(0, 4, 19, -1)));
  EXPECT_FALSE(CSemitones().HasExactlyTheseIntvls(CIntvlSet()));
}

TEST(CSemitonesTest, IntervalSetConversions) {
  const CIntvlSet set = CSemitones(0x91).IntvlSet();
  EXPECT_EQ(Values(set), (std::vector<int>{0, 4, 7}));
  EXPECT_EQ(set.mWrapIntvl, 12);
  EXPECT_EQ(CIntvlSet(0, 4, 7, 14, -1).ToSemitones().Word(), 0x95u);
  // Here bit 12 is dropped and the lower notes survive, whereas ToVectorBool turns the same word
  // into twelve false flags.
  EXPECT_EQ(CSemitones(0x1091).IntvlSet(), CIntvlSet(0, 4, 7, -1));

  CIntvlSet target(1, 2, 3, -1);
  target.SetFromSemitones(CSemitones(0x5AD));
  EXPECT_EQ(target, CIntvlSet(0, 2, 3, 5, 7, 8, 10, -1));
  EXPECT_EQ(target.mWrapIntvl, 12);
}

TEST(CSemitonesTest, VectorBoolConversions) {
  std::vector<bool> flags(20, true);
  CSemitones(0x1091).ToVectorBool(flags);
  // The vector came in with twenty true flags; it is replaced as a whole, and the bit above 11
  // makes each of the twelve flags false.
  EXPECT_EQ(flags, std::vector<bool>(12, false));
  CSemitones(0x091).ToVectorBool(flags);
  EXPECT_EQ(flags, (std::vector<bool>{true, false, false, false, true, false, false, true, false, false, false, false}));

  EXPECT_EQ(CSemitones::VectorBoolToInt({}), 0);
  EXPECT_EQ(CSemitones::VectorBoolToInt(std::vector<bool>(32, true)), -1);
  std::vector<bool> long_flags(40, false);
  // Flag 31 is the sign bit of a 32-bit int, so on its own it gives INT_MIN, and the flags behind
  // it have no place.
  long_flags[31] = true;
  long_flags[32] = true;  // beyond an int: ignored
  long_flags[39] = true;
  EXPECT_EQ(CSemitones::VectorBoolToInt(long_flags), INT_MIN);
}

TEST(CSemitonesTest, SizeCountsBits0To31) {
  EXPECT_EQ(CSemitones(0xAB5).size(), 7u);
  EXPECT_EQ(CSemitones(0xFFF).size(), 12u);
  EXPECT_EQ(CSemitones().size(), 0u);
  EXPECT_EQ(CSemitones(0x80000001).size(), 2u);
  EXPECT_EQ(CSemitones(0x100000001).size(), 1u);
}

TEST(CSemitonesTest, RotateRootToIx) {
  CSemitones mask(0xAB5);
  // Bit 9 moves to bit 0 and the rest follow modulo 12: 0, 2, 4, 5, 7, 9, 11 become 3, 5, 7, 8,
  // 10, 0, 2, which is 0x5AD.
  mask.RotateRootToIx(9);
  EXPECT_EQ(mask.Word(), 0x5ADu);  // C major seen from A
  mask = CSemitones(0x1AB5);
  // Rotating by 0 is not without effect, as it clears bit 12; an index out of range keeps that
  // bit.
  mask.RotateRootToIx(0);
  EXPECT_EQ(mask.Word(), 0xAB5u);
  mask = CSemitones(0x91);
  mask.RotateRootToIx(4);
  EXPECT_EQ(mask.Word(), 0x109u);  // {0, 3, 8}
  // An index outside 0..11 leaves the mask as it is, higher bits included.
  for (unsigned long ix : {12ul, 13ul, ULONG_MAX}) {
    mask = CSemitones(0x1091);
    mask.RotateRootToIx(ix);
    EXPECT_EQ(mask.Word(), 0x1091u);
  }
}

TEST(CSemitonesTest, ModalListsAndQueries) {
  EXPECT_EQ(kModalCountSeenAtStaticInit, 7u);
  EXPECT_TRUE(kMajorModalSeenAtStaticInit);
  EXPECT_EQ(Words(CSemitones_ScalesModalAll),
            (std::vector<std::uint64_t>{0xAB5, 0x6AD, 0x5AB, 0xAD5, 0x6B5, 0x5AD, 0x56B}));
  EXPECT_EQ(Words(CSemitones_ScalesModalMajor), (std::vector<std::uint64_t>{0xAB5, 0xAD5, 0x6B5}));
  // Three major and three minor modes leave 0x56B as the one of the seven that belongs to neither
  // list.
  EXPECT_EQ(Words(CSemitones_ScalesModalMinor), (std::vector<std::uint64_t>{0x6AD, 0x5AB, 0x5AD}));
  EXPECT_TRUE(CSemitones(0x6AD).IsModalScale());
  EXPECT_FALSE(CSemitones(0x4AD).IsModalScale());
  EXPECT_FALSE(CSemitones(0x1AB5).IsModalScale());
  EXPECT_TRUE(CSemitones(0x56B).IsModalScale());
  EXPECT_FALSE(CSemitones(0x56B).IsModalScaleMajor());
  EXPECT_FALSE(CSemitones(0x56B).IsModalScaleMinor());
  EXPECT_TRUE(CSemitones(0xAD5).IsModalScaleMajor());
  EXPECT_FALSE(CSemitones(0xAB5).IsModalScaleMinor());
  EXPECT_TRUE(CSemitones(0x5AB).IsModalScaleMinor());
  // Every mask the lists hold answers its query, and no other mask does.
  for (std::uint64_t w = 0; w < 4096; ++w) {
    const CSemitones m(w);
    bool inAll = false, inMajor = false, inMinor = false;
    for (const CSemitones& s : CSemitones_ScalesModalAll) inAll = inAll || s == m;
    for (const CSemitones& s : CSemitones_ScalesModalMajor) inMajor = inMajor || s == m;
    for (const CSemitones& s : CSemitones_ScalesModalMinor) inMinor = inMinor || s == m;
    ASSERT_EQ(m.IsModalScale(), inAll) << w;
    ASSERT_EQ(m.IsModalScaleMajor(), inMajor) << w;
    ASSERT_EQ(m.IsModalScaleMinor(), inMinor) << w;
  }
}

TEST(CSemitonesTest, ChordVocabularies) {
  // The order is compared too, since the same chord has different places: 145 is at index 2 here
  // and in the common list, but at index 3 in the next one. The first two entries, the empty and
  // the full mask, are shared.
  EXPECT_EQ(Words(CSemitones::_sSemitones_Chords_MajorMinorMode, 4), (std::vector<std::uint64_t>{0, 4095, 145, 137}));
  EXPECT_EQ(Words(CSemitones::_sSemitones_Chords_OstraRecognizedMode, 18),
            (std::vector<std::uint64_t>{0, 4095, 1, 145, 137, 1169, 2193, 149, 1161, 2185, 73, 585, 273, 1297, 133,
                                        161, 129, 1153}));
  EXPECT_EQ(Words(CSemitones::_sSemitones_Chords_CommonMode, 18),
            (std::vector<std::uint64_t>{0, 4095, 145, 137, 657, 649, 1169, 2193, 149, 1161, 73, 585, 1097, 273, 1297,
                                        133, 161, 129}));
}

// ---------------------------------------------------------------- quantization

// The quantization rules written as the walks they describe, to check the
// bit-scan implementation against.
struct Reference {
  std::uint64_t word;

  // Folds negative positions as well, so -1 reads bit 11, and bits above 11 are never looked at.
  bool Bit(long k) const { return ((word >> (((k % 12) + 12) % 12)) & 1u) != 0; }

  int NoRight(long ix) const {
    for (long k = 0; k <= 12; ++k) {
      if (Bit(ix + k)) return static_cast<int>(k);
    }
    return -129;
  }
  // Walks down and through the octave border, so the result can leave 0..11: with only semitone 1
  // present, starting from 0 gives -11. No note at all gives -129.
  int NoLeft(long ix) const {
    for (long k = 0; k <= 11; ++k) {
      if (Bit(ix - k)) return static_cast<int>(-k);
    }
    return -129;
  }
  static int Abs(int v) { return v < 0 ? -v : v; }
  int NoClosest(long ix, int dir) const {
    const int l = NoLeft(ix), r = NoRight(ix);
    // Strictly less, so a tie goes to the right for direction 0 and, with the mirrored test below,
    // to the left for the other. In 0x91, semitone 2 lies between 0 and 4 and gives 2 or -2.
    if (dir == 0) return Abs(l) < Abs(r) ? l : r;
    return Abs(l) > Abs(r) ? r : l;
  }
  // Walks down like NoLeft but goes from 0 to 11, so the interval stays inside the octave and may
  // point the other way. With only semitone 1 present, starting from 0 gives the interval 1 with
  // the distance 11.
  TIntvlAndAbsDist YesLeft(long ix) const {
    long v = ix;
    for (int step = 0; step < 12; ++step) {
      if (Bit(v)) return {static_cast<int>(v - ix), static_cast<int>(((ix - v) % 12 + 12) % 12)};
      v = v == 0 ? 11 : v - 1;
    }
    return {-129, INT_MAX};
  }
  TIntvlAndAbsDist YesRight(long ix) const {
    long v = ix;
    for (int step = 0; step < 12; ++step) {
      if (Bit(v)) return {static_cast<int>(v - ix), static_cast<int>(((v - ix) % 12 + 12) % 12)};
      v = v == 11 ? 0 : v + 1;
    }
    return {-129, INT_MAX};
  }
  int YesClosest(long ix, int dir) const {
    const TIntvlAndAbsDist l = YesLeft(ix), r = YesRight(ix);
    // Compares the steps walked, not the size of the intervals. In 0x91, semitone 10 is 3 steps
    // from 7 and 2 steps from 0, so the result is -10, although -3 is the smaller jump.
    if (dir == 0) return l.mAbsDist < r.mAbsDist ? l.mIntvl : r.mIntvl;
    return l.mAbsDist > r.mAbsDist ? r.mIntvl : l.mIntvl;
  }
  int AsIntvl(long ix, int dir, int wrap) const {
    if (word == 0) return -129;
    // Comes before direction and wrap are read, as in the tested code, where a present semitone
    // answers 0 even with bad arguments.
    if (Bit(ix)) return 0;
    if (wrap == 0) return dir == 2 ? YesRight(ix).mIntvl : dir == 3 ? YesLeft(ix).mIntvl : YesClosest(ix, dir);
    return dir == 2 ? NoRight(ix) : dir == 3 ? NoLeft(ix) : NoClosest(ix, dir);
  }
};

constexpr TQuantizeDirection kDirections[] = {TQuantizeDirection_ClosestPreferRight,
                                              TQuantizeDirection_ClosestPreferLeft, TQuantizeDirection_Right,
                                              TQuantizeDirection_Left};
constexpr TWrapAtOctave kWraps[] = {TWrapAtOctave_Yes, TWrapAtOctave_No};

TEST(CSemitonesQuantizeTest, ExamplesOfBothModes) {
  struct Case {
    std::uint64_t word;
    unsigned long ix;
    TQuantizeDirection dir;
    TWrapAtOctave wrap;
    int expected;
  };
  const Case cases[] = {
      {0x91, 2, TQuantizeDirection_ClosestPreferRight, TWrapAtOctave_No, 2},
      {0x91, 2, TQuantizeDirection_ClosestPreferLeft, TWrapAtOctave_No, -2},
      {0x91, 10, TQuantizeDirection_ClosestPreferRight, TWrapAtOctave_No, 2},
      {0x91, 10, TQuantizeDirection_ClosestPreferLeft, TWrapAtOctave_No, 2},
      {0x91, 10, TQuantizeDirection_Left, TWrapAtOctave_No, -3},
      {0x91, 10, TQuantizeDirection_ClosestPreferRight, TWrapAtOctave_Yes, -10},
      {0x91, 10, TQuantizeDirection_Right, TWrapAtOctave_Yes, -10},
      {0x91, 10, TQuantizeDirection_Left, TWrapAtOctave_Yes, -3},
      {0x001, 6, TQuantizeDirection_ClosestPreferRight, TWrapAtOctave_No, 6},
      {0x001, 6, TQuantizeDirection_ClosestPreferLeft, TWrapAtOctave_No, -6},
      {0x001, 6, TQuantizeDirection_ClosestPreferRight, TWrapAtOctave_Yes, -6},
      {0x001, 6, TQuantizeDirection_ClosestPreferLeft, TWrapAtOctave_Yes, -6},
      {0x800, 0, TQuantizeDirection_Right, TWrapAtOctave_No, 11},
      {0x800, 0, TQuantizeDirection_Right, TWrapAtOctave_Yes, 11},
      {0x002, 0, TQuantizeDirection_Left, TWrapAtOctave_No, -11},
      {0x002, 0, TQuantizeDirection_Left, TWrapAtOctave_Yes, 1},
      {0x000, 3, TQuantizeDirection_ClosestPreferRight, TWrapAtOctave_Yes, -129},
      {0x1000, 3, TQuantizeDirection_Right, TWrapAtOctave_No, -129},  // only a bit above 11
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CSemitones(c.word).QuantizeToActiveSemitonesAsIntvl(c.ix, {c.dir, c.wrap}), c.expected)
        << std::hex << c.word << std::dec << " ix " << c.ix << " dir " << c.dir << " wrap " << c.wrap;
  }
  for (TQuantizeDirection dir : kDirections) {
    for (TWrapAtOctave wrap : kWraps) {
      EXPECT_EQ(CSemitones(0x91).QuantizeToActiveSemitonesAsIntvl(4, {dir, wrap}), 0);
    }
  }
}

TEST(CSemitonesQuantizeTest, OutOfRangeArgumentsGiveNoResult) {
  const CSemitones triad(0x91);
  const auto badDir = static_cast<TQuantizeDirection>(4);
  const auto negativeDir = static_cast<TQuantizeDirection>(-1);
  const auto badWrap = static_cast<TWrapAtOctave>(2);
  EXPECT_EQ(triad.QuantizeToActiveSemitonesAsIntvl(2, {badDir, TWrapAtOctave_Yes}), -129);
  EXPECT_EQ(triad.QuantizeToActiveSemitonesAsIntvl(2, {negativeDir, TWrapAtOctave_No}), -129);
  EXPECT_EQ(triad.QuantizeToActiveSemitonesAsIntvl(2, {TQuantizeDirection_Right, badWrap}), -129);
  // The Closest helpers accept just the two Closest directions; a plain Right or Left, valid
  // elsewhere, gives -129 here.
  EXPECT_EQ(triad._Quantize_WrapAtOctave_Yes_Closest(2, TQuantizeDirection_Right), -129);
  EXPECT_EQ(triad._Quantize_WrapAtOctave_No_Closest(2, TQuantizeDirection_Left), -129);
  EXPECT_EQ(triad._Quantize_WrapAtOctave_Yes(2, badDir), -129);
  EXPECT_EQ(triad._Quantize_WrapAtOctave_No(2, badDir), -129);
  // A present semitone answers 0 before the direction and mode are read.
  EXPECT_EQ(triad.QuantizeToActiveSemitonesAsIntvl(4, {badDir, TWrapAtOctave_Yes}), 0);
  EXPECT_EQ(triad.QuantizeToActiveSemitonesAsIntvl(4, {TQuantizeDirection_Left, badWrap}), 0);
  // A semitone index of 12 or more has no result; as an index it stays.
  for (unsigned long ix : {12ul, 100ul, ULONG_MAX}) {
    for (TQuantizeDirection dir : kDirections) {
      for (TWrapAtOctave wrap : kWraps) EXPECT_EQ(triad.QuantizeToActiveSemitonesAsIntvl(ix, {dir, wrap}), -129);
      // The interval form reports a bad index with -129, but the index form hands it back
      // unchanged, so its caller must check the range itself.
      EXPECT_EQ(triad.QuantizeToActiveSemitonwAsIndex(ix, dir), ix);
      EXPECT_EQ(triad._Quantize_WrapAtOctave_Yes(ix, dir), -129);
      EXPECT_EQ(triad._Quantize_WrapAtOctave_No(ix, dir), -129);
    }
    EXPECT_EQ(triad._Quantize_WrapAtOctave_Yes_IntvlAndAbsDist_Left(ix).mIntvl, -129);
    EXPECT_EQ(triad._Quantize_WrapAtOctave_Yes_IntvlAndAbsDist_Right(ix).mAbsDist, INT_MAX);
    EXPECT_EQ(triad._Quantize_WrapAtOctave_No_IntvlLeft(ix), -129);
    EXPECT_EQ(triad._Quantize_WrapAtOctave_No_IntvlRight(ix), -129);
  }
  const TIntvlAndAbsDist none = CSemitones()._Quantize_WrapAtOctave_Yes_IntvlAndAbsDist_Left(5);
  EXPECT_EQ(none.mIntvl, -129);
  // The largest int as distance keeps a missing result from ever looking nearer than a real one.
  EXPECT_EQ(none.mAbsDist, INT_MAX);
}

TEST(CSemitonesQuantizeTest, AsIndex) {
  EXPECT_EQ(CSemitones().QuantizeToActiveSemitonwAsIndex(5, TQuantizeDirection_Right), 5u);
  // The index form works inside the octave: 10 with the interval -10 gives 0, not 12.
  EXPECT_EQ(CSemitones(0x91).QuantizeToActiveSemitonwAsIndex(10, TQuantizeDirection_ClosestPreferRight), 0u);
  EXPECT_EQ(CSemitones(0x91).QuantizeToActiveSemitonwAsIndex(10, TQuantizeDirection_Left), 7u);
  EXPECT_EQ(CSemitones(0x91).QuantizeToActiveSemitonwAsIndex(2, TQuantizeDirection_ClosestPreferLeft), 0u);
  EXPECT_EQ(CSemitones(0x91).QuantizeToActiveSemitonwAsIndex(2, TQuantizeDirection_ClosestPreferRight), 4u);
}

// Every proper mask, semitone, direction and mode against the walks.
TEST(CSemitonesQuantizeTest, AllMasksAgreeWithTheWalks) {
  for (std::uint64_t w = 0; w < 4096; ++w) {
    const CSemitones mask(w);
    const Reference ref{w};
    for (unsigned long ix = 0; ix < 12; ++ix) {
      const TIntvlAndAbsDist yl = mask._Quantize_WrapAtOctave_Yes_IntvlAndAbsDist_Left(ix);
      const TIntvlAndAbsDist yr = mask._Quantize_WrapAtOctave_Yes_IntvlAndAbsDist_Right(ix);
      ASSERT_EQ(yl.mIntvl, ref.YesLeft(ix).mIntvl) << w << " " << ix;
      ASSERT_EQ(yl.mAbsDist, ref.YesLeft(ix).mAbsDist) << w << " " << ix;
      ASSERT_EQ(yr.mIntvl, ref.YesRight(ix).mIntvl) << w << " " << ix;
      ASSERT_EQ(yr.mAbsDist, ref.YesRight(ix).mAbsDist) << w << " " << ix;
      ASSERT_EQ(mask._Quantize_WrapAtOctave_No_IntvlLeft(ix), ref.NoLeft(ix)) << w << " " << ix;
      ASSERT_EQ(mask._Quantize_WrapAtOctave_No_IntvlRight(ix), ref.NoRight(ix)) << w << " " << ix;
      for (TQuantizeDirection dir : kDirections) {
        for (TWrapAtOctave wrap : kWraps) {
          const int r = mask.QuantizeToActiveSemitonesAsIntvl(ix, {dir, wrap});
          ASSERT_EQ(r, ref.AsIntvl(ix, dir, wrap)) << w << " " << ix << " " << dir << " " << wrap;
          // The empty mask answers -129, which lands on no semitone, so the checks below do not
          // apply to it.
          if (w == 0) continue;
          // Any result lands on a present semitone; with wrap inside the octave.
          ASSERT_TRUE(mask.HasIntvl(static_cast<int>((static_cast<long>(ix) + r + 12) % 12)));
          if (wrap == TWrapAtOctave_Yes) {
            ASSERT_TRUE(static_cast<long>(ix) + r >= 0 && static_cast<long>(ix) + r < 12);
          }
        }
        const unsigned long index = mask.QuantizeToActiveSemitonwAsIndex(ix, dir);
        ASSERT_LT(index, 12u);
        if (w != 0) {
          ASSERT_TRUE(mask.HasIntvl(static_cast<int>(index)));
          ASSERT_EQ(static_cast<long>(index), static_cast<long>(ix) + ref.AsIntvl(ix, dir, 0)) << w << " " << ix;
        }
      }
    }
  }
}

// ---------------------------------------------------------------- conversions of all masks

std::string ExpectedJson(std::uint64_t w) {
  std::string s = "[";
  for (int k = 0; k < 12; ++k) {
    if (k != 0) s += ',';
    s += ((w >> k) & 1u) != 0 ? '1' : '0';
  }
  return s + "]";
}

TEST(CSemitonesTest, AllMasksRoundTripThroughTheirConversions) {
  std::vector<bool> flags;
  for (std::uint64_t w = 0; w < 4096; ++w) {
    const CSemitones mask(w);
    const CIntvlSet set = mask.IntvlSet();
    ASSERT_EQ(set.size(), mask.size());
    ASSERT_EQ(set.ToSemitones(), mask);
    CSemitones back;
    back.SetFromIntvlSet(set);
    ASSERT_EQ(back, mask);
    CIntvlSet fromMask;
    fromMask.SetFromSemitones(mask);
    ASSERT_EQ(fromMask, set);
    // A mask has its own intervals, except for the empty one, where both set tests answer false.
    ASSERT_EQ(mask.HasExactlyTheseIntvls(set), w != 0);
    ASSERT_EQ(mask.HasTheseOrMoreIntvls(set), w != 0);

    mask.ToVectorBool(flags);
    ASSERT_EQ(flags.size(), 12u);
    ASSERT_EQ(static_cast<std::uint64_t>(CSemitones::VectorBoolToInt(flags)), w);

    for (unsigned long ix = 0; ix < 12; ++ix) {
      CSemitones rotated = mask;
      rotated.RotateRootToIx(ix);
      ASSERT_EQ(rotated.size(), mask.size());
      ASSERT_EQ(rotated.HasIntvl(0), mask.HasIntvl(static_cast<int>(ix)));
      // Turns back by the rest of the octave; the remainder maps 12 to 0, since RotateRootToIx
      // accepts only 0 to 11.
      rotated.RotateRootToIx((12 - ix) % 12);
      ASSERT_EQ(rotated, mask) << w << " " << ix;
    }

    std::ostringstream os;
    mask.AppendJSONString(os);
    ASSERT_EQ(os.str(), ExpectedJson(w));
  }
}

TEST(CSemitonesTest, JsonText) {
  std::ostringstream os;
  CSemitones(0xAB5).AppendJSONString(os) << '|';
  CSemitones().AppendJSONString(os);
  CSemitones(0xF000).AppendJSONString(os);
  EXPECT_EQ(os.str(), "[1,0,1,0,1,1,0,1,0,1,0,1]|[0,0,0,0,0,0,0,0,0,0,0,0][0,0,0,0,0,0,0,0,0,0,0,0]");
}

struct GroupingPunct : std::numpunct<char> {
  char do_thousands_sep() const override { return ','; }
  // The character with the value 3, not the digit, asks for groups of three; the digit would mean
  // groups of 51 in ASCII.
  std::string do_grouping() const override { return "\3"; }
};

TEST(CSemitonesTest, TraceTexts) {
  EXPECT_EQ(CSemitones(0xAB5).TraceString(), "2741=+.+.++.+.+.+");
  EXPECT_EQ(CSemitones(0x91).TraceBriefString(), "145=+...+..+....");
  // The number shows the whole word, the signs only bits 0 to 11. Unlike the flags of
  // ToVectorBool, the signs are not blanked by higher bits.
  EXPECT_EQ(CSemitones(~std::uint64_t{0}).TraceString(), "18446744073709551615=++++++++++++");
  EXPECT_STREQ(CSemitones(0x1000).TraceStr(), "4096=............");

  std::ostringstream os;
  // The locale takes over the facet and deletes it, so new without a matching delete is correct
  // here. The trace must ignore it and write 4095, not 4,095.
  os.imbue(std::locale(std::locale::classic(), new GroupingPunct));
  os << CSemitones(0xFFF) << '|';
  EXPECT_EQ(os.str(), "4095=++++++++++++|");

  testing::internal::CaptureStdout();
  CSemitones(1).Trace();
  CSemitones(2).TraceBrief();
  CSemitones(3).TraceForInitializerList();
  // Only the texts of the first two calls are expected; TraceForInitializerList writes nothing to
  // the standard output.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "1=+...........2=.+..........");
}

}  // namespace
}  // namespace tessaloom
