/*
 * Checks how a key is read from text: a root name, then a word that makes it minor or, failing
 * that, major. One table goes through the free SetFromString for the lite, no-enh and heavy forms,
 * and the constructors and the heavy member are held to the same results. Other tests cover the
 * preferences, the place where the kind word ends, and names written by the library being read
 * back.
 */
#include "tessaloom/theory/sign_key_parser.h"

#include <gtest/gtest.h>

#include <string>

#include "tessaloom/theory/sign_key_code.h"

namespace tessaloom {
namespace {

using Type = TSignKeyType;
using Kind = TSignKeyTypeNoUndef;

// The sharp sign U+266F as its three UTF-8 bytes.
const std::string kSharp = "\xE2\x99\xAF";

TEST(SignKeyParser, RootAndKind) {
  struct Case {
    std::string text;
    CKeyEnh root;
    Type kind;
  };
  // The root is read first and the kind from what is left. In "EBMINOR" the upper-case B is no
  // flat sign, so the root is E and the rest, "BMINOR", starts with no kind word: E major.
  const Case cases[] = {
      {"Eb", CKeyEnh_Eb, Type::Major},
      {"Ebm", CKeyEnh_Eb, Type::Minor},
      {"eb minor", CKeyEnh_Eb, Type::Minor},
      {"Eb  Min", CKeyEnh_Eb, Type::Minor},
      {"EbMin", CKeyEnh_Eb, Type::Minor},
      {"EbMINOR", CKeyEnh_Eb, Type::Minor},
      {"EBMINOR", CKeyEnh_E, Type::Major},
      {"Eb maj7", CKeyEnh_Eb, Type::Major},
      {"A maj", CKeyEnh_A, Type::Major},
      {"c MAJOR", CKeyEnh_C, Type::Major},
      // An upper-case M not followed by "i" is major.
      {"EbM", CKeyEnh_Eb, Type::Major},
      {"DM", CKeyEnh_D, Type::Major},
      {"D M7", CKeyEnh_D, Type::Major},
      {"DMaj", CKeyEnh_D, Type::Major},
      {"DMad", CKeyEnh_D, Type::Major},
      {"F" + kSharp + "m", CKeyEnh_Fis, Type::Minor},
      {"F#m", CKeyEnh_Fis, Type::Minor},
      // The words are prefixes; a blank inside one stops it.
      {"C majestic", CKeyEnh_C, Type::Major},
      {"C mixolydian", CKeyEnh_C, Type::Minor},
      {"C mi nor", CKeyEnh_C, Type::Minor},
      {"C dorian", CKeyEnh_C, Type::Major},
      {"  G   minor", CKeyEnh_G, Type::Minor},
      {"C\tminor", CKeyEnh_C, Type::Major},
      // No root: undefined, the kind still read.
      {"", CKeyEnh_Undef, Type::Major},
      {"minor", CKeyEnh_Undef, Type::Minor},
      {"xyz", CKeyEnh_Undef, Type::Major},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The target starts as G sharp minor, which no row expects, so a parser that left old contents
    // in place would fail here.
    CSignKeyLite lite(CKeyEnh_Gis, Type::Minor);
    SetFromString(c.text, lite, CurrentChordNamePrefs);
    EXPECT_EQ(lite, CSignKeyLite(c.root, c.kind));
    EXPECT_EQ(CSignKeyLite(c.text), lite);
    EXPECT_EQ(CSignKeyLite(c.text.c_str()), lite);

    CSignKeyNoEnh noEnh;
    SetFromString(c.text, noEnh, CurrentChordNamePrefs);
    EXPECT_EQ(noEnh, CSignKeyNoEnh(c.root.mKeyNr, c.kind == Type::Minor ? Kind::Minor : Kind::Major));

    CSignKeyHeavy heavy(CKeyEnh_B, Kind::Minor);
    SetFromString(c.text, heavy, CurrentChordNamePrefs);
    EXPECT_EQ(heavy, CSignKeyHeavy(c.root, c.kind == Type::Minor ? Kind::Minor : Kind::Major));
    CSignKeyHeavy member(CKeyEnh_B, Kind::Minor);
    member.SetFromString(c.text, CurrentChordNamePrefs);
    EXPECT_EQ(member, heavy);
  }
  EXPECT_EQ(CSignKeyLite(static_cast<char const*>(nullptr)), CSignKeyLite_Undef);
}

TEST(SignKeyParser, KindsOfTheFormsAndThePreferences) {
  CSignKeyNoEnh dbMinor;
  SetFromString("Db minor", dbMinor, CurrentChordNamePrefs);
  EXPECT_EQ(dbMinor, CSignKeyNoEnh(1, Kind::Minor));
  CSignKeyHeavy cisMinor;
  SetFromString("C#m", cisMinor, CurrentChordNamePrefs);
  EXPECT_EQ(cisMinor.RootKeyEnh(), CKeyEnh_Cis);
  EXPECT_EQ(cisMinor.mScaleType, st_min);
  // The key still holds C sharp minor here; a text without a root must replace it with the
  // undefined key, even though "minor" is read.
  SetFromString("minor", cisMinor, CurrentChordNamePrefs);
  EXPECT_EQ(cisMinor, CSignKeyHeavy_Undef);
  // The preferences reach the root: German B is B flat.
  CChordNamePrefs german = CurrentChordNamePrefs;
  german.mGermanB = true;
  CSignKeyLite b;
  SetFromString("b minor", b, german);
  EXPECT_EQ(b, CSignKeyLite(CKeyEnh_Bb, Type::Minor));
  SetFromString("h", b, german);
  EXPECT_EQ(b, CSignKeyLite(CKeyEnh_B, Type::Major));
}

TEST(SignKeyParser, KindWordPosition) {
  struct Case {
    const char* text;
    int pos;
    Type kind;
    int end;
  };
  // The position starts behind the root and ends behind the kind word: in "Eb minor" it skips the
  // blank at 2, takes five letters and stops at 8. Blanks are skipped even when no word follows,
  // and a position outside the text stays put. In the sharp row m is byte 4 yet is read at 2, so
  // the sign counts as one place.
  const Case cases[] = {
      {"Eb minor", 2, Type::Minor, 8}, {"Eb min", 2, Type::Minor, 6},   {"Ebm7", 2, Type::Minor, 3},
      {"EbMaj7", 2, Type::Major, 5},   {"EbM7", 2, Type::Major, 3},     {"Ebx", 2, Type::Major, 2},
      {"Eb  ", 2, Type::Major, 4},     {"F\xE2\x99\xAFm", 2, Type::Minor, 3},
      {"Eb", -1, Type::Major, -1},     {"Eb", 3, Type::Major, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int pos = c.pos;
    EXPECT_EQ(_SignKeyTypeFromString(c.text, pos), c.kind);
    EXPECT_EQ(pos, c.end);
  }
}

// The names of the host's thirty key signatures read back, and give their
// one-byte codes.
TEST(SignKeyParser, TheThirtyKeySignaturesReadBackFromTheirNames) {
  const auto& all = CSignKeyLite_AllSignKeysPossibleInTonvik;
  ASSERT_EQ(all.size(), 30u);
  for (std::size_t i = 0; i < all.size(); ++i) {
    const CSignKeyLite& key = all[i];
    for (CChordNamePrefs const* prefs : {&CurrentChordNamePrefs, &ChordNamePrefsNonUTF8}) {
      for (const std::string& name : {key.NameShort(*prefs), key.NameLong(*prefs)}) {
        CSignKeyLite read;
        SetFromString(name, read, *prefs);
        EXPECT_EQ(read, key) << name;
        // The codes run from 0 to 30 and leave out 15: entries 0 to 14 keep their index, entries
        // 15 to 29 become 16 to 30.
        EXPECT_EQ(static_cast<std::size_t>(ToSignKeyInEv(read.mRootKeyEnh, read.mSignKeyType)), i < 15 ? i : i + 1)
            << name;
      }
    }
  }
}

}  // namespace
}  // namespace tessaloom
