/*
 * Checks a key signature reduced to a key number and a major or minor kind, with no spelling of
 * its own. Values come in from plain numbers, from the compact and full forms and from JSON, and
 * go back out as a full key signature, a name, JSON or trace text. Key 15 alone marks the
 * undefined value, and the kind beside it is kept. Where a spelling is needed, the root is written
 * as C major spells it.
 */
#include "tessaloom/theory/sign_key_no_enh.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>

#include "tessaloom/platform/json.h"
#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/note_names.h"
#include "tessaloom/theory/sign_key_heavy.h"
#include "tessaloom/theory/sign_key_lite.h"
#include "tests/theory/compact_key_test_util.h"

namespace tessaloom {
namespace {

using namespace compact_key_test;

// The parse result is handed on without a validity check, so text such as "not json" also reaches
// FromJSONDict, which has to answer with the undefined key signature.
CSignKeyNoEnh FromJsonText(std::string const& text) {
  const platform::JsonDocument doc = platform::JsonDocument::Parse(text);
  return CSignKeyNoEnh::FromJSONDict(doc.Root());
}

// A full key signature whose scale type was set through the scale.
CSignKeyHeavy WithScaleType(CKeyEnh root, TScaleType type) {
  // The scale type set next decides the kind in the end, so the Minor expected for dorian cannot
  // come from this constructor call.
  CSignKeyHeavy key(root, Kind::Major);
  key.SetFromRootKeyEnhAndScaleType_ResetCustomScaleData(root, type);
  return key;
}

static_assert(CSignKeyNoEnh_Undef == CSignKeyNoEnh());
// The default pairs key 15 with Major, so the kind by itself says nothing about whether the value
// is defined.
static_assert(CSignKeyNoEnh_Undef.mRootKeyNr == 15 && CSignKeyNoEnh_Undef.mSignKeyType == Kind::Major);
static_assert(CSignKeyNoEnh(-3, Kind::Major).mRootKeyNr == 9);

// Plain numbers are reduced to 0 to 11 with 15 exempt: 27 becomes 3 and -3 becomes 9, but 15 does
// not become 3. INT_MIN leaves a remainder of -8, hence key 4. The constructor from the compact
// form does not reduce and keeps 20, unlike CSignKeyLite::ToSignKeyNoEnh, which turns 14 into 2.
TEST(SignKeyNoEnhTest, ConstructorsReduceOrCopyTheKey) {
  struct Case {
    CSignKeyNoEnh key;
    int keyNr;
    Kind kind;
  };
  const Case cases[] = {
      {CSignKeyNoEnh(-3, Kind::Major), 9, Kind::Major},
      {CSignKeyNoEnh(27, Kind::Minor), 3, Kind::Minor},
      {CSignKeyNoEnh(INT_MIN, Kind::Minor), 4, Kind::Minor},
      {CSignKeyNoEnh(15, Kind::Minor), 15, Kind::Minor},  // undefined, the kind kept
      // From the compact form: the key as it stands, Minor only for Minor.
      {CSignKeyNoEnh(CSignKeyLite(CKeyEnh_Eb, TSignKeyType::Minor)), 3, Kind::Minor},
      {CSignKeyNoEnh(CSignKeyLite(CKeyEnh_Eb, TSignKeyType::Undef)), 3, Kind::Major},
      {CSignKeyNoEnh(CSignKeyLite(CKeyEnh{20, TEnh_n}, TSignKeyType::Minor)), 20, Kind::Minor},
      {CSignKeyNoEnh(CSignKeyLite_Undef), 15, Kind::Major},
      // From the full form: the root's key, the kind by the minor-like split.
      {CSignKeyNoEnh(CSignKeyHeavy(CNote(61, TEnh_s), Kind::Minor)), 1, Kind::Minor},
      {CSignKeyNoEnh(WithScaleType(CKeyEnh_D, st_dorian)), 2, Kind::Minor},
      {CSignKeyNoEnh(WithScaleType(CKeyEnh_D, st_mixolydian)), 2, Kind::Major},
      {CSignKeyNoEnh(CSignKeyHeavy_Undef), 15, Kind::Major},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.key.mRootKeyNr, c.keyNr);
    EXPECT_EQ(c.key.mSignKeyType, c.kind);
    // Only 15 counts as undefined; the unreduced key 20 passes as defined.
    EXPECT_EQ(c.key.IsUndef(), c.keyNr == 15);
  }
}

// The spelling depends neither on the kind nor on the number of accidentals: key 1 with Major
// becomes C# major with seven sharps, although Db major has five flats.
TEST(SignKeyNoEnhTest, FullKeySignatureSpellsTheRootAsCMajorDoes) {
  const CKeyEnh spelled[12] = {CKeyEnh_C,   CKeyEnh_Cis, CKeyEnh_D,   CKeyEnh_Eb, CKeyEnh_E,  CKeyEnh_F,
                               CKeyEnh_Fis, CKeyEnh_G,   CKeyEnh_Gis, CKeyEnh_A,  CKeyEnh_Bb, CKeyEnh_B};
  for (int key = 0; key < 12; ++key) {
    for (Kind kind : {Kind::Major, Kind::Minor}) {
      SCOPED_TRACE(key);
      const CSignKeyNoEnh noEnh(key, kind);
      const CSignKeyHeavy full = noEnh.SignKey();
      EXPECT_TRUE(full == CSignKeyHeavy(spelled[key], kind));
      EXPECT_TRUE(noEnh.Scale() == full.Scale());
      // The way back drops only the spelling, so key number and kind must return unchanged.
      EXPECT_EQ(CSignKeyNoEnh(full), noEnh);
      EXPECT_EQ(noEnh.Name(ChordNamePrefsNonUTF8), full.Name(ChordNamePrefsNonUTF8));
    }
  }
  EXPECT_EQ(CSignKeyNoEnh(10, Kind::Minor).Name(ChordNamePrefsNonUTF8), "Bbm");
  // Once the key is 15 the kind no longer matters: the scale and the name of 15 with Minor are the
  // undefined ones.
  EXPECT_TRUE(CSignKeyNoEnh_Undef.SignKey() == CSignKeyHeavy_Undef);
  EXPECT_TRUE(CSignKeyNoEnh(15, Kind::Minor).Scale() == CScaleHeavy_Undef);
  EXPECT_EQ(CSignKeyNoEnh(15, Kind::Minor).Name(CurrentChordNamePrefs), "Undef");
}

// With A, key 9, as root, key 4 lies 4 - 9 + 12 = 7 above it, and the reverse conversion gives 4 +
// 9 = 13, reduced to 1. INT_MIN behaves like key 4; subtracting 9 from it in int before reducing
// would overflow.
TEST(SignKeyNoEnhTest, RelativeKeyNumbers) {
  const CSignKeyNoEnh a(9, Kind::Minor);
  const CSignKeyNoEnh undef = CSignKeyNoEnh_Undef;
  struct Case {
    CSignKeyNoEnh key;
    int keyNr;
    int dist;
    int toSignKey;
    int fromSignKey;
  };
  const Case cases[] = {
      {a, 4, 7, 7, 1},    {a, 9, 0, 0, 6},       {a, 0, 3, 3, 9},   {a, -3, 0, 0, 6},
      {a, 15, 6, 15, 15},  // 15 is no key, though its distance is counted
      {undef, 4, -1, 15, 15}, {a, INT_MIN, 7, 7, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyNr);
    EXPECT_EQ(c.key.DistToSignKeyRoot(c.keyNr), c.dist);
    EXPECT_EQ(c.key.KeyNrToSignKeyKeyNr(c.keyNr), c.toSignKey);
    EXPECT_EQ(c.key.SignKeyKeyNrToKeyNr(c.keyNr), c.fromSignKey);
  }
}

// A major root moves up nine semitones, 1 + 9 = 10, and a minor one up three, 10 + 3 = 13, reduced
// to 1. Key 15 is returned as it stands, so IonicSignKey can still yield Minor there.
TEST(SignKeyNoEnhTest, ParallelAndIonicKeySignatures) {
  struct Case {
    CSignKeyNoEnh key;
    CSignKeyNoEnh parallel;
    CSignKeyNoEnh ionic;
  };
  const Case cases[] = {
      {{9, Kind::Minor}, {0, Kind::Major}, {0, Kind::Major}},
      {{0, Kind::Major}, {9, Kind::Minor}, {0, Kind::Major}},
      {{1, Kind::Major}, {10, Kind::Minor}, {1, Kind::Major}},
      {{10, Kind::Minor}, {1, Kind::Major}, {1, Kind::Major}},
      // An out-of-range kind counts as major, as the full key signature does.
      {{2, static_cast<Kind>(5)}, {11, Kind::Minor}, {2, static_cast<Kind>(5)}},
      // The undefined key signature has no relative one.
      {{15, Kind::Major}, {15, Kind::Major}, {15, Kind::Major}},
      {{15, Kind::Minor}, {15, Kind::Minor}, {15, Kind::Minor}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Json(c.key));
    EXPECT_EQ(c.key.ParallelSignKey(), c.parallel);
    EXPECT_EQ(c.key.IonicSignKey(), c.ionic);
  }
}

// Here the key number is a bare JSON number, not the padded text of the compact form. An
// out-of-range kind is written as "undef", which the reader takes as Major, so such a value does
// not survive the round trip.
TEST(SignKeyNoEnhTest, JsonRoundTrip) {
  EXPECT_EQ(Json(CSignKeyNoEnh(9, Kind::Minor)), R"({"RootKeyNr":9,"Type":"minor"})");
  EXPECT_EQ(Json(CSignKeyNoEnh(0, Kind::Major)), R"({"RootKeyNr":0,"Type":"major"})");
  EXPECT_EQ(Json(CSignKeyNoEnh_Undef), R"({"RootKeyNr":15,"Type":"major"})");
  EXPECT_EQ(Json(CSignKeyNoEnh(4, static_cast<Kind>(3))), R"({"RootKeyNr":4,"Type":"undef"})");

  // Covers the twelve reduced keys and 15, which the reader leaves alone; a number such as 27
  // would come back as 3.
  for (int key : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15}) {
    for (Kind kind : {Kind::Major, Kind::Minor}) {
      const CSignKeyNoEnh signKey(key, kind);
      EXPECT_EQ(FromJsonText(Json(signKey)), signKey) << Json(signKey);
    }
  }
}

// Key and kind are read independently, so a bad key still keeps a readable Minor, and a bad kind
// falls back to Major without touching the key.
TEST(SignKeyNoEnhTest, JsonReaderOfDamagedRecords) {
  struct Case {
    const char* text;
    CSignKeyNoEnh key;
  };
  // The row with 1e300 takes its expected key from LLONG_MAX: a number too large for the integer
  // type is limited to its maximum first and reduced afterwards.
  const Case cases[] = {
      {R"({"RootKeyNr":" 9","Type":"min"})", {9, Kind::Minor}},   // numbers in quotes, short word
      {R"({"RootKeyNr":27,"Type":"minor"})", {3, Kind::Minor}},
      {R"({"RootKeyNr":-3,"Type":"major"})", {9, Kind::Major}},
      {R"({"RootKeyNr":15,"Type":"minor"})", {15, Kind::Minor}},  // the kind read for key 15 too
      {R"({"RootKeyNr":1e300,"Type":"minor"})", {KeyNrReducedModulo12(LLONG_MAX), Kind::Minor}},
      {R"({"RootKeyNr":2,"Type":"Minor"})", {2, Kind::Major}},    // words are case-sensitive
      {R"({"RootKeyNr":2,"Type":"undef"})", {2, Kind::Major}},
      {R"({"RootKeyNr":2,"Type":1})", {2, Kind::Major}},
      {R"({"RootKeyNr":2})", {2, Kind::Major}},                   // a missing kind: Major
      // A missing or non-numeric key never reads as C.
      {R"({"Type":"minor"})", {15, Kind::Minor}},
      {R"({"RootKeyNr":"D","Type":"minor"})", {15, Kind::Minor}},
      {R"({"RootKeyNr":null,"Type":"major"})", {15, Kind::Major}},
      {R"({"RootKeyNr":[2],"Type":"major"})", {15, Kind::Major}},
      {R"({"RootKeyNr":true})", {15, Kind::Major}},
      {"{}", CSignKeyNoEnh_Undef},
      {"[9]", CSignKeyNoEnh_Undef},
      {"not json", CSignKeyNoEnh_Undef},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FromJsonText(c.text), c.key);
  }
}

// Unlike the compact form, this trace text ends with a newline. The root is spelled as C major
// does, so key 3 prints as E flat.
TEST(SignKeyNoEnhTest, Trace) {
  const CSignKeyNoEnh aMinor(9, Kind::Minor);
  EXPECT_EQ(aMinor.TraceString(), "CSignKeyNoEnh: Name Am, RootKey A, Type Minor\n");
  EXPECT_EQ(CSignKeyNoEnh(3, Kind::Major).TraceString(),
            std::string("CSignKeyNoEnh: Name E") + kUtf8Flat + ", RootKey E" + kUtf8Flat + ", Type Major\n");
  EXPECT_EQ(CSignKeyNoEnh(5, static_cast<Kind>(4)).TraceString(),
            "CSignKeyNoEnh: Name F, RootKey F, Type unkown TSignKeyTypeNoUndef\n");
  // The undefined text leaves out the kind, so 15 with Minor prints the name of the Undef
  // constant.
  EXPECT_EQ(CSignKeyNoEnh(15, Kind::Minor).TraceString(), "CSignKeyNoEnh_Undef\n");
  EXPECT_EQ(aMinor.TraceBriefString(), aMinor.TraceString());
  EXPECT_EQ(std::string(aMinor.TraceStr()), aMinor.TraceString());
  std::ostringstream os;
  os << aMinor;
  EXPECT_EQ(os.str(), aMinor.TraceString());

  // The expected output holds the text twice, one copy each for Trace and TraceBrief, which leaves
  // none for TraceForInitializerList.
  testing::internal::CaptureStdout();
  aMinor.Trace();
  aMinor.TraceBrief();
  aMinor.TraceForInitializerList();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), aMinor.TraceString() + aMinor.TraceString());
}

}  // namespace
}  // namespace tessaloom
