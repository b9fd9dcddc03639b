#include "tessaloom/theory/sign_key_code.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/note_names.h"
#include "tessaloom/theory/sign_key_heavy.h"
#include "tessaloom/theory/sign_key_lite.h"
#include "tests/theory/compact_key_test_util.h"

namespace tessaloom {
namespace {

using namespace compact_key_test;

Kind NoUndef(Type type) { return type == Type::Minor ? Kind::Minor : Kind::Major; }

// The list of the host's key signatures against the codes both ways, the
// sign counts and the key-signature constructors.
TEST(SignKeyCodeTest, TheListIsTheCodesWithoutFifteen) {
  const auto& all = CSignKeyLite_AllSignKeysPossibleInTonvik;
  ASSERT_EQ(all.size(), 30u);
  for (std::size_t i = 0; i < all.size(); ++i) {
    const CSignKeyLite& entry = all[i];
    const unsigned char code = static_cast<unsigned char>(i < 15 ? i : i + 1);
    const CKeyEnh root = entry.mRootKeyEnh;
    const Type type = entry.mSignKeyType;
    SCOPED_TRACE(Ascii(entry) + " code " + std::to_string(code));

    // Decoded.
    EXPECT_EQ(ToSignKeyLite(code), entry);
    EXPECT_EQ(ToRootKeyEnhAndSignKeyType(code), std::make_pair(root, type));
    EXPECT_EQ(ToRootKeyEnhAndSemitones(code), std::make_pair(root, type == Type::Minor ? kMinor : kMajor));
    EXPECT_EQ(ToSignKeyType(code), type);
    EXPECT_EQ(ToSemitones(code), type == Type::Minor ? kMinor : kMajor);
    EXPECT_EQ(type, code < 15 ? Type::Major : Type::Minor);

    // Encoded by all three encoders.
    EXPECT_EQ(ToSignKeyInEv(root, type), code);
    EXPECT_EQ(ToSignKeyInEv(root, entry.Semitones()), code);
    EXPECT_EQ(ToSignKeyInEvDeprecated(entry), code);

    // The code is 7 + signs for majors and 23 + signs for minors.
    const int signs = code - (code < 15 ? 7 : 23);
    EXPECT_EQ(entry.SignsCount(), signs);
    EXPECT_EQ(entry.SignsCountAbs(), std::abs(signs));

    // The full key signatures of the same root, or of the same signs count,
    // give the entry back.
    CSignKeyHeavy bySigns;
    bySigns.SetFromSignsCountAndType(signs, NoUndef(type));
    EXPECT_EQ(CSignKeyLite(bySigns), entry);
    EXPECT_EQ(bySigns.SignsCount(), signs);
    EXPECT_EQ(CSignKeyLite(CSignKeyHeavy(root, NoUndef(type))), entry);
    EXPECT_TRUE(entry.ToSignKeyHeavy() == bySigns);
  }
}

TEST(SignKeyCodeTest, DecodersOfEveryByte) {
  for (int value = 0; value < 256; ++value) {
    const unsigned char code = static_cast<unsigned char>(value);
    SCOPED_TRACE(value);
    // Kind and mask come from bit 4 alone, except for 15.
    const Type type = value == 15 ? Type::Undef : (value & 16) != 0 ? Type::Minor : Type::Major;
    EXPECT_EQ(ToSignKeyType(code), type);
    EXPECT_EQ(ToSemitones(code), SemitonesFromSignKeyType(type));
    if (value > 30 || value == 15) {
      EXPECT_EQ(ToSignKeyLite(code), CSignKeyLite_Undef);
      EXPECT_EQ(ToRootKeyEnhAndSignKeyType(code), std::make_pair(CKeyEnh_Undef, Type::Undef));
      EXPECT_EQ(ToRootKeyEnhAndSemitones(code), std::make_pair(CKeyEnh_Undef, CSemitones_Undef));
    } else {
      // Encoding a decoded code gives it back.
      const CSignKeyLite signKey = ToSignKeyLite(code);
      EXPECT_EQ(ToSignKeyInEv(signKey.mRootKeyEnh, signKey.mSignKeyType), code);
    }
  }
  EXPECT_EQ(ToSignKeyType(31), Type::Minor);
  EXPECT_EQ(ToSignKeyType(255), Type::Minor);
  EXPECT_EQ(ToSignKeyType(32), Type::Major);
  EXPECT_EQ(ToSemitones(7), kMajor);
  EXPECT_EQ(ToSignKeyInEv(CKeyEnh_Undef, Type::Undef), 15);
}

TEST(SignKeyCodeTest, EncoderRespellsOnlyMissingOrImpossibleSpellings) {
  struct Case {
    CKeyEnh key;
    Type type;
    unsigned char code;
  };
  const Case cases[] = {
      {CKeyEnh_Ab, Type::Minor, 16},
      {CKeyEnh_Ab, Type::Major, 3},
      {CKeyEnh{8, TEnh_Undef}, Type::Major, 3},    // unspelled: Ab major
      {CKeyEnh{3, TEnh_Undef}, Type::Minor, 17},   // Eb minor
      {CKeyEnh{3, TEnh_Undef}, Type::Undef, 15},
      {CKeyEnh{6, TEnh_Undef}, Type::Major, 13},   // six against six: F# as C major spells it
      {CKeyEnh{6, TEnh_Undef}, Type::Minor, 26},
      {CKeyEnh{1, TEnh_Undef}, Type::Major, 2},    // Db major, five flats
      {CKeyEnh{1, TEnh_n}, Type::Major, 2},        // no natural on key 1: Db
      {CKeyEnh{0, TEnh_b}, Type::Major, 7},        // no flat on key 0: C
      {CKeyEnh{9, TEnh_s}, Type::Minor, 23},       // no sharp on key 9: A minor
      // Correct spellings beyond seven accidentals stay and have no code.
      {CKeyEnh_Gis, Type::Major, 15},
      {CKeyEnh_Fb, Type::Major, 15},
      {CKeyEnh_Db, Type::Minor, 15},
      {CKeyEnh_Bis, Type::Major, 15},
      // No key, an unknown kind, a key number outside 0..11.
      {CKeyEnh_Undef, Type::Major, 15},
      {CKeyEnh{15, TEnh_s}, Type::Minor, 15},
      {CKeyEnh_C, static_cast<Type>(5), 15},
      {CKeyEnh{13, TEnh_s}, Type::Major, 15},
      {CKeyEnh{-11, TEnh_Undef}, Type::Major, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CSignKeyLite(c.key, c.type).StringForInitializerList());
    EXPECT_EQ(ToSignKeyInEv(c.key, c.type), c.code);
    const CSemitones mask = c.type == Type::Major ? kMajor : c.type == Type::Minor ? kMinor : CSemitones_Undef;
    EXPECT_EQ(ToSignKeyInEv(c.key, mask), c.code);
  }
  // Only the two masks of the kinds name one.
  EXPECT_EQ(ToSignKeyInEv(CKeyEnh_C, CSemitones(0x6AD)), 15);
  EXPECT_EQ(ToSignKeyInEv(CKeyEnh_A, CSemitones(0x9AD)), 15);

  // Every unspelled key of both kinds gets the code of a key signature with
  // the fewest accidentals.
  for (int key = 0; key < 12; ++key) {
    for (Type type : {Type::Major, Type::Minor}) {
      SCOPED_TRACE(key);
      const unsigned char code = ToSignKeyInEv(CKeyEnh{key, TEnh_Undef}, type);
      ASSERT_NE(code, 15);
      const CSignKeyLite signKey = ToSignKeyLite(code);
      EXPECT_EQ(signKey.mRootKeyEnh.mKeyNr, key);
      EXPECT_EQ(signKey.mSignKeyType, type);
      EXPECT_EQ(signKey.SignsCountAbs(), std::abs(MinimalSignsCountForSignKeyWithKeyNrAndSignKeyType(key, type)));
    }
  }
}

TEST(SignKeyCodeTest, GuessIsTheSpellingWithLeastSigns) {
  EXPECT_EQ(_ToSignKeyInEv_GuessEnhWithLeastSignes(CKeyEnh_Ais, Type::Major), TEnh_b);
  EXPECT_EQ(_ToSignKeyInEv_GuessEnhWithLeastSignes(CKeyEnh_Gis, Type::Minor), TEnh_s);
  EXPECT_EQ(_ToSignKeyInEv_GuessEnhWithLeastSignes(CKeyEnh{15, TEnh_s}, Type::Major), TEnh_s);
  EXPECT_EQ(_ToSignKeyInEv_GuessEnhWithLeastSignes(CKeyEnh{3, TEnh_Undef}, Type::Undef), TEnh_Undef);
  for (CKeyEnh const& root : CKeyEnh_AllUpToOneAccidental) {
    for (Type type : {Type::Major, Type::Minor}) {
      CSignKeyLite signKey(root, type);
      signKey.SetRootNoteEnhWithLeastSigns();
      EXPECT_EQ(_ToSignKeyInEv_GuessEnhWithLeastSignes(root, type), signKey.mRootKeyEnh.mEnh);
    }
  }
}

TEST(SignKeyCodeTest, DeprecatedEncoderReadsUnspelledKeysByNumber) {
  struct Case {
    CSignKeyLite signKey;
    unsigned char code;
  };
  const Case cases[] = {
      {{CKeyEnh{1, TEnh_n}, Type::Major}, 2},      // Db
      {{CKeyEnh_Cis, Type::Major}, 14},
      {{CKeyEnh_Gis, Type::Major}, 255},           // spelled, but in no row
      {{CKeyEnh_Gb, Type::Minor}, 255},
      {{CKeyEnh{1, TEnh_s}, Type::Major}, 14},
      {CSignKeyLite_Undef, 255},
      {{CKeyEnh{6, TEnh_Undef}, Type::Undef}, 255},
      {{CKeyEnh{15, TEnh_Undef}, Type::Major}, 255},
      // Keys and kinds outside the tables never index them.
      {{CKeyEnh{-1, TEnh_Undef}, Type::Major}, 255},
      {{CKeyEnh{-12, TEnh_n}, Type::Minor}, 255},
      {{CKeyEnh{12, TEnh_n}, Type::Major}, 255},
      {{CKeyEnh{0, TEnh_Undef}, static_cast<Type>(3)}, 255},
      {{CKeyEnh{0, TEnh_Undef}, static_cast<Type>(-1)}, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signKey.StringForInitializerList());
    EXPECT_EQ(ToSignKeyInEvDeprecated(c.signKey), c.code);
  }

  // The fallback's table: unspelled and natural black keys read as Db, Eb,
  // Gb, Ab, Bb in major and C#, Eb, F#, G#, Bb in minor.
  const unsigned char major[12] = {7, 2, 9, 4, 11, 6, 1, 8, 3, 10, 5, 12};
  const unsigned char minor[12] = {20, 27, 22, 17, 24, 19, 26, 21, 28, 23, 18, 25};
  for (int key = 0; key < 12; ++key) {
    for (TEnh enh : {TEnh_Undef, TEnh_n}) {
      SCOPED_TRACE(key);
      const CSignKeyLite maj(CKeyEnh{key, enh}, Type::Major);
      const CSignKeyLite min(CKeyEnh{key, enh}, Type::Minor);
      EXPECT_EQ(_ToSignKeyInEvDeprecated_TryToCorrectMissingEnh(maj), major[key]);
      EXPECT_EQ(_ToSignKeyInEvDeprecated_TryToCorrectMissingEnh(min), minor[key]);
      EXPECT_EQ(ToSignKeyInEvDeprecated(maj), major[key]);
      EXPECT_EQ(ToSignKeyInEvDeprecated(min), minor[key]);
      EXPECT_EQ(ToSignKeyLite(major[key]).mRootKeyEnh.mKeyNr, key);
      EXPECT_EQ(ToSignKeyLite(minor[key]).mRootKeyEnh.mKeyNr, key);
    }
    // Any other spelling gives nothing in the fallback.
    EXPECT_EQ(_ToSignKeyInEvDeprecated_TryToCorrectMissingEnh(CSignKeyLite(CKeyEnh{key, TEnh_s}, Type::Major)), 255);
  }
}

}  // namespace
}  // namespace tessaloom
