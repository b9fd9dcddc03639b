/*
 * Checks how a compact key signature, a spelled root key plus a kind, behaves when it is built,
 * converted, respelled, ordered and printed. The table tests keep an input and its expected
 * results in one row, and a single loop makes the calls and labels failures through SCOPED_TRACE.
 * Key 15 or kind Undef makes a value undefined, while an out-of-range kind such as 5 still counts
 * as defined. Two tests share CSignKeyLite_AllSignKeysPossibleInTonvik and rely on its layout of
 * fifteen major entries followed by fifteen minor ones.
 */
#include "tessaloom/theory/sign_key_lite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "tessaloom/platform/json.h"
#include "tessaloom/theory/harm_center_lite.h"
#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/note_names.h"
#include "tessaloom/theory/scale_lite.h"
#include "tessaloom/theory/sign_key_heavy.h"
#include "tessaloom/theory/sign_key_no_enh.h"
#include "tests/theory/compact_key_test_util.h"

namespace tessaloom {
namespace {

using namespace compact_key_test;

// Evaluated at compile time, so the build also breaks if the constructors, the equality or the
// Undef constant can no longer be used in constant expressions.
static_assert(CSignKeyLite_Undef == CSignKeyLite());
static_assert(CSignKeyLite_Undef.mRootKeyEnh == CKeyEnh_Undef && CSignKeyLite_Undef.mSignKeyType == Type::Undef);
static_assert(CSignKeyLite(CKeyEnh_D, Type::Minor).mRootKeyEnh == CKeyEnh_D);

// Either part alone is enough to make the value undefined: kind Undef on a defined D, or key 15
// with kind Major. Code that switches on the kind after an IsUndef check still has to cope with
// values such as 5.
TEST(SignKeyLiteTest, UndefinedByKeyOrKind) {
  EXPECT_TRUE(CSignKeyLite_Undef.IsUndef());
  EXPECT_TRUE(CSignKeyLite(CKeyEnh_D, Type::Undef).IsUndef());
  EXPECT_TRUE(CSignKeyLite(CKeyEnh{15, TEnh_n}, Type::Major).IsUndef());
  EXPECT_FALSE(CSignKeyLite(CKeyEnh_D, Type::Minor).IsUndef());
  EXPECT_FALSE(CSignKeyLite(CKeyEnh_D, static_cast<Type>(5)).IsUndef());
}

// Both parts of the full form are narrowed: note 61 spelled sharp becomes key 61 - 60 = 1, C
// sharp, and the scale type shrinks to Major or Minor.
TEST(SignKeyLiteTest, FromFullKeySignature) {
  struct Case {
    CSignKeyHeavy full;
    CSignKeyLite lite;
  };
  // Built as Major first, so the Minor expected in the table can only come from the dorian scale
  // set afterwards.
  CSignKeyHeavy dorian(CKeyEnh_Fis, Kind::Major);
  dorian.SetFromRootKeyEnhAndScaleType_ResetCustomScaleData(CKeyEnh_Fis, st_dorian);
  CSignKeyHeavy noType;
  noType.SetFromRootKeyEnhAndScaleType_ResetCustomScaleData(CKeyEnh_Eb, st_Undef);
  // Note number 255 leaves the root undefined. The expected result is the plain Undef constant, so
  // the Minor given here must not survive the conversion.
  CSignKeyHeavy note255(CKeyEnh_D, Kind::Minor);
  note255.mRootNote.mNoteNr = 255;
  const Case cases[] = {
      {CSignKeyHeavy(CKeyEnh_Eb, Kind::Minor), {CKeyEnh_Eb, Type::Minor}},
      {CSignKeyHeavy(CNote(61, TEnh_s), Kind::Major), {CKeyEnh_Cis, Type::Major}},
      {dorian, {CKeyEnh_Fis, Type::Minor}},
      {noType, {CKeyEnh_Eb, Type::Major}},  // a defined root without a type: Major
      {CSignKeyHeavy_Undef, CSignKeyLite_Undef},
      {note255, CSignKeyLite_Undef},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lite.StringForInitializerList());
    EXPECT_EQ(CSignKeyLite(c.full), c.lite);
  }
}

// The target forms treat a missing part differently. With kind Undef the scale is lost altogether,
// while the full form and the form without spelling fall back to Major. With an undefined root the
// Minor kind survives in the scale, the centre and the form without spelling, but the full form
// becomes its Undef constant.
TEST(SignKeyLiteTest, ConversionsToScaleCentreAndOtherForms) {
  struct Case {
    CSignKeyLite key;
    CScaleLite scale;
    CSemitones semitones;
    CHarmCenterLite centre;
    CSignKeyHeavy full;
    CSignKeyNoEnh noEnh;
  };
  const Case cases[] = {
      {{CKeyEnh_Eb, Type::Minor},
       {CKeyEnh_Eb, kMinor},
       kMinor,
       {CKeyEnh_Eb, kMinor},
       CSignKeyHeavy(CKeyEnh_Eb, Kind::Minor),
       {3, Kind::Minor}},
      {{CKeyEnh_Fis, Type::Major},
       {CKeyEnh_Fis, kMajor},
       kMajor,
       {CKeyEnh_Fis, kMajor},
       CSignKeyHeavy(CKeyEnh_Fis, Kind::Major),
       {6, Kind::Major}},
      // Kind Undef on a defined root: undefined, but still a D major key
      // signature in full and a centre that keeps the root.
      {{CKeyEnh_D, Type::Undef},
       CScaleLite_Undef,
       CSemitones_Undef,
       {CKeyEnh_D, CSemitones_Undef},
       CSignKeyHeavy(CKeyEnh_D, Kind::Major),
       {2, Kind::Major}},
      {{CKeyEnh_D, static_cast<Type>(5)},
       CScaleLite_Undef,
       CSemitones_Undef,
       {CKeyEnh_D, CSemitones_Undef},
       CSignKeyHeavy(CKeyEnh_D, Kind::Major),
       {2, Kind::Major}},
      // A key number of 14 is reduced for the form without spelling.
      {{CKeyEnh{14, TEnh_n}, Type::Minor},
       {CKeyEnh{14, TEnh_n}, kMinor},
       kMinor,
       {CKeyEnh{14, TEnh_n}, kMinor},
       CSignKeyHeavy(CKeyEnh{14, TEnh_n}, Kind::Minor),
       {2, Kind::Minor}},
      {CSignKeyLite_Undef, CScaleLite_Undef, CSemitones_Undef, CHarmCenterLite_Undef, CSignKeyHeavy_Undef,
       CSignKeyNoEnh_Undef},
      {{CKeyEnh_Undef, Type::Minor},
       {CKeyEnh_Undef, kMinor},
       kMinor,
       {CKeyEnh_Undef, kMinor},
       CSignKeyHeavy_Undef,
       {15, Kind::Minor}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key.StringForInitializerList());
    EXPECT_EQ(c.key.Scale(), c.scale);
    // Semitones follows the kind alone: an undefined root with kind Minor still yields kMinor,
    // while a defined D with kind Undef yields CSemitones_Undef.
    EXPECT_EQ(c.key.Semitones(), c.semitones);
    EXPECT_EQ(c.key.ToHarmCenter(), c.centre);
    EXPECT_TRUE(c.key.ToSignKeyHeavy() == c.full);
    EXPECT_EQ(c.key.ToSignKeyNoEnh(), c.noEnh);
  }
}

// Distances count upwards from the root and are reduced to 0 to 11: from E, key 4, to key 11 is 7,
// and to -1 is -5 + 12 = 7. The way back adds the root, 11 + 4 = 15, reduced to 3. Since 0 is a
// real distance, an undefined key signature reports -1, and the two key conversions report 15.
TEST(SignKeyLiteTest, RelativeKeyNumbersNeedADefinedKeySignature) {
  struct Case {
    CSignKeyLite key;
    int keyNr;
    int dist;
    int toSignKey;
    int fromSignKey;
  };
  const CSignKeyLite e(CKeyEnh_E, Type::Major);
  // Both key conversions pass the undefined key 15 on as 15, but the distance treats it as a
  // number, 15 - 4 = 11. INT_MAX is 7 modulo 12, giving 7 - 4 = 3 and 7 + 4 = 11; adding 4 in int
  // before reducing would overflow.
  const Case cases[] = {
      {e, 11, 7, 7, 3},
      {e, 4, 0, 0, 8},
      {e, -1, 7, 7, 3},
      {e, 15, 11, 15, 15},
      {e, INT_MAX, 3, 3, 11},
      {{CKeyEnh_E, Type::Undef}, 11, -1, 15, 15},
      {CSignKeyLite_Undef, 11, -1, 15, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyNr);
    EXPECT_EQ(c.key.DistToSignKeyRoot(c.keyNr), c.dist);
    EXPECT_EQ(c.key.KeyNrToSignKeyKeyNr(c.keyNr), c.toSignKey);
    EXPECT_EQ(c.key.SignKeyKeyNrToKeyNr(c.keyNr), c.fromSignKey);
  }
}

// The relative root lies three semitones below a major root and three above a minor one, and the
// accidentals stay the same. They fix the spelling: Eb minor has six flats, so key 3 + 3 = 6 must
// come out as Gb and not as F#, whose major has six sharps.
TEST(SignKeyLiteTest, ParallelKeySignatureTakesTheSpellingOfItsAccidentals) {
  struct Case {
    CSignKeyLite key;
    CSignKeyLite parallel;
  };
  const Case cases[] = {
      {{CKeyEnh_C, Type::Major}, {CKeyEnh_A, Type::Minor}},
      {{CKeyEnh_A, Type::Major}, {CKeyEnh_Fis, Type::Minor}},
      {{CKeyEnh_Bb, Type::Minor}, {CKeyEnh_Db, Type::Major}},
      {{CKeyEnh_Eb, Type::Minor}, {CKeyEnh_Gb, Type::Major}},
      {{CKeyEnh_Ab, Type::Minor}, {CKeyEnh_Cb, Type::Major}},
      {{CKeyEnh_Cis, Type::Major}, {CKeyEnh_Ais, Type::Minor}},
      // Beyond seven accidentals: E#, Cb, double accidentals on D, G and A.
      {{CKeyEnh_Gis, Type::Major}, {CKeyEnh_Eis, Type::Minor}},
      {{CKeyEnh_Fb, Type::Major}, {CKeyEnh_Db, Type::Minor}},
      {{CKeyEnh_Dis, Type::Major}, {CKeyEnh_Bis, Type::Minor}},
      {{CKeyEnh_Ais, Type::Major}, {CKeyEnh_Fx, Type::Minor}},
      {{CKeyEnh_Bis, Type::Major}, {CKeyEnh_Gx, Type::Minor}},
      {{CKeyEnh_Fb, Type::Minor}, {CKeyEnh_Abb, Type::Major}},
      {{CKeyEnh_Gb, Type::Minor}, {CKeyEnh_Bbb, Type::Major}},
      {{CKeyEnh_Eis, Type::Minor}, {CKeyEnh_Gis, Type::Major}},
      // Nothing relative to an undefined key signature or an unknown kind.
      {CSignKeyLite_Undef, CSignKeyLite_Undef},
      {{CKeyEnh_D, Type::Undef}, CSignKeyLite_Undef},
      {{CKeyEnh_Undef, Type::Major}, CSignKeyLite_Undef},
      {{CKeyEnh_D, static_cast<Type>(5)}, CSignKeyLite_Undef},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Ascii(c.key));
    EXPECT_EQ(c.key.ParallelSignKey(), c.parallel) << Ascii(c.key.ParallelSignKey());
    // IonicSignKey passes whatever is not Minor through untouched, so D with kind Undef stays as
    // it is, although ParallelSignKey turns the same value into CSignKeyLite_Undef.
    EXPECT_EQ(c.key.IonicSignKey(), c.key.mSignKeyType == Type::Minor ? c.parallel : c.key);
  }

  // Relative key signatures share their accidentals: every major key
  // signature of the list and the minor one in the same place.
  const auto& all = CSignKeyLite_AllSignKeysPossibleInTonvik;
  // Adding 15 leads from a major entry to its relative minor: index 7 is C major and index 22 is A
  // minor. Reordering only one half of the list breaks the pairing.
  for (int i = 0; i < 15; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(all[i].ParallelSignKey(), all[15 + i]);
    EXPECT_EQ(all[15 + i].ParallelSignKey(), all[i]);
    EXPECT_EQ(all[15 + i].IonicSignKey(), all[i]);
    EXPECT_EQ(all[i].IonicSignKey(), all[i]);
  }
}

// Flats count as negative and sharps as positive, so Eb minor gives -6 and D# minor, on the same
// key, gives 6. Undefined values give 0 just as C major does, so a caller needs IsUndef to tell
// them apart.
TEST(SignKeyLiteTest, SignsCountsAndNames) {
  struct Case {
    CSignKeyLite key;
    int signs;
    int signsAbs;
    const char* shortName;
    const char* longName;
  };
  const Case cases[] = {
      {{CKeyEnh_Eb, Type::Minor}, -6, 6, "Ebm", "Eb Minor"},
      {{CKeyEnh_Dis, Type::Minor}, 6, 6, "D#m", "D# Minor"},
      {{CKeyEnh_Gb, Type::Major}, -6, 6, "Gb", "Gb Major"},
      {{CKeyEnh_Gis, Type::Major}, 8, 8, "G#", "G# Major"},
      {{CKeyEnh_C, Type::Major}, 0, 0, "C", "C Major"},
      // An unknown kind: no accidentals, and named long as a minor one.
      {{CKeyEnh_D, static_cast<Type>(5)}, 0, 0, "D", "D Minor"},
      {{CKeyEnh_D, Type::Undef}, 0, 0, "Undef", "Undef"},
      {CSignKeyLite_Undef, 0, 0, "Undef", "Undef"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shortName);
    EXPECT_EQ(c.key.SignsCount(), c.signs);
    EXPECT_EQ(c.key.SignsCountAbs(), c.signsAbs);
    EXPECT_EQ(c.key.NameShort(ChordNamePrefsNonUTF8), c.shortName);
    EXPECT_EQ(c.key.NameLong(ChordNamePrefsNonUTF8), c.longName);
  }
  // These preferences write the flat as a UTF-8 sign instead of the letter b used in the table, so
  // the expected text is put together from kUtf8Flat.
  EXPECT_EQ(CSignKeyLite(CKeyEnh_Eb, Type::Minor).NameShort(CurrentChordNamePrefs),
            std::string("E") + kUtf8Flat + "m");
}

// The spelling with fewer accidentals wins: A# major has ten sharps and Bb major two flats, so the
// root becomes Bb. D# minor and Eb minor have six each, and then the present spelling stays.
TEST(SignKeyLiteTest, SetRootNoteEnhWithLeastSigns) {
  struct Case {
    CSignKeyLite key;
    TEnh enh;
  };
  // The row with kind 5 tells the two counts apart: as major, G# has eight sharps against four
  // flats for Ab and turns flat; as minor, five sharps against seven flats would have kept G#.
  const Case cases[] = {
      {{CKeyEnh_Ais, Type::Major}, TEnh_b},  // Bb major
      {{CKeyEnh_C, Type::Major}, TEnh_n},
      {{CKeyEnh_Ais, Type::Minor}, TEnh_b},  // Bb minor, five flats
      {{CKeyEnh_Cb, Type::Major}, TEnh_n},   // B major
      {{CKeyEnh_Dis, Type::Minor}, TEnh_s},  // a tie keeps the spelling
      {{CKeyEnh_Gb, Type::Major}, TEnh_b},
      {{CKeyEnh{3, TEnh_Undef}, Type::Minor}, TEnh_b},  // unspelled: as C major spells it, Eb
      {{CKeyEnh{6, TEnh_Undef}, Type::Major}, TEnh_s},  // F#
      {{CKeyEnh{1, TEnh_Undef}, Type::Major}, TEnh_b},  // C# first, then Db with five flats
      {{CKeyEnh_Gis, static_cast<Type>(5)}, TEnh_b},   // an unknown kind is taken as major
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key.StringForInitializerList());
    CSignKeyLite key = c.key;
    key.SetRootNoteEnhWithLeastSigns();
    // The expected value takes key number and kind from the untouched row, so the check also fails
    // if the call changes more than the spelling.
    EXPECT_EQ(key, CSignKeyLite(CKeyEnh{c.key.mRootKeyEnh.mKeyNr, c.enh}, c.key.mSignKeyType));
  }
  // Undefined values must come back unchanged, spelling included: A# with kind Undef does not turn
  // into Bb, and key 15 keeps its sharp.
  for (CSignKeyLite undef : {CSignKeyLite_Undef, CSignKeyLite(CKeyEnh_Ais, Type::Undef),
                             CSignKeyLite(CKeyEnh{15, TEnh_s}, Type::Major)}) {
    CSignKeyLite key = undef;
    key.SetRootNoteEnhWithLeastSigns();
    EXPECT_EQ(key, undef);
  }
}

// The kind is compared first, so B major, key 11, precedes B# minor, key 0. B#, C and Dbb are all
// key 0 and sort from sharp to flat. Key 15 has no special place: it follows 11 within its kind.
TEST(SignKeyLiteTest, OrderIsKindThenKeyThenSharperSpelling) {
  const std::vector<CSignKeyLite> sorted = {
      {CKeyEnh_Undef, Type::Undef},
      {CKeyEnh_C, Type::Major},
      {CKeyEnh_Cis, Type::Major},
      {CKeyEnh_Db, Type::Major},
      {CKeyEnh_B, Type::Major},
      {CKeyEnh{15, TEnh_s}, Type::Major},
      {CKeyEnh_Bis, Type::Minor},  // every major before every minor
      {CKeyEnh_C, Type::Minor},
      {CKeyEnh_Dbb, Type::Minor},
      {CKeyEnh_Ais, Type::Minor},
  };
  // Neighbours are compared in both directions, so a tie fails as well as a wrong order; std::sort
  // needs a strict order to work on.
  for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(sorted[i] < sorted[i + 1]);
    EXPECT_FALSE(sorted[i + 1] < sorted[i]);
  }
  // Starting from the exact reverse forces the sort to move entries and to compare some that are
  // not neighbours in the list.
  std::vector<CSignKeyLite> shuffled(sorted.rbegin(), sorted.rend());
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, sorted);
  // Equality includes the spelling, in step with the order, which also keeps C# and Db apart.
  EXPECT_NE(CSignKeyLite(CKeyEnh_Cis, Type::Major), CSignKeyLite(CKeyEnh_Db, Type::Major));
}

// The key number is written as quoted text padded to two characters, " 3" or "15", so the blank is
// part of the format. Kind 9 is written as "undef" and cannot be told from Undef afterwards, while
// the trace text does keep the two apart.
TEST(SignKeyLiteTest, JsonInitializerTextAndTrace) {
  EXPECT_EQ(Json(CSignKeyLite(CKeyEnh_Eb, Type::Minor)),
            R"({"CKeyEnh":{"KeyNr":" 3","Enh":"flat"},"Type":"minor"})");
  EXPECT_EQ(Json(CSignKeyLite(CKeyEnh_C, Type::Major)), R"({"CKeyEnh":{"KeyNr":" 0","Enh":"neutral"},"Type":"major"})");
  EXPECT_EQ(Json(CSignKeyLite_Undef), R"({"CKeyEnh":{"KeyNr":"15","Enh":"undef"},"Type":"undef"})");
  EXPECT_EQ(Json(CSignKeyLite(CKeyEnh_C, static_cast<Type>(9))),
            R"({"CKeyEnh":{"KeyNr":" 0","Enh":"neutral"},"Type":"undef"})");
  // Reads the text back in two parts: the key helper has to accept the padded number, and the kind
  // is a plain word beside it.
  const platform::JsonDocument doc = platform::JsonDocument::Parse(Json(CSignKeyLite(CKeyEnh_Fis, Type::Major)));
  ASSERT_TRUE(doc.IsValid());
  EXPECT_EQ(CKeyEnh::JSONDeserializer_Helper::CKeyEnhFromJSONDictionary(doc.Root()["CKeyEnh"]), CKeyEnh_Fis);
  EXPECT_EQ(doc.Root()["Type"].StringValue(), "major");

  EXPECT_EQ(CSignKeyLite(CKeyEnh_Eb, Type::Minor).StringForInitializerList(),
            "CSignKeyLite(CKeyEnh(CKeyEnh(3, TEnh_b)), TSignKeyType::Minor)");

  const CSignKeyLite ebMinor(CKeyEnh_Eb, Type::Minor);
  const std::string flat = kUtf8Flat;
  EXPECT_EQ(ebMinor.TraceString(), "CSignKeyLite: E" + flat + "m  CKeyEnh: (E" + flat + ", flat), Type Minor");
  EXPECT_EQ(CSignKeyLite_Undef.TraceString(), "CSignKeyLite: Undef  CKeyEnh: (Undef, undef), Type Undef");
  EXPECT_EQ(CSignKeyLite(CKeyEnh_C, static_cast<Type>(9)).TraceString(),
            "CSignKeyLite: C  CKeyEnh: (C, neutral), Type unkown TSignKeyType");
  EXPECT_EQ(ebMinor.TraceBriefString(), ebMinor.TraceString());
  EXPECT_EQ(std::string(ebMinor.TraceStr()), ebMinor.TraceString());
  std::ostringstream os;
  os << ebMinor;
  EXPECT_EQ(os.str(), ebMinor.TraceString());
  // Three calls but two copies of the text: with one each from Trace and TraceBrief, nothing may
  // reach stdout from TraceForInitializerList.
  testing::internal::CaptureStdout();
  ebMinor.Trace();
  ebMinor.TraceBrief();
  ebMinor.TraceForInitializerList();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), ebMinor.TraceString() + ebMinor.TraceString());
}

TEST(SignKeyLiteTest, TheThirtyKeySignaturesOfTheHost) {
  const std::vector<CSignKeyLite> expected = {
      {CKeyEnh_Cb, Type::Major},  {CKeyEnh_Gb, Type::Major},  {CKeyEnh_Db, Type::Major},
      {CKeyEnh_Ab, Type::Major},  {CKeyEnh_Eb, Type::Major},  {CKeyEnh_Bb, Type::Major},
      {CKeyEnh_F, Type::Major},   {CKeyEnh_C, Type::Major},   {CKeyEnh_G, Type::Major},
      {CKeyEnh_D, Type::Major},   {CKeyEnh_A, Type::Major},   {CKeyEnh_E, Type::Major},
      {CKeyEnh_B, Type::Major},   {CKeyEnh_Fis, Type::Major}, {CKeyEnh_Cis, Type::Major},
      {CKeyEnh_Ab, Type::Minor},  {CKeyEnh_Eb, Type::Minor},  {CKeyEnh_Bb, Type::Minor},
      {CKeyEnh_F, Type::Minor},   {CKeyEnh_C, Type::Minor},   {CKeyEnh_G, Type::Minor},
      {CKeyEnh_D, Type::Minor},   {CKeyEnh_A, Type::Minor},   {CKeyEnh_E, Type::Minor},
      {CKeyEnh_B, Type::Minor},   {CKeyEnh_Fis, Type::Minor}, {CKeyEnh_Cis, Type::Minor},
      {CKeyEnh_Gis, Type::Minor}, {CKeyEnh_Dis, Type::Minor}, {CKeyEnh_Ais, Type::Minor},
  };
  EXPECT_EQ(CSignKeyLite_AllSignKeysPossibleInTonvik, expected);
  // Checks both ends with plain numbers, apart from the named constants used above: Cb is key 11,
  // not -1, and A# is key 10.
  EXPECT_EQ(CSignKeyLite_AllSignKeysPossibleInTonvik.front(), CSignKeyLite(CKeyEnh{11, TEnh_b}, Type::Major));
  EXPECT_EQ(CSignKeyLite_AllSignKeysPossibleInTonvik.back(), CSignKeyLite(CKeyEnh{10, TEnh_s}, Type::Minor));
  // Seven flats to seven sharps, each kind in circle-of-fifths order.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // The remainder restarts the count at the first minor entry: indexes 0 and 15 give -7, 7 and
    // 22 give 0, 14 and 29 give 7. The cast comes before the subtraction because the unsigned
    // value would wrap instead of going negative.
    EXPECT_EQ(expected[i].SignsCount(), static_cast<int>(i % 15) - 7) << i;
  }
}

}  // namespace
}  // namespace tessaloom
