/*
 * Checks how a key number and a spelling become text under different naming preferences. Expected
 * names sit in tables indexed by key and spelling column; the parameterised tests run one pair of
 * checks over the English, German and solfege tables, and later tests add the H and B switches,
 * names without accidentals, syllable translation and sign conversion. The last test rebuilds the
 * same expected names from the library's raw lookup tables, so a change to either side shows up
 * there. Two globals are filled before main to prove that names can be built that early.
 */
#include "tessaloom/theory/note_names.h"

#include <gtest/gtest.h>

#include <climits>
#include <locale>
#include <string>
#include <vector>

#include "tessaloom/platform/bundle.h"
#include "tessaloom/theory/chord_name_prefs.h"

namespace tessaloom {
namespace {

// Read while the test program's globals are built: the preference sets and
// names must already be usable then.
const CChordNamePrefs gPrefsCopiedAtLoad = CurrentChordNamePrefs;
// Initialisation order between translation units is not fixed, so this works reliably only if the
// preference sets and name tables need no run-time construction of their own. The first test
// compares both globals with the expected values.
const std::string gNameBuiltAtLoad = KeyNrAndEnhToName(10, TEnh_b, ChordNamePrefsNonUTF8);

// Held as std::string so that a literal can be joined to it with +, as in "C" + kSharp.
const std::string kSharp = kUtf8Sharp;
const std::string kFlat = kUtf8Flat;

// Lets the loops pass spellings that have no enumerator, such as 8 or -128.
TEnh E(int v) { return static_cast<TEnh>(v); }

TEST(ChordNamePrefs, DefaultRecordIsTheCurrentSet) {
  EXPECT_EQ(CChordNamePrefs{}, CurrentChordNamePrefs);
  EXPECT_EQ(gPrefsCopiedAtLoad, CurrentChordNamePrefs);
  EXPECT_EQ(gPrefsCopiedAtLoad.mBassSeparators, "/");
  EXPECT_EQ(gNameBuiltAtLoad, "Bb");
}

// The row holds just the fields in which the three sets differ; the other fields are compared with
// one fixed value for all three.
TEST(ChordNamePrefs, ValuesOfTheThreeSets) {
  struct Row {
    const CChordNamePrefs* prefs;
    int ascii, comma, noSpaceParts, noSpaceSlash;
  };
  const Row rows[] = {{&CurrentChordNamePrefs, 0, 0, 1, 1},
                      {&CurrentChordNamePrefs_Pendrix, 0, 1, 0, 0},
                      {&ChordNamePrefsNonUTF8, 1, 0, 1, 1}};
  // The sets are reached through pointers, so the checks read the library's own objects and not
  // copies.
  for (const Row& r : rows) {
    const CChordNamePrefs& p = *r.prefs;
    EXPECT_FALSE(p.mGermanH || p.mGermanB || p.mGermanAccidentals);
    EXPECT_EQ(p.mAsciiAccidentals, r.ascii);
    EXPECT_FALSE(p.mSolfege || p.mLocalizeSolfege);
    EXPECT_EQ(p.mOctaveNumbering, 0);
    EXPECT_FALSE(p.mLowerCaseMinorRoot);
    EXPECT_TRUE(p.mNoSlashForCloseChords);
    EXPECT_TRUE(p.mOmitBassOnlyIntervalFromOptions);
    EXPECT_EQ(p.mMajorSeventhStyle, 0);
    EXPECT_EQ(p.mUnreadSetting1, 0);
    EXPECT_EQ(p.mCommaSeparatedNameParts, r.comma != 0);
    EXPECT_EQ(p.mUnreadSetting2, 4);
    EXPECT_EQ(p.mOptionsListStyle, 0);
    EXPECT_EQ(p.mFunctionLetters, 0);
    EXPECT_EQ(p.mNoSpaceBetweenNameParts, r.noSpaceParts);
    EXPECT_EQ(p.mNoSpaceAroundSlash, r.noSpaceSlash);
    EXPECT_EQ(p.mBassSeparators, "/");
  }

  // The returned record is a separate object. Setting its two spacing fields back to 1 and
  // comparing whole records catches a difference in a field that is not listed here.
  CChordNamePrefs spaced = CurrentChordNamePrefs_SpaceBetweenNamePartsAndSlash();
  EXPECT_EQ(spaced.mNoSpaceBetweenNameParts, 0);
  EXPECT_EQ(spaced.mNoSpaceAroundSlash, 0);
  spaced.mNoSpaceBetweenNameParts = 1;
  spaced.mNoSpaceAroundSlash = 1;
  EXPECT_EQ(spaced, CurrentChordNamePrefs);  // nothing else changed
}

// Names per key and column: double flat, flat, sharp, double sharp, other.
using NameTable = std::vector<std::vector<std::string>>;
// First index is the key (0 = C), second the column. Where a key has no name with the asked
// accidental, the column holds another name: C has no single flat, so key 0 gives Dbb in the flat
// column, and key 8 has no double flat, so it gives Ab.
const NameTable kEnglish = {
    {"Dbb", "Dbb", "B#", "B#", "C"}, {"Db", "Db", "C#", "Bx", "C#"},  {"Ebb", "Ebb", "Cx", "Cx", "D"},
    {"Fbb", "Eb", "D#", "D#", "Eb"}, {"Fb", "Fb", "Dx", "Dx", "E"},   {"Gbb", "Gbb", "E#", "E#", "F"},
    {"Gb", "Gb", "F#", "Ex", "F#"},  {"Abb", "Abb", "Fx", "Fx", "G"}, {"Ab", "Ab", "G#", "G#", "G#"},
    {"Bbb", "Bbb", "Gx", "Gx", "A"}, {"Cbb", "Bb", "A#", "A#", "Bb"}, {"Cb", "Cb", "Ax", "Ax", "B"},
};
// These are the names with German accidentals but with the H and B switches off, so key 11 is "B"
// and key 10 "Bes". The endings are "es" and "is", doubled for double accidentals; E and A flat
// contract to "Es" and "As".
const NameTable kGerman = {
    {"Deses", "Deses", "Bis", "Bis", "C"},     {"Des", "Des", "Cis", "Bisis", "Cis"},
    {"Eses", "Eses", "Cisis", "Cisis", "D"},   {"Feses", "Es", "Dis", "Dis", "Es"},
    {"Fes", "Fes", "Disis", "Disis", "E"},     {"Geses", "Geses", "Eis", "Eis", "F"},
    {"Ges", "Ges", "Fis", "Eisis", "Fis"},     {"Ases", "Ases", "Fisis", "Fisis", "G"},
    {"As", "As", "Gis", "Gis", "Gis"},         {"Beses", "Beses", "Gisis", "Gisis", "A"},
    {"Ceses", "Bes", "Ais", "Ais", "Bes"},     {"Ces", "Ces", "Aisis", "Aisis", "B"},
};
// Same letters and signs as the English table, with each letter replaced by its syllable, so B
// flat becomes "Tib" and B double sharp "Tix".
const NameTable kSolfege = {
    {"Rebb", "Rebb", "Ti#", "Ti#", "Do"},      {"Reb", "Reb", "Do#", "Tix", "Do#"},
    {"Mibb", "Mibb", "Dox", "Dox", "Re"},      {"Fabb", "Mib", "Re#", "Re#", "Mib"},
    {"Fab", "Fab", "Rex", "Rex", "Mi"},        {"Solbb", "Solbb", "Mi#", "Mi#", "Fa"},
    {"Solb", "Solb", "Fa#", "Mix", "Fa#"},     {"Labb", "Labb", "Fax", "Fax", "Sol"},
    {"Lab", "Lab", "Sol#", "Sol#", "Sol#"},    {"Tibb", "Tibb", "Solx", "Solx", "La"},
    {"Dobb", "Tib", "La#", "La#", "Tib"},      {"Dob", "Dob", "Lax", "Lax", "Ti"},
};

// Entry c is the spelling for column c of the name tables, so the order here must match the order
// of the columns.
constexpr int kColumnEnh[4] = {TEnh_bb, TEnh_b, TEnh_s, TEnh_ss};
// Every spelling value that is named by the "other" column.
constexpr int kOtherEnh[] = {TEnh_n, TEnh_bbb, TEnh_sss, 6, TEnh_Undef, -2, 8, 127, -128};

// One parameter of the suite: the two style switches and the table they must lead to. The table is
// held by pointer, so it must outlive the tests; the tables are globals.
struct StyleCase {
  const char* label;
  bool german, solfege;
  const NameTable* names;
};

class KeyNames : public ::testing::TestWithParam<StyleCase> {
 protected:
  // Starts from the default record, so mGermanH and mGermanB stay off, as the German table
  // expects. A nonzero argument selects "#" and "b", zero the Unicode signs.
  CChordNamePrefs Prefs(int ascii) const {
    CChordNamePrefs p;
    p.mAsciiAccidentals = ascii;
    p.mGermanAccidentals = GetParam().german;
    p.mSolfege = GetParam().solfege;
    return p;
  }
};

TEST_P(KeyNames, EveryKeyAndSpellingWithAsciiSigns) {
  const CChordNamePrefs prefs = Prefs(1);
  const NameTable& names = *GetParam().names;
  for (int key = 0; key < 12; ++key) {
    // Covers the four named columns; the loop after it sends nine further values to the fifth. For
    // key 1, double sharp must give "Bx" in the English run, while 6 or -128 must give the default
    // "C#".
    for (int c = 0; c < 4; ++c) EXPECT_EQ(KeyNrAndEnhToName(key, E(kColumnEnh[c]), prefs), names[key][c]);
    for (int e : kOtherEnh) EXPECT_EQ(KeyNrAndEnhToName(key, E(e), prefs), names[key][4]) << key << " " << e;
  }
  // Keys outside 0..11 are clamped, not reduced; 15 is undefined.
  for (int key : {-1, -12, INT_MIN}) EXPECT_EQ(KeyNrAndEnhToName(key, TEnh_n, prefs), names[0][4]);
  // 15 is left out of this list because it marks an undefined key: 14 and 16 both clamp to 11, yet
  // 15 between them has a name of its own.
  for (int key : {12, 13, 14, 16, INT_MAX}) EXPECT_EQ(KeyNrAndEnhToName(key, TEnh_n, prefs), names[11][4]);
  EXPECT_EQ(KeyNrAndEnhToName(15, TEnh_n, prefs), "Undef");
}

// Runs past both ends of the key and spelling ranges, so clamped and undefined keys are compared
// too. "x" for a double sharp and the German endings are the same in both modes.
TEST_P(KeyNames, UnicodeSignsReplaceSharpAndFlatOnly) {
  const CChordNamePrefs ascii = Prefs(1), unicode = Prefs(0);
  for (int key = -1; key <= 15; ++key) {
    for (int e = -2; e <= 8; ++e) {
      const std::string a = KeyNrAndEnhToName(key, E(e), ascii);
      std::string u = KeyNrAndEnhToName(key, E(e), unicode);
      // No "#" or "b" remains, and converting back gives the ASCII name.
      EXPECT_EQ(u.find_first_of("#b"), std::string::npos) << u;
      // Converts in place, so the search for leftover ASCII signs has to come first; afterwards u
      // does contain "#" and "b".
      ConvertUtf8SharpAndFlatToAscii(u);
      EXPECT_EQ(u, a);
      // Every name fits the string's own buffer: naming allocates nothing.
      EXPECT_LE(KeyNrAndEnhToName(key, E(e), unicode).capacity(), std::string().capacity());
    }
  }
}

// The last argument turns the label into the test name. gtest accepts only letters, digits and
// underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(Styles, KeyNames,
                         ::testing::Values(StyleCase{"English", false, false, &kEnglish},
                                           StyleCase{"German", true, false, &kGerman},
                                           StyleCase{"Solfege", false, true, &kSolfege},
                                           // Solfege wins over German accidentals.
                                           StyleCase{"SolfegeOverGerman", true, true, &kSolfege}),
                         [](const auto& info) { return std::string(info.param.label); });

// Each sign takes three bytes and a double flat repeats it. A double sharp is the plain letter x
// even in Unicode mode: E spelled sharp has no single-sharp name and becomes "Dx".
TEST(KeyNrAndEnhToName, UnicodeExamples) {
  EXPECT_EQ(KeyNrAndEnhToName(1, TEnh_s, CurrentChordNamePrefs), "C" + kSharp);
  EXPECT_EQ(KeyNrAndEnhToName(1, TEnh_s, ChordNamePrefsNonUTF8), "C#");
  EXPECT_EQ(KeyNrAndEnhToName(9, TEnh_bb, CurrentChordNamePrefs), "B" + kFlat + kFlat);
  EXPECT_EQ(KeyNrAndEnhToName(4, TEnh_s, CurrentChordNamePrefs), "Dx");
  CChordNamePrefs solfege;
  solfege.mSolfege = true;
  EXPECT_EQ(KeyNrAndEnhToName(10, TEnh_b, solfege), "Ti" + kFlat);
  EXPECT_EQ(KeyNrAndEnhToName(6, TEnh_ss, solfege), "Mix");
  EXPECT_EQ(KeyNrAndEnhToName(5, TEnh_bb, solfege), "Sol" + kFlat + kFlat);
}

// The three switches act together. The B switch renames only B flat itself, so key 10 spelled
// sharp stays "A#" and spelled double flat stays "Cbb". The H switch renames the letter B wherever
// it occurs, also under an accidental: key 0 spelled sharp turns from "B#" into "H#". With the B
// switch alone, keys 10 and 11 share the name "B".
TEST(KeyNrAndEnhToName, GermanHAndB) {
  struct Case {
    bool german, h, b;
    int key;
    TEnh e;
    const char* name;
  };
  const Case cases[] = {
      {true, true, true, 10, TEnh_b, "B"},       {true, true, true, 11, TEnh_n, "H"},
      {true, true, true, 9, TEnh_b, "Heses"},    {true, true, true, 0, TEnh_s, "His"},
      {true, true, true, 1, TEnh_ss, "Hisis"},   {true, true, false, 10, TEnh_b, "Bes"},
      {true, false, true, 11, TEnh_n, "B"},      {true, false, false, 9, TEnh_bb, "Beses"},
      {false, false, true, 10, TEnh_b, "B"},     {false, false, true, 11, TEnh_n, "B"},
      {false, false, true, 10, TEnh_s, "A#"},    {false, true, false, 10, TEnh_b, "Bb"},
      {false, true, false, 9, TEnh_b, "Hbb"},    {false, true, false, 0, TEnh_s, "H#"},
      {false, true, false, 11, TEnh_Undef, "H"}, {false, true, true, 10, TEnh_bb, "Cbb"},
      {false, true, true, 1, TEnh_ss, "Hx"},
  };
  for (const Case& c : cases) {
    // Copied from the set with ASCII signs, so names outside the German style can be compared with
    // plain text.
    CChordNamePrefs p = ChordNamePrefsNonUTF8;
    p.mGermanAccidentals = c.german;
    p.mGermanH = c.h;
    p.mGermanB = c.b;
    EXPECT_EQ(KeyNrAndEnhToName(c.key, c.e, p), c.name) << c.key << " " << int{c.e};
  }
  // Solfege names know no H or B.
  CChordNamePrefs solfege = ChordNamePrefsNonUTF8;
  // With solfege on, both switches must have no effect: key 10 stays "Tib" instead of "B".
  solfege.mSolfege = solfege.mGermanH = solfege.mGermanB = true;
  EXPECT_EQ(KeyNrAndEnhToName(10, TEnh_b, solfege), "Tib");
  EXPECT_EQ(KeyNrAndEnhToName(11, TEnh_n, solfege), "Ti");
  // With Unicode signs the H keeps its accidental sign.
  CChordNamePrefs unicodeH;
  unicodeH.mGermanH = true;
  EXPECT_EQ(KeyNrAndEnhToName(0, TEnh_s, unicodeH), "H" + kSharp);
}

// The spelling still picks the letter; only its sign is left out. Key 1 spelled flat is D flat and
// gives "D", spelled sharp it is C sharp and gives "C". The columns are those of the tables above.
TEST(KeyNrToNameIgnoringEnh, LetterOrSyllableWithoutAccidental) {
  const char* english[12][5] = {
      {"D", "D", "B", "B", "C"}, {"D", "D", "C", "B", "C"}, {"E", "E", "C", "C", "D"}, {"F", "E", "D", "D", "E"},
      {"F", "F", "D", "D", "E"}, {"G", "G", "E", "E", "F"}, {"G", "G", "F", "E", "F"}, {"A", "A", "F", "F", "G"},
      {"A", "A", "G", "G", "G"}, {"B", "B", "G", "G", "A"}, {"C", "B", "A", "A", "B"}, {"C", "C", "A", "A", "B"},
  };
  const char* solfege[12][5] = {
      {"Re", "Re", "Ti", "Ti", "Do"},    {"Re", "Re", "Do", "Ti", "Do"},   {"Mi", "Mi", "Do", "Do", "Re"},
      {"Fa", "Mi", "Re", "Re", "Mi"},    {"Fa", "Fa", "Re", "Re", "Mi"},   {"Sol", "Sol", "Mi", "Mi", "Fa"},
      {"Sol", "Sol", "Fa", "Mi", "Fa"},  {"La", "La", "Fa", "Fa", "Sol"},  {"La", "La", "Sol", "Sol", "Sol"},
      {"Ti", "Ti", "Sol", "Sol", "La"},  {"Do", "Ti", "La", "La", "Ti"},   {"Do", "Do", "La", "La", "Ti"},
  };
  CChordNamePrefs sol;
  sol.mSolfege = true;
  for (int key = 0; key < 12; ++key) {
    for (int c = 0; c < 5; ++c) {
      // The fifth column is probed with the undefined spelling, which must give the letter of the
      // default name.
      const TEnh e = c < 4 ? E(kColumnEnh[c]) : TEnh_Undef;
      EXPECT_EQ(KeyNrToNameIgnoringEnh(key, e, CurrentChordNamePrefs), english[key][c]) << key << " " << c;
      EXPECT_EQ(KeyNrToNameIgnoringEnh(key, e, sol), solfege[key][c]) << key << " " << c;
    }
  }
  // Two separate records show what each switch does by itself; a third, below, has both on.
  CChordNamePrefs h, b;
  h.mGermanH = true;
  b.mGermanB = true;
  // Key 0 spelled sharp is B sharp, so its letter follows the H switch even though the key is C.
  EXPECT_EQ(KeyNrToNameIgnoringEnh(0, TEnh_s, h), "H");
  EXPECT_EQ(KeyNrToNameIgnoringEnh(11, TEnh_n, h), "H");
  EXPECT_EQ(KeyNrToNameIgnoringEnh(10, TEnh_b, h), "B");  // key 10 keeps its B
  // Without the switch this spelling would give "A" and the double flat "C". Here the key number
  // alone decides, unlike in KeyNrAndEnhToName, where key 10 spelled sharp keeps "A#".
  EXPECT_EQ(KeyNrToNameIgnoringEnh(10, TEnh_s, b), "B");  // B flat whatever the spelling
  EXPECT_EQ(KeyNrToNameIgnoringEnh(10, TEnh_bb, b), "B");
  EXPECT_EQ(KeyNrToNameIgnoringEnh(11, TEnh_n, b), "B");
  CChordNamePrefs hb = h;
  hb.mGermanB = true;
  EXPECT_EQ(KeyNrToNameIgnoringEnh(10, TEnh_s, hb), "B");

  // German accidentals give the whole name.
  CChordNamePrefs german = ChordNamePrefsNonUTF8;
  // Endings such as "es" are part of the word and are not cut off, so key 3 gives "Es" and not
  // "E".
  german.mGermanAccidentals = german.mGermanH = true;
  EXPECT_EQ(KeyNrToNameIgnoringEnh(3, TEnh_b, german), "Es");
  EXPECT_EQ(KeyNrToNameIgnoringEnh(11, TEnh_n, german), "H");
  // The undefined key and the clamping must behave alike in letter, solfege and German naming: -5
  // acts as key 0 and 99 as key 11.
  for (const CChordNamePrefs& p : {CurrentChordNamePrefs, sol, german}) {
    EXPECT_EQ(KeyNrToNameIgnoringEnh(15, TEnh_s, p), "Undef");
    EXPECT_EQ(KeyNrToNameIgnoringEnh(-5, TEnh_Undef, p), KeyNrToNameIgnoringEnh(0, TEnh_Undef, p));
    EXPECT_EQ(KeyNrToNameIgnoringEnh(99, TEnh_Undef, p), KeyNrToNameIgnoringEnh(11, TEnh_Undef, p));
  }
}

const std::string kSolfegeBundle = std::string(TESSALOOM_TEST_FIXTURES) + "/solfege";

// Passing the bundle and the language list makes the result independent of the machine's own
// language setting. Text that is not a syllable, such as an accidental sign, passes through
// unchanged.
TEST(LocalizeSolfegeSyllables, ReplacesEachSyllableInTurn) {
  const platform::Bundle bundle(kSolfegeBundle);
  const std::vector<std::string> fr = {"fr"}, zz = {"zz"}, none = {"xx", "en"};
  EXPECT_EQ(LocalizeSolfegeSyllables("Tib", bundle, fr), "Sib");
  EXPECT_EQ(LocalizeSolfegeSyllables("Re#", bundle, fr), "R\xC3\xA9#");
  EXPECT_EQ(LocalizeSolfegeSyllables("Ti" + kFlat, bundle, fr), "Si" + kFlat);
  EXPECT_EQ(LocalizeSolfegeSyllables("Do Re Mi Ti Ti", bundle, fr), "Do R\xC3\xA9 Mi Si Si");
  EXPECT_EQ(LocalizeSolfegeSyllables("Sol", bundle, fr), "Sol");
  // A translation holding its own syllable is not replaced again; one holding
  // a later syllable is.
  EXPECT_EQ(LocalizeSolfegeSyllables("DoDo", bundle, zz), "DoDoDoDo");
  // The syllables are worked through in a fixed order over the whole text, so an inserted
  // translation can be changed by a later step. Changing that order would change this result.
  EXPECT_EQ(LocalizeSolfegeSyllables("Mi#", bundle, zz), "Lah#");
  // With no usable translation in the listed languages the syllable itself is kept, so a name is
  // not lost.
  EXPECT_EQ(LocalizeSolfegeSyllables("Do", bundle, none), "Do");
  EXPECT_EQ(LocalizeSolfegeSyllables("", bundle, fr), "");
}

TEST(LocalizeSolfegeSyllables, NamesThroughTheLibraryBundle) {
  // The library's bundle has no solfege translation for the test locale, so
  // the localized names equal the plain ones; key 15 is never localized.
  CChordNamePrefs sol;
  sol.mSolfege = true;
  CChordNamePrefs localized = sol;
  localized.mLocalizeSolfege = true;
  for (int key = 0; key < 12; ++key) {
    EXPECT_EQ(KeyNrAndEnhToName(key, TEnh_b, localized), KeyNrAndEnhToName(key, TEnh_b, sol));
    EXPECT_EQ(KeyNrToNameIgnoringEnh(key, TEnh_s, localized), KeyNrToNameIgnoringEnh(key, TEnh_s, sol));
  }
  EXPECT_EQ(KeyNrAndEnhToName(15, TEnh_n, localized), "Undef");
  // "Undef" contains none of the syllables, so this overload leaves it as it is.
  EXPECT_EQ(LocalizeSolfegeSyllables("Undef"), "Undef");
}

// The signs are U+266F and U+266D, three bytes each in UTF-8, so code that measures names in bytes
// must not count one per sign.
TEST(AccidentalSigns, Utf8OrAscii) {
  EXPECT_EQ(std::string(kUtf8Sharp), "\xE2\x99\xAF");
  EXPECT_EQ(std::string(kUtf8Flat), "\xE2\x99\xAD");
  EXPECT_EQ(SharpAsUTF8OrNot(CurrentChordNamePrefs), kSharp);
  EXPECT_EQ(FlatAsUTF8OrNot(CurrentChordNamePrefs), kFlat);
  EXPECT_EQ(SharpAsUTF8OrNot(ChordNamePrefsNonUTF8), "#");
  EXPECT_EQ(FlatAsUTF8OrNot(ChordNamePrefsNonUTF8), "b");
  CChordNamePrefs other;
  // The setting is an int compared with zero: a negative value selects ASCII just as 1 does.
  other.mAsciiAccidentals = -7;
  EXPECT_EQ(SharpAsUTF8OrNot(other), "#");
}

// The match needs the full three bytes. In the case with a doubled first byte, the search must go
// on at the second one, giving that stray byte and "#". The last case sets its lengths explicitly
// because a literal would end at the null byte, which must not stop the conversion.
TEST(AccidentalSigns, ConvertUtf8ToAscii) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"F" + kSharp + "m7/B" + kFlat, "F#m7/Bb"},
      {"Cmaj7", "Cmaj7"},
      {"", ""},
      {kSharp + kSharp + kFlat, "##b"},
      {"\xE2\x99", "\xE2\x99"},                  // a cut-off sign stays
      {"\xE2\x99\xAE", "\xE2\x99\xAE"},          // the natural sign is not an accidental here
      {"\xE2\xE2\x99\xAF", "\xE2#"},
      {std::string("a\0", 2) + kFlat, std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    std::string text = c.in;
    ConvertUtf8SharpAndFlatToAscii(text);
    EXPECT_EQ(text, c.out);
  }
}

// A locale that groups every digit, to show that number text ignores it.
struct EveryDigitGrouped : std::numpunct<char> {
  char do_thousands_sep() const override { return ','; }
  // The string is a list of group sizes, here the single value 1, so a stream using this facet
  // would write 1234 as 1,2,3,4.
  std::string do_grouping() const override { return "\1"; }
};

// The global locale is swapped for the length of the test and put back at the end, as later tests
// share it. The locale owns the facet made with new and deletes it.
TEST(IntToString, DecimalTextInAnyLocale) {
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new EveryDigitGrouped));
  EXPECT_EQ(IntToString(-5), "-5");
  EXPECT_EQ(IntToString(0), "0");
  EXPECT_EQ(IntToString(1234), "1234");
  EXPECT_EQ(IntToString(INT_MIN), "-2147483648");
  EXPECT_EQ(IntToString(INT_MAX), "2147483647");
  // The checks above are EXPECT and not ASSERT, so a failed one does not return early and skip
  // this restore.
  std::locale::global(previous);
}

// Checks the raw tables against both the naming functions and the expected names in this file, so
// their layout is fixed: one entry per key, padded with a space where there is no sign.
TEST(NameTables, IndexedByKey) {
  // Each table entry names the letter above, below, or the default spelling.
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(std::string(1, kLettersAbove[k]), KeyNrToNameIgnoringEnh(k, TEnh_b, ChordNamePrefsNonUTF8)) << k;
    EXPECT_EQ(std::string(1, kLettersBelow[k]), KeyNrToNameIgnoringEnh(k, TEnh_s, ChordNamePrefsNonUTF8)) << k;
    EXPECT_EQ(std::string(1, kLettersDefault[k]), KeyNrToNameIgnoringEnh(k, TEnh_n, ChordNamePrefsNonUTF8)) << k;
    // Letter, "b" and the second flat give the flat column; letter and sign the sharp column.
    std::string flat = std::string(1, kLettersAbove[k]) + "b" + kSecondFlatsAbove[k];
    // For key 3 this is "E" plus "b"; for key 0 it is "C" plus a space, which the trimming below
    // removes. The flat name goes the same way: key 1 gives "Db" and a space, key 0 gives "Dbb".
    std::string def = std::string(1, kLettersDefault[k]) + kAccidentalsDefault[k];
    while (!flat.empty() && flat.back() == ' ') flat.pop_back();
    while (!def.empty() && def.back() == ' ') def.pop_back();
    EXPECT_EQ(flat, kEnglish[k][1]) << k;
    // Needs no trimming, because each key has a sharp or double-sharp sign in this table.
    EXPECT_EQ(std::string(1, kLettersBelow[k]) + kSharpsBelow[k], kEnglish[k][2]) << k;
    EXPECT_EQ(def, kEnglish[k][4]) << k;
    // The second flat is tested instead of appended, so the padding space does not get into the
    // name: key 1 gives "Reb", key 0 "Rebb".
    EXPECT_EQ(std::string(RomanString1[k]) + "b" + (kSecondFlatsAbove[k] == 'b' ? "b" : ""), kSolfege[k][1]) << k;
    EXPECT_EQ(std::string(RomanString2[k]) + kSharpsBelow[k], kSolfege[k][2]) << k;
    const std::string german = std::string(1, kLettersDefault[k]) + SpellEnharm2[k];
    EXPECT_EQ(std::string(1, kLettersBelow[k]) + SpellEnharm1[k], kGerman[k][2]) << k;
    // A leading space marks a key whose default name has no ending. Otherwise letter and ending
    // join to the full name: key 1 gives "C" + "is".
    if (SpellEnharm2[k][0] == ' ') {
      EXPECT_EQ(std::string(1, kLettersDefault[k]), kGerman[k][4]) << k;
    } else if (k != 3) {  // "Es", not "Ees"
      EXPECT_EQ(german, kGerman[k][4]) << k;
    }
    // The lambda builds a solfege record in place, so this table is compared with the default
    // syllable without accidental, such as "Do" for key 1.
    EXPECT_EQ(std::string(RomanString3[k]), KeyNrToNameIgnoringEnh(k, TEnh_n, [] {
                CChordNamePrefs p;
                p.mSolfege = true;
                return p;
              }())) << k;
  }
}

}  // namespace
}  // namespace tessaloom
