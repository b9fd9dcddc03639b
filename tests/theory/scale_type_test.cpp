/*
 * Fixes the behaviour of the scale types from two sides: the enum with its texts and masks, and
 * the table of scale rows behind it. Two hand-written lists hold the expected data; the tests walk
 * them by value or by row index, convert in one direction and back again where a way back exists.
 * Enum and table meet in the masks, which are rebuilt from a row's offsets and compared with the
 * word of its type. Values outside the enum are cast in on purpose, so the fallbacks are fixed as
 * well.
 */
#include "tessaloom/theory/scale_type.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tessaloom/theory/framework_shell.h"
#include "tessaloom/theory/scale_heavy.h"
#include "tessaloom/theory/scale_table.h"

namespace tessaloom {
namespace {

std::string TraceWord(TScaleType type) {
  std::ostringstream os;
  os << type;
  return os.str();
}

std::string JsonWord(TScaleType type) {
  std::ostringstream os;
  ToJSONString(os, type);
  return os.str();
}

struct Words {
  int value;
  const char* trace;
  const char* json;
  // Bit k stands for the semitone k above the root; 0 marks a type with no fixed set of notes.
  std::uint64_t mask;
};

// The major word 0xAB5 has bits 0, 2, 4, 5, 7, 9 and 11 set. The JSON words of values 21 to 30 are
// qualified enumerator names, and the one of value 28 ends in a blank that belongs to it.
const Words kWords[] = {
    {0, "st_Undef", "Undef", 0},
    {1, "st_maj", "maj", 0xAB5},
    {2, "st_min", "min", 0x5AD},
    {3, "st_chrom", "chrom", 0xFFF},
    {4, "st_majmin", "majmin", 0xEBD},
    {5, "st_majaddb7", "majaddb7", 0xEB5},
    {6, "st_min_harm", "min_harm", 0x9AD},
    {7, "st_min_melo", "min_melo", 0xAAD},
    {8, "st_maj_pent", "maj_pent", 0x295},
    {9, "st_min_pent", "min_pent", 0x4A9},
    {10, "st_maj_blues", "maj_blues", 0x29D},
    {11, "st_min_blues", "min_blues", 0x4E9},
    {12, "st_lydian", "lyd", 0xAD5},
    {13, "st_mixolydian", "mixo", 0x6B5},
    {14, "st_dorian", "dori", 0x6AD},
    {15, "st_phrygian", "phry", 0x5AB},
    {16, "st_locrian", "lokr", 0x56B},
    {17, "st_hm5", "klez", 0x5B3},
    {18, "st_japanese", "jap", 0x1A3},
    {19, "st_southeast_asian", "se_asian", 0x18B},
    {20, "st_custom", "custom", 0},
    {21, "DiminishedHalfWhole", "TScaleType::DiminishedHalfWhole", 0x6DB},
    {22, "DiminishedWholeHalf", "TScaleType::DiminishedWholeHalf", 0xB6D},
    {23, "BebopMajor", "TScaleType::BebopMajor", 0xBB5},
    {24, "BebopDominant", "TScaleType::BebopDominant", 0x7B5},
    {25, "BebopMelodicMinor", "TScaleType::BebopMelodicMinor", 0xBAD},
    {26, "BebopHarmonicMinor", "TScaleType::BebopHarmonicMinor", 0xDAD},
    {27, "MixolydianSharp11", "TScaleType::MixolydianSharp11", 0x6D5},
    {28, "LocrianMaj2 ", "TScaleType::LocrianMaj2 ", 0x56D},
    {29, "Altered", "TScaleType::Altered", 0x55B},
    {30, "DoubleHarmonic", "TScaleType::DoubleHarmonic", 0x9B3},
    {31, "st_Count", "st_Count", 0},
};

TEST(ScaleType, TraceWordsJsonWordsAndMasks) {
  for (const Words& w : kWords) {
    const auto type = static_cast<TScaleType>(w.value);
    EXPECT_EQ(TraceWord(type), w.trace) << w.value;
    EXPECT_EQ(JsonWord(type), w.json) << w.value;
    EXPECT_EQ(SemitonesFromScaleType(type).Word(), w.mask) << w.value;
    // An empty word leads back to st_Undef, so st_custom and st_Count, whose masks are 0 as well,
    // could not pass the reverse lookup.
    if (w.mask != 0) {
      EXPECT_EQ(ScaleTypeFromSemitones(CSemitones(w.mask)), type) << w.value;
    }
  }
  // Values outside 0..31 share the lower-case text undef, which differs from the Undef of value 0.
  // The two int limits would expose a bounds check that looks at one side only.
  for (int value : {-1, 32, 40, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
    const auto type = static_cast<TScaleType>(value);
    EXPECT_EQ(TraceWord(type), "undef") << value;
    EXPECT_EQ(JsonWord(type), "undef") << value;
    EXPECT_EQ(SemitonesFromScaleType(type).Word(), 0u) << value;
  }
}

TEST(ScaleType, EveryWrittenJsonWordReadsBack) {
  // Stops at 30 because value 31 writes st_Count, which reads back as st_Undef and so has no round
  // trip.
  for (int value = 1; value <= 30; ++value) {
    const auto type = static_cast<TScaleType>(value);
    EXPECT_EQ(ScaleTypeFromJSONString(JsonWord(type)), type) << value;
  }
  // The trailing blank of LocrianMaj2's word may be lost on the way.
  EXPECT_EQ(ScaleTypeFromJSONString("TScaleType::LocrianMaj2"), LocrianMaj2);
}

TEST(ScaleType, OtherJsonTextsGiveUndef) {
  // The match is exact in case and blanks and knows JSON words only, so the trace word st_maj
  // fails. LocrianMaj2 is accepted with its one blank or without it, but not with two.
  for (const char* text : {"", "Undef", "undef", "st_Count", "st_maj", "Klez", "klez ", " klez", "maj\n",
                           "TScaleType::LocrianMaj2  ", "TScaleType::", "Altered", "tscaletype::altered"}) {
    EXPECT_EQ(ScaleTypeFromJSONString(text), st_Undef) << '"' << text << '"';
  }
  // The length 5 keeps the zero byte and the x in the string. A reader that stopped at the first
  // zero byte would see maj and answer st_maj.
  EXPECT_EQ(ScaleTypeFromJSONString(std::string("maj\0x", 5)), st_Undef);
  EXPECT_EQ(ScaleTypeFromJSONString("klez"), st_hm5);
}

TEST(ScaleType, MasksNameOneTypeEach) {
  std::set<std::uint64_t> masks;
  for (int value = 1; value <= 30; ++value) {
    if (value != st_custom) masks.insert(SemitonesFromScaleType(static_cast<TScaleType>(value)).Word());
  }
  // 30 values less st_custom leave 29. A smaller set would mean two types with one mask, and the
  // reverse lookup could return only one of them.
  EXPECT_EQ(masks.size(), 29u);
  EXPECT_EQ(ScaleTypeFromSemitones(CSemitones(0xEB5)), st_majaddb7);
  EXPECT_EQ(ScaleTypeFromSemitones(CSemitones(0x7B5)), BebopDominant);
  EXPECT_EQ(ScaleTypeFromSemitones(CSemitones_Undef), st_Undef);
  // The chromatic word without its root: notes that fit no type give st_custom, while an empty
  // word gives st_Undef.
  EXPECT_EQ(ScaleTypeFromSemitones(CSemitones(0xFFE)), st_custom);
  // The whole word counts: a bit above 11 makes it no type.
  EXPECT_EQ(ScaleTypeFromSemitones(CSemitones(0x1AB5)), st_custom);
  // No subset test: the major triad is no scale.
  EXPECT_EQ(ScaleTypeFromSemitones(CSemitones(0x091)), st_custom);
}

TEST(ScaleType, ModalTypes) {
  std::vector<int> modal;
  for (int value = -2; value <= 40; ++value) {
    if (IsScaleTypeModal(static_cast<TScaleType>(value))) modal.push_back(value);
  }
  // These are st_maj, st_min and the run from st_lydian to st_locrian; st_hm5, value 17, follows
  // directly and must stay out.
  EXPECT_EQ(modal, (std::vector<int>{1, 2, 12, 13, 14, 15, 16}));
  EXPECT_FALSE(IsScaleTypeModal(static_cast<TScaleType>(std::numeric_limits<int>::min())));
}

TEST(ScaleType, IncrementAndDecrementWithoutBound) {
  TScaleType type = st_Count;
  ++type;
  EXPECT_EQ(type, 32);
  EXPECT_EQ(type++, 32);
  EXPECT_EQ(type, 33);
  type = st_Undef;
  --type;
  EXPECT_EQ(type, -1);
  EXPECT_EQ(type--, -1);
  EXPECT_EQ(type, -2);
  // The int32 range wraps instead of overflowing.
  type = static_cast<TScaleType>(std::numeric_limits<std::int32_t>::max());
  // Signed overflow is undefined in C++, so the operator cannot get this result by adding 1 to a
  // plain int.
  ++type;
  EXPECT_EQ(type, std::numeric_limits<std::int32_t>::min());
  --type;
  EXPECT_EQ(type, std::numeric_limits<std::int32_t>::max());
}

// ------------------------------------------------------------ the table

struct Row {
  TScaleType type;
  const char* name;
  std::vector<int> offsets;
  // Runs parallel to offsets and must be as long, because EveryRow reads both with the same degree
  // number.
  std::vector<int> enhs;
  int mode;
};

// Kept in the order of the table, not of the enum: st_maj has value 1 but index 0, and
// MixolydianSharp11, value 27, sits at index 19. EveryRow compares by position, so a moved row
// fails.
const Row kRows[] = {
    {st_maj, "Major", {0, 2, 4, 5, 7, 9, 11}, {2, 2, 2, 2, 2, 2, 2}, 0},
    {st_min, "Natural Minor", {0, 2, 3, 5, 7, 8, 10}, {2, 2, 2, 2, 2, 2, 2}, 1},
    {st_chrom, "Chromatic", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 2},
    {st_majmin, "Major/Minor", {0, 2, 3, 4, 5, 7, 9, 10, 11}, {2, 2, 1, 2, 2, 2, 2, 1, 2}, 2},
    {st_majaddb7, "Major + b7", {0, 2, 4, 5, 7, 9, 10, 11}, {2, 2, 2, 2, 2, 2, 2, 2}, 0},
    {st_min_harm, "Harmonic Minor", {0, 2, 3, 5, 7, 8, 11}, {2, 2, 2, 2, 2, 2, 3}, 1},
    {st_min_melo, "Melodic Minor", {0, 2, 3, 5, 7, 9, 11}, {2, 2, 2, 2, 2, 3, 3}, 1},
    {st_maj_pent, "Major Pentatonic", {0, 2, 4, 7, 9}, {2, 2, 2, 2, 2}, 0},
    {st_min_pent, "Minor Pentatonic", {0, 3, 5, 7, 10}, {2, 2, 2, 2, 2}, 1},
    {st_maj_blues, "Major Blues", {0, 2, 3, 4, 7, 9}, {2, 2, 1, 2, 2, 2}, 0},
    {st_min_blues, "Minor Blues", {0, 3, 5, 6, 7, 10}, {2, 2, 2, 1, 2, 2}, 1},
    {st_lydian, "Lydian", {0, 2, 4, 6, 7, 9, 11}, {2, 2, 2, 3, 2, 2, 2}, 0},
    {st_mixolydian, "Mixolydian", {0, 2, 4, 5, 7, 9, 10}, {2, 2, 2, 2, 2, 2, 1}, 0},
    {st_dorian, "Dorian", {0, 2, 3, 5, 7, 9, 10}, {2, 2, 2, 2, 2, 3, 2}, 1},
    {st_phrygian, "Phrygian", {0, 1, 3, 5, 7, 8, 10}, {2, 1, 2, 2, 2, 2, 2}, 1},
    {st_locrian, "Locrian", {0, 1, 3, 5, 6, 8, 10}, {2, 1, 2, 2, 1, 2, 2}, 1},
    {st_hm5, "HM5", {0, 1, 4, 5, 7, 8, 10}, {2, 1, 2, 2, 2, 1, 1}, 0},
    {st_japanese, "Japanese", {0, 1, 5, 7, 8}, {2, 1, 2, 2, 1}, 2},
    {st_southeast_asian, "South-East Asian", {0, 1, 3, 7, 8}, {2, 1, 1, 2, 1}, 2},
    {MixolydianSharp11, "Mixolydian #11", {0, 2, 4, 6, 7, 9, 10}, {2, 2, 2, 3, 2, 2, 1}, 0},
    {DiminishedHalfWhole, "Half-Whole Diminished", {0, 1, 3, 4, 6, 7, 9, 10}, {2, 1, 3, 2, 3, 2, 2, 1}, 0},
    {Altered, "Altered", {0, 1, 3, 4, 6, 8, 10}, {2, 1, 3, 2, 3, 1, 1}, 0},
    {BebopMajor, "Bebop Major", {0, 2, 4, 5, 7, 8, 9, 11}, {2, 2, 2, 2, 2, 3, 2, 2}, 0},
    {BebopDominant, "Bebop Dominant", {0, 2, 4, 5, 7, 9, 10, 11}, {2, 2, 2, 2, 2, 2, 1, 2}, 0},
    {DiminishedWholeHalf, "Whole-Half Diminished", {0, 2, 3, 5, 6, 8, 9, 11}, {2, 2, 2, 2, 1, 2, 3, 3}, 1},
    {LocrianMaj2, "Locrian #2", {0, 2, 3, 5, 6, 8, 10}, {2, 2, 2, 2, 1, 2, 2}, 1},
    {BebopMelodicMinor, "Bebop Melodic Minor", {0, 2, 3, 5, 7, 8, 9, 11}, {2, 2, 2, 2, 2, 2, 3, 3}, 1},
    {BebopHarmonicMinor, "Bebop Harmonic Minor", {0, 2, 3, 5, 7, 8, 10, 11}, {2, 2, 2, 2, 2, 2, 2, 3}, 1},
    {DoubleHarmonic, "Double Harmonic/Byzantine", {0, 1, 4, 5, 7, 8, 11}, {2, 1, 2, 2, 2, 1, 2}, 2},
};

TEST(ScaleTable, EveryRow) {
  // Fatal because the loop below indexes the table directly. The 30 are the 29 rows listed here
  // and the undefined row behind them.
  ASSERT_EQ(CScaleHeavy::NumAvailableScales(), 30);
  for (int index = 0; index < 29; ++index) {
    const Row& row = kRows[index];
    const TScaleData& data = CScaleHeavy::mScaleData[index];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(data.type, row.type);
    EXPECT_EQ(data.name, row.name);
    EXPECT_EQ(data.degreesPerOctave, static_cast<int>(row.offsets.size()));
    EXPECT_EQ(data.mode, row.mode);
    std::uint64_t mask = 0;
    // Checks the unused slots too, which hold offset 0 and enh 2. Since 0 is also the offset of
    // the root, a reader of the array has to stop at degreesPerOctave.
    for (int d = 0; d < 12; ++d) {
      const bool isDegree = d < static_cast<int>(row.offsets.size());
      EXPECT_EQ(data.degreeToRootOffsetIntvl[d], isDegree ? row.offsets[d] : 0) << d;
      EXPECT_EQ(data.degreeEnh[d], isDegree ? row.enhs[d] : 2) << d;
      // For Major Pentatonic the offsets 0, 2, 4, 7 and 9 give 1 + 4 + 16 + 128 + 512 = 661, which
      // is 0x295.
      if (isDegree) mask |= std::uint64_t{1} << row.offsets[d];
    }
    // The type's mask is its row's offsets, except for BebopDominant.
    if (row.type == BebopDominant) {
      // The row contains 11 and not 8, the type's word 8 and not 11. Looking up the row's word
      // 0xEB5 gives st_majaddb7, so neither source can stand in for the other.
      EXPECT_EQ(SemitonesFromScaleType(row.type).Word(), 0x7B5u);
      EXPECT_EQ(mask, 0xEB5u);
    } else {
      EXPECT_EQ(SemitonesFromScaleType(row.type).Word(), mask);
    }
    // Accessors by index and by type.
    EXPECT_EQ(CScaleHeavy::GetTypeForScaleAtIndex(index), row.type);
    EXPECT_STREQ(CScaleHeavy::GetNameForScaleAtIndex(index), row.name);
    EXPECT_EQ(CScaleHeavy::ScaleIndexFromType(row.type), index);
    EXPECT_STREQ(CScaleHeavy::GetNameForScaleType(row.type), row.name);
    EXPECT_EQ(CScaleHeavy::GetModeForScaleType(row.type), row.mode);
    EXPECT_EQ(CScaleHeavy::GetDegreesPerOctaveForScaleType(row.type), static_cast<int>(row.offsets.size()));
    EXPECT_EQ(CScaleHeavy::GetDegreeToRootOffsetIntvlArrayForScaleType(row.type), data.degreeToRootOffsetIntvl);
    EXPECT_EQ(CScaleHeavy::GetDegreeEnhForScaleType(row.type), data.degreeEnh);
  }
}

TEST(ScaleTable, UndefinedRowAndTypesWithoutRow) {
  // The undefined row has index 29 although st_Undef has the value 0, so an enum value must not be
  // used as an index.
  const TScaleData& undef = CScaleHeavy::mScaleData[29];
  EXPECT_EQ(undef.type, st_Undef);
  EXPECT_EQ(undef.name, "");
  EXPECT_EQ(undef.degreesPerOctave, 0);
  EXPECT_EQ(undef.mode, 3);
  EXPECT_EQ(undef.degreeToRootOffsetIntvl, TScaleData::DegreeArray{});
  EXPECT_EQ(CScaleHeavy::GetDegreeEnhForScaleType(st_Undef), TScaleData::DegreeArray{});
  EXPECT_EQ(CScaleHeavy::ScaleIndexFromType(st_Undef), 29);
  EXPECT_STREQ(CScaleHeavy::GetNameForScaleType(st_Undef), "");
  EXPECT_EQ(CScaleHeavy::GetModeForScaleType(st_Undef), 3);
  EXPECT_EQ(CScaleHeavy::GetDegreesPerOctaveForScaleType(st_Undef), 0);
  EXPECT_EQ(CScaleHeavy::GetTypeForScaleAtIndex(29), st_Undef);
  EXPECT_STREQ(CScaleHeavy::GetNameForScaleAtIndex(29), "");

  // Types in no row read row 0, "Major".
  for (int value : {20, 31, 40, -1}) {
    const auto type = static_cast<TScaleType>(value);
    EXPECT_EQ(CScaleHeavy::ScaleIndexFromType(type), 0) << value;
    EXPECT_STREQ(CScaleHeavy::GetNameForScaleType(type), "Major") << value;
    EXPECT_EQ(CScaleHeavy::GetDegreesPerOctaveForScaleType(type), 7) << value;
    EXPECT_EQ(CScaleHeavy::GetModeForScaleType(type), 0) << value;
    EXPECT_EQ(CScaleHeavy::GetDegreeToRootOffsetIntvlArrayForScaleType(type),
              CScaleHeavy::mScaleData[0].degreeToRootOffsetIntvl)
        << value;
  }
  // Indices outside 0..29, negative ones too.
  for (int index : {30, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
    EXPECT_EQ(CScaleHeavy::GetTypeForScaleAtIndex(index), st_maj) << index;
    EXPECT_EQ(CScaleHeavy::GetNameForScaleAtIndex(index), nullptr) << index;
  }
}

TEST(ScaleTable, RowOffsetsAreKeptAsAnIntervalSetHoldsThem) {
  // Each value once, ascending.
  constexpr TScaleData triad(st_custom, "Triad", 3, {7, 0, 4, 0, 7}, {2, 2, 2}, 3);
  // From {7, 0, 4, 0, 7} the repeated 0 and 7 are dropped, 0, 4 and 7 remain, and the nine slots
  // behind them are filled with 0.
  EXPECT_EQ(triad.degreeToRootOffsetIntvl, (TScaleData::DegreeArray{0, 4, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(triad.degreesPerOctave, 3);
  // Of more than twelve values, the twelve smallest.
  const TScaleData many(st_custom, "Many", 12, {13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, {}, 3);
  EXPECT_EQ(many.degreeToRootOffsetIntvl, (TScaleData::DegreeArray{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  // No enh values were passed in, so 2 is the filler for slots without one.
  EXPECT_EQ(many.degreeEnh, (TScaleData::DegreeArray{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
}

TEST(ScaleTable, CustomDefault) {
  const TScaleData custom = CScaleHeavy::InitCustomScaleData();
  EXPECT_EQ(custom.type, st_custom);
  EXPECT_EQ(custom.name, "Custom");
  EXPECT_EQ(custom.degreesPerOctave, 12);
  EXPECT_EQ(custom.mode, 3);
  for (int d = 0; d < 12; ++d) {
    EXPECT_EQ(custom.degreeToRootOffsetIntvl[d], d);
    EXPECT_EQ(custom.degreeEnh[d], 0);
  }
}

TEST(ScaleTable, ScaleDataFromTypeTakesTheObjectsCustomData) {
  CScaleHeavy scale(CKeyEnh_C, CSemitones(0x091));
  // The object's own set, 0x091 with bits 0, 4 and 7, has 3 degrees. The default from
  // InitCustomScaleData has 12, and the static accessor falls back to Major with 7.
  EXPECT_EQ(scale.ScaleDataFromType(st_custom).degreesPerOctave, 3);
  EXPECT_EQ(scale.ScaleDataFromType(st_custom).name, "Custom");
  EXPECT_EQ(scale.ScaleDataFromType(st_Undef).type, st_Undef);
  EXPECT_EQ(scale.ScaleDataFromType(st_dorian).name, "Dorian");
  EXPECT_EQ(scale.ScaleDataFromType(st_Count).name, "Major");
}

TEST(ScaleTable, LocalizedNames) {
  // Without a translation the English key comes back.
  EXPECT_FALSE(CScaleHeavy::LocalizedNameForScaleType(st_Undef).has_value());
  EXPECT_FALSE(CScaleHeavy::LocalizedNameForScaleType(st_Count).has_value());
  EXPECT_FALSE(CScaleHeavy::LocalizedNameForScaleType(static_cast<TScaleType>(-3)).has_value());
  // The lookup keys of types 1..30; several differ from the table's names.
  const char* const keys[30] = {
      "Major (Ionian)",
      "Natural Minor (Aeolian)",
      "Chromatic",
      "Major / Minor",
      "Major + b7",
      "Harmonic Minor",
      "Melodic Minor",
      "Major Pentatonic",
      "Minor Pentatonic",
      "Major Blues",
      "Minor Blues",
      "Lydian",
      "Mixolydian",
      "Dorian",
      "Phrygian",
      "Locrian",
      "Phrygian Dominant",
      "Miyako-Bushi (Japanese)",
      "South-East Asian",
      "Custom",
      "Half-Whole Diminished",
      "Whole-Half Diminished",
      "Bebop Major",
      "Bebop Dominant",
      "Bebop Melodic Minor",
      "Bebop Harmonic Minor",
      "Mixolydian \xE2\x99\xAF" "11",  // U+266F
      "Locrian \xE2\x99\xAF" "2",
      "Super Locrian (Altered)",
      "Double Harmonic (Byzantine)",
  };
  // The keys of values 27 and 28 are split after \xAF because a hex escape takes in the hex digits
  // that follow it; in one piece, \xAF11 would be a single escape too large for a char.
  for (int value = 1; value <= 30; ++value) {
    const auto name = CScaleHeavy::LocalizedNameForScaleType(static_cast<TScaleType>(value));
    ASSERT_TRUE(name.has_value()) << value;
    // keys[0] belongs to type 1, hence the shift. The expected text is localized too, so the check
    // does not depend on a translation being present.
    EXPECT_EQ(*name, TessaloomLocalizedString(keys[value - 1])) << value;
  }
}

}  // namespace
}  // namespace tessaloom
