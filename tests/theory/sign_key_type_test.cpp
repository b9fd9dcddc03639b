#include "tessaloom/theory/sign_key_type.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>

#include "tessaloom/theory/enh.h"
#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/note_names.h"

namespace tessaloom {
namespace {

template <class T>
std::string Streamed(T const& value) {
  std::ostringstream os;
  os << value;
  return os.str();
}

template <class T>
std::string Json(T const& value) {
  std::ostringstream os;
  ToJSONString(os, value);
  return os.str();
}

TEST(SignKeyTypeTest, TextsOfEveryValueIncludingOutOfRange) {
  struct Case {
    int value;
    const char* name;
    const char* json;
  };
  const Case cases[] = {
      {0, "Undef", "undef"},
      {1, "Major", "major"},
      {2, "Minor", "minor"},
      {3, "unkown TSignKeyType", "undef"},
      {-1, "unkown TSignKeyType", "undef"},
      {INT_MIN, "unkown TSignKeyType", "undef"},
  };
  for (const Case& c : cases) {
    const auto type = static_cast<TSignKeyType>(c.value);
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Streamed(type), c.name);
    EXPECT_EQ(SignKeyTypeName(type), c.name);
    EXPECT_EQ(Json(type), c.json);
    EXPECT_EQ(StringForInitializerList(type), std::string("TSignKeyType::") + c.name);
  }
}

TEST(SignKeyTypeTest, TextsOfTheKindWithoutUndef) {
  struct Case {
    int value;
    const char* name;
    const char* json;
  };
  const Case cases[] = {
      {0, "Major", "major"},
      {1, "Minor", "minor"},
      {2, "unkown TSignKeyTypeNoUndef", "undef"},
      {-1, "unkown TSignKeyTypeNoUndef", "undef"},
  };
  for (const Case& c : cases) {
    const auto type = static_cast<TSignKeyTypeNoUndef>(c.value);
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Streamed(type), c.name);
    EXPECT_EQ(Json(type), c.json);
  }
}

TEST(SignKeyTypeTest, ParsersCompareTheWholeTextExactly) {
  struct Case {
    const char* text;
    TSignKeyType type;
    TSignKeyTypeNoUndef noUndef;
  };
  using K = TSignKeyType;
  using N = TSignKeyTypeNoUndef;
  const Case cases[] = {
      {"maj", K::Major, N::Major},   {"min", K::Minor, N::Minor},   {"major", K::Undef, N::Major},
      {"minor", K::Undef, N::Major}, {"Min", K::Undef, N::Major},   {"MAJ", K::Undef, N::Major},
      {" min", K::Undef, N::Major},  {"min ", K::Undef, N::Major},  {"mi", K::Undef, N::Major},
      {"", K::Undef, N::Major},      {"undef", K::Undef, N::Major},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SignKeyTypeFromString(c.text), c.type);
    EXPECT_EQ(SignKeyTypeNoUndefFromString(c.text), c.noUndef);
  }
  // An embedded zero byte is part of the text, not its end.
  EXPECT_EQ(SignKeyTypeFromString(std::string("min\0", 4)), K::Undef);
}

TEST(SignKeyTypeTest, KindConversions) {
  using K = TSignKeyType;
  using N = TSignKeyTypeNoUndef;
  EXPECT_EQ(FromSignKeyTypeNoUndef(N::Major), K::Major);
  EXPECT_EQ(FromSignKeyTypeNoUndef(N::Minor), K::Minor);
  EXPECT_EQ(FromSignKeyTypeNoUndef(static_cast<N>(2)), K::Undef);
  for (int v : {0, 1, 2, 3, -1}) {
    SCOPED_TRACE(v);
    const N expected = v == 2 ? N::Minor : N::Major;
    EXPECT_EQ(FromSignKeyType(static_cast<K>(v)), expected);
    EXPECT_EQ(FromSignKeyTypeInCaseOfUndefReturnMajor(static_cast<K>(v)), expected);
  }
}

TEST(SignKeyTypeTest, MaskConversions) {
  using K = TSignKeyType;
  using N = TSignKeyTypeNoUndef;
  EXPECT_EQ(SemitonesFromSignKeyType(K::Undef).Word(), 0u);
  EXPECT_EQ(SemitonesFromSignKeyType(K::Major).Word(), 0xAB5u);
  EXPECT_EQ(SemitonesFromSignKeyType(K::Minor).Word(), 0x5ADu);
  EXPECT_EQ(SemitonesFromSignKeyType(static_cast<K>(7)), CSemitones_Undef);
  EXPECT_EQ(SemitonesFromSignKeyTypeNoUndef(N::Major).Word(), 0xAB5u);
  EXPECT_EQ(SemitonesFromSignKeyTypeNoUndef(N::Minor).Word(), 0x5ADu);
  EXPECT_EQ(SemitonesFromSignKeyTypeNoUndef(static_cast<N>(2)), CSemitones_Undef);

  EXPECT_EQ(SignKeyTypeFromSemitones(CSemitones(0xAB5)), K::Major);
  EXPECT_EQ(SignKeyTypeFromSemitones(CSemitones(0x5AD)), K::Minor);
  EXPECT_EQ(SignKeyTypeFromSemitones(CSemitones(0)), K::Undef);
  EXPECT_EQ(SignKeyTypeFromSemitones(CSemitones(0x6AD)), K::Undef);   // dorian
  EXPECT_EQ(SignKeyTypeFromSemitones(CSemitones(0x1AB5)), K::Undef);  // stray high bit
}

TEST(SignKeyTypeTest, MinorLikeSplitOverEveryScaleTypeAndBeyond) {
  const int minorLike[] = {2, 6, 7, 9, 11, 14, 15, 16, 18, 19};
  for (int v = -2; v <= 33; ++v) {
    SCOPED_TRACE(v);
    bool expected = false;
    for (int m : minorLike) expected = expected || m == v;
    const auto type = static_cast<TScaleType>(v);
    EXPECT_EQ(IsMinorLikeScaleType(type), expected);
    EXPECT_EQ(SignKeyTypeFromScaleType(type), expected ? TSignKeyType::Minor : TSignKeyType::Major);
    EXPECT_EQ(SignKeyTypeNoUndefFromScaleType(type),
              expected ? TSignKeyTypeNoUndef::Minor : TSignKeyTypeNoUndef::Major);
  }
  EXPECT_EQ(SignKeyTypeFromScaleType(static_cast<TScaleType>(INT_MIN)), TSignKeyType::Major);
  EXPECT_EQ(SignKeyTypeFromScaleType(static_cast<TScaleType>(INT_MAX)), TSignKeyType::Major);
}

// Every root with at most one accidental, as a major and as a minor key.
TEST(SignsCountTest, EveryRootUpToOneAccidentalInBothKinds) {
  struct Case {
    CKeyEnh root;
    int major;
    int minor;
  };
  const Case cases[] = {
      {CKeyEnh_C, 0, -3},    {CKeyEnh_Cis, 7, 4},  {CKeyEnh_Db, -5, -8}, {CKeyEnh_D, 2, -1},
      {CKeyEnh_Dis, 9, 6},   {CKeyEnh_Eb, -3, -6}, {CKeyEnh_E, 4, 1},    {CKeyEnh_Eis, 11, 8},
      {CKeyEnh_Fb, -8, -11}, {CKeyEnh_F, -1, -4},  {CKeyEnh_Fis, 6, 3},  {CKeyEnh_Gb, -6, -9},
      {CKeyEnh_G, 1, -2},    {CKeyEnh_Gis, 8, 5},  {CKeyEnh_Ab, -4, -7}, {CKeyEnh_A, 3, 0},
      {CKeyEnh_Ais, 10, 7},  {CKeyEnh_Bb, -2, -5}, {CKeyEnh_B, 5, 2},    {CKeyEnh_Bis, 12, 9},
      {CKeyEnh_Cb, -7, -10},
  };
  ASSERT_EQ(std::size(cases), CKeyEnh_AllUpToOneAccidental.size());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(KeyNrAndEnhToName(c.root.mKeyNr, c.root.mEnh, ChordNamePrefsNonUTF8));
    EXPECT_EQ(c.root, CKeyEnh_AllUpToOneAccidental[i]);
    EXPECT_EQ(SignsCountForSignKeyWithKeyEnhAndSignKeyType(c.root, TSignKeyType::Major), c.major);
    EXPECT_EQ(SignsCountForSignKeyWithKeyEnhAndSignKeyType(c.root, TSignKeyType::Minor), c.minor);
    EXPECT_EQ(SignsCountAbsForSignKeyWithKeyEnhAndSignKeyType(c.root, TSignKeyType::Major),
              c.major < 0 ? -c.major : c.major);
    EXPECT_EQ(SignsCountAbsForSignKeyWithKeyEnhAndSignKeyType(c.root, TSignKeyType::Minor),
              c.minor < 0 ? -c.minor : c.minor);
    EXPECT_EQ(SignsCountForSignKeyWithKeyEnhAndSignKeyType(c.root, TSignKeyType::Undef), 0);
    EXPECT_EQ(SignsCountForSignKeyWithKeyEnhAndSignKeyType(c.root, static_cast<TSignKeyType>(3)),
              0);
  }
}

// The place of a spelled major root on the circle of fifths, found the slow
// way: transposing C by fifths (up for sharps, naturals and sharper, down for
// flats and F) at most `maxSteps` times until the spelled key comes up; a key
// not found counts 25 or -25 fifths. Places beyond 18 or below -14 fold by 12.
int SignsCountByWalkingFifths(CKeyEnh key, int maxSteps) {
  if (key.mKeyNr == 15) return 0;
  if (key.mEnh == TEnh_Undef) {
    key.mEnh = MakeSensefulEnhForKeyNrMajorScaleRootWithLeastSigns(key.mKeyNr, TEnh_Undef);
  }
  const bool up = key.mEnh >= TEnh_n && !(key == CKeyEnh_F);
  CKeyEnh walker = CKeyEnh_C;
  int steps = 0;
  while (steps <= maxSteps && !(walker == key)) {
    walker.AddToThis(up ? 7 : -7);
    ++steps;
  }
  const int raw = steps > maxSteps ? (up ? 25 : -25) : (up ? steps : -steps);
  return raw >= 19 ? raw - 12 : (raw < -14 ? raw + 12 : raw);
}

// A valid spelling counts as a walk of as many fifths as it takes (B triple
// sharp is 26 fifths up).
TEST(SignsCountTest, EverySpellingCountsAsAWalkOfFifths) {
  for (int key = 0; key < 12; ++key) {
    for (int e = -3; e <= 9; ++e) {
      const CKeyEnh root{key, static_cast<TEnh>(e)};
      SCOPED_TRACE(root.StringForInitializerList());
      const bool valid = e == TEnh_Undef || IsSensefulEnhForKeyNr(key, root.mEnh);
      if (valid) {
        EXPECT_EQ(SignsCountForSignKeyWithKeyEnhAndSignKeyType(root, TSignKeyType::Major),
                  SignsCountByWalkingFifths(root, 60));
      }
    }
  }
}

TEST(SignsCountTest, FarSpellings) {
  struct Case {
    CKeyEnh root;
    int count;
  };
  const Case cases[] = {
      {CKeyEnh_Bx, 7},      // 19 fifths up
      {CKeyEnh_Axs, 12},    // 24 fifths up
      {CKeyEnh_Exs, 13},    // 25 fifths up
      {CKeyEnh_Bxs, 14},    // 26 fifths up: beyond a walk of 24 fifths
      {CKeyEnh_Fbb, -3},    // 15 fifths down
      {CKeyEnh_Fbbb, -10},  // 22 fifths down
      {CKeyEnh_Undef, 0},
      {{15, TEnh_s}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root.StringForInitializerList());
    EXPECT_EQ(SignsCountForSignKeyWithKeyEnhAndSignKeyType(c.root, TSignKeyType::Major), c.count);
  }
}

TEST(SignsCountTest, RootsAreTakenAsAScaleTakesThem) {
  using K = TSignKeyType;
  // Undefined roots count nothing.
  for (int key : {15, -1, 255}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(SignsCountForSignKeyWithKeyEnhAndSignKeyType({key, TEnh_n}, K::Major), 0);
    EXPECT_EQ(SignsCountForSignKeyWithKeyEnhAndSignKeyType({key, TEnh_n}, K::Minor), 0);
  }
  // A number above 11 is reduced (13 is C#), one above 127 clamped first
  // (200 becomes 127, a G); INT_MIN becomes 0, a C.
  EXPECT_EQ(SignsCountForSignKeyWithKeyEnhAndSignKeyType({13, TEnh_s}, K::Major), 7);
  EXPECT_EQ(SignsCountForSignKeyWithKeyEnhAndSignKeyType({200, TEnh_n}, K::Major), 1);
  EXPECT_EQ(SignsCountForSignKeyWithKeyEnhAndSignKeyType({INT_MIN, TEnh_n}, K::Major), 0);
  // A spelling the key cannot have is made one it can have first: key 1
  // "natural" becomes C#.
  EXPECT_EQ(SignsCountForSignKeyWithKeyEnhAndSignKeyType({1, TEnh_n}, K::Major), 7);
  // An undefined spelling stays undefined and counts with the fewest signs
  // of the relative major: C minor with spelling 7 has E flat major's.
  EXPECT_EQ(SignsCountForSignKeyWithKeyEnhAndSignKeyType({0, TEnh_Undef}, K::Minor), -3);
  EXPECT_EQ(SignsCountForSignKeyWithKeyEnhAndSignKeyType({1, TEnh_Undef}, K::Major), -5);
}

TEST(SignsCountTest, MinimalCountIgnoresTheSpelling) {
  const int major[12] = {0, -5, 2, -3, 4, -1, 6, 1, -4, 3, -2, 5};
  const int minor[12] = {-3, 4, -1, 6, 1, -4, 3, -2, 5, 0, -5, 2};
  for (int key = 0; key < 12; ++key) {
    SCOPED_TRACE(key);
    for (int shift : {0, 24, -12, -1200}) {  // 3 + 12 would be the undefined key 15
      EXPECT_EQ(
          MinimalSignsCountForSignKeyWithKeyNrAndSignKeyType(key + shift, TSignKeyType::Major),
          major[key]);
      EXPECT_EQ(
          MinimalSignsCountForSignKeyWithKeyNrAndSignKeyType(key + shift, TSignKeyType::Minor),
          minor[key]);
    }
    EXPECT_EQ(MinimalSignsCountForSignKeyWithKeyNrAndSignKeyType(key, TSignKeyType::Undef), 0);
    EXPECT_EQ(MinimalSignsCountForSignKeyWithKeyNrAndSignKeyType(key, static_cast<TSignKeyType>(9)),
              0);
  }
  EXPECT_EQ(MinimalSignsCountForSignKeyWithKeyNrAndSignKeyType(15, TSignKeyType::Major), 0);
  EXPECT_EQ(MinimalSignsCountForSignKeyWithKeyNrAndSignKeyType(15, TSignKeyType::Minor), 0);
  // Only 15 itself is the undefined key: 13 is key 1 and 27 is key 3.
  EXPECT_EQ(MinimalSignsCountForSignKeyWithKeyNrAndSignKeyType(13, TSignKeyType::Major), -5);
  EXPECT_EQ(MinimalSignsCountForSignKeyWithKeyNrAndSignKeyType(27, TSignKeyType::Minor), 6);
  EXPECT_EQ(MinimalSignsCountForSignKeyWithKeyNrAndSignKeyType(INT_MIN, TSignKeyType::Major),
            major[4]);  // INT_MIN is 4 modulo 12
  EXPECT_EQ(MinimalSignsCountForSignKeyWithKeyNrAndSignKeyType(INT_MAX, TSignKeyType::Major),
            major[7]);  // INT_MAX is 7 modulo 12
}

}  // namespace
}  // namespace tessaloom
