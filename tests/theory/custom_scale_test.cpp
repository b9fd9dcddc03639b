/*
 * Exercises scales defined by a mask, an interval set, a key set or raw fields, then their
 * comparison and text forms. A CScaleHeavy holds two definitions: the custom one, which the
 * root-offset setters write, and the active one, which the degree, movement and quantizing methods
 * use. Selecting st_custom makes the custom definition the active one, so a changed custom
 * definition has no effect on those methods until then. Offsets from outside are folded into the
 * octave, merged and sorted, and a set that equals a table row takes that row's type. The text
 * tests compare whole strings and read the JSON back into an equal scale.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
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

// Copies only the counted offsets; the entries behind them are padding. The count must lie between
// 0 and the array size, so this is not for definitions whose raw count has not been normalized.
Offsets CustomOffsets(CScaleHeavy const& scale) {
  const TScaleData& data = scale.mCustomScaleData;
  return Offsets(data.degreeToRootOffsetIntvl.begin(), data.degreeToRootOffsetIntvl.begin() + data.degreesPerOctave);
}

Offsets ActiveOffsets(CScaleHeavy const& scale) {
  const TScaleData& data = scale.mActiveScaleData;
  return Offsets(data.degreeToRootOffsetIntvl.begin(), data.degreeToRootOffsetIntvl.begin() + data.degreesPerOctave);
}

// The locale is set explicitly, so the result does not depend on the global locale.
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
  // The string holds one group size, the character with value 1, and the last size repeats: 12
  // would print as 1,2.
  std::string do_grouping() const override { return "\1"; }
};

// One entry for each of the twelve keys: the spelling table of a scale that spells none of them.
const std::array<TEnh, 12> kAllUndef = {TEnh_Undef, TEnh_Undef, TEnh_Undef, TEnh_Undef, TEnh_Undef, TEnh_Undef,
                                        TEnh_Undef, TEnh_Undef, TEnh_Undef, TEnh_Undef, TEnh_Undef, TEnh_Undef};

// ------------------------------------------------------------ note sets

TEST(CustomScale, MasksThatEqualATableRowTakeItsType) {
  const CScaleHeavy major(CKeyEnh_C, CSemitones(0xAB5));
  EXPECT_EQ(major.mScaleType, st_maj);
  EXPECT_EQ(major.mActiveScaleData.name, "Major");
  EXPECT_EQ(major.DegreesPerOctave(), 7);
  EXPECT_TRUE(major == CScaleHeavy(CKeyEnh_C, st_maj));
  // The custom definition is filled as well, although the scale took the type of a table row.
  EXPECT_EQ(CustomOffsets(major), (Offsets{0, 2, 4, 5, 7, 9, 11}));

  // The first row wins: 0xEB5 is st_majaddb7, never BebopDominant; the mask
  // of BebopDominant is in no row.
  EXPECT_EQ(CScaleHeavy(CKeyEnh_C, CSemitones(0xEB5)).mScaleType, st_majaddb7);
  EXPECT_EQ(CScaleHeavy(CKeyEnh_C, CSemitones(0x7B5)).mScaleType, st_custom);
  // Every table row is found again from its offsets.
  for (int i = 0; i < 29; ++i) {
    const TScaleData& row = CScaleHeavy::mScaleData[i];
    std::uint64_t mask = 0;
    // Rebuilds the row's mask, one bit for each counted offset; the offsets 0, 4, 7 would give
    // 0x091.
    for (int d = 0; d < row.degreesPerOctave; ++d) mask |= std::uint64_t{1} << row.degreeToRootOffsetIntvl[d];
    // The BebopDominant row has the same offsets as st_majaddb7, and the search returns the
    // latter, so this one row does not find itself.
    const TScaleType expected = row.type == BebopDominant ? st_majaddb7 : row.type;
    EXPECT_EQ(CScaleHeavy(CKeyEnh_E, CSemitones(mask)).mScaleType, expected) << row.name;
  }
}

TEST(CustomScale, MasksOfNoRowStayCustom) {
  // 0x091 has bits 0, 4 and 7 set, a major triad, which equals no row of the scale table.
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
  // An undefined type adds no word, so the name is the root alone.
  EXPECT_EQ(empty.FullName(ChordNamePrefsNonUTF8), "D");
}

TEST(CustomScale, IntervalAndKeySets) {
  // Intervals fold into the octave; equal classes merge.
  EXPECT_TRUE(CScaleHeavy(CKeyEnh_C, CIntvlSet(0, 4, 7, 16, -1)) == CScaleHeavy(CKeyEnh_C, CIntvlSet(0, 4, 7, -1)));
  EXPECT_TRUE(CScaleHeavy(CKeyEnh_D, CIntvlSet(0, 2, 4, 5, 7, 9, 11, -1)) == CScaleHeavy(CKeyEnh_D, st_maj));
  // A negative interval counts downwards from the root.
  EXPECT_EQ(ActiveOffsets(CScaleHeavy(CKeyEnh_C, CIntvlSet{0, -1, -8})), (Offsets{0, 4, 11}));
  // Note 62 and the key D give equal scales, so the octave of the given root does not count. 0x089
  // has bits 0, 3 and 7 set.
  EXPECT_TRUE(CScaleHeavy(CNote(62, TEnh_n), CIntvlSet(0, 3, 7, -1)) == CScaleHeavy(CKeyEnh_D, CSemitones(0x089)));

  // Key numbers become intervals above the root; the root need not be one.
  const CScaleHeavy keys(CKeyEnh_C, CMySet<int>{2, 4, 7});
  EXPECT_EQ(keys.mScaleType, st_custom);
  EXPECT_EQ(ActiveOffsets(keys), (Offsets{2, 4, 7}));
  // The root is not added to the set: C is the root of this scale and still not one of its keys.
  EXPECT_EQ(keys.HasKeyNr(0), false);
  EXPECT_EQ(CScaleHeavy(CNote(69, TEnh_n), CMySet<int>{0, 4, 9}).mScaleType, st_custom);
  // Note 69 is key 9, so key 0 becomes 0 - 9 + 12 = 3, key 4 becomes 7 and key 9 becomes 0.
  EXPECT_EQ(ActiveOffsets(CScaleHeavy(CNote(69, TEnh_n), CMySet<int>{0, 4, 9})), (Offsets{0, 3, 7}));
  // Without a root the key numbers give no intervals.
  EXPECT_EQ(CScaleHeavy(CKeyEnh_Undef, CMySet<int>{0, 4, 7}).mScaleType, st_Undef);

  // Setting D major's keys on a C major object with root D gives D major.
  CScaleHeavy scale(CKeyEnh_C, st_maj);
  // Counted from D, which is key 2, the keys give 0, 2, 4, 5, 7, 9 and 11, with key 1 wrapping to
  // 11. This setter replaces root, active type and spellings, unlike the two offset setters in the
  // next test.
  scale.SetFromRootKeyEnhAndCustomScaleKeyNrSet_ResetCustomScaleData(CKeyEnh_D,
                                                                    CMySet<int>{1, 2, 4, 6, 7, 9, 11});
  EXPECT_EQ(scale.mScaleType, st_maj);
  EXPECT_EQ(scale.SignsCount(), 2);
  EXPECT_TRUE(scale == CScaleHeavy(CKeyEnh_D, st_maj));
}

TEST(CustomScale, OffsetsFromOutsideAreDistinctAscendingAndWithinTheOctave) {
  CScaleHeavy scale(CKeyEnh_C, st_maj);
  scale.SetCustomScaleRootOffsetIntvlSet_ResetCustomScaleData(CIntvlSet{16, 7, 0, -5, 100, 4});
  // 16 and 100 both fold to 4 and -5 folds to 7, so six values leave three degrees.
  EXPECT_EQ(CustomOffsets(scale), (Offsets{0, 4, 7}));
  EXPECT_EQ(scale.mCustomScaleData.name, "Custom");
  // Neither setter touches the active definition or the spellings.
  EXPECT_EQ(scale.mScaleType, st_maj);
  EXPECT_TRUE(scale == CScaleHeavy(CKeyEnh_C, st_maj));

  // This step makes the custom offsets active; until here the scale still behaved as C major.
  scale.SetScaleTypeWithoutCalcEnh(st_custom);
  EXPECT_EQ(ActiveOffsets(scale), (Offsets{0, 4, 7}));
  // Movement and quantization stay within the scale.
  EXPECT_EQ(scale.MoveInScale(60, 1, true), 64);
  // Three steps in a scale of three degrees are a full octave, 60 to 72.
  EXPECT_EQ(scale.MoveInScale(60, 3, true), 72);
  EXPECT_EQ(scale.MoveInScale(67, -2, true), 60);
  // 70 lies between G at 67 and the next C at 72, and rounding up takes the C.
  EXPECT_EQ(scale.NoteQuantizeToScaleNote(CNote(70, TEnh_n), CScaleHeavy::QuantizeToScaleUp).mNoteNr, 72);
  // Octave 5 starts at 5 * 12 = 60, and degree 2 counts from 0, so its offset 7 gives 67.
  EXPECT_EQ(scale.DegreeNrToNoteNr(2, 5), 67);

  // More than twelve values: each of the twelve classes once.
  scale.SetCustomScaleRootOffsetIntvlSet_DontResetCustomScaleData(
      CIntvlSet{INT_MIN, -13, -12, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 30, INT_MAX});
  // Nineteen values go in and the array has room for twelve, so equal classes must merge before
  // they are stored. The extremes fold as well: INT_MIN to 4 and INT_MAX to 7.
  EXPECT_EQ(CustomOffsets(scale), (Offsets{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  scale.SetCustomScaleRootOffsetIntvlSet_DontResetCustomScaleData(CIntvlSet());
  EXPECT_EQ(scale.mCustomScaleData.degreesPerOctave, 0);
  EXPECT_EQ(scale.FindScaleTypeForCustomScale(), st_Undef);
}

TEST(CustomScale, DontResetKeepsTypeNameAndMode) {
  CScaleHeavy scale;
  // A value other than the one a reset writes, so the checks below can tell the two setters apart.
  scale.mCustomScaleData.mode = 1;
  scale.SetCustomScaleRootOffsetIntvlSet_DontResetCustomScaleData(CIntvlSet(0, 3, 7, -1));
  EXPECT_EQ(scale.mCustomScaleData.mode, 1);
  scale.SetCustomScaleRootOffsetIntvlSet_ResetCustomScaleData(CIntvlSet(0, 3, 7, -1));
  EXPECT_EQ(scale.mCustomScaleData.mode, 3);
  EXPECT_EQ(scale.mCustomScaleData.type, st_custom);
  EXPECT_EQ(scale.FindScaleTypeForCustomScale(), st_custom);
}

// A definition written straight into the public fields stands for the
// degrees of its first min(count, 12) offsets, each folded into the octave,
// kept once, ascending; every degree accessor works on those, never reading
// past the offset array and never overflowing (run under UBSan too).
TEST(CustomScale, DefinitionsSetThroughTheFieldsAreNormalizedBeforeUse) {
  struct Case {
    const char* what;
    CKeyEnh root;
    std::int32_t count;
    std::vector<std::int32_t> offsets;  // the rest of the array 0
    Offsets degrees;                    // what the definition stands for
  };
  // The folded values can be checked by hand: INT_MAX = 12 * 178956970 + 7 gives 7, INT_MIN gives
  // 4, and -1199999996 = -1200000000 + 4 gives 4. A count of 40 is cut to the twelve entries,
  // whose zero padding merges into the one degree 0. Adding root B, key 11, to INT_MAX before
  // folding would overflow.
  const Case cases[] = {
      {"count beyond the array", CKeyEnh_C, 40, {0, 2, 4}, {0, 2, 4}},
      {"offsets at the int limits", CKeyEnh_B, 3, {0, INT_MAX, INT_MIN}, {0, 4, 7}},
      {"unsorted and repeated", CKeyEnh_D, 5, {7, 0, 4, 7, 16}, {0, 4, 7}},
      {"fewer counted than given", CKeyEnh_E, 2, {0, 3, 7}, {0, 3}},
      {"twelve zeros", CKeyEnh_F, 12, {}, {0}},
      {"negative count", CKeyEnh_C, -5, {0, 2, 4}, {}},
      {"count INT_MIN", CKeyEnh_C, INT_MIN, {0, 2, 4}, {}},
      {"major far outside the octave", CKeyEnh_B, 7,
       {0, 1200000002, -1199999996, 5, INT_MAX, -2039999991, 2147483639}, {0, 2, 4, 5, 7, 9, 11}},
  };
  // C++ division rounds towards zero, so 1 is taken off when there is a remainder and the signs
  // differ: -4 / 3 is -1, but the floor is -2. The divisor must not be 0.
  const auto floorDiv = [](long a, long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
  // Compares the degree accessors with results computed from c.degrees alone, so the expectations
  // do not rest on the code under test.
  const auto check = [&](CScaleHeavy const& scale, Case const& c, const char* route) {
    SCOPED_TRACE(std::string(c.what) + " through " + route);
    const int n = static_cast<int>(c.degrees.size());
    const int root = c.root.mKeyNr;
    EXPECT_EQ(scale.DegreesPerOctave(), n);
    // Runs through three rounds of the degrees and a little more, to show that degree numbers
    // wrap; with no degrees it still tries 0, 1 and 2.
    for (int d = 0; d < 3 * n + 3; ++d) {
      // The test of n also guards the modulo, which would divide by zero for an empty scale.
      const int offset = n ? c.degrees[static_cast<std::size_t>(d % n)] : 0;
      EXPECT_EQ(scale.DegreeNrToKeyNr(d), n ? (root + offset) % 12 : 15) << d;
      // A degree number past the end wraps without raising the octave: with three degrees, 3 gives
      // the same note as 0. Only the offset can carry the note over the next C, as for B with
      // offset 4: 11 + 48 + 4 = 63.
      EXPECT_EQ(scale.DegreeNrToNoteNr(d, 4), n ? root + 48 + offset : -1) << d;
      EXPECT_EQ(scale.DegreeNrToNoteInLowestOctave(d).mNoteNr, n ? (root + offset) % 12 : -1) << d;
    }
    CMySet<int> keys;
    for (int k = 0; k < 12; ++k) {
      // Adding 12 keeps the interval from going negative: key 0 above root 11 is (0 - 11 + 12) %
      // 12 = 1.
      const int intvl = (k - root + 12) % 12;
      int degree = -1;
      for (int d = 0; d < n; ++d) {
        if (c.degrees[static_cast<std::size_t>(d)] == intvl) degree = d;
      }
      if (degree >= 0) keys.insert(k);
      EXPECT_EQ(scale.KeyNrToDegreeNr(k), degree) << k;
      EXPECT_EQ(scale.IntvlToDegreeNr(intvl), degree) << k;
      int shift = 0;
      // Quantizing a key finds some degree whenever the scale has one, and a key already in the
      // scale keeps its own degree.
      const int q = scale.QuantizeToScaleDegreeNr(k, CScaleHeavy::QuantizeToScaleUp, shift);
      EXPECT_EQ(q >= 0, n > 0) << k;
      if (degree >= 0) {
        EXPECT_EQ(q, degree) << k;
      }
    }
    EXPECT_EQ(scale.ToKeyNrSet(), keys);
    // From degree 0 in octave 5, `steps` degrees: octave floor(steps / n) up,
    // then degree steps mod n.
    for (int steps : {1, 2, n, 2 * n + 1, -1, -n - 1, 1000003}) {
      // The start note root + 60 is degree 0 only because each non-empty case includes offset 0.
      // With offsets 0, 4, 7 and -4 steps, the octave part is -2 and the degree is 2, so the note
      // is root + 60 - 24 + 7. An empty scale leaves the note where it is.
      const long expected =
          n ? root + 60 + 12 * floorDiv(steps, n) + c.degrees[static_cast<std::size_t>(((steps % n) + n) % n)]
            : root + 60;
      EXPECT_EQ(scale.MoveInScale(root + 60, steps, false), expected) << steps;
    }
  };

  for (const Case& c : cases) {
    CScaleHeavy scale(c.root, st_maj);
    scale.mCustomScaleData.degreesPerOctave = c.count;
    // Clears the whole array first, because the cases with a count beyond their listed offsets
    // expect zeros there.
    scale.mCustomScaleData.degreeToRootOffsetIntvl.fill(0);
    std::copy(c.offsets.begin(), c.offsets.end(), scale.mCustomScaleData.degreeToRootOffsetIntvl.begin());
    // Among these cases seven degrees occur only for the major scale, so the size is enough to
    // pick the type; a new case with seven other degrees would need more.
    const TScaleType tableType = c.degrees.size() == 7 ? st_maj : (c.degrees.empty() ? st_Undef : st_custom);
    EXPECT_EQ(scale.FindScaleTypeForCustomScale(), tableType) << c.what;
    scale.SetScaleType(st_custom);
    check(scale, c, "the custom definition");

    // The active definition written directly, without recomputed spellings.
    CScaleHeavy direct(c.root, st_custom);
    // Goes around the setters, so the accessors meet raw active fields and must normalize them on
    // their own.
    direct.mActiveScaleData = scale.mCustomScaleData;
    check(direct, c, "the active definition");
  }

  // A spelled seven-degree definition far outside the octave is spelled as
  // the scale it stands for.
  const Case& major = cases[std::size(cases) - 1];
  CScaleHeavy spelled(major.root, st_custom);
  // Mode, count and offsets are written before SetScaleType, which takes the custom definition
  // over and computes the spellings from it.
  spelled.mCustomScaleData.mode = kScaleModeMajorLike;
  spelled.mCustomScaleData.degreesPerOctave = major.count;
  std::copy(major.offsets.begin(), major.offsets.end(), spelled.mCustomScaleData.degreeToRootOffsetIntvl.begin());
  spelled.SetScaleType(st_custom);
  // B major has five sharps.
  EXPECT_EQ(spelled.SignsCount(), 5);
  EXPECT_EQ(spelled.mKeyEnh, CScaleHeavy(CKeyEnh_B, st_maj).mKeyEnh);
}

// ------------------------------------------------------------ comparison

TEST(CustomScale, Equality) {
  CScaleHeavy a(CKeyEnh_C, st_maj);
  CScaleHeavy b(CKeyEnh_C, st_maj);
  b.SetCustomScaleRootOffsetIntvlSet_ResetCustomScaleData(CIntvlSet(0, 1, -1));
  EXPECT_TRUE(a == b);  // the custom definition is not compared

  // B sharp sounds like C, but the root's spelling counts, so the two scales differ.
  const std::vector<CScaleHeavy> different = {
      CScaleHeavy(CKeyEnh_Bis, st_maj), CScaleHeavy(CKeyEnh_D, st_maj), CScaleHeavy(CKeyEnh_C, st_min),
      CScaleHeavy(CKeyEnh_C, st_Undef)};
  for (const CScaleHeavy& other : different) EXPECT_FALSE(a == other) << other.TraceString();
  CScaleHeavy spelled = a;
  // Key 1 is not in C major, yet its spelling takes part in the comparison.
  spelled.SetEnhForKeyNr(1, TEnh_b);
  EXPECT_FALSE(a == spelled);
  CScaleHeavy renamed = a;
  renamed.mActiveScaleData.name = "Ionian";
  EXPECT_FALSE(a == renamed);
  CScaleHeavy moded = a;
  moded.mActiveScaleData.mode = 2;
  EXPECT_FALSE(a == moded);
  CScaleHeavy offset = a;
  // Entry 11 lies behind the seven counted degrees and still counts, so leftover values in the
  // padding make two otherwise equal scales differ.
  offset.mActiveScaleData.degreeToRootOffsetIntvl[11] = 1;
  EXPECT_FALSE(a == offset);
}

// ------------------------------------------------------------ texts

TEST(ScaleText, FullName) {
  EXPECT_EQ(CScaleHeavy(CKeyEnh_Fis, st_min_harm).FullName(ChordNamePrefsNonUTF8), "F# Harmonic Minor");
  EXPECT_EQ(CScaleHeavy(CKeyEnh_Fis, st_min_harm).FullName(CurrentChordNamePrefs), "F\xE2\x99\xAF Harmonic Minor");
  EXPECT_EQ(CScaleHeavy(CKeyEnh_Bb, LocrianMaj2).FullName(ChordNamePrefsNonUTF8), "Bb Locrian #2");
  EXPECT_EQ(CScaleHeavy().FullName(ChordNamePrefsNonUTF8), "Undef");
  // Key number 15 stands for no key, so the root reads "Undef" while the type keeps its name.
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
  // Root 11 has two digits and would come out as 1,1 if the number followed the stream's locale.
  // The locale object owns the facet made with new and deletes it.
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
      // All three values must be present, because they are dereferenced right below.
      ASSERT_TRUE(nr && enh && typeWord);
      const CScaleHeavy back(CNote(static_cast<long>(*nr), EnhFromStdString(*enh)),
                             ScaleTypeFromJSONString(*typeWord));
      // Equality includes the spelling table, so number, accidental and type word must be enough
      // to recompute it.
      EXPECT_TRUE(back == scale) << Json(scale);
    }
  }
}

TEST(ScaleText, TraceLine) {
  const CScaleHeavy scale(CKeyEnh_D, st_maj);
  // "7[12]" is the degree count and the array size, and all twelve offsets are printed, padding
  // included. The spellings follow in key order from 0 to 11 and cover keys outside the scale too,
  // such as key 10 as a flat.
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
  // The chromatic scale has two-digit numbers in its count, array size and offsets, which the
  // grouping locale would split.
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
    // substr returns the whole text when it is shorter than 1022 characters, so the same check
    // holds for short and cut traces.
    EXPECT_EQ(kept, full.substr(0, 1022));
  }
}

}  // namespace
}  // namespace tessaloom
