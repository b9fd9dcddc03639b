/*
 * Tests patterns of twelve rules, one per semitone, that demand a note, forbid it or leave it
 * free, and lists of such patterns where one match is enough. Patterns are built from rules, from
 * semitone numbers or from an interval set, then held against masks; a plain walk over the flags
 * serves as the second opinion for 8192 masks. A pattern is also a vector that can be resized or
 * given odd values, so shortened, lengthened, empty and unknown contents are covered. The text
 * output is compared character by character.
 */
#include "tessaloom/theory/semitones_match.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <streambuf>
#include <string>
#include <type_traits>
#include <vector>

namespace tessaloom {
namespace {

constexpr TSemiMatch A = TSemiMatch_Absent;
constexpr TSemiMatch P = TSemiMatch_Present;
constexpr TSemiMatch X = TSemiMatch_Any;

// Rules in braces would turn into semitone numbers; only parentheses build
// a pattern from rules.
static_assert(!std::is_constructible_v<CSemitonesMatch, std::initializer_list<TSemiMatch>>);
// No number becomes a rule by itself, so {0, 4, 7} can only mean semitones, and the odd rules used
// below need an explicit cast.
static_assert(!std::is_convertible_v<int, TSemiMatch>);

std::vector<TSemiMatch> Rules(const CSemitonesMatch& m) { return std::vector<TSemiMatch>(m.begin(), m.end()); }

std::string Json(const CSemitonesMatch& m) {
  std::ostringstream os;
  m.AppendJSONString(os);
  return os.str();
}

// The example of the analysis: root, major third and fifth demanded, minor
// third forbidden, everything else free.
const CSemitonesMatch kMajorLike(P, X, X, A, P, X, X, P, X, X, X, X);

TEST(CSemitonesMatchTest, RulesAreStoredUnchanged) {
  EXPECT_EQ(Rules(kMajorLike), (std::vector<TSemiMatch>{P, X, X, A, P, X, X, P, X, X, X, X}));
  const auto odd = static_cast<TSemiMatch>(7);
  const CSemitonesMatch withOdd(odd, X, X, X, X, X, X, X, X, X, X, static_cast<TSemiMatch>(-3));
  EXPECT_EQ(withOdd[0], odd);
  EXPECT_EQ(withOdd[11], -3);
}

TEST(CSemitonesMatchTest, ExactPatternFromAList) {
  const CSemitonesMatch triad{0, 4, 7};
  EXPECT_EQ(Rules(triad), (std::vector<TSemiMatch>{P, A, A, A, P, A, A, P, A, A, A, A}));
  EXPECT_TRUE(triad.Matches(CSemitones(0x91)));
  EXPECT_FALSE(triad.Matches(CSemitones(0x491)));  // the seventh must be absent
  EXPECT_FALSE(triad.Matches(CSemitones(0x81)));   // the third must be present
  // 12 folds onto the root; anything above 12 is ignored.
  EXPECT_EQ(Rules(CSemitonesMatch{0, 12}), Rules(CSemitonesMatch{0}));
  EXPECT_EQ(Rules(CSemitonesMatch{0, 13}), Rules(CSemitonesMatch{0}));
  EXPECT_EQ(Rules(CSemitonesMatch{12}), Rules(CSemitonesMatch{0}));
  // A list whose only number is out of range still builds an exact pattern, one that forbids all
  // twelve semitones.
  EXPECT_EQ(Rules(CSemitonesMatch{ULONG_MAX}), std::vector<TSemiMatch>(12, A));
}

TEST(CSemitonesMatchTest, TwoListPattern) {
  const CSemitonesMatch seventhFree({0, 4, 7}, {10, 11});
  EXPECT_TRUE(seventhFree.Matches(CSemitones(0x91)));
  EXPECT_TRUE(seventhFree.Matches(CSemitones(0x491)));
  EXPECT_TRUE(seventhFree.Matches(CSemitones(0x891)));
  EXPECT_FALSE(seventhFree.Matches(CSemitones(0x95)));
  // Semitone 4 is in both lists, and the second one wins: it is free, not demanded.
  EXPECT_EQ(CSemitonesMatch({0, 4}, {4}).Semitone(4), X);
  EXPECT_EQ(CSemitonesMatch({0}, {12}).Semitone(0), X);
  EXPECT_EQ(CSemitonesMatch({0}, {13}).Semitone(1), A);
}

TEST(CSemitonesMatchTest, ResetsAndSingleSemitones) {
  CSemitonesMatch m{0, 4, 7};
  m.Reset();
  EXPECT_EQ(Rules(m), std::vector<TSemiMatch>(12, X));
  EXPECT_TRUE(m.Matches(CSemitones(0)));
  EXPECT_TRUE(m.Matches(CSemitones(0xFFF)));
  m.ResetToValue(A);
  EXPECT_EQ(Rules(m), std::vector<TSemiMatch>(12, A));

  m.SetSemitone(12, P);
  m.SetSemitone(13, P);
  m.SetSemitone(ULONG_MAX, P);
  m.SetSemitone(5, X);
  EXPECT_EQ(Rules(m), (std::vector<TSemiMatch>{P, A, A, A, A, X, A, A, A, A, A, A}));
  EXPECT_EQ(m.Semitone(12), P);
  EXPECT_EQ(m.Semitone(5), X);
  EXPECT_EQ(m.Semitone(1), A);
  // Reading out of range answers Any although the slots around are Absent, so a caller cannot tell
  // a bad index from a free semitone.
  EXPECT_EQ(m.Semitone(13), X);
  EXPECT_EQ(m.Semitone(ULONG_MAX), X);

  // A pattern shortened through the vector operations is left alone.
  m.resize(5);
  // Slot 1 still exists, yet the write has no effect: with fewer than twelve entries, the setter
  // and the getter leave the pattern alone.
  m.SetSemitone(1, P);
  EXPECT_EQ(m[1], A);
  EXPECT_EQ(m.Semitone(0), X);
}

TEST(CSemitonesMatchTest, FromIntervalSetDemandsPitchClasses) {
  CSemitonesMatch m{0};
  // The closing -1 of the parenthesized form ends the list and is no interval, so semitone 11
  // stays free; 14 folds to 2. In the braced form below, -1 is an interval and folds to 11.
  m.SetFromIntvlSet(CIntvlSet(0, 4, 7, 14, -1));
  EXPECT_EQ(Rules(m), (std::vector<TSemiMatch>{P, X, P, X, P, X, X, P, X, X, X, X}));
  EXPECT_TRUE(m.Matches(CSemitones(0xFFF)));
  EXPECT_FALSE(m.Matches(CSemitones(0x91)));
  m.SetFromIntvlSet(CIntvlSet{-1, INT_MIN});  // negative intervals fold into 0..11
  EXPECT_EQ(m.Semitone(11), P);
  EXPECT_EQ(m.Semitone(4), P);
}

TEST(CSemitonesMatchTest, MasksWithBitsAbove11HaveNoSemitones) {
  const CSemitones high(0x1091);
  EXPECT_FALSE((CSemitonesMatch{0, 4, 7}).Matches(high));
  EXPECT_FALSE(kMajorLike.Matches(high));
  // Bits 0, 4 and 7 are set in the word, and this pattern forbids 7. It matches only because bit
  // 12 makes the twelve flags read as false.
  EXPECT_TRUE(CSemitonesMatch({}, {0, 4}).Matches(high));  // only 0 and 2 rules
  CSemitonesMatch any{0};
  any.Reset();
  EXPECT_TRUE(any.Matches(CSemitones(~std::uint64_t{0})));
}

TEST(CSemitonesMatchTest, UnknownRulesAcceptEitherFlag) {
  CSemitonesMatch m{0};
  m[0] = static_cast<TSemiMatch>(7);
  EXPECT_TRUE(m.Matches(CSemitones(0)));
  EXPECT_TRUE(m.Matches(CSemitones(1)));
  m[1] = static_cast<TSemiMatch>(-1);
  EXPECT_TRUE(m.Matches(CSemitones(3)));
}

TEST(CSemitonesMatchTest, EmptyPatternMatchesNothing) {
  CSemitonesMatch m{0};
  m.clear();
  // A loop over no rules would find no contradiction and accept, so the empty pattern needs its
  // own rejection, even for the empty mask.
  EXPECT_FALSE(m.Matches(CSemitones(0)));
  EXPECT_FALSE(m.Matches(CSemitones(0xFFF)));
  EXPECT_EQ(Json(m), "[]");
}

// The matching rule written out literally: flags from ToVectorBool, then the
// walk.
bool ReferenceMatches(const CSemitonesMatch& m, const CSemitones& mask) {
  if (m.empty()) return false;
  std::vector<bool> flags;
  mask.ToVectorBool(flags);
  // Stops at the shorter of the two: a thirteenth rule is never read, and semitones behind a short
  // pattern are unrestricted. Any and unknown rules pass because only two values can reject.
  for (std::size_t k = 0; k < m.size() && k < flags.size(); ++k) {
    if (m[k] == TSemiMatch_Present && !flags[k]) return false;
    if (m[k] == TSemiMatch_Absent && flags[k]) return false;
  }
  return true;
}

TEST(CSemitonesMatchTest, AllMasksAgreeWithTheFlagWalk) {
  CSemitonesMatch longer = kMajorLike;
  longer.push_back(P);  // entries beyond twelve are not read
  CSemitonesMatch shorter{0, 4};
  shorter.resize(6);
  const CSemitonesMatch patterns[] = {kMajorLike, CSemitonesMatch{0, 3, 7}, CSemitonesMatch({0, 7}, {2, 5, 10}),
                                      longer, shorter};
  for (const CSemitonesMatch& pattern : patterns) {
    // 8192 is 2 to the power of 13, so the upper half of the masks has bit 12 set.
    for (std::uint64_t w = 0; w < 8192; ++w) {
      ASSERT_EQ(pattern.Matches(CSemitones(w)), ReferenceMatches(pattern, CSemitones(w))) << pattern << " " << w;
    }
  }
}

TEST(CSemitonesMatchTest, JsonAndTraceTexts) {
  EXPECT_EQ(Json(kMajorLike), "[1,x,x,0,1,x,x,1,x,x,x,x]");
  CSemitonesMatch odd{0};
  odd[1] = static_cast<TSemiMatch>(7);
  odd[2] = static_cast<TSemiMatch>(-12345);
  EXPECT_EQ(Json(odd), "[1,unknown TSemiMatch: 7,unknown TSemiMatch: -12345,0,0,0,0,0,0,0,0,0]");

  const std::string text = "CSemitonesMatch: [1,x,x,0,1,x,x,1,x,x,x,x]";
  EXPECT_EQ(kMajorLike.TraceString(), text);
  EXPECT_EQ(kMajorLike.TraceBriefString(), text);
  EXPECT_STREQ(kMajorLike.TraceStr(), text.c_str());
  std::ostringstream os;
  os << kMajorLike;
  EXPECT_EQ(os.str(), text);
  testing::internal::CaptureStdout();
  kMajorLike.Trace();
  kMajorLike.TraceBrief();
  // The texts follow each other directly, as neither call adds a line end.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), text + text);
}

TEST(CSemitonesMatchesTest, MatchesWhenAnyAlternativeMatches) {
  EXPECT_FALSE(CSemitonesMatches().Matches(CSemitones(0)));
  const CSemitonesMatches majorOrMinor{CSemitonesMatch{0, 4, 7}, CSemitonesMatch{0, 3, 7}};
  EXPECT_TRUE(majorOrMinor.Matches(CSemitones(0x91)));
  EXPECT_TRUE(majorOrMinor.Matches(CSemitones(0x89)));
  // 0x99 holds both thirds. Each alternative forbids the third of the other, and the alternatives
  // are not merged, so none fits.
  EXPECT_FALSE(majorOrMinor.Matches(CSemitones(0x99)));
}

// Counts the flushes that reach the buffer.
class CountingBuf : public std::stringbuf {
 public:
  int syncs = 0;

 protected:
  int sync() override {
    ++syncs;
    // The result has to be passed on, because the stream takes -1 as a failed flush and sets its
    // bad state.
    return std::stringbuf::sync();
  }
};

TEST(CSemitonesMatchesTest, JsonPutsEveryPatternOnItsOwnLineAndFlushes) {
  const CSemitonesMatches list{CSemitonesMatch{0, 4, 7}, kMajorLike};
  CountingBuf buf;
  std::ostream os(&buf);
  list.AppendJSONString(os);
  EXPECT_EQ(buf.str(), "[\n[1,0,0,0,1,0,0,1,0,0,0,0],\n[1,x,x,0,1,x,x,1,x,x,x,x],\n]\n");
  // One flush for each of the four line ends: the opening bracket, two patterns and the closing
  // bracket. The comma also follows the last pattern.
  EXPECT_EQ(buf.syncs, 4);

  std::ostringstream empty;
  CSemitonesMatches().AppendJSONString(empty);
  EXPECT_EQ(empty.str(), "[\n]\n");
}

TEST(CSemitonesMatchesTest, TraceTexts) {
  const CSemitonesMatches list{kMajorLike};
  const std::string text = "CSemitonesMatches: [\n[1,x,x,0,1,x,x,1,x,x,x,x],\n]\n";
  EXPECT_EQ(list.TraceString(), text);
  EXPECT_EQ(list.TraceBriefString(), text);
  EXPECT_STREQ(list.TraceStr(), text.c_str());
  std::ostringstream os;
  os << list;
  EXPECT_EQ(os.str(), text);
  testing::internal::CaptureStdout();
  list.Trace();
  list.TraceBrief();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), text + text);

  const CSemitonesMatches many(60, kMajorLike);
  // A pattern line has 27 characters, so 60 of them make 1620 and exceed the limit. TraceStr cuts
  // the text at 1022 characters, whereas TraceString returns it whole.
  ASSERT_GT(many.TraceString().size(), 1022u);
  EXPECT_EQ(std::string(many.TraceStr()), many.TraceString().substr(0, 1022));
}

}  // namespace
}  // namespace tessaloom
