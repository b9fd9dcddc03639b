// Chord-symbol text: tokens, bar lines and holds, the joined "ma" tokens,
// the deleted characters, the separator patterns and damaged settings.
#include "tessaloom/harmony/chord_string_parse.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/harmony/harmony_test_util.h"

namespace tessaloom {
namespace {

using harmony_test::Lite;

// "symbol@position" per record, "-" for a chord without root.
std::vector<std::string> Read(const std::string& text, TChordStringParse const& settings = {}) {
  std::vector<std::string> out;
  for (const CHarmAnlsChordWithPos& c : ParseStringIntoHarmAnlsChords::ParseIntoChords(text, settings)) {
    EXPECT_EQ(c.mRootDistToHarmCenter, -1);
    EXPECT_EQ(c.mBassDistToHarmCenter, -1);
    std::string name = c.IsUndef() ? "-" : std::to_string(c.mRootKeyEnh.mKeyNr) + ":" +
                                               std::to_string(c.mSemitones.Word());
    char position[32];
    std::snprintf(position, sizeof position, "@%g", c.mPosition);
    out.push_back(name + position);
  }
  return out;
}

using Records = std::vector<std::string>;

TEST(ChordStringParseTest, LibrarySettings) {
  struct Case {
    const char* text;
    Records records;
  } const cases[] = {
      {"C . . . | F . G .", {"0:145@0", "5:145@4", "7:145@6", "-@8"}},
      {"C | F", {"0:145@0", "5:145@4", "-@5"}},
      {"| C", {"0:145@0", "-@1"}},
      {"C maj7 F", {"0:2193@0", "5:145@1", "-@2"}},
      {"maj7 C", {"-@0", "0:145@1", "-@2"}},
      {"C maj7 maj9", {"0:2197@0", "-@1"}},           // one token, Cmaj7maj9
      {"C | maj7", {"0:145@0", "-@4", "-@5"}},      // the bar stays
      {"C . maj7", {"0:145@0", "-@2", "-@3"}},      // a hold is no chord either
      {"{C} F", {"0:145@0", "5:145@1", "-@2"}},
      {"C-7", {"0:1161@0", "-@1"}},                 // minor seventh
      {"C - F", {"0:145@0", "5:145@1", "-@2"}},
      {"C --F", {"0:145@0", "5:145@1", "-@2"}},
      {"  C\tG\n\v\f\rAm   ", {"0:145@0", "7:145@1", "9:137@2", "-@3"}},
      {"\xEF\xBB\xBF" "C G", {"0:145@0", "7:145@1", "-@2"}},
      {". . |", {}},
      {"", {}},
      {"{}-", {}},
      {"Xyz", {"-@0", "-@1"}},
      {"C . . . . |", {"0:145@0", "-@8"}},
      {"C\xC2\xA0G", {"0:145@0", "-@1"}},           // no-break space is no separator
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Read(c.text), c.records);
  }
}

TEST(ChordStringParseTest, BarLinesAfterManyShortChords) {
  TChordStringParse tenth;
  tenth.mChordLength = 0.1;
  std::string text;
  for (int k = 0; k < 40; ++k) text += "C ";
  const CHarmAnlsChords chords = ParseStringIntoHarmAnlsChords::ParseIntoChords(text + "| G", tenth);
  ASSERT_EQ(chords.size(), 42u);
  EXPECT_EQ(chords[40].mPosition, 4.0);  // on the bar line, not the next
  EXPECT_EQ(chords[41].mPosition, 4.1);
  for (std::size_t i = 1; i < chords.size(); ++i) EXPECT_LE(chords[i - 1].mPosition, chords[i].mPosition);
}

TEST(ChordStringParseTest, OtherSettings) {
  TChordStringParse comma;
  comma.mSeparatorRegex = ",";
  comma.mBarLength = 3.0;
  comma.mChordLength = 0.5;
  comma.mBarTokens = {"||", "|"};
  comma.mHoldTokens = {"%"};
  EXPECT_EQ(Read("C,%,||,G", comma), (Records{"0:145@0", "7:145@3", "-@3.5"}));
  // Empty tokens between separators are skipped; a leading separator gives one.
  EXPECT_EQ(Read(",C,,G,", comma), (Records{"0:145@0", "7:145@0.5", "-@1"}));
  EXPECT_EQ(Read("C G", comma), (Records{"0:145@0", "-@0.5"}));  // one token "C G"

  TChordStringParse refused;
  refused.mSeparatorRegex = "(";
  EXPECT_FALSE(refused.mSeparatorRegex.IsValid());
  EXPECT_EQ(refused.mSeparatorRegex.Pattern(), "(");
  EXPECT_EQ(Read("C G", refused).size(), 2u);  // matches nothing: one token
  EXPECT_EQ(TChordStringParse{}.mSeparatorRegex.Pattern(), "\\s+");

  // A long run of separators through the hand-made split.
  EXPECT_TRUE(Read(std::string(1 << 20, ' ')).empty());
  // Chord length 0: every chord at 0.
  TChordStringParse still;
  still.mChordLength = 0.0;
  EXPECT_EQ(Read("C G | F", still), (Records{"0:145@0", "7:145@0", "5:145@0", "-@0"}));
}

TEST(ChordStringParseTest, DamagedLengthsGiveNoChords) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (double bar : {0.0, -4.0, nan, inf}) {
    TChordStringParse s;
    s.mBarLength = bar;
    EXPECT_TRUE(Read("C G", s).empty()) << bar;
  }
  for (double chord : {-1.0, nan, inf, -inf}) {
    TChordStringParse s;
    s.mChordLength = chord;
    EXPECT_TRUE(Read("C G", s).empty()) << chord;
  }
  // Positions that would pass the largest double end the walk.
  TChordStringParse huge;
  huge.mChordLength = DBL_MAX / 2;
  const CHarmAnlsChords chords = ParseStringIntoHarmAnlsChords::ParseIntoChords("C G A B", huge);
  for (const auto& c : chords) EXPECT_TRUE(std::isfinite(c.mPosition));
  EXPECT_TRUE(chords.back().IsUndef());
}

TEST(ChordStringParseTest, JoiningTokens) {
  std::vector<std::string> tokens{"ma", "C", "maj7", "ma9", "|", "maj", "", "ma", "F", "mad"};
  ParseStringIntoHarmAnlsChords::_CorrectTokenizationOf(tokens);
  EXPECT_EQ(tokens, (std::vector<std::string>{"ma", "Cmaj7ma9", "|", "maj", "", "ma", "Fmad"}));
  std::vector<std::string> none;
  ParseStringIntoHarmAnlsChords::_CorrectTokenizationOf(none);
  EXPECT_TRUE(none.empty());

  // The list's own forms.
  CHarmAnlsChords chords("G7 C", TChordStringParse{});
  ASSERT_EQ(chords.size(), 3u);
  EXPECT_EQ(chords[0], CHarmAnlsChordWithPos(Lite("G7"), 0.0));
  chords.ParseStringIntoChords("F", TChordStringParse{});
  EXPECT_EQ(chords.size(), 2u);
  EXPECT_EQ(chords[0].mRootKeyEnh, CKeyEnh_F);
}

}  // namespace
}  // namespace tessaloom
