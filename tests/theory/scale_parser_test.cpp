#include "tessaloom/theory/scale_parser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tessaloom/theory/chord_types.h"
#include "tessaloom/theory/note_names.h"

namespace tessaloom {
namespace {

constexpr CSemitones Mask(std::uint64_t word) { return CSemitones(word); }

const std::string kFlat = "\xE2\x99\xAD";

// ------------------------------------------------------------ scale names

TEST(ScaleParser, RootAndScaleWord) {
  struct Case {
    std::string text;
    CKeyEnh root;
    std::uint64_t mask;
  };
  const Case cases[] = {
      {"C", CKeyEnh_C, 0xAB5},
      {"Am", CKeyEnh_A, 0x5AD},
      {"A aeolian", CKeyEnh_A, 0x5AD},
      {"A natural minor", CKeyEnh_A, 0x5AD},
      {"D Dorian   ", CKeyEnh_D, 0x6AD},
      {"  D dor", CKeyEnh_D, 0x6AD},
      {"G mixo", CKeyEnh_G, 0x6B5},
      {"G mixo b9 b13", CKeyEnh_G, 0x5B3},
      {"G klezmer", CKeyEnh_G, 0x5B3},
      {"Bb hm5", CKeyEnh_Bb, 0x5B3},
      {"F# harmonic minor", CKeyEnh_Fis, 0x9AD},
      {"E hm7", CKeyEnh_E, 0x35B},
      {"E mm3", CKeyEnh_E, 0xB55},
      {"E lydianaug", CKeyEnh_E, 0xB55},
      {"F#   wt", CKeyEnh_Fis, 0x555},
      {"C chrom", CKeyEnh_C, 0xFFF},
      {"D penta mi", CKeyEnh_D, 0x4A9},
      {"Dmapent", CKeyEnh_D, 0x295},
      {"Eb major add b7", CKeyEnh_Eb, 0xEB5},
      {"C southeast asian", CKeyEnh_C, 0x18B},
      // The table's own names.
      {"C Bebop Dominant", CKeyEnh_C, 0xEB5},
      {"C Mixolydian #11", CKeyEnh_C, 0x6D5},
      {"C Double Harmonic/Byzantine", CKeyEnh_C, 0x9B3},
      {"B" + kFlat + " Half-Whole Diminished", CKeyEnh_Bb, 0x6DB},
      // No word, an unknown word, more text after a word: major.
      {"D dorian mode", CKeyEnh_D, 0xAB5},
      {"C major scale", CKeyEnh_C, 0xAB5},
      {"C\tdorian", CKeyEnh_C, 0xAB5},
      // No root: the word is still read; a word on a root letter gives the
      // root.
      {"lydian", CKeyEnh_Undef, 0xAD5},
      {"xyz", CKeyEnh_Undef, 0xAB5},
      {"", CKeyEnh_Undef, 0xAB5},
      {"dorian", CKeyEnh_D, 0xAB5},
      {"B" + kFlat + " dorian", CKeyEnh_Bb, 0x6AD},
      // An upper-case M alone is major; "Mi", "Min" and a lower-case m minor.
      {"DM", CKeyEnh_D, 0xAB5},
      {"D M  ", CKeyEnh_D, 0xAB5},
      {"Dm", CKeyEnh_D, 0x5AD},
      {"DMi", CKeyEnh_D, 0x5AD},
      {"DMIN", CKeyEnh_D, 0x5AD},
      {"D Mixolydian", CKeyEnh_D, 0x6B5},
      {"D Melodic Minor", CKeyEnh_D, 0xAAD},
      // A scale word right after the root letter is no flat.
      {"Cbluesminor", CKeyEnh_C, 0x4E9},
      {"cbluesma", CKeyEnh_C, 0x29D},
      {"Cb bluesminor", CKeyEnh_Cb, 0x4E9},
      {"Cbbluesminor", CKeyEnh_Cb, 0x4E9},
      {"Cbm", CKeyEnh_Cb, 0x5AD},
      {"Cb", CKeyEnh_Cb, 0xAB5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const CScaleLite scale(c.text, CurrentChordNamePrefs);
    EXPECT_EQ(scale, CScaleLite(c.root, Mask(c.mask)));
    CScaleLite set(CKeyEnh_Gis, Mask(0x001));
    set.SetFromString(c.text, CurrentChordNamePrefs);
    EXPECT_EQ(set, scale);
    EXPECT_EQ(CScaleLite(c.text.c_str(), CurrentChordNamePrefs), scale);
  }
  EXPECT_EQ(CScaleLite(static_cast<char const*>(nullptr), CurrentChordNamePrefs), CScaleLite_Undef);
  // German names: B is B flat, H is B.
  CChordNamePrefs german = CurrentChordNamePrefs;
  german.mGermanB = true;
  EXPECT_EQ(CScaleLite("B dorian", german), CScaleLite(CKeyEnh_Bb, Mask(0x6AD)));
  EXPECT_EQ(CScaleLite("H dorian", german), CScaleLite(CKeyEnh_B, Mask(0x6AD)));
}

TEST(ScaleParser, ScaleWordPosition) {
  struct Case {
    const char* text;
    int pos;
    std::uint64_t mask;
    int end;
  };
  const Case cases[] = {
      {"D dorian", 1, 0x6AD, 8},
      {"D dorian  ", 1, 0x6AD, 8},
      {"D dorian mode", 1, 0xAB5, 2},
      {"D", 1, 0xAB5, 1},
      {"D   ", 1, 0xAB5, 4},
      {"B\xE2\x99\xAD m", 2, 0x5AD, 4},
      {"dorian", 0, 0x6AD, 6},
      // Outside the text nothing is read.
      {"D dorian", -1, 0xAB5, -1},
      {"D dorian", 9, 0xAB5, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int pos = c.pos;
    EXPECT_EQ(_SemitonesScaleFromString(c.text, pos), Mask(c.mask));
    EXPECT_EQ(pos, c.end);
  }
}

TEST(ScaleParser, FullScales) {
  const CScaleHeavy hm5("Bb hm5", CurrentChordNamePrefs);
  EXPECT_EQ(hm5, CScaleHeavy(CKeyEnh_Bb, st_hm5));
  // A mask without a table row stays a custom scale.
  CScaleHeavy lydianAug("E lydianaug", CurrentChordNamePrefs);
  EXPECT_EQ(lydianAug.mScaleType, st_custom);
  EXPECT_EQ(lydianAug.ToSemitones(), Mask(0xB55));
  // Nothing of the former value survives, the custom definition included.
  lydianAug.SetFromString("D dorian", CurrentChordNamePrefs);
  EXPECT_EQ(lydianAug, CScaleHeavy(CKeyEnh_D, Mask(0x6AD)));
  CScaleHeavy set = CScaleHeavy(CKeyEnh_C, Mask(0x111));
  SetFromString("lydian", set, CurrentChordNamePrefs);
  EXPECT_EQ(set, CScaleHeavy(CKeyEnh_Undef, Mask(0xAD5)));
  EXPECT_EQ(CScaleHeavy(static_cast<char const*>(nullptr), CurrentChordNamePrefs), CScaleHeavy_Undef);
}

// Every name the full scale writes for a table row reads back, on every root
// up to one accidental, with Unicode and with ASCII signs.
TEST(ScaleParser, EveryTableScaleNameReadsBack) {
  int names = 0;
  for (CChordNamePrefs const* prefs : {&CurrentChordNamePrefs, &ChordNamePrefsNonUTF8}) {
    for (TScaleData const& row : CScaleHeavy::mScaleData) {
      if (row.type == st_Undef) continue;
      for (CKeyEnh root : CKeyEnh_AllUpToOneAccidental) {
        const CScaleHeavy scale(root, row.type);
        const std::string name = scale.FullName(*prefs);
        const CScaleLite read(name, *prefs);
        ASSERT_EQ(read.mRootKeyEnh, root) << name;
        ASSERT_EQ(read.mSemitones, scale.ToSemitones()) << name;
        ++names;
      }
    }
  }
  EXPECT_EQ(names, 2 * 29 * 21);
}

// ------------------------------------------------------------ chord and scale

TEST(ScaleParser, ChordAndScaleText) {
  struct Case {
    const char* text;
    CChordLite chord;
    CScaleLite scale;
  };
  const CChordLite c7(CKeyEnh_C, CKeyEnh_Undef, Mask(0x491));
  const Case cases[] = {
      {"C7;G mixolydian;junk", c7, CScaleLite(CKeyEnh_G, Mask(0x6B5))},
      {"C7; G mixolydian", c7, CScaleLite(CKeyEnh_G, Mask(0x6B5))},
      {"C7;G", c7, CScaleLite(CKeyEnh_G, Mask(0xAB5))},
      // No scale part, or an empty or blank one: no scale.
      {"C7", c7, CScaleLite_Undef},
      {"C7;", c7, CScaleLite_Undef},
      {"C7;  \t\r\n", c7, CScaleLite_Undef},
      {"C7;;G dorian", c7, CScaleLite_Undef},
      // Elsewhere the scale reader's defaults.
      {"C7;lydian", c7, CScaleLite(CKeyEnh_Undef, Mask(0xAD5))},
      {"C7;dorian", c7, CScaleLite(CKeyEnh_D, Mask(0xAB5))},
      {"C7;xyz", c7, CScaleLite(CKeyEnh_Undef, Mask(0xAB5))},
      {"", CChordLite(CKeyEnh_Undef, CKeyEnh_Undef, Mask(0x091)), CScaleLite_Undef},
      {";D dorian", CChordLite(CKeyEnh_Undef, CKeyEnh_Undef, Mask(0x091)), CScaleLite(CKeyEnh_D, Mask(0x6AD))},
      {"N.C.; C", CChordLite_NoChordYield, CScaleLite(CKeyEnh_C, Mask(0xAB5))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto [chord, scale] = ChordAndScaleFromString(c.text, CurrentChordNamePrefs);
    EXPECT_EQ(chord, c.chord);
    EXPECT_EQ(scale, c.scale);
    EXPECT_EQ(ChordAndScaleFromString(std::string_view(c.text), CurrentChordNamePrefs),
              std::make_pair(chord, scale));
  }
  const auto [chord, scale] = ChordAndScaleFromString(static_cast<char const*>(nullptr), CurrentChordNamePrefs);
  EXPECT_EQ(chord, CChordLite_Undef);
  EXPECT_EQ(scale, CScaleLite_Undef);

  EXPECT_EQ(ChordAndScaleToString(c7, CScaleLite(CKeyEnh_G, Mask(0x6B5)), ChordNamePrefsNonUTF8), "C7; G Mixolydian");
  EXPECT_EQ(ChordAndScaleToString(c7, CScaleLite_Undef, ChordNamePrefsNonUTF8), "C7");
  EXPECT_EQ(ChordAndScaleToString(CChordLite_Undef, CScaleLite(CKeyEnh_Bb, Mask(0x5AD)), ChordNamePrefsNonUTF8),
            "No Chord; Bb Natural Minor");
}

// Every table chord on every root up to one accidental, each with a table
// scale, reads back from the combined text.
TEST(ScaleParser, EveryCombinedTextReadsBack) {
  std::size_t n = 0;
  for (CChordNamePrefs const* prefs : {&CurrentChordNamePrefs, &ChordNamePrefsNonUTF8}) {
    for (const auto& row : s_chordTypes.mBuiltIn) {
      for (CKeyEnh root : CKeyEnh_AllUpToOneAccidental) {
        CChordLite chord;
        chord.SetFromChordHeavy(CChordHeavy(root, row.mIntvlSet, CKeyEnh_Undef, CChordHeavy::DefaultWrapIntvl));
        const TScaleData& scaleRow = CScaleHeavy::mScaleData[n % (CScaleHeavy::kNumScaleDataRows - 1)];
        const CKeyEnh scaleRoot = CKeyEnh_AllUpToOneAccidental[(n * 5) % CKeyEnh_AllUpToOneAccidental.size()];
        const CScaleLite scale(CScaleHeavy(scaleRoot, scaleRow.type));
        ++n;
        const std::string text = ChordAndScaleToString(chord, scale, *prefs);
        const auto read = ChordAndScaleFromString(text, *prefs);
        ASSERT_EQ(read.first, chord) << text;
        ASSERT_EQ(read.second, scale) << text;
      }
    }
  }
  EXPECT_GT(n, 1000u);
}

}  // namespace
}  // namespace tessaloom
