/*
 * Checks a key value made of a key number and a spelling, from its constants through comparison,
 * parsing, transposing, JSON and trace text. KeyFromConstantName works out expected keys from
 * letters and suffixes, and AllNamedKeys pairs those names with the library's constants, so the
 * constants are checked first and can then feed the later sweeps. Json and FromJson wrap the
 * writer and the reader for the round trips. Key number 15 stands for the undefined key
 * throughout, and a key number and its spelling can be undefined separately. Expected results are
 * mostly tables of cases, with loops added where a rule must hold for the whole set of names.
 */
#include "tessaloom/theory/key_enh.h"

#include <gtest/gtest.h>

#include <climits>
#include <locale>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tessaloom/platform/json.h"
#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/note_names.h"

namespace tessaloom {
namespace {

// Read by a static initializer of this file: the list must already stand.
const std::size_t kListSizeAtStaticInit = CKeyEnh_AllUpToOneAccidental.size();
// Evaluated at compile time, so the constants, the constructors and the comparison must stay
// usable in constant expressions. It also fixes that a default-constructed key is the undefined
// one.
static_assert(CKeyEnh_Cis == CKeyEnh(1, TEnh_s) && CKeyEnh_Undef == CKeyEnh());

// The key a spelled name stands for, worked out from the letter and the
// suffix alone ("Cbbb", "Fis", "Gxs"), independently of the constants.
CKeyEnh KeyFromConstantName(const std::string& name) {
  static const std::map<char, int> kLetters = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                               {'G', 7}, {'A', 9}, {'B', 11}};
  // The suffixes run through seven steps from three flats to three sharps; the empty suffix is the
  // natural.
  static const std::map<std::string, int> kSuffixes = {{"bbb", -3}, {"bb", -2}, {"b", -1}, {"", 0},
                                                       {"is", 1},   {"x", 2},   {"xs", 3}};
  // at() throws on a suffix that is not in the map, so a mistyped name in a table fails the test
  // instead of turning into some other key.
  const int alteration = kSuffixes.at(name.substr(1));
  // Adding 12 keeps the dividend from going negative: "Cbbb" gives (0 - 3 + 12) % 12 = 9, while
  // "Bis" gives (11 + 1 + 12) % 12 = 0. The cast relies on the spellings from triple flat to
  // triple sharp having consecutive values, with the natural at 2.
  return CKeyEnh((kLetters.at(name[0]) + alteration + 12) % 12, static_cast<TEnh>(alteration + 2));
}

struct NamedKey {
  const char* name;
  // Holds the library's constant, while the name beside it is the independent source it is
  // compared with.
  CKeyEnh key;
};

const std::vector<NamedKey>& AllNamedKeys() {
  // Built once, on the first call, and then shared by reference. Name and constant must agree in
  // each row, since the tests treat the name as the truth about the constant.
  static const std::vector<NamedKey> keys = {
      {"Cbbb", CKeyEnh_Cbbb}, {"Cbb", CKeyEnh_Cbb}, {"Cb", CKeyEnh_Cb}, {"C", CKeyEnh_C},
      {"Cis", CKeyEnh_Cis},   {"Cx", CKeyEnh_Cx},   {"Cxs", CKeyEnh_Cxs},
      {"Dbbb", CKeyEnh_Dbbb}, {"Dbb", CKeyEnh_Dbb}, {"Db", CKeyEnh_Db}, {"D", CKeyEnh_D},
      {"Dis", CKeyEnh_Dis},   {"Dx", CKeyEnh_Dx},   {"Dxs", CKeyEnh_Dxs},
      {"Ebbb", CKeyEnh_Ebbb}, {"Ebb", CKeyEnh_Ebb}, {"Eb", CKeyEnh_Eb}, {"E", CKeyEnh_E},
      {"Eis", CKeyEnh_Eis},   {"Ex", CKeyEnh_Ex},   {"Exs", CKeyEnh_Exs},
      {"Fbbb", CKeyEnh_Fbbb}, {"Fbb", CKeyEnh_Fbb}, {"Fb", CKeyEnh_Fb}, {"F", CKeyEnh_F},
      {"Fis", CKeyEnh_Fis},   {"Fx", CKeyEnh_Fx},   {"Fxs", CKeyEnh_Fxs},
      {"Gbbb", CKeyEnh_Gbbb}, {"Gbb", CKeyEnh_Gbb}, {"Gb", CKeyEnh_Gb}, {"G", CKeyEnh_G},
      {"Gis", CKeyEnh_Gis},   {"Gx", CKeyEnh_Gx},   {"Gxs", CKeyEnh_Gxs},
      {"Abbb", CKeyEnh_Abbb}, {"Abb", CKeyEnh_Abb}, {"Ab", CKeyEnh_Ab}, {"A", CKeyEnh_A},
      {"Ais", CKeyEnh_Ais},   {"Ax", CKeyEnh_Ax},   {"Axs", CKeyEnh_Axs},
      {"Bbbb", CKeyEnh_Bbbb}, {"Bbb", CKeyEnh_Bbb}, {"Bb", CKeyEnh_Bb}, {"B", CKeyEnh_B},
      {"Bis", CKeyEnh_Bis},   {"Bx", CKeyEnh_Bx},   {"Bxs", CKeyEnh_Bxs},
  };
  return keys;
}

std::string Json(const CKeyEnh& key) {
  std::ostringstream os;
  key.AppendJSONString(os);
  return os.str();
}

CKeyEnh FromJson(const std::string& text) {
  // The document stays in a local variable so that it is still alive while its root is being read.
  // Malformed text also comes through here, and the tests expect an undefined key from it, not an
  // exception.
  const auto doc = platform::JsonDocument::Parse(text);
  return CKeyEnh::JSONDeserializer_Helper::CKeyEnhFromJSONDictionary(doc.Root());
}

// ---------------------------------------------------------------- constants

TEST(CKeyEnhConstants, EveryNamedKeyIsItsLetterPlusAlterationAndAValidSpelling) {
  // Seven letters times seven alterations make 49. Without this check a dropped row would go
  // unnoticed, because the loop would simply run over fewer keys.
  ASSERT_EQ(AllNamedKeys().size(), 49u);
  for (const NamedKey& named : AllNamedKeys()) {
    SCOPED_TRACE(named.name);
    EXPECT_EQ(named.key, KeyFromConstantName(named.name));
    EXPECT_TRUE(named.key.HasSensefulEnh());
  }
  // The undefined key has the number 15 and the undefined spelling, and that pair counts as a
  // valid spelling too.
  EXPECT_EQ(CKeyEnh_Undef, CKeyEnh(15, TEnh_Undef));
  EXPECT_TRUE(CKeyEnh_Undef.HasSensefulEnh());
}

TEST(CKeyEnhConstants, AllUpToOneAccidentalListsTheTwentyOneSpellingsInOrder) {
  // The size was copied while this file's static objects were being initialized, so 21 here proves
  // that the list was complete by then and not merely by the time the tests run.
  EXPECT_EQ(kListSizeAtStaticInit, 21u);
  // The order follows the spelled names, not the key numbers: Eis (5) stands before Fb (4), and Cb
  // (11) comes last, after Bis (0).
  const std::vector<std::string> names = {"C",  "Cis", "Db", "D",   "Dis", "Eb", "E",
                                          "Eis", "Fb", "F",  "Fis", "Gb",  "G",  "Gis",
                                          "Ab", "A",   "Ais", "Bb", "B",   "Bis", "Cb"};
  // Stops the test on a size mismatch, because the loop below indexes the library's list with
  // positions taken from the names.
  ASSERT_EQ(CKeyEnh_AllUpToOneAccidental.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(CKeyEnh_AllUpToOneAccidental[i], KeyFromConstantName(names[i])) << names[i];
  }
}

// ---------------------------------------------------------------- comparison, colour

TEST(CKeyEnhCompare, OrdersByKeyNumberThenSharperSpellingFirst) {
  EXPECT_TRUE(CKeyEnh(1, TEnh_s) < CKeyEnh(1, TEnh_b));  // C# before Db
  EXPECT_FALSE(CKeyEnh(1, TEnh_b) < CKeyEnh(1, TEnh_s));
  // The key number outweighs the spelling: a flat on key 0 comes before a triple sharp on key 1.
  EXPECT_TRUE(CKeyEnh(0, TEnh_b) < CKeyEnh(1, TEnh_sss));
  // A key must not be less than itself; sorting and ordered containers depend on that.
  EXPECT_FALSE(CKeyEnh_C < CKeyEnh_C);
  // B is key 11 and the undefined key is 15, so undefined keys sort behind the real ones.
  EXPECT_TRUE(CKeyEnh_B < CKeyEnh_Undef);
}

TEST(CKeyEnhCompare, EqualityNeedsBothFields) {
  EXPECT_EQ(CKeyEnh_Cis, CKeyEnh(1, TEnh_s));
  EXPECT_NE(CKeyEnh_Cis, CKeyEnh_Db);
  // Key number 15 alone does not make a key equal to the undefined constant; the spelling must be
  // undefined as well.
  EXPECT_NE(CKeyEnh(15, TEnh_bb), CKeyEnh_Undef);
}

TEST(CKeyEnhColour, TheKeyNumberDecidesNotTheSpelling) {
  EXPECT_TRUE(CKeyEnh_Cis.IsBlackKey());
  // The free functions are checked next to the members of the same name, as both forms have to
  // give the same answer.
  EXPECT_TRUE(IsBlackKey(CKeyEnh_Db));
  EXPECT_TRUE(CKeyEnh_Bis.IsWhiteKey());  // key 0
  EXPECT_TRUE(IsWhiteKey(CKeyEnh_Fb));    // key 4
  EXPECT_FALSE(IsWhiteKey(CKeyEnh_Gxs));  // key 10
}

// ---------------------------------------------------------------- parsing

struct ParseCase {
  const char* text;
  // When on, a plain B means key 10 with a flat, and H is the letter for key 11.
  bool germanB;
  CKeyEnh key;
  // Position just behind the last character read, with leading spaces counted: "   F#m7" gives 3 +
  // 2 = 5. It is 0 when no key was found, even if spaces were skipped.
  int index;
};

TEST(CKeyEnhSetFromString, ReadsLetterAndAtMostOneAccidental) {
  // An accidental shifts whatever the letter gave: with germanB on, "Bb" is 10 - 1 = 9 and "B#" is
  // 10 + 1 = 11. Two flats are read as one double flat, but "C##", "Cisis" and "Cbbb" leave their
  // last sign unread, as the index shows. Capital X and B after a letter are not accidentals,
  // whereas "IS" counts in either case. Spaces are skipped in front, a tab is not.
  const ParseCase cases[] = {
      {"c#", false, {1, TEnh_s}, 2},
      {" Db", false, {1, TEnh_b}, 3},
      {"   F#m7", false, {6, TEnh_s}, 5},
      {"H", false, {11, TEnh_n}, 1},
      {"h", false, {11, TEnh_n}, 1},
      {"B", false, {11, TEnh_n}, 1},
      {"B", true, {10, TEnh_b}, 1},
      {"b", true, {10, TEnh_b}, 1},
      {"Bb", true, {9, TEnh_b}, 2},
      {"B#", true, {11, TEnh_s}, 2},
      {"Bb", false, {10, TEnh_b}, 2},
      {"Ab7", false, {8, TEnh_b}, 2},
      {"Cis", false, {1, TEnh_s}, 3},
      {"eIS", false, {5, TEnh_s}, 3},
      {"Ci", false, {0, TEnh_n}, 1},
      {"Cit", false, {0, TEnh_n}, 1},
      {"C##", false, {1, TEnh_s}, 2},
      {"Cisis", false, {1, TEnh_s}, 3},
      {"Cbb", false, {10, TEnh_bb}, 3},
      {"Cbbb", false, {10, TEnh_bb}, 3},
      {"Cb", false, {11, TEnh_b}, 2},
      {"Cx", false, {2, TEnh_ss}, 2},
      {"Bx", false, {1, TEnh_ss}, 2},
      {"CX", false, {0, TEnh_n}, 1},
      {"CB", false, {0, TEnh_n}, 1},
      {"Es", false, {4, TEnh_n}, 1},
      {"Gm", false, {7, TEnh_n}, 1},
      {"X", false, {15, TEnh_Undef}, 0},
      {"I", false, {15, TEnh_Undef}, 0},
      {"Z", false, {15, TEnh_Undef}, 0},
      {"[", false, {15, TEnh_Undef}, 0},
      {"\tC", false, {15, TEnh_Undef}, 0},
      {"", false, {15, TEnh_Undef}, 0},
      {"   ", false, {15, TEnh_Undef}, 0},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\" germanB " + (c.germanB ? "on" : "off"));
    // Starts as a real key so that the failing cases prove the read clears it; an undefined start
    // would hide a read that left the key alone.
    CKeyEnh prefsKey = CKeyEnh_Fis;
    // A copy, so that switching mGermanB does not leak into the shared preferences used by other
    // tests.
    CChordNamePrefs prefs = CurrentChordNamePrefs;
    prefs.mGermanB = c.germanB;
    // No case expects -7, so an index that was never written shows up as a failure.
    int index = -7;
    prefsKey.SetFromString(c.text, &index, prefs);
    EXPECT_EQ(prefsKey, c.key);
    EXPECT_EQ(index, c.index);
  }
}

TEST(CKeyEnhSetFromString, UnicodeSignsCountAsOneCharacterOfTheConvertedText) {
  // Each sign takes three bytes in UTF-8 but counts as one character, so a letter with one sign
  // gives index 2, not 4. ASCII and Unicode flats can be mixed in one double flat. A sign in front
  // of the letter is no key, and one after a lone "i" stays unread.
  const ParseCase cases[] = {
      {"E\xE2\x99\xAD", false, {3, TEnh_b}, 2},
      {"E\xE2\x99\xAD\xE2\x99\xAD", false, {2, TEnh_bb}, 3},
      {"Eb\xE2\x99\xAD", false, {2, TEnh_bb}, 3},
      {" C\xE2\x99\xAFm", false, {1, TEnh_s}, 3},
      {"Ci\xE2\x99\xAF", false, {0, TEnh_n}, 1},
      {"\xE2\x99\xAF" "C", false, {15, TEnh_Undef}, 0},
      {"C\xE2\x99", false, {0, TEnh_n}, 1},  // a cut-off sign is no sign
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.text);
    CKeyEnh key;
    int index = -7;
    key.SetFromString(c.text, &index, CurrentChordNamePrefs);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(index, c.index);
    // The index is a position in the text as ConvertUtf8SharpAndFlatToAscii leaves it.
    std::string converted = c.text;
    ConvertUtf8SharpAndFlatToAscii(converted);
    CKeyEnh fromConverted;
    int convertedIndex = -7;
    // Reading the text after conversion must give the same key and index as reading it before, so
    // a caller can use the index on the converted text but not on the original bytes.
    fromConverted.SetFromString(converted, &convertedIndex, CurrentChordNamePrefs);
    EXPECT_EQ(fromConverted, key);
    EXPECT_EQ(convertedIndex, index);
  }
}

TEST(CKeyEnhSetFromString, NullIndexIsAllowedAndAFailedReadClearsTheKey) {
  CKeyEnh key = CKeyEnh_Cis;
  key.SetFromString("G", nullptr, CurrentChordNamePrefs);
  EXPECT_EQ(key, CKeyEnh_G);
  // The key still holds G from the read above, so this shows that a failed read overwrites an
  // earlier result.
  key.SetFromString("?", nullptr, CurrentChordNamePrefs);
  EXPECT_EQ(key, CKeyEnh_Undef);
}

// Every key and spelling named by the library reads back as itself where the
// name shows the spelling; a triple accidental is named by its default name,
// which still reads back as the same key number.
TEST(CKeyEnhSetFromString, EveryNamedKeyReadsBackFromItsName) {
  std::vector<CKeyEnh> keys = {CKeyEnh_Undef};
  for (const NamedKey& named : AllNamedKeys()) keys.push_back(named.key);
  // Runs once with plain ASCII names and once with the current preferences, because the written
  // signs may differ while the key read back must not.
  for (const CChordNamePrefs* prefs : {&ChordNamePrefsNonUTF8, &CurrentChordNamePrefs}) {
    for (const CKeyEnh& key : keys) {
      const std::string name = KeyNrAndEnhToName(key.mKeyNr, key.mEnh, *prefs);
      SCOPED_TRACE(name);
      // The conversion is done on a copy, needed only for its length; the read below gets the name
      // as it was written.
      std::string ascii = name;
      ConvertUtf8SharpAndFlatToAscii(ascii);
      CKeyEnh read;
      int index = -1;
      read.SetFromString(name, &index, *prefs);
      if (key.mEnh == TEnh_bbb || key.mEnh == TEnh_sss) {
        EXPECT_EQ(read.mKeyNr, key.mKeyNr);
      } else {
        EXPECT_EQ(read, key);
      }
      // The whole name must be consumed, counted in converted characters. The name of the
      // undefined key contains no readable key, so its index is 0.
      EXPECT_EQ(index, key == CKeyEnh_Undef ? 0 : static_cast<int>(ascii.size()));
    }
  }
}

// ---------------------------------------------------------------- transposing

// The spelling tables of transposition, as the rules state them; the names
// are resolved by KeyFromConstantName, so a wrong constant cannot hide a
// wrong row.
const char* const kSpellingTables[] = {
    "3 | C->Eb, Db->Fb, Fb->Abb, F->Ab, Gb->Bbb, G->Bb, Ab->Cb, Cb->Ebb",
    "4 | Bis->Dx, Cis->Eis, Dis->Fx, Eis->Gx, Gis->Bis, Ais->Cx, Cx->Ex, Dx->Fxs, Ex->Gxs, "
    "Gx->Bx, Ax->Cxs, Cbb->Ebb, Dbb->Fb, Fbb->Abb, Abb->Cb",
    "7 | Ais->Eis, Bis->Fx, Ax->Ex, Ex->Bx, Bx->Fxs, Fxs->Cxs, Cxs->Gxs, Gxs->Dxs",
    "-2 | C->Bb, Db->Cb, Fb->Ebb, F->Eb, Gb->Fb, Cb->Bbb, Cx->Bis, Ex->Dx, Fx->Eis, Cbb->Bbbb, "
    "Dbb->Cbb, Fbb->Ebbb, Gbb->Fbb",
    "-3 | Bis->Gx, Dis->Bis, Eis->Cx, Gis->Eis, Ais->Fx, Abb->Fb, Cbb->Abb",
    "-4 | Db->Bbb, Eb->Cb, Fb->Dbb, Gb->Ebb, Ab->Fb, Cb->Abb, Ex->Cx, Dx->Bis, Gx->Eis, Ax->Fx, "
    "Cbb->Gb, Dbb->Bbbb, Ebb->Cbb, Fbb->Dbbb, Gbb->Ebbb, Abb->Fbb",
    "-5 | Bis->Fx, Ais->Eis, Ex->Bx, Ax->Ex, Bx->Fxs, Cbb->Gbb, Fbb->Cbb, Bbb->Fb",
    "-7 | Fb->Bbb, F->Bb, Gb->Cb, Gbb->Cbb, Cbb->Fbb, Ex->Ax, Fx->Bis, Fbb->Bbbb, Bbbb->Ebbb, "
    "Ebbb->Abbb, Abbb->Dbbb",
    "-9 | Db->Fb, Eb->Gb, Fb->Abb, Gb->Bbb, Ab->Cb, Cb->Ebb, Cx->Eis, Ex->Gx, Gx->Bis, Gxs->Bx, "
    "Cbb->Ebbb, Dbb->Fbb, Fbb->Abbb, Gbb->Bbbb, Abb->Cbb",
    "-11 | Db->Ebb, Eb->Fb, Fb->Gbb, Gb->Abb, Ab->Bbb, Bb->Cb, Cb->Dbb, Bx->Cx, Dx->Eis, Ex->Fx, "
    "Ax->Bis, Cbb->Dbbb, Dbb->Ebbb, Ebb->Fbb, Fbb->Gbbb, Gbb->Abbb, Abb->Bbbb",
};

TEST(CKeyEnhAddToThis, EveryTableRowGivesItsResultInEveryOctave) {
  int rows = 0;
  for (const char* table : kSpellingTables) {
    // Each table string is split at blanks into the interval, the bar and then the pairs.
    std::istringstream in(table);
    int r = 0;
    std::string bar;
    in >> r >> bar;
    std::string pair;
    while (in >> pair) {
      // Splitting at blanks leaves the comma attached to its pair; the last pair of a table has
      // none, hence the test.
      if (pair.back() == ',') pair.pop_back();
      const std::size_t arrow = pair.find("->");
      const CKeyEnh from = KeyFromConstantName(pair.substr(0, arrow));
      const CKeyEnh to = KeyFromConstantName(pair.substr(arrow + 2));
      SCOPED_TRACE(std::to_string(r) + ": " + pair);
      // Whole octaves on top of the interval must not change the spelling that the table gives.
      for (const int octaves : {0, 12, 24, 120}) {
        CKeyEnh key = from;
        // The octaves are added in the direction of the interval so that the remainder stays the
        // same: -2 - 24 = -26 leaves -2. Adding 24 to -2 would leave 10, which lands on the same
        // key but follows different spelling rules.
        key.AddToThis(r + (r > 0 ? octaves : -octaves));
        EXPECT_EQ(key, to);
      }
      EXPECT_EQ(from + r, to);
      // Subtracting the negated interval has to take the same path as adding it, so both operators
      // are held to the tables.
      EXPECT_EQ(from - (-r), to);
      ++rows;
    }
  }
  // One term for each table, 118 in total. A table that was cut short or stopped parsing early
  // would otherwise pass with fewer rows checked; adding a row means raising its term here.
  EXPECT_EQ(rows, 8 + 15 + 8 + 13 + 7 + 16 + 8 + 11 + 15 + 17);
}

struct AddCase {
  CKeyEnh from;
  int intvl;
  CKeyEnh to;
};

TEST(CKeyEnhAddToThis, SpellsResultsOutsideTheTablesByTheGeneralRules) {
  // The sign of the interval matters even where the key is the same: Gxs is key 10, and both 3 and
  // -9 lead to key 1, but the first gives Cis and the second Bx. The source spelling matters too:
  // F moved by -4 gives Db, while key 5 with an undefined spelling gives Cis. In the rows that
  // keep their spelling, Cb + 6 is (11 + 6) % 12 = 5, still marked flat.
  const AddCase cases[] = {
      // Naturals: up a semitone gives a sharp, down eleven a flat.
      {CKeyEnh_C, 1, CKeyEnh_Cis},
      {CKeyEnh_C, -11, CKeyEnh_Db},
      {CKeyEnh_D, 3, CKeyEnh_F},
      {CKeyEnh_A, 3, CKeyEnh_C},
      {CKeyEnh_E, 3, CKeyEnh_G},
      {CKeyEnh_D, -2, CKeyEnh_C},
      {CKeyEnh_E, -2, CKeyEnh_D},
      {CKeyEnh_C, 6, CKeyEnh_Fis},
      {CKeyEnh_C, -6, CKeyEnh_Fis},
      {CKeyEnh_Db, 6, CKeyEnh_G},
      // White naturals moved down onto black keys by 4, 9 and 11 give flats.
      {CKeyEnh_F, -4, CKeyEnh_Db},
      {CKeyEnh_F, -9, CKeyEnh_Ab},
      {CKeyEnh(0, TEnh_Undef), -9, CKeyEnh_Eb},
      {CKeyEnh(5, TEnh_Undef), -4, CKeyEnh_Cis},
      {CKeyEnh(0, TEnh_Undef), 3, CKeyEnh_Dis},
      {CKeyEnh_Gxs, -9, CKeyEnh_Bx},
      {CKeyEnh_Gxs, 3, CKeyEnh_Cis},
      // Step candidates for 1, 2 and -1.
      {CKeyEnh_Cb, 1, CKeyEnh_Dbb},
      {CKeyEnh_Fb, 1, CKeyEnh_Gbb},
      {CKeyEnh_Eis, 2, CKeyEnh_Fx},
      {CKeyEnh_Cis, 2, CKeyEnh_Dis},
      {CKeyEnh_Bis, -1, CKeyEnh_Ax},
      {CKeyEnh_Eis, -1, CKeyEnh_Dx},
      // A white spelled source onto a white key keeps its spelling, even
      // where it no longer fits.
      {CKeyEnh_Cb, 6, CKeyEnh(5, TEnh_b)},
      {CKeyEnh_Bis, -10, CKeyEnh(2, TEnh_s)},
      {CKeyEnh(0, TEnh_Undef), 2, CKeyEnh(2, TEnh_Undef)},
      {CKeyEnh_Cbbb, 5, CKeyEnh(2, TEnh_bbb)},
      // Black targets: flats from spellings up to flat, sharps otherwise.
      {CKeyEnh_Fis, 5, CKeyEnh_B},
      {CKeyEnh_Dbbb, 11, CKeyEnh_Bb},
      {CKeyEnh_Dxs, 1, CKeyEnh_Fis},
  };
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.from.StringForInitializerList() + " + " + std::to_string(c.intvl));
    CKeyEnh key = c.from;
    key.AddToThis(c.intvl);
    EXPECT_EQ(key, c.to);
    // Add returns the result and leaves its source alone, unlike AddToThis, which changes the key
    // it is called on.
    EXPECT_EQ(c.from.Add(c.intvl), c.to);
    EXPECT_EQ(c.from + c.intvl, c.to);
    EXPECT_EQ(c.from - (-c.intvl), c.to);
  }
}

TEST(CKeyEnhAddToThis, WholeOctavesAndTheUndefinedKeyChangeNothing) {
  // Multiples of 12 in both directions, starting from a triple sharp, because a respelling to G#
  // would be easy to miss with a plain key.
  for (const int intvl : {0, 12, -24, 1200}) {
    CKeyEnh key = CKeyEnh_Fxs;
    key.AddToThis(intvl);
    EXPECT_EQ(key, CKeyEnh_Fxs) << intvl;
  }
  EXPECT_EQ(CKeyEnh_Undef + 5, CKeyEnh_Undef);
  // Key number 15 alone blocks transposition, and the spelling stored with it survives.
  EXPECT_EQ(CKeyEnh(15, TEnh_bb) - 3, CKeyEnh(15, TEnh_bb));
}

TEST(CKeyEnhAddToThis, ExtremeIntervalsUseTheirRemainderWithoutOverflow) {
  // INT_MAX % 12 == 7, INT_MIN % 12 == -8.
  EXPECT_EQ(CKeyEnh_C + INT_MAX, CKeyEnh_G);
  EXPECT_EQ(CKeyEnh_C + INT_MIN, CKeyEnh_E);
  // The interval has to be reduced before its sign is turned, since -INT_MIN fits no int: the
  // remainder -8 becomes 8, which is Gis.
  EXPECT_EQ(CKeyEnh_C - INT_MIN, CKeyEnh_Gis);
  EXPECT_EQ(CKeyEnh_C - INT_MAX, CKeyEnh_F);
  // The key number is reduced before the sum as well, because INT_MAX + 1 would overflow.
  EXPECT_EQ(CKeyEnh(INT_MAX, TEnh_n) + 1, CKeyEnh(8, TEnh_s));  // INT_MAX % 12 == 7
}

TEST(CKeyEnhAddToThis, TheResultKeyIsAlwaysTheSumModulo12) {
  for (const NamedKey& named : AllNamedKeys()) {
    for (int r = -11; r <= 11; ++r) {
      // Only the key number is compared here, not the spelling. Adding 12 is enough to keep the
      // sum from going negative, as the interval is at least -11.
      EXPECT_EQ((named.key + r).mKeyNr, (named.key.mKeyNr + r + 12) % 12) << named.name << r;
    }
  }
}

// ---------------------------------------------------------------- JSON

TEST(CKeyEnhJson, WritesPaddedKeyNumberAndSpellingWord) {
  // The key number is written as a string padded to two characters, so 0 becomes " 0"; the reader
  // must therefore accept leading blanks.
  EXPECT_EQ(Json(CKeyEnh_C), R"({"KeyNr":" 0","Enh":"neutral"})");
  EXPECT_EQ(Json(CKeyEnh_Cis), R"({"KeyNr":" 1","Enh":"sharp"})");
  EXPECT_EQ(Json(CKeyEnh_Ax), R"({"KeyNr":"11","Enh":"double sharp"})");
  EXPECT_EQ(Json(CKeyEnh_Cbbb), R"({"KeyNr":" 9","Enh":"triple flat"})");
  EXPECT_EQ(Json(CKeyEnh_Undef), R"({"KeyNr":"15","Enh":"undef"})");
}

TEST(CKeyEnhJson, EveryKeyReadsBackFromItsText) {
  // The two extra keys have an undefined number with a real spelling, and the spelling must not
  // get lost on the way through the text.
  std::vector<CKeyEnh> keys = {CKeyEnh_Undef, CKeyEnh(15, TEnh_bb), CKeyEnh(15, TEnh_b)};
  for (const NamedKey& named : AllNamedKeys()) keys.push_back(named.key);
  for (const CKeyEnh& key : keys) EXPECT_EQ(FromJson(Json(key)), key) << Json(key);
}

TEST(CKeyEnhJson, ReaderGivesTheUndefinedFieldForMissingOrBadMembers) {
  // The two members fail independently: 12 is outside 0 to 11 and becomes 15, but its "flat" is
  // kept. A number may come as text or as a JSON number, and 4.9 is cut to 4. Spelling words are
  // matched exactly, so "Sharp" gives the undefined spelling. An array, a bare string or broken
  // text gives the undefined key.
  const std::pair<const char*, CKeyEnh> cases[] = {
      {R"({"KeyNr":"3"})", {3, TEnh_Undef}},
      {R"({})", CKeyEnh_Undef},
      {R"({"KeyNr":3,"Enh":"flat"})", {3, TEnh_b}},
      {R"({"KeyNr":"  11","Enh":"sharp"})", {11, TEnh_s}},
      {R"({"KeyNr":4.9,"Enh":"neutral"})", {4, TEnh_n}},
      {R"({"KeyNr":"15","Enh":"double flat"})", {15, TEnh_bb}},
      {R"({"KeyNr":12,"Enh":"flat"})", {15, TEnh_b}},
      {R"({"KeyNr":-1})", CKeyEnh_Undef},
      {R"({"KeyNr":99999999999999999999999})", CKeyEnh_Undef},
      {R"({"KeyNr":"-9223372036854775808"})", CKeyEnh_Undef},
      {R"({"KeyNr":"abc","Enh":"flat"})", {15, TEnh_b}},
      {R"({"KeyNr":true})", CKeyEnh_Undef},
      {R"({"KeyNr":null})", CKeyEnh_Undef},
      {R"({"KeyNr":[2]})", CKeyEnh_Undef},
      {R"({"KeyNr":2,"Enh":3})", {2, TEnh_Undef}},
      {R"({"KeyNr":2,"Enh":"Sharp"})", {2, TEnh_Undef}},
      {R"({"KeyNr":2,"Enh":"undef"})", {2, TEnh_Undef}},
      {R"({"KeyNr":2,"Enh":{"x":1}})", {2, TEnh_Undef}},
      {R"([{"KeyNr":2}])", CKeyEnh_Undef},
      {R"("KeyNr")", CKeyEnh_Undef},
      {R"({"KeyNr":)", CKeyEnh_Undef},
  };
  for (const auto& [text, key] : cases) EXPECT_EQ(FromJson(text), key) << text;
  // A default-constructed value, which belongs to no parsed document, must be accepted as well.
  EXPECT_EQ(CKeyEnh::JSONDeserializer_Helper::CKeyEnhFromJSONDictionary(platform::JsonValue()),
            CKeyEnh_Undef);
}

TEST(CKeyEnhJson, MemberNames) {
  EXPECT_EQ(CKeyEnh::JSONDeserializer_Helper::CKeyEnhJSONKey_KeyNr, "KeyNr");
  EXPECT_EQ(CKeyEnh::JSONDeserializer_Helper::CKeyEnhJSONKey_Enh, "Enh");
  EXPECT_EQ(CKeyEnh::JSONDeserializer_Helper::CKeyEnhJSONKey_CKeyEnh, "CKeyEnh");
}

// Groups every digit, so that a number written through the stream's locale
// would show a separator.
struct GroupingPunct : std::numpunct<char> {
  char do_thousands_sep() const override { return '\''; }
  // The byte 1 is a group size, not a digit: groups of one would turn 15 into 1'5.
  std::string do_grouping() const override { return "\1"; }
};

TEST(CKeyEnhJson, NumbersIgnoreTheStreamLocale) {
  std::ostringstream os;
  // The locale takes ownership of the facet and deletes it, so the plain new needs no matching
  // delete.
  os.imbue(std::locale(std::locale::classic(), new GroupingPunct));
  CKeyEnh_Undef.AppendJSONString(os);
  os << ' ' << CKeyEnh_Ax.StringForInitializerList();
  EXPECT_EQ(os.str(), R"({"KeyNr":"15","Enh":"undef"} CKeyEnh(11, TEnh_ss))");
}

// ---------------------------------------------------------------- traces

TEST(CKeyEnhTrace, FullAndBriefTexts) {
  EXPECT_EQ(CKeyEnh_Cis.TraceString(), "CKeyEnh: (C\xE2\x99\xAF, sharp)");
  std::ostringstream os;
  os << CKeyEnh_Undef;
  EXPECT_EQ(os.str(), "CKeyEnh: (Undef, undef)");
  std::ostringstream direct;
  TraceStream(direct, CKeyEnh_Eb);
  EXPECT_EQ(direct.str(), "CKeyEnh: (E\xE2\x99\xAD, flat)");
  EXPECT_EQ(CKeyEnh_Eb.TraceBriefString(), "E\xE2\x99\xAD");
  // TraceStr returns a C string, so its text is compared rather than its address.
  EXPECT_STREQ(CKeyEnh_Eb.TraceStr(), "E\xE2\x99\xAD");

  // Trace and TraceBrief print directly, so their output has to be captured. Neither adds a line
  // break, which is why the D follows the closing bracket at once.
  testing::internal::CaptureStdout();
  CKeyEnh_Cis.Trace();
  CKeyEnh_D.TraceBrief();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "CKeyEnh: (C\xE2\x99\xAF, sharp)D");
}

TEST(CKeyEnhTrace, StringForInitializerList) {
  EXPECT_EQ(CKeyEnh_Cis.StringForInitializerList(), "CKeyEnh(1, TEnh_s)");
  EXPECT_EQ(CKeyEnh_Undef.StringForInitializerList(), "CKeyEnh(15, TEnh_Undef)");
  // The constructor keeps a key number outside the range as given, and the text shows it
  // unreduced.
  EXPECT_EQ(CKeyEnh(-3, TEnh_bbb).StringForInitializerList(), "CKeyEnh(-3, TEnh_bbb)");
}

TEST(CKeyEnhTrace, TraceStrBufferBelongsToTheCallingThread) {
  // The pointer is kept across the other thread's calls; with a buffer shared between threads, its
  // text would be overwritten by then.
  const char* mine = CKeyEnh_Fis.TraceStr();
  std::thread other([] {
    // A hundred calls would also wrap around a small ring of shared buffers, not just overwrite a
    // single one.
    for (int i = 0; i < 100; ++i) (void)CKeyEnh_Bb.TraceStr();
  });
  // Joining first makes sure the other thread has finished all its calls before the text is
  // compared.
  other.join();
  EXPECT_STREQ(mine, "F\xE2\x99\xAF");
}

}  // namespace
}  // namespace tessaloom
