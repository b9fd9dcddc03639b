// The scale table and its accessors.
#include <string_view>

#include "tessaloom/theory/framework_shell.h"
#include "tessaloom/theory/scale_heavy.h"

namespace tessaloom {

// A constant expression, so the table stands before any static initializer
// of any translation unit can read it.
constinit const TScaleData CScaleHeavy::mScaleData[kNumScaleDataRows] = {
    {st_maj, "Major", 7, {0, 2, 4, 5, 7, 9, 11}, {2, 2, 2, 2, 2, 2, 2}, kScaleModeMajorLike},
    {st_min, "Natural Minor", 7, {0, 2, 3, 5, 7, 8, 10}, {2, 2, 2, 2, 2, 2, 2}, kScaleModeMinorLike},
    {st_chrom, "Chromatic", 12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
     {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, kScaleModeNeither},
    {st_majmin, "Major/Minor", 9, {0, 2, 3, 4, 5, 7, 9, 10, 11}, {2, 2, 1, 2, 2, 2, 2, 1, 2},
     kScaleModeNeither},
    {st_majaddb7, "Major + b7", 8, {0, 2, 4, 5, 7, 9, 10, 11}, {2, 2, 2, 2, 2, 2, 2, 2},
     kScaleModeMajorLike},
    {st_min_harm, "Harmonic Minor", 7, {0, 2, 3, 5, 7, 8, 11}, {2, 2, 2, 2, 2, 2, 3},
     kScaleModeMinorLike},
    {st_min_melo, "Melodic Minor", 7, {0, 2, 3, 5, 7, 9, 11}, {2, 2, 2, 2, 2, 3, 3},
     kScaleModeMinorLike},
    {st_maj_pent, "Major Pentatonic", 5, {0, 2, 4, 7, 9}, {2, 2, 2, 2, 2}, kScaleModeMajorLike},
    {st_min_pent, "Minor Pentatonic", 5, {0, 3, 5, 7, 10}, {2, 2, 2, 2, 2}, kScaleModeMinorLike},
    {st_maj_blues, "Major Blues", 6, {0, 2, 3, 4, 7, 9}, {2, 2, 1, 2, 2, 2}, kScaleModeMajorLike},
    {st_min_blues, "Minor Blues", 6, {0, 3, 5, 6, 7, 10}, {2, 2, 2, 1, 2, 2}, kScaleModeMinorLike},
    {st_lydian, "Lydian", 7, {0, 2, 4, 6, 7, 9, 11}, {2, 2, 2, 3, 2, 2, 2}, kScaleModeMajorLike},
    {st_mixolydian, "Mixolydian", 7, {0, 2, 4, 5, 7, 9, 10}, {2, 2, 2, 2, 2, 2, 1},
     kScaleModeMajorLike},
    {st_dorian, "Dorian", 7, {0, 2, 3, 5, 7, 9, 10}, {2, 2, 2, 2, 2, 3, 2}, kScaleModeMinorLike},
    {st_phrygian, "Phrygian", 7, {0, 1, 3, 5, 7, 8, 10}, {2, 1, 2, 2, 2, 2, 2}, kScaleModeMinorLike},
    {st_locrian, "Locrian", 7, {0, 1, 3, 5, 6, 8, 10}, {2, 1, 2, 2, 1, 2, 2}, kScaleModeMinorLike},
    {st_hm5, "HM5", 7, {0, 1, 4, 5, 7, 8, 10}, {2, 1, 2, 2, 2, 1, 1}, kScaleModeMajorLike},
    {st_japanese, "Japanese", 5, {0, 1, 5, 7, 8}, {2, 1, 2, 2, 1}, kScaleModeNeither},
    {st_southeast_asian, "South-East Asian", 5, {0, 1, 3, 7, 8}, {2, 1, 1, 2, 1}, kScaleModeNeither},
    {MixolydianSharp11, "Mixolydian #11", 7, {0, 2, 4, 6, 7, 9, 10}, {2, 2, 2, 3, 2, 2, 1},
     kScaleModeMajorLike},
    {DiminishedHalfWhole, "Half-Whole Diminished", 8, {0, 1, 3, 4, 6, 7, 9, 10},
     {2, 1, 3, 2, 3, 2, 2, 1}, kScaleModeMajorLike},
    {Altered, "Altered", 7, {0, 1, 3, 4, 6, 8, 10}, {2, 1, 3, 2, 3, 1, 1}, kScaleModeMajorLike},
    {BebopMajor, "Bebop Major", 8, {0, 2, 4, 5, 7, 8, 9, 11}, {2, 2, 2, 2, 2, 3, 2, 2},
     kScaleModeMajorLike},
    {BebopDominant, "Bebop Dominant", 8, {0, 2, 4, 5, 7, 9, 10, 11}, {2, 2, 2, 2, 2, 2, 1, 2},
     kScaleModeMajorLike},
    {DiminishedWholeHalf, "Whole-Half Diminished", 8, {0, 2, 3, 5, 6, 8, 9, 11},
     {2, 2, 2, 2, 1, 2, 3, 3}, kScaleModeMinorLike},
    {LocrianMaj2, "Locrian #2", 7, {0, 2, 3, 5, 6, 8, 10}, {2, 2, 2, 2, 1, 2, 2}, kScaleModeMinorLike},
    {BebopMelodicMinor, "Bebop Melodic Minor", 8, {0, 2, 3, 5, 7, 8, 9, 11},
     {2, 2, 2, 2, 2, 2, 3, 3}, kScaleModeMinorLike},
    {BebopHarmonicMinor, "Bebop Harmonic Minor", 8, {0, 2, 3, 5, 7, 8, 10, 11},
     {2, 2, 2, 2, 2, 2, 2, 3}, kScaleModeMinorLike},
    {DoubleHarmonic, "Double Harmonic/Byzantine", 7, {0, 1, 4, 5, 7, 8, 11}, {2, 1, 2, 2, 2, 1, 2},
     kScaleModeNeither},
    // The undefined scale: no name, no degrees, every entry 0, no spelling.
    TScaleData(),
};

// The search compares types because row order is not the order of the enumerators:
// MixolydianSharp11 has the value 27 but stands in row 19. Using the value as an index would pick
// another scale.
int CScaleHeavy::ScaleIndexFromType(TScaleType type) {
  for (int i = 0; i < kNumScaleDataRows; ++i) {
    if (mScaleData[i].type == type) return i;
  }
  // A type without a row, such as st_custom or a value outside the enumeration, ends at row 0,
  // Major, so the result can index the table unchecked. st_Undef does have a row, the closing one.
  return 0;
}

// The count includes the closing undefined row, so a caller that walks the indexes also meets
// st_Undef.
int CScaleHeavy::NumAvailableScales() { return kNumScaleDataRows; }

TScaleType CScaleHeavy::GetTypeForScaleAtIndex(int index) {
  // The unsigned cast lets one comparison reject both ends: -1 becomes 4294967295 and fails like
  // an index that is too large. The answer is then st_maj, so the returned type alone does not
  // tell a bad index from row 0.
  if (static_cast<unsigned>(index) >= static_cast<unsigned>(kNumScaleDataRows)) return st_maj;
  return mScaleData[index].type;
}

// Unlike the type accessor above, this one marks an index outside the table, with a null pointer
// that the caller must test before using the text.
const char* CScaleHeavy::GetNameForScaleAtIndex(int index) {
  if (static_cast<unsigned>(index) >= static_cast<unsigned>(kNumScaleDataRows)) return nullptr;
  // The names are literals, so the view's data is zero-terminated.
  return mScaleData[index].name.data();
}

// A custom scale cannot be named here: st_custom has no row and gives "Major". Its own name stands
// in the definition the scale carries.
const char* CScaleHeavy::GetNameForScaleType(TScaleType type) {
  return mScaleData[ScaleIndexFromType(type)].name.data();
}

// The mode decides how notes are spelled. Through the row fallback st_custom gives 0, major-like,
// while st_Undef gives kScaleModeNoSpelling from its own row.
int CScaleHeavy::GetModeForScaleType(TScaleType type) { return mScaleData[ScaleIndexFromType(type)].mode; }

// This is also the number of valid entries in the two arrays below: 6 for st_min_blues, 0 for
// st_Undef, and 7 for st_custom, which falls back to Major.
int CScaleHeavy::GetDegreesPerOctaveForScaleType(TScaleType type) {
  return mScaleData[ScaleIndexFromType(type)].degreesPerOctave;
}

// All twelve entries are returned by value, and those past the degree count are 0. Read the array
// together with the degree count: entry 7 of Major is padding, not another root.
TScaleData::DegreeArray CScaleHeavy::GetDegreeToRootOffsetIntvlArrayForScaleType(TScaleType type) {
  return mScaleData[ScaleIndexFromType(type)].degreeToRootOffsetIntvl;
}

// For harmonic minor entry 6 is 3, the raised seventh, and the others are 2. Padding is natural in
// a filled row but 0 in the undefined one.
TScaleData::DegreeArray CScaleHeavy::GetDegreeEnhForScaleType(TScaleType type) {
  return mScaleData[ScaleIndexFromType(type)].degreeEnh;
}

// The default is built at compile time, and each call hands out its own copy, so a scale can
// change its custom definition without touching the shared one.
TScaleData CScaleHeavy::InitCustomScaleData() {
  static constexpr TScaleData kCustomDefault = _InitStaticCustomScaleData();
  return kCustomDefault;
}

// The custom case must come first, because the table lookup would answer st_custom with Major. It
// also ties the result to this object: that reference is valid only while the scale lives and
// follows later changes to its custom definition, whereas a table row is permanent.
TScaleData const& CScaleHeavy::ScaleDataFromType(TScaleType type) const {
  if (type == st_custom) return mCustomScaleData;
  return mScaleData[ScaleIndexFromType(type)];
}

// The keys follow the enumerator values, not the table rows, so no row search is needed. A new
// type needs its key at the matching place.
std::optional<std::string> CScaleHeavy::LocalizedNameForScaleType(TScaleType type) {
  // The lookup keys, by type minus 1; several differ from the table's names.
  static constexpr std::string_view kKeys[30] = {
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
      "Mixolydian \xE2\x99\xAF" "11",  // U+266F MUSIC SHARP SIGN
      "Locrian \xE2\x99\xAF" "2",
      "Super Locrian (Altered)",
      "Double Harmonic (Byzantine)",
  };
  const std::int32_t value = type;
  // st_Undef would read entry -1 and st_Count entry 30, one past the end, so both give no name.
  // st_custom passes and has a key although it has no table row.
  if (value < st_maj || value > DoubleHarmonic) return std::nullopt;
  // st_hm5 is 17 and reads entry 16, "Phrygian Dominant", where the table row says "HM5".
  return TessaloomLocalizedString(kKeys[value - 1]);
}

}  // namespace tessaloom
