/*
 * Checks matching of keywords against a text at a given position, and tables that look up an entry
 * by keyword. The Lowercase functions compare bytes as they stand; the advancing one adds the
 * matched length to the caller's position, so that a text can be read piece by piece together with
 * SkipLeadingBlanks. CompareStrs and the tables take no position and lower the ASCII letters of
 * the text first.
 */
#include "tessaloom/theory/text_match.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <vector>

namespace tessaloom {
namespace {

using H = SetFromStringHelper;
using Match = H::TMatch;

constexpr H::TSpaces kAny = H::TSpaces_AnyTextMayFollow;
constexpr H::TSpaces kOnly = H::TSpaces_OnlySpacesMayFollow;

// Longer spellings stand before their own beginnings because the first fit wins: with "sus" in
// front, "sus4" would match three characters and leave the 4 behind.
const std::vector<std::string> kSus4 = {"sus 4", "sus4", "sus", "s 4", "s4"};

TEST(TextMatch, FirstFitInListOrder) {
  struct Case {
    H::TSpaces spaces;
    std::vector<std::string> keywords;
    std::string text;
    int pos;
    Match expected;
  };
  // "sus  4" with two blanks fits neither "sus 4" nor "sus4", so "sus" gives 3. Under kOnly a
  // keyword that leaves letters over is passed by and the search goes on: "maj" leaves "or", then
  // "major" fits with 5. A trailing blank is not part of the length, hence 14 for "harmonic minor
  // ".
  const Case cases[] = {
      // First fit, not longest fit.
      {kAny, {"m", "min"}, "min", 0, {true, 1}},
      {kAny, {"min", "m"}, "min", 0, {true, 3}},
      {kAny, kSus4, "sus 4x", 0, {true, 5}},
      {kAny, kSus4, "sus4", 0, {true, 4}},
      {kAny, kSus4, "sus  4", 0, {true, 3}},
      {kAny, kSus4, "csus4", 1, {true, 4}},
      {kAny, kSus4, "xsus4", 0, {false, 0}},
      // Bytes are compared as they are.
      {kAny, kSus4, "SUS4", 0, {false, 0}},
      {kAny, {}, "sus4", 0, {false, 0}},
      // Under 1 the keyword must be the whole rest, blanks after it allowed.
      {kOnly, {"major"}, "major", 0, {true, 5}},
      {kOnly, {"major"}, "major   ", 0, {true, 5}},
      {kOnly, {"major"}, "major scale", 0, {false, 0}},
      {kOnly, {"major"}, "majorx", 0, {false, 0}},
      {kOnly, {"major"}, " major", 0, {false, 0}},
      {kOnly, {"major"}, " major", 1, {true, 5}},
      {kOnly, {"harmonic minor"}, "harmonic minor ", 0, {true, 14}},
      {kOnly, {"maj", "major"}, "major", 0, {true, 5}},
      // Values other than 0 and 1 count as 0.
      {static_cast<H::TSpaces>(7), {"maj"}, "major", 0, {true, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(H::CompareLowercaseStrs(c.spaces, c.keywords, c.text, c.pos), c.expected);
  }
}

TEST(TextMatch, PositionsOutsideTheTextMatchNothingAndStay) {
  const std::vector<std::string> keywords = {"ab", "a"};
  for (H::TSpaces spaces : {kAny, kOnly}) {
    // 3 is the end of "xab" and 4 lies past it; INT_MAX would overflow if a keyword's length were
    // added to it before the range check.
    for (int pos : {-1, INT_MIN, 3, 4, INT_MAX}) {
      SCOPED_TRACE(testing::Message() << spaces << " " << pos);
      EXPECT_EQ(H::CompareLowercaseStrs(spaces, keywords, "xab", pos), Match(false, 0));
      int moved = pos;
      EXPECT_FALSE(H::CompareLowercaseStrsAndOnMatchAdvanceStringPos(spaces, keywords, "xab", moved));
      EXPECT_EQ(moved, pos);
      H::SkipLeadingBlanks("   ", moved);
      EXPECT_EQ(moved, pos);
    }
  }
  // At the end nothing matches either.
  EXPECT_EQ(H::CompareLowercaseStrs(kAny, keywords, "xab", 3), Match(false, 0));
  EXPECT_TRUE(H::_RemainingLengthWithoutSpacesDiffers("a", "a", -1));
  EXPECT_TRUE(H::_RemainingLengthWithoutSpacesDiffers("a", "a", 2));
  // Blanks on both sides are left out of the lengths: from 1 the rest " sus4 " counts 4, like "sus
  // 4", while " sus4 x" counts 5.
  EXPECT_FALSE(H::_RemainingLengthWithoutSpacesDiffers("sus 4", "x sus4 ", 1));
  EXPECT_TRUE(H::_RemainingLengthWithoutSpacesDiffers("sus4", "x sus4 x", 1));
}

TEST(TextMatch, AdvanceAndSkipBlanks) {
  int pos = 1;
  EXPECT_TRUE(H::CompareLowercaseStrsAndOnMatchAdvanceStringPos(kAny, kSus4, "csus4x", pos));
  EXPECT_EQ(pos, 5);
  EXPECT_FALSE(H::CompareLowercaseStrsAndOnMatchAdvanceStringPos(kAny, kSus4, "csus4x", pos));
  EXPECT_EQ(pos, 5);

  struct Case {
    std::string text;
    int from, to;
  };
  const Case cases[] = {{"  x", 0, 2}, {"   ", 0, 3}, {"\tx", 0, 0}, {"a  b", 1, 3}, {"", 0, 0}};
  for (const Case& c : cases) {
    int p = c.from;
    H::SkipLeadingBlanks(c.text, p);
    EXPECT_EQ(p, c.to) << '"' << c.text << '"';
  }
}

TEST(TextMatch, CompareStrsLowersTheTextOnly) {
  EXPECT_TRUE(H::CompareStrs(kAny, {"sus4"}, "SUS4"));
  EXPECT_TRUE(H::CompareStrs(kAny, {"sus4"}, "Sus4 and more"));
  EXPECT_FALSE(H::CompareStrs(kOnly, {"sus4"}, "Sus4 and more"));
  // The text has become "sus4" by the time it is compared, so a keyword with a capital cannot
  // match; keywords must be given in lower case.
  EXPECT_FALSE(H::CompareStrs(kAny, {"Sus4"}, "Sus4"));
  // ASCII only, whatever the locale: other bytes stay.
  EXPECT_TRUE(H::CompareStrs(kOnly, {"abc\xC3\x89z"}, "AbC\xC3\x89Z"));
  EXPECT_FALSE(H::CompareStrs(kAny, {"\xC3\xA9"}, "\xC3\x89"));
}

TEST(KeywordsAndNames, FirstMatchingEntry) {
  CKeywordsAndNames table = {
      {{"major", "maj"}, "Major", 'M'},
      {{"minor", "min", "m"}, "Minor", 'm'},
      {{"maj7"}, "Major seventh", 'j'},
  };
  // "Maj7" begins with "maj", so kAny stops at the first entry; kOnly refuses that one because the
  // 7 is left, and goes on to the third. The order of the table therefore decides the result.
  EXPECT_EQ(table.FindFirstMatching(kAny, "Maj7")->mName, "Major");
  EXPECT_EQ(table.FindFirstMatching(kOnly, "Maj7")->mName, "Major seventh");
  EXPECT_EQ(table.FindFirstMatching(kOnly, "MINOR  ")->mNameToken, 'm');
  EXPECT_EQ(table.FindFirstMatching(kAny, "dorian"), table.end());
  const CKeywordsAndNames& constTable = table;
  EXPECT_EQ(constTable.FindFirstMatching(kAny, "m7"), constTable.begin() + 1);
  EXPECT_EQ(CKeywordsAndNames().FindFirstMatching(kAny, "major"), CKeywordsAndNames().end());
  EXPECT_TRUE(table[0].MatchesKeywords(kOnly, "MAJ"));
  EXPECT_FALSE(table[0].MatchesKeywords(kOnly, "MAJ7"));
}

TEST(KeywordsAndNames, TraceText) {
  const CKeywordsAndName entry{{"major", "maj"}, "Major", 'M'};
  const std::string expected = "CKeywordsAndName: Keywords [2] {\n  major\n  maj\n}\n, Name 'Major', NameToken M";
  EXPECT_EQ(entry.TraceString(), expected);
  EXPECT_EQ(entry.TraceBriefString(), expected);
  EXPECT_EQ(std::string(entry.TraceStr()), expected);
  std::ostringstream os;
  os << entry;
  EXPECT_EQ(os.str(), expected);
  // An empty entry has the zero character as its token, written out as a real byte. It is appended
  // as a char because a string built from a literal would end before it.
  EXPECT_EQ(CKeywordsAndName{}.TraceString(), std::string("CKeywordsAndName: Keywords [0] {\n}\n, Name '', NameToken ") + '\0');
}

}  // namespace
}  // namespace tessaloom
