#include "tessaloom/theory/scale_lite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "tessaloom/platform/json.h"
#include "tessaloom/theory/harm_center_lite.h"
#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/note_names.h"
#include "tessaloom/theory/scale_heavy.h"
#include "tessaloom/theory/scale_table.h"
#include "tessaloom/theory/scale_type.h"
#include "tests/theory/compact_key_test_util.h"

namespace tessaloom {
namespace {

using namespace compact_key_test;

// Compile-time constants, equal to what the default constructors give, so
// no load order can read them unbuilt.
static_assert(CScaleLite_Undef == CScaleLite());
static_assert(CScaleLite_Undef.mRootKeyEnh == CKeyEnh_Undef && CScaleLite_Undef.mSemitones.Word() == 0);
static_assert(CHarmCenterLite_Undef == CHarmCenterLite());
static_assert(CHarmCenterLite_Undef == CScaleLite_Undef);
static_assert(CScaleLite(CKeyEnh_D, kDorian).mSemitones == kDorian);

TEST(ScaleLiteTest, FromFullScaleTakesRootKeyAndMask) {
  // Every row of the table on every root up to one accidental: the mask
  // holds the row's degrees and the root is its key with the scale's
  // spelling.
  for (int i = 0; i < CScaleHeavy::NumAvailableScales(); ++i) {
    const TScaleData& row = CScaleHeavy::mScaleData[i];
    if (row.type == st_Undef) continue;
    CSemitones degrees;
    for (int d = 0; d < row.degreesPerOctave; ++d) degrees.AddIntvl(row.degreeToRootOffsetIntvl[d]);
    for (CKeyEnh const& root : CKeyEnh_AllUpToOneAccidental) {
      CScaleHeavy full;
      full.SetFromRootKeyEnhAndScaleType_ResetCustomScaleData(root, row.type);
      SCOPED_TRACE(Name(root) + " " + std::string(row.name));
      EXPECT_EQ(CScaleLite(full), CScaleLite(root, degrees));
    }
  }

  // The octave of a root note is dropped; a custom scale keeps its tones.
  EXPECT_EQ(CScaleLite(CScaleHeavy(CNote(62, TEnh_n), st_dorian)), CScaleLite(CKeyEnh_D, kDorian));
  const CScaleHeavy custom(CKeyEnh_Fis, CSemitones(0x091));
  EXPECT_EQ(CScaleLite(custom), CScaleLite(CKeyEnh_Fis, CSemitones(0x091)));

  // No root, no type: the undefined scale (a scale without degrees has mask 0).
  EXPECT_EQ(CScaleLite(CScaleHeavy_Undef), CScaleLite_Undef);
  CScaleHeavy noRoot = custom;
  noRoot.mRootNote = CNote_Undef;
  EXPECT_EQ(CScaleLite(noRoot), CScaleLite_Undef);
  noRoot.mRootNote.mNoteNr = 255;
  EXPECT_EQ(CScaleLite(noRoot).mRootKeyEnh.mKeyNr, 15);
  EXPECT_EQ(CScaleLite(CScaleHeavy(CKeyEnh_C, st_Undef)), CScaleLite(CKeyEnh_C, CSemitones_Undef));
}

TEST(ScaleLiteTest, MembershipAndDistancesCountFromTheRoot) {
  const CScaleLite aMinor(CKeyEnh_A, kMinor);
  struct Case {
    CScaleLite scale;
    int keyNr;
    bool has;
    int dist;
  };
  const Case cases[] = {
      {aMinor, 0, true, 3},            // C
      {aMinor, 1, false, 4},           // C#
      {aMinor, 9, true, 0},            // the root
      {aMinor, 8, false, 11},          // G#: the harmonic minor's seventh
      {aMinor, -3, true, 0},           // -3 is A
      {aMinor, 21, true, 0},           // 21 is A
      {aMinor, INT_MIN, true, 7},      // INT_MIN is 4 mod 12: E
      {aMinor, 15, false, 6},          // 15 is no key, but its distance is counted
      {CScaleLite(CKeyEnh{21, TEnh_n}, kMinor), 0, true, 3},  // a root of 21 counts as A
      {CScaleLite(CKeyEnh_Undef, kMinor), 0, false, -1},
      {CScaleLite(CKeyEnh{15, TEnh_n}, kMajor), 0, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyNr);
    EXPECT_EQ(c.scale.HasKeyNr(c.keyNr), c.has);
    EXPECT_EQ(c.scale.DistToRootKey(c.keyNr), c.dist);
  }
}

TEST(ScaleLiteTest, RotationKeepsThePitchClasses) {
  CScaleLite scale(CKeyEnh_C, kMajor);
  scale.RotateRootToKeyEnh(CKeyEnh_A);
  EXPECT_EQ(scale, CScaleLite(CKeyEnh_A, kMinor));
  scale = CScaleLite(CKeyEnh_C, kMajor);
  scale.RotateRootToKeyEnh(CKeyEnh_D);
  EXPECT_EQ(scale, CScaleLite(CKeyEnh_D, kDorian));

  // Every mask onto every new root: the same keys, seen from the new root.
  for (std::uint64_t mask = 0; mask < 4096; ++mask) {
    for (int to = 0; to < 12; ++to) {
      const CScaleLite before(CKeyEnh_E, CSemitones(mask));
      CScaleLite after = before;
      after.RotateRootToKeyEnh(CKeyEnh{to, TEnh_n});
      ASSERT_EQ(after.mRootKeyEnh, (CKeyEnh{to, TEnh_n}));
      for (int key = 0; key < 12; ++key) ASSERT_EQ(after.HasKeyNr(key), before.HasKeyNr(key)) << mask << " " << to;
    }
  }

  // Bits above the twelve semitones do not survive a rotation.
  CScaleLite wide(CKeyEnh_C, CSemitones(0x1000 | 0xAB5));
  wide.RotateRootToKeyEnh(CKeyEnh_C);
  EXPECT_EQ(wide.mSemitones, kMajor);

  // With an undefined root on either side the mask is lost, the root taken.
  CScaleLite fromUndef(CKeyEnh_Undef, kMajor);
  fromUndef.RotateRootToKeyEnh(CKeyEnh_G);
  EXPECT_EQ(fromUndef, CScaleLite(CKeyEnh_G, CSemitones_Undef));
  CScaleLite toUndef(CKeyEnh_G, kMajor);
  toUndef.RotateRootToKeyEnh(CKeyEnh_Undef);
  EXPECT_EQ(toUndef, CScaleLite_Undef);
}

TEST(ScaleLiteTest, ModalMasksAndRelatedScales) {
  struct Case {
    CScaleLite scale;
    bool modal, major, minor;
    CScaleLite parallel;
    CScaleLite ionian;
  };
  const CScaleLite undef = CScaleLite_Undef;
  const CScaleLite noRootMajor(CKeyEnh_Undef, kMajor);
  const Case cases[] = {
      {{CKeyEnh_C, kMajor}, true, true, false, {CKeyEnh_A, kMinor}, {CKeyEnh_C, kMajor}},
      {{CKeyEnh_A, kMinor}, true, false, true, {CKeyEnh_C, kMajor}, {CKeyEnh_C, kMajor}},
      {{CKeyEnh_D, kDorian}, true, false, true, undef, {CKeyEnh_C, kMajor}},
      {{CKeyEnh_E, kPhrygian}, true, false, true, undef, {CKeyEnh_C, kMajor}},
      {{CKeyEnh_F, kLydian}, true, true, false, undef, {CKeyEnh_C, kMajor}},
      {{CKeyEnh_G, kMixolydian}, true, true, false, undef, {CKeyEnh_C, kMajor}},
      {{CKeyEnh_B, kLocrian}, true, false, false, undef, {CKeyEnh_C, kMajor}},
      {{CKeyEnh_Cis, kDorian}, true, false, true, undef, {CKeyEnh_B, kMajor}},
      {{CKeyEnh_Bb, kMixolydian}, true, true, false, undef, {CKeyEnh_Eb, kMajor}},
      // Spelled relatives: F# minor gives A major, Eb major C minor.
      {{CKeyEnh_Fis, kMinor}, true, false, true, {CKeyEnh_A, kMajor}, {CKeyEnh_A, kMajor}},
      {{CKeyEnh_Eb, kMajor}, true, true, false, {CKeyEnh_C, kMinor}, {CKeyEnh_Eb, kMajor}},
      // Not modal: no relative scale, an Ionian mask without a root.
      {{CKeyEnh_A, kHarmonicMinor}, false, false, false, undef, noRootMajor},
      {{CKeyEnh_C, CSemitones_Undef}, false, false, false, undef, noRootMajor},
      // An undefined root has no relative scales at all.
      {{CKeyEnh_Undef, kMinor}, true, false, true, undef, undef},
      {{CKeyEnh_Undef, kMajor}, true, true, false, undef, undef},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.scale.mRootKeyEnh) + " " + std::to_string(c.scale.mSemitones.Word()));
    EXPECT_EQ(c.scale.IsModalScale(), c.modal);
    EXPECT_EQ(c.scale.IsModalScaleMajor(), c.major);
    EXPECT_EQ(c.scale.IsModalScaleMinor(), c.minor);
    EXPECT_EQ(c.scale.ParallelModalScale(), c.parallel);
    EXPECT_EQ(c.scale.RelatedIonianModalScale(), c.ionian);
  }
}

TEST(ScaleLiteTest, OrderIsKeyThenSharperSpellingThenMask) {
  // Expected order; each entry sorts strictly before the next.
  const std::vector<CScaleLite> sorted = {
      {CKeyEnh_Bis, kMajor},                // key 0, sharp
      {CKeyEnh_C, kMinor},                  // key 0, natural, smaller mask
      {CKeyEnh_C, kMajor},
      {CKeyEnh_Cis, kMinor},                // key 1: C# before Db for equal masks
      {CKeyEnh_Db, kMinor},
      {CKeyEnh_Db, kMajor},
      {CKeyEnh_B, CSemitones(0xFFFF)},      // key 11, a mask compared as unsigned
      {CKeyEnh_Undef, CSemitones_Undef},    // key 15 last
  };
  for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(sorted[i] < sorted[i + 1]);
    EXPECT_FALSE(sorted[i + 1] < sorted[i]);
    EXPECT_FALSE(sorted[i] < sorted[i]);
  }
  std::vector<CScaleLite> shuffled(sorted.rbegin(), sorted.rend());
  std::swap(shuffled[1], shuffled[5]);
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, sorted);
}

TEST(ScaleLiteTest, JsonHoldsTheMaskAsAString) {
  EXPECT_EQ(Json(CScaleLite(CKeyEnh_C, kMajor)),
            R"({"CKeyEnh":{"KeyNr":" 0","Enh":"neutral"},"Semitones":"[1,0,1,0,1,1,0,1,0,1,0,1]"})");
  EXPECT_EQ(Json(CScaleLite_Undef), R"({"CKeyEnh":{"KeyNr":"15","Enh":"undef"},"Semitones":"[0,0,0,0,0,0,0,0,0,0,0,0]"})");

  // The text is JSON that reads back to the root and the mask's text.
  const CScaleLite fisDorian(CKeyEnh_Fis, kDorian);
  const platform::JsonDocument doc = platform::JsonDocument::Parse(Json(fisDorian));
  ASSERT_TRUE(doc.IsValid());
  EXPECT_EQ(CKeyEnh::JSONDeserializer_Helper::CKeyEnhFromJSONDictionary(doc.Root()["CKeyEnh"]), CKeyEnh_Fis);
  std::ostringstream mask;
  kDorian.AppendJSONString(mask);
  EXPECT_EQ(doc.Root()["Semitones"].StringValue(), mask.str());
}

// The root takes the spelling with the fewest accidentals for its mask; a tie
// keeps the given spelling.
TEST(ScaleLiteTest, SetRootKeyEnhWithLeastSigns) {
  struct Case {
    CScaleLite scale;
    TEnh enh;
  };
  const Case cases[] = {
      {{CKeyEnh_Ais, kMajor}, TEnh_b},      // A# major, ten sharps: Bb
      {{CKeyEnh_C, kMajor}, TEnh_n},
      {{CKeyEnh_Cb, kMajor}, TEnh_n},       // seven flats: B major, five sharps
      {{CKeyEnh_Gis, kMajor}, TEnh_b},      // Ab
      {{CKeyEnh_Gis, kMinor}, TEnh_s},      // G# minor, five sharps, stays
      {{CKeyEnh_Ab, kMinor}, TEnh_s},       // Ab minor, seven flats: G# minor
      {{CKeyEnh_Dis, kMinor}, TEnh_s},      // six against six: the given one
      {{CKeyEnh_Eb, kMinor}, TEnh_b},
      {{CKeyEnh_Fis, kMajor}, TEnh_s},
      {{CKeyEnh_Gb, kMajor}, TEnh_b},
      {{CKeyEnh{6, TEnh_Undef}, kMajor}, TEnh_s},  // unspelled: first spelled as C major spells
      {{CKeyEnh{1, TEnh_n}, kMajor}, TEnh_b},      // an impossible spelling: Db major
      {{CKeyEnh_Eis, kPhrygian}, TEnh_n},          // E# Phrygian: F Phrygian
      {{CKeyEnh_Dis, kDorian}, TEnh_b},            // D# Dorian (7 sharps): Eb Dorian
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.scale.mRootKeyEnh) + " " + std::to_string(c.scale.mSemitones.Word()));
    CScaleLite scale = c.scale;
    scale.SetRootKeyEnhWithLeastSigns();
    EXPECT_EQ(scale.mRootKeyEnh, (CKeyEnh{c.scale.mRootKeyEnh.mKeyNr, c.enh}));
    EXPECT_EQ(scale.mSemitones, c.scale.mSemitones);
  }

  // An undefined root stays as it is, spelling included.
  for (CKeyEnh root : {CKeyEnh_Undef, CKeyEnh{15, TEnh_bb}}) {
    CScaleLite scale(root, kMajor);
    scale.SetRootKeyEnhWithLeastSigns();
    EXPECT_EQ(scale, CScaleLite(root, kMajor));
  }
  // A key no chord can hold keeps its spelling.
  CScaleLite garbage(CKeyEnh{-1, TEnh_s}, kMajor);
  garbage.SetRootKeyEnhWithLeastSigns();
  EXPECT_EQ(garbage.mRootKeyEnh, (CKeyEnh{-1, TEnh_s}));
}

}  // namespace
}  // namespace tessaloom
