/*
 * Checks that a CHarmCenterLite can be used wherever a compact scale is wanted, and what it adds
 * to one. A centre is converted to CScaleLite and back, used as a map key, built from a key
 * signature, asked for key numbers relative to its root, and asked for its names. Apart from the
 * scale test, the tests run tables of cases in which each row holds the input next to the expected
 * results.
 */
#include "tessaloom/theory/harm_center_lite.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <sstream>
#include <string>

#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/note_names.h"
#include "tessaloom/theory/scale_lite.h"
#include "tessaloom/theory/sign_key_lite.h"
#include "tests/theory/compact_key_test_util.h"

namespace tessaloom {
namespace {

using namespace compact_key_test;

// What the analysis does with a centre as a compact scale.
bool TakesScale(CScaleLite const& scale, int keyNr) { return scale.HasKeyNr(keyNr); }

TEST(HarmCenterLiteTest, ServesAsACompactScale) {
  // D Dorian has the notes D E F G A B C, so key 11 (B) belongs to it and key 10 (Bb) does not.
  const CHarmCenterLite dDorian(CKeyEnh_D, kDorian);
  EXPECT_TRUE(TakesScale(dDorian, 11));
  EXPECT_FALSE(TakesScale(dDorian, 10));
  CScaleLite asScale = dDorian;
  EXPECT_EQ(asScale, CScaleLite(CKeyEnh_D, kDorian));
  const CHarmCenterLite back = asScale;
  EXPECT_EQ(back, dDorian);
  EXPECT_EQ(Json(dDorian), Json(CScaleLite(CKeyEnh_D, kDorian)));

  // Ordered as compact scales: C# and Db centres are counted apart.
  std::map<CHarmCenterLite, double> totals;
  // Db goes in before C#, so finding C# at begin() shows the map's sorting and not the order of
  // insertion. Both C# entries meet in one element, 2 + 3 = 5.
  totals[CHarmCenterLite(CKeyEnh_Db, kMajor)] += 1;
  totals[CHarmCenterLite(CKeyEnh_Cis, kMajor)] += 2;
  totals[CHarmCenterLite(CKeyEnh_Cis, kMajor)] += 3;
  totals[CHarmCenterLite_Undef] += 4;
  ASSERT_EQ(totals.size(), 3u);
  auto it = totals.begin();
  EXPECT_EQ(it->first, CHarmCenterLite(CKeyEnh_Cis, kMajor));
  EXPECT_EQ(it->second, 5);
  EXPECT_EQ((++it)->first, CHarmCenterLite(CKeyEnh_Db, kMajor));
  EXPECT_EQ((++it)->first, CHarmCenterLite_Undef);
}

TEST(HarmCenterLiteTest, FromKeySignature) {
  struct Case {
    CSignKeyLite signKey;
    CHarmCenterLite centre;
    CHarmCenterLite toHarmCenter;
  };
  const Case cases[] = {
      {{CKeyEnh_Eb, TSignKeyType::Minor}, {CKeyEnh_Eb, kMinor}, {CKeyEnh_Eb, kMinor}},
      {{CKeyEnh_Fis, TSignKeyType::Major}, {CKeyEnh_Fis, kMajor}, {CKeyEnh_Fis, kMajor}},
      // An undefined kind: the constructor drops the root, ToHarmCenter keeps it.
      {{CKeyEnh_D, TSignKeyType::Undef}, CHarmCenterLite_Undef, {CKeyEnh_D, CSemitones_Undef}},
      {{CKeyEnh_D, static_cast<TSignKeyType>(5)}, CHarmCenterLite_Undef, {CKeyEnh_D, CSemitones_Undef}},
      {CSignKeyLite_Undef, CHarmCenterLite_Undef, CHarmCenterLite_Undef},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signKey.StringForInitializerList());
    // Constructor and ToHarmCenter are separate routes from signature to centre, so each has its
    // own expected column.
    EXPECT_EQ(CHarmCenterLite(c.signKey), c.centre);
    EXPECT_EQ(c.signKey.ToHarmCenter(), c.toHarmCenter);
  }
}

TEST(HarmCenterLiteTest, RelativeKeyNumbers) {
  const CHarmCenterLite d(CKeyEnh_D, kDorian);
  const CHarmCenterLite undef = CHarmCenterLite_Undef;
  struct Case {
    CHarmCenterLite centre;
    int keyNr;
    int toCentre;
    int fromCentre;
  };
  // Results are folded into 0..11: with root 2, key 0 gives 0 - 2 = 10 one way and 0 + 2 = 2 the
  // other. INT_MAX is 7 modulo 12, hence 5 and 9. Key 15 stays 15, and an undefined centre gives
  // 15 for key 3.
  const Case cases[] = {
      {d, 9, 7, 11}, {d, 2, 0, 4},   {d, 0, 10, 2},     {d, -1, 9, 1},
      {d, 14, 0, 4}, {d, 15, 15, 15}, {undef, 3, 15, 15}, {d, INT_MAX, 5, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyNr);
    EXPECT_EQ(c.centre.KeyNrToHarmCenterKeyNr(c.keyNr), c.toCentre);
    EXPECT_EQ(c.centre.HarmCenterKeyNrToKeyNr(c.keyNr), c.fromCentre);
  }
  // The two conversions undo each other only for 0..11, because the result is folded: 14 would
  // come back as 2.
  for (int key = 0; key < 12; ++key) {
    EXPECT_EQ(d.HarmCenterKeyNrToKeyNr(d.KeyNrToHarmCenterKeyNr(key)), key);
  }
}

TEST(HarmCenterLiteTest, NamesOfTheModes) {
  struct Case {
    CKeyEnh root;
    CSemitones mode;
    const char* shortName;
    const char* longName;
  };
  // Only major and minor differ between short and long name. A mode without a name leaves the bare
  // root, and an undefined root gives "Undef" whatever the mode is.
  const Case cases[] = {
      {CKeyEnh_Eb, kMajor, "Eb", "Eb Major"},
      {CKeyEnh_Eb, kMinor, "Ebm", "Eb Minor"},
      {CKeyEnh_D, kDorian, "D Dorian", "D Dorian"},
      {CKeyEnh_E, kPhrygian, "E Phrygian", "E Phrygian"},
      {CKeyEnh_F, kLydian, "F Lydian", "F Lydian"},
      {CKeyEnh_G, kMixolydian, "G Mixolydian", "G Mixolydian"},
      {CKeyEnh_B, kLocrian, "B Locrian", "B Locrian"},
      {CKeyEnh_D, CSemitones(0x091), "D", "D"},
      {CKeyEnh_D, CSemitones_Undef, "D", "D"},
      {CKeyEnh_Undef, kMajor, "Undef", "Undef"},
      {CKeyEnh{15, TEnh_n}, kMinor, "Undef", "Undef"},
  };
  for (const Case& c : cases) {
    const CHarmCenterLite centre(c.root, c.mode);
    EXPECT_EQ(centre.NameShort(ChordNamePrefsNonUTF8), c.shortName);
    EXPECT_EQ(centre.NameLong(ChordNamePrefsNonUTF8), c.longName);
  }
  // This holds only while the current preferences write UTF-8 signs; the table above passes its
  // own preferences and so does not depend on them.
  EXPECT_EQ(CHarmCenterLite(CKeyEnh_Fis, kMinor).NameShort(CurrentChordNamePrefs),
            std::string("F") + kUtf8Sharp + "m");
}

}  // namespace
}  // namespace tessaloom
