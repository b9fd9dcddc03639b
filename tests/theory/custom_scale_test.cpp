#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tessaloom/platform/json.h"
#include "tessaloom/theory/scale_heavy.h"

namespace tessaloom {
namespace {

using Offsets = std::vector<int>;

Offsets CustomOffsets(CScaleHeavy const& scale) {
  const TScaleData& data = scale.mCustomScaleData;
  return Offsets(data.degreeToRootOffsetIntvl.begin(), data.degreeToRootOffsetIntvl.begin() + data.degreesPerOctave);
}

Offsets ActiveOffsets(CScaleHeavy const& scale) {
  const TScaleData& data = scale.mActiveScaleData;
  return Offsets(data.degreeToRootOffsetIntvl.begin(), data.degreeToRootOffsetIntvl.begin() + data.degreesPerOctave);
}

std::string Json(CScaleHeavy const& scale, std::locale locale = std::locale::classic()) {
  std::ostringstream os;
  os.imbue(locale);
  scale.AppendJSONString(os);
  return os.str();
}

// A locale that groups every digit, to show numbers written through the
// stream's locale.
struct EveryDigitGrouped : std::numpunct<char> {
  char do_thousands_sep() const override { return ','; }
  std::string do_grouping() const override { return "\1"; }
};

const std::array<TEnh, 12> kAllUndef = {TEnh_Undef, TEnh_Undef, TEnh_Undef, TEnh_Undef, TEnh_Undef, TEnh_Undef,
                                        TEnh_Undef, TEnh_Undef, TEnh_Undef, TEnh_Undef, TEnh_Undef, TEnh_Undef};

// ------------------------------------------------------------ note sets

TEST(CustomScale, MasksThatEqualATableRowTakeItsType) {
  const CScaleHeavy major(CKeyEnh_C, CSemitones(0xAB5));
  EXPECT_EQ(major.mScaleType, st_maj);
  EXPECT_EQ(major.mActiveScaleData.name, "Major");
  EXPECT_EQ(major.DegreesPerOctave(), 7);
  EXPECT_TRUE(major == CScaleHeavy(CKeyEnh_C, st_maj));
  EXPECT_EQ(CustomOffsets(major), (Offsets{0, 2, 4, 5, 7, 9, 11}));

  // The first row wins: 0xEB5 is st_majaddb7, never BebopDominant; the mask
  // of BebopDominant is in no row.
  EXPECT_EQ(CScaleHeavy(CKeyEnh_C, CSemitones(0xEB5)).mScaleType, st_majaddb7);
  EXPECT_EQ(CScaleHeavy(CKeyEnh_C, CSemitones(0x7B5)).mScaleType, st_custom);
  // Every table row is found again from its offsets.
  for (int i = 0; i < 29; ++i) {
    const TScaleData& row = CScaleHeavy::mScaleData[i];
    std::uint64_t mask = 0;
    for (int d = 0; d < row.degreesPerOctave; ++d) mask |= std::uint64_t{1} << row.degreeToRootOffsetIntvl[d];
    const TScaleType expected = row.type == BebopDominant ? st_majaddb7 : row.type;
    EXPECT_EQ(CScaleHeavy(CKeyEnh_E, CSemitones(mask)).mScaleType, expected) << row.name;
  }
}

TEST(CustomScale, MasksOfNoRowStayCustom) {
  const CScaleHeavy triad(CKeyEnh_C, CSemitones(0x091));
  EXPECT_EQ(triad.mScaleType, st_custom);
  EXPECT_EQ(triad.mActiveScaleData.type, st_custom);
  EXPECT_EQ(triad.mActiveScaleData.mode, 3);
  EXPECT_EQ(ActiveOffsets(triad), (Offsets{0, 4, 7}));
  EXPECT_EQ(triad.mKeyEnh, kAllUndef);
  EXPECT_EQ(triad.FullName(ChordNamePrefsNonUTF8), "C Custom");
  EXPECT_EQ(Json(triad), R"({"root":{"name":"C-2","nr":0,"enh":"neutral"},"type":"custom"})");
  // Bits above 11 are no semitones.
  EXPECT_EQ(ActiveOffsets(CScaleHeavy(CKeyEnh_C, CSemitones(0xF091))), (Offsets{0, 4, 7}));

  // The empty mask: an undefined scale that keeps its root.
  const CScaleHeavy empty(CKeyEnh_D, CSemitones_Undef);
  EXPECT_EQ(empty.mScaleType, st_Undef);
  EXPECT_EQ(empty.mRootNote.mNoteNr, 2);
  EXPECT_EQ(empty.DegreesPerOctave(), 0);
  EXPECT_EQ(empty.mKeyEnh, kAllUndef);
  EXPECT_EQ(empty.FullName(ChordNamePrefsNonUTF8), "D");
}

TEST(CustomScale, IntervalAndKeySets) {
  // Intervals fold into the octave; equal classes merge.
  EXPECT_TRUE(CScaleHeavy(CKeyEnh_C, CIntvlSet(0, 4, 7, 16, -1)) == CScaleHeavy(CKeyEnh_C, CIntvlSet(0, 4, 7, -1)));
  EXPECT_TRUE(CScaleHeavy(CKeyEnh_D, CIntvlSet(0, 2, 4, 5, 7, 9, 11, -1)) == CScaleHeavy(CKeyEnh_D, st_maj));
  // A negative interval counts downwards from the root.
  EXPECT_EQ(ActiveOffsets(CScaleHeavy(CKeyEnh_C, CIntvlSet{0, -1, -8})), (Offsets{0, 4, 11}));
  EXPECT_TRUE(CScaleHeavy(CNote(62, TEnh_n), CIntvlSet(0, 3, 7, -1)) == CScaleHeavy(CKeyEnh_D, CSemitones(0x089)));

  // Key numbers become intervals above the root; the root need not be one.
  const CScaleHeavy keys(CKeyEnh_C, CMySet<int>{2, 4, 7});
  EXPECT_EQ(keys.mScaleType, st_custom);
  EXPECT_EQ(ActiveOffsets(keys), (Offsets{2, 4, 7}));
  EXPECT_EQ(keys.HasKeyNr(0), false);
  EXPECT_EQ(CScaleHeavy(CNote(69, TEnh_n), CMySet<int>{0, 4, 9}).mScaleType, st_custom);
  EXPECT_EQ(ActiveOffsets(CScaleHeavy(CNote(69, TEnh_n), CMySet<int>{0, 4, 9})), (Offsets{0, 3, 7}));
  // Without a root the key numbers give no intervals.
  EXPECT_EQ(CScaleHeavy(CKeyEnh_Undef, CMySet<int>{0, 4, 7}).mScaleType, st_Undef);

  // Setting D major's keys on a C major object with root D gives D major.
  CScaleHeavy scale(CKeyEnh_C, st_maj);
  scale.SetFromRootKeyEnhAndCustomScaleKeyNrSet_ResetCustomScaleData(CKeyEnh_D,
                                                                    CMySet<int>{1, 2, 4, 6, 7, 9, 11});
  EXPECT_EQ(scale.mScaleType, st_maj);
  EXPECT_EQ(scale.SignsCount(), 2);
  EXPECT_TRUE(scale == CScaleHeavy(CKeyEnh_D, st_maj));
}

TEST(CustomScale, OffsetsFromOutsideAreDistinctAscendingAndWithinTheOctave) {
  CScaleHeavy scale(CKeyEnh_C, st_maj);
  scale.SetCustomScaleRootOffsetIntvlSet_ResetCustomScaleData(CIntvlSet{16, 7, 0, -5, 100, 4});
  EXPECT_EQ(CustomOffsets(scale), (Offsets{0, 4, 7}));
  EXPECT_EQ(scale.mCustomScaleData.name, "Custom");
  // Neither setter touches the active definition or the spellings.
  EXPECT_EQ(scale.mScaleType, st_maj);
  EXPECT_TRUE(scale == CScaleHeavy(CKeyEnh_C, st_maj));

  scale.SetScaleTypeWithoutCalcEnh(st_custom);
  EXPECT_EQ(ActiveOffsets(scale), (Offsets{0, 4, 7}));
  // Movement and quantization stay within the scale.
  EXPECT_EQ(scale.MoveInScale(60, 1, true), 64);
  EXPECT_EQ(scale.MoveInScale(60, 3, true), 72);
  EXPECT_EQ(scale.MoveInScale(67, -2, true), 60);
  EXPECT_EQ(scale.NoteQuantizeToScaleNote(CNote(70, TEnh_n), CScaleHeavy::QuantizeToScaleUp).mNoteNr, 72);
  EXPECT_EQ(scale.DegreeNrToNoteNr(2, 5), 67);

  // More than twelve values: each of the twelve classes once.
  scale.SetCustomScaleRootOffsetIntvlSet_DontResetCustomScaleData(
      CIntvlSet{INT_MIN, -13, -12, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 30, INT_MAX});
  EXPECT_EQ(CustomOffsets(scale), (Offsets{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  scale.SetCustomScaleRootOffsetIntvlSet_DontResetCustomScaleData(CIntvlSet());
  EXPECT_EQ(scale.mCustomScaleData.degreesPerOctave, 0);
  EXPECT_EQ(scale.FindScaleTypeForCustomScale(), st_Undef);
}

TEST(CustomScale, DontResetKeepsTypeNameAndMode) {
  CScaleHeavy scale;
  scale.mCustomScaleData.mode = 1;
  scale.SetCustomScaleRootOffsetIntvlSet_DontResetCustomScaleData(CIntvlSet(0, 3, 7, -1));
  EXPECT_EQ(scale.mCustomScaleData.mode, 1);
  scale.SetCustomScaleRootOffsetIntvlSet_ResetCustomScaleData(CIntvlSet(0, 3, 7, -1));
  EXPECT_EQ(scale.mCustomScaleData.mode, 3);
  EXPECT_EQ(scale.mCustomScaleData.type, st_custom);
  EXPECT_EQ(scale.FindScaleTypeForCustomScale(), st_custom);
}

// ------------------------------------------------------------ comparison

TEST(CustomScale, Equality) {
  CScaleHeavy a(CKeyEnh_C, st_maj);
  CScaleHeavy b(CKeyEnh_C, st_maj);
  b.SetCustomScaleRootOffsetIntvlSet_ResetCustomScaleData(CIntvlSet(0, 1, -1));
  EXPECT_TRUE(a == b);  // the custom definition is not compared

  const std::vector<CScaleHeavy> different = {
      CScaleHeavy(CKeyEnh_Bis, st_maj), CScaleHeavy(CKeyEnh_D, st_maj), CScaleHeavy(CKeyEnh_C, st_min),
      CScaleHeavy(CKeyEnh_C, st_Undef)};
  for (const CScaleHeavy& other : different) EXPECT_FALSE(a == other) << other.TraceString();
  CScaleHeavy spelled = a;
  spelled.SetEnhForKeyNr(1, TEnh_b);
  EXPECT_FALSE(a == spelled);
  CScaleHeavy renamed = a;
  renamed.mActiveScaleData.name = "Ionian";
  EXPECT_FALSE(a == renamed);
  CScaleHeavy moded = a;
  moded.mActiveScaleData.mode = 2;
  EXPECT_FALSE(a == moded);
  CScaleHeavy offset = a;
  offset.mActiveScaleData.degreeToRootOffsetIntvl[11] = 1;
  EXPECT_FALSE(a == offset);
}

// ------------------------------------------------------------ texts

TEST(ScaleText, FullName) {
  EXPECT_EQ(CScaleHeavy(CKeyEnh_Fis, st_min_harm).FullName(ChordNamePrefsNonUTF8), "F# Harmonic Minor");
  EXPECT_EQ(CScaleHeavy(CKeyEnh_Fis, st_min_harm).FullName(CurrentChordNamePrefs), "F\xE2\x99\xAF Harmonic Minor");
  EXPECT_EQ(CScaleHeavy(CKeyEnh_Bb, LocrianMaj2).FullName(ChordNamePrefsNonUTF8), "Bb Locrian #2");
  EXPECT_EQ(CScaleHeavy().FullName(ChordNamePrefsNonUTF8), "Undef");
  EXPECT_EQ(CScaleHeavy(15, st_dorian).FullName(ChordNamePrefsNonUTF8), "Undef Dorian");
  CChordNamePrefs german;
  german.mGermanAccidentals = true;
  german.mGermanH = true;
  EXPECT_EQ(CScaleHeavy(CKeyEnh_B, st_maj).FullName(german), "H Major");
}

TEST(ScaleText, JsonObjectsReadBackWithTheirRootAndType) {
  EXPECT_EQ(Json(CScaleHeavy(CKeyEnh_C, st_maj)), R"({"root":{"name":"C-2","nr":0,"enh":"neutral"},"type":"maj"})");
  EXPECT_EQ(Json(CScaleHeavy()), R"({"root":{"name":"Undefined","nr":-1,"enh":"undef"},"type":"Undef"})");
  EXPECT_EQ(Json(CScaleHeavy(CKeyEnh_A, LocrianMaj2)),
            R"({"root":{"name":"A-2","nr":9,"enh":"neutral"},"type":"TScaleType::LocrianMaj2 "})");
  // Numbers do not follow the stream's locale.
  const std::locale grouped(std::locale::classic(), new EveryDigitGrouped);
  EXPECT_EQ(Json(CScaleHeavy(CKeyEnh_B, st_maj), grouped),
            R"({"root":{"name":"B-2","nr":11,"enh":"neutral"},"type":"maj"})");

  for (int i = 0; i < 29; ++i) {
    const TScaleType type = CScaleHeavy::mScaleData[i].type;
    for (const CKeyEnh& root : CKeyEnh_AllUpToOneAccidental) {
      const CScaleHeavy scale(root, type);
      const auto doc = platform::JsonDocument::Parse(Json(scale));
      ASSERT_TRUE(doc.IsValid()) << Json(scale);
      const platform::JsonValue object = doc.Root();
      const std::optional<long long> nr = object["root"]["nr"].IntegerValue();
      const std::optional<std::string> enh = object["root"]["enh"].StringValue();
      const std::optional<std::string> typeWord = object["type"].StringValue();
      ASSERT_TRUE(nr && enh && typeWord);
      const CScaleHeavy back(CNote(static_cast<long>(*nr), EnhFromStdString(*enh)),
                             ScaleTypeFromJSONString(*typeWord));
      EXPECT_TRUE(back == scale) << Json(scale);
    }
  }
}

TEST(ScaleText, TraceLine) {
  const CScaleHeavy scale(CKeyEnh_D, st_maj);
  EXPECT_EQ(scale.TraceString(),
            "CScaleHeavy: Name D Major, RootNote D-2 (Enh neutral) mActiveScaleData: name Major, type st_maj, "
            "degreesPerOctave 7[12] { 0, 2, 4, 5, 7, 9, 11, 0, 0, 0, 0, 0, }, mode 0 KeyEnh: neutral, sharp, "
            "neutral, sharp, neutral, neutral, sharp, neutral, sharp, neutral, flat, neutral\n");
  EXPECT_EQ(scale.TraceBriefString(), scale.TraceString());
  std::ostringstream os;
  os << scale;
  EXPECT_EQ(os.str(), scale.TraceString());
  // The trace word of type 28 keeps its blank.
  EXPECT_NE(CScaleHeavy(CKeyEnh_A, LocrianMaj2).TraceString().find("type LocrianMaj2 , degreesPerOctave 7"),
            std::string::npos);
  // Numbers do not follow the stream's locale.
  std::ostringstream grouped;
  grouped.imbue(std::locale(std::locale::classic(), new EveryDigitGrouped));
  grouped << CScaleHeavy(CKeyEnh_C, st_chrom);
  EXPECT_NE(grouped.str().find("degreesPerOctave 12[12] { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, }"),
            std::string::npos)
      << grouped.str();
}

TEST(ScaleText, TraceStrKeepsAtMost1022Characters) {
  for (const CScaleHeavy& scale : {CScaleHeavy(), CScaleHeavy(CKeyEnh_Cis, DoubleHarmonic)}) {
    const std::string full = scale.TraceString();
    const std::string kept = scale.TraceStr();
    EXPECT_LE(kept.size(), 1022u);
    EXPECT_EQ(kept, full.substr(0, 1022));
  }
}

}  // namespace
}  // namespace tessaloom
