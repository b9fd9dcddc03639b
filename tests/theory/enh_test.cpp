#include "tessaloom/theory/enh.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <locale>
#include <set>
#include <sstream>
#include <string>

namespace tessaloom {
namespace {

TEnh E(int v) { return static_cast<TEnh>(v); }

std::string Written(TEnh e) {
  std::ostringstream os;
  os << e;
  return os.str();
}

// A locale that groups every digit, to show that number text ignores it.
struct EveryDigitGrouped : std::numpunct<char> {
  char do_thousands_sep() const override { return ','; }
  std::string do_grouping() const override { return "\1"; }
};

TEST(Enh, SemitonesOfEverySpelling) {
  for (int v = -1; v <= 5; ++v) {
    EXPECT_EQ(EnhToSemitone(E(v)), v - 2) << v;
    EXPECT_EQ(SemitoneToEnh(v - 2), E(v)) << v;
  }
  for (int v : {6, 7, -2, -128, 127}) EXPECT_EQ(EnhToSemitone(E(v)), 0) << v;
  EXPECT_EQ(SemitoneToEnh(5), TEnh_sss);
  EXPECT_EQ(SemitoneToEnh(-4), TEnh_bbb);
  EXPECT_EQ(SemitoneToEnh(INT_MAX), TEnh_sss);
  EXPECT_EQ(SemitoneToEnh(INT_MIN), TEnh_bbb);
}

TEST(Enh, WordsEnumeratorNamesAndParsing) {
  struct Case {
    TEnh e;
    const char* word;
    const char* enumerator;
  };
  const Case cases[] = {
      {TEnh_bbb, "triple flat", "TEnh_bbb"}, {TEnh_bb, "double flat", "TEnh_bb"},
      {TEnh_b, "flat", "TEnh_b"},            {TEnh_n, "neutral", "TEnh_n"},
      {TEnh_s, "sharp", "TEnh_s"},           {TEnh_ss, "double sharp", "TEnh_ss"},
      {TEnh_sss, "triple sharp", "TEnh_sss"}, {TEnh_Undef, "undef", "TEnh_Undef"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Written(c.e), c.word);
    EXPECT_EQ(StringForInitializerList(c.e), c.enumerator);
    EXPECT_EQ(EnhFromStdString(c.word), c.e) << c.word;  // "undef" reads as 7 too
    EXPECT_EQ(EnhFromString(c.word), c.e) << c.word;
  }
  EXPECT_EQ(Written(E(6)), "unknown TEnh 6");
  EXPECT_EQ(Written(E(-2)), "unknown TEnh -2");
  EXPECT_EQ(StringForInitializerList(E(6)), "unknown TEnh 6");
  EXPECT_EQ(StringForInitializerList(E(-128)), "unknown TEnh -128");

  for (const char* text : {"Sharp", " sharp", "sharp ", "", "double  flat", "unknown TEnh 6", "TEnh_s"}) {
    EXPECT_EQ(EnhFromStdString(text), TEnh_Undef) << text;
  }
  EXPECT_EQ(EnhFromString(nullptr), TEnh_Undef);
  EXPECT_EQ(EnhFromStdString(std::string("sharp\0x", 7)), TEnh_Undef);

  // The value of an unknown spelling is written without digit grouping.
  std::ostringstream os;
  os.imbue(std::locale(std::locale::classic(), new EveryDigitGrouped));
  os << E(-128);
  EXPECT_EQ(os.str(), "unknown TEnh -128");
  TraceForInitializerList(TEnh_s);  // writes nothing, must not fail
}

// The valid spellings of every key, from the letter names.
const std::array<std::set<int>, 12> kValid = {{
    {0, 2, 3, 5},      // Dbb C B# Axs
    {-1, 1, 3, 4},     // Ebbb Db C# Bx
    {-1, 0, 2, 4, 5},  // Fbbb Ebb D Cx Bxs
    {0, 1, 3, 5},      // Fbb Eb D# Cxs
    {-1, 1, 2, 4},     // Gbbb Fb E Dx
    {0, 2, 3, 5},      // Gbb F E# Dxs
    {-1, 1, 3, 4},     // Abbb Gb F# Ex
    {0, 2, 4, 5},      // Abb G Fx Exs
    {-1, 1, 3, 5},     // Bbbb Ab G# Fxs
    {-1, 0, 2, 4},     // Cbbb Bbb A Gx
    {0, 1, 3, 5},      // Cbb Bb A# Gxs
    {-1, 1, 2, 4},     // Dbbb Cb B Ax
}};

TEST(Enh, SensefulSpellingsOfEveryKeyAndValue) {
  for (int key = 0; key < 12; ++key) {
    for (int v = -128; v <= 127; ++v) {
      const bool expected = kValid[key].count(v) != 0;
      EXPECT_EQ(IsSensefulEnhForKeyNr(key, E(v)), expected) << key << " " << v;
      // Keys outside 0..11 (other than 15) are taken modulo 12.
      EXPECT_EQ(IsSensefulEnhForKeyNr(key + 24, E(v)), expected) << key << " " << v;
      EXPECT_EQ(IsSensefulEnhForKeyNr(key - 12, E(v)), expected) << key << " " << v;
    }
  }
  for (int v = -128; v <= 127; ++v) EXPECT_EQ(IsSensefulEnhForKeyNr(15, E(v)), v == 7) << v;
  EXPECT_TRUE(IsSensefulEnhForKeyNr(27, TEnh_s));  // 27 is key 3
  EXPECT_FALSE(IsSensefulEnhForKeyNr(INT_MIN, TEnh_Undef));
}

// Expected results per policy, key and given value -1, 0, 1, 2, 3, 4, 5, 7.
constexpr int kGiven[8] = {-1, 0, 1, 2, 3, 4, 5, 7};
using PolicyTable = std::array<std::array<int, 8>, 12>;

constexpr PolicyTable kAssumingCMajor = {{
    {0, 0, 2, 2, 3, 3, 3, 2}, {1, 1, 1, 3, 3, 4, 4, 3}, {0, 0, 2, 2, 2, 4, 4, 2},
    {0, 0, 1, 1, 3, 3, 3, 1}, {1, 1, 1, 2, 2, 4, 4, 2}, {0, 0, 2, 2, 3, 3, 3, 2},
    {1, 1, 1, 3, 3, 4, 4, 3}, {0, 0, 2, 2, 2, 4, 4, 2}, {1, 1, 1, 3, 3, 3, 3, 3},
    {0, 0, 2, 2, 2, 4, 4, 2}, {0, 0, 1, 1, 3, 3, 3, 1}, {1, 1, 1, 2, 2, 4, 4, 2},
}};
constexpr PolicyTable kLeastSigns = {{
    {0, 0, 2, 2, 3, 3, 3, 2}, {1, 1, 1, 1, 1, 4, 4, 1}, {0, 0, 2, 2, 2, 4, 4, 2},
    {0, 0, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 2, 2, 4, 4, 2}, {0, 0, 2, 2, 3, 3, 3, 2},
    {1, 1, 1, 3, 3, 4, 4, 3}, {0, 0, 2, 2, 2, 4, 4, 2}, {1, 1, 1, 1, 1, 1, 1, 1},
    {0, 0, 2, 2, 2, 4, 4, 2}, {0, 0, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 2, 2, 4, 4, 2},
}};
constexpr PolicyTable kPreferSharps = {{
    {0, 0, 2, 2, 3, 3, 3, 2}, {3, 3, 3, 3, 3, 3, 3, 3}, {0, 0, 2, 2, 2, 4, 4, 2},
    {3, 3, 3, 3, 3, 3, 3, 3}, {2, 2, 2, 2, 2, 4, 4, 2}, {0, 0, 2, 2, 3, 3, 3, 2},
    {3, 3, 3, 3, 3, 3, 3, 3}, {0, 0, 2, 2, 2, 4, 4, 2}, {3, 3, 3, 3, 3, 3, 3, 3},
    {0, 0, 2, 2, 2, 4, 4, 2}, {3, 3, 3, 3, 3, 3, 3, 3}, {2, 2, 2, 2, 2, 4, 4, 2},
}};
constexpr PolicyTable kPreferFlats = {{
    {0, 0, 2, 2, 2, 2, 2, 2}, {1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 2, 2, 2, 4, 4, 2},
    {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 2, 2, 4, 4, 2}, {0, 0, 2, 2, 2, 2, 2, 2},
    {1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 2, 2, 2, 4, 4, 2}, {1, 1, 1, 1, 1, 1, 1, 1},
    {0, 0, 2, 2, 2, 4, 4, 2}, {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 2, 2, 4, 4, 2},
}};
constexpr PolicyTable kOnBlackKeyGiven = {{
    {2, 2, 2, 2, 2, 2, 2, 2},  {-1, 3, 1, 3, 3, 4, 3, 3}, {2, 2, 2, 2, 2, 2, 2, 2},
    {3, 0, 1, 3, 3, 3, 5, 3},  {2, 2, 2, 2, 2, 2, 2, 2},  {2, 2, 2, 2, 2, 2, 2, 2},
    {-1, 3, 1, 3, 3, 4, 3, 3}, {2, 2, 2, 2, 2, 2, 2, 2},  {-1, 3, 1, 3, 3, 3, 5, 3},
    {2, 2, 2, 2, 2, 2, 2, 2},  {3, 0, 1, 3, 3, 3, 5, 3},  {2, 2, 2, 2, 2, 2, 2, 2},
}};

struct PolicyCase {
  TMakeSensefulEnh policy;
  TEnh (*function)(int, TEnh);
  const PolicyTable* expected;
};

class MakeSensefulEnh : public ::testing::TestWithParam<PolicyCase> {};

TEST_P(MakeSensefulEnh, EveryKeyAndSpelling) {
  const PolicyCase& c = GetParam();
  for (int key = 0; key < 12; ++key) {
    for (int i = 0; i < 8; ++i) {
      const TEnh want = E((*c.expected)[key][i]);
      EXPECT_EQ(c.function(key, E(kGiven[i])), want) << "key " << key << " given " << kGiven[i];
      EXPECT_EQ(MakeSensefulEnhForKeyNr(key, E(kGiven[i]), c.policy), want)
          << "key " << key << " given " << kGiven[i];
    }
    // Every value, valid or not, gives a spelling the key can have.
    for (int v = -128; v <= 127; ++v) {
      EXPECT_TRUE(IsSensefulEnhForKeyNr(key, c.function(key, E(v)))) << key << " " << v;
      // Key numbers beyond 0..11 (other than 15) act as their pitch class.
      EXPECT_EQ(c.function(key + 24, E(v)), c.function(key, E(v))) << key << " " << v;
      EXPECT_EQ(c.function(key - 12, E(v)), c.function(key, E(v))) << key << " " << v;
    }
  }
  for (int v = -128; v <= 127; ++v) {
    EXPECT_EQ(c.function(15, E(v)), TEnh_Undef) << v;
    EXPECT_EQ(MakeSensefulEnhForKeyNr(15, E(v), c.policy), TEnh_Undef) << v;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Policies, MakeSensefulEnh,
    ::testing::Values(
        PolicyCase{TMakeSensefulEnh_AssumingCMajor, MakeSensefulEnhForKeyNrAssumingCMajor, &kAssumingCMajor},
        PolicyCase{TMakeSensefulEnh_MajorScaleRootWithLeastSigns,
                   MakeSensefulEnhForKeyNrMajorScaleRootWithLeastSigns, &kLeastSigns},
        PolicyCase{TMakeSensefulEnh_PreferSharps, MakeSensefulEnhForKeyNrPreferSharps, &kPreferSharps},
        PolicyCase{TMakeSensefulEnh_PreferFlats, MakeSensefulEnhForKeyNrPreferFlats, &kPreferFlats},
        PolicyCase{TMakeSensefulEnh_OnBlackKeyPreferGivenTEnh,
                   MakeSensefulEnhForKeyNrOnBlackKeyPreferGivenTEnh, &kOnBlackKeyGiven}));

TEST(MakeSensefulEnhPolicy, OutOfRangeValuesAreNormalisedFirst) {
  using Policy = TEnh (*)(int, TEnh);
  for (Policy f : {MakeSensefulEnhForKeyNrAssumingCMajor, MakeSensefulEnhForKeyNrMajorScaleRootWithLeastSigns,
                   MakeSensefulEnhForKeyNrPreferSharps, MakeSensefulEnhForKeyNrPreferFlats}) {
    for (int key = 0; key < 12; ++key) {
      // 6 and every value above counts as double sharp, below -1 as double flat.
      for (int v : {6, 8, 127}) EXPECT_EQ(f(key, E(v)), f(key, TEnh_ss)) << key << " " << v;
      for (int v : {-2, -128}) EXPECT_EQ(f(key, E(v)), f(key, TEnh_bb)) << key << " " << v;
    }
  }
  // The policy that keeps a valid given spelling does not normalise.
  EXPECT_EQ(MakeSensefulEnhForKeyNrOnBlackKeyPreferGivenTEnh(1, E(-2)), TEnh_s);
  EXPECT_EQ(MakeSensefulEnhForKeyNrOnBlackKeyPreferGivenTEnh(0, TEnh_bb), TEnh_n);
}

TEST(MakeSensefulEnhPolicy, UnknownPolicyGivesUndef) {
  for (int key = 0; key < 12; ++key) {
    for (int p : {5, -1, 100, INT_MIN}) {
      EXPECT_EQ(MakeSensefulEnhForKeyNr(key, TEnh_n, static_cast<TMakeSensefulEnh>(p)), TEnh_Undef);
    }
  }
}

// Expected respellings per key row (0..11, then 15) for the spellings
// double flat, flat, natural, sharp, double sharp.
using ShiftTable = std::array<std::array<int, 5>, 13>;
constexpr ShiftTable kToFlats = {{
    {0, 0, 0, 2, 3}, {1, 1, 1, 1, 3}, {0, 0, 0, 2, 2}, {0, 0, 1, 1, 3}, {1, 1, 1, 2, 2},
    {0, 0, 0, 2, 3}, {1, 1, 1, 1, 3}, {0, 0, 0, 2, 2}, {1, 1, 1, 1, 3}, {0, 0, 0, 2, 2},
    {0, 0, 1, 1, 3}, {1, 1, 1, 2, 2}, {0, 0, 0, 2, 2},
}};
constexpr ShiftTable kToSharps = {{
    {2, 2, 3, 3, 3}, {1, 3, 3, 4, 4}, {2, 2, 4, 4, 4}, {1, 3, 3, 3, 3}, {1, 2, 4, 4, 4},
    {2, 2, 3, 3, 3}, {1, 3, 3, 4, 4}, {2, 2, 4, 4, 4}, {1, 3, 3, 3, 3}, {2, 2, 4, 4, 4},
    {1, 3, 3, 3, 3}, {1, 2, 4, 4, 4}, {2, 2, 4, 4, 4},
}};

TEST(EnhShift, TablesForEveryKeyAndSpelling) {
  for (int row = 0; row < 13; ++row) {
    const int key = row == 12 ? 15 : row;
    for (int t = 0; t <= 4; ++t) {
      EXPECT_EQ(EnhShiftToFlats(key, E(t)), E(kToFlats[row][t])) << key << " " << t;
      EXPECT_EQ(EnhShiftToSharps(key, E(t)), E(kToSharps[row][t])) << key << " " << t;
    }
    // 7 counts as natural, values below double flat as double flat, above
    // double sharp as double sharp.
    EXPECT_EQ(EnhShiftToFlats(key, TEnh_Undef), E(kToFlats[row][2])) << key;
    EXPECT_EQ(EnhShiftToSharps(key, TEnh_Undef), E(kToSharps[row][2])) << key;
    for (int v : {-1, -128}) {
      EXPECT_EQ(EnhShiftToFlats(key, E(v)), E(kToFlats[row][0])) << key << " " << v;
      EXPECT_EQ(EnhShiftToSharps(key, E(v)), E(kToSharps[row][0])) << key << " " << v;
    }
    for (int v : {5, 6, 127}) {
      EXPECT_EQ(EnhShiftToFlats(key, E(v)), E(kToFlats[row][4])) << key << " " << v;
      EXPECT_EQ(EnhShiftToSharps(key, E(v)), E(kToSharps[row][4])) << key << " " << v;
    }
  }
  // 12..14 and other key numbers act as their pitch class.
  for (int key : {12, 13, 14, 27, -1, INT_MIN}) {
    const int k = ((key % 12) + 12) % 12;
    for (int t = 0; t <= 4; ++t) {
      EXPECT_EQ(EnhShiftToFlats(key, E(t)), EnhShiftToFlats(k, E(t))) << key;
      EXPECT_EQ(EnhShiftToSharps(key, E(t)), EnhShiftToSharps(k, E(t))) << key;
    }
  }
}

TEST(EnhShift, RespellingAValidSpellingKeepsItValid) {
  for (int key = 0; key < 12; ++key) {
    for (int t = 0; t <= 4; ++t) {
      if (!IsSensefulEnhForKeyNr(key, E(t))) continue;
      EXPECT_TRUE(IsSensefulEnhForKeyNr(key, EnhShiftToFlats(key, E(t)))) << key << " " << t;
      EXPECT_TRUE(IsSensefulEnhForKeyNr(key, EnhShiftToSharps(key, E(t)))) << key << " " << t;
      EXPECT_TRUE(IsSensefulEnhForKeyNr(key, EnhShift(key, E(t)))) << key << " " << t;
    }
  }
}

TEST(EnhShift, TogglesBetweenTheTwoSpellings) {
  struct Case {
    int key;
    TEnh given, want;
  };
  const Case cases[] = {
      {1, TEnh_s, TEnh_b},      // C# -> Db
      {1, TEnh_b, TEnh_s},      // Db -> C#
      {0, TEnh_n, TEnh_s},      // C -> B#
      {0, TEnh_s, TEnh_n},      // B# -> C
      {4, TEnh_n, TEnh_b},      // E -> Fb
      {4, TEnh_b, TEnh_n},      // Fb -> E
      {4, TEnh_Undef, TEnh_ss},  // 7 is not natural for the decision: Dx
      {2, TEnh_Undef, TEnh_ss},  // Cx
      {11, TEnh_n, TEnh_b},     // B -> Cb
      {11, TEnh_ss, TEnh_n},    // Ax -> B
      {3, TEnh_s, TEnh_b},      // D# -> Eb
      {10, TEnh_b, TEnh_s},     // Bb -> A#
      {7, TEnh_ss, TEnh_n},     // Fx -> G
      {15, TEnh_Undef, TEnh_ss},
      {15, TEnh_s, TEnh_n},
      {6, E(100), TEnh_s},       // above double sharp counts as double sharp: Ex -> F#
      {16, TEnh_n, TEnh_b},      // key 16 is E
  };
  for (const Case& c : cases) EXPECT_EQ(EnhShift(c.key, c.given), c.want) << c.key << " " << int{c.given};
  EXPECT_EQ(EnhShiftToFlats(3, TEnh_Undef), TEnh_b);
  EXPECT_EQ(EnhShiftToFlats(15, TEnh_Undef), TEnh_bb);
  EXPECT_EQ(EnhShiftToSharps(15, TEnh_Undef), TEnh_ss);
}

}  // namespace
}  // namespace tessaloom
