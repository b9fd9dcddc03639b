/*
 * Pins down how a full key signature is built, changed, respelled, named, traced and carried
 * through JSON. Most tests run a table of inputs and compare the result with a key signature built
 * directly from the expected root and kind, so the constructor checks carry the rest. Equality
 * passes over some fields, which is why spelling hints and custom scale data are compared
 * separately where they matter. Undefined results go through one shared helper that reads the
 * object in several ways. The last test holds the full form against the compact key signature and
 * the compact scale, which must all choose the same root spelling.
 */
#include "tessaloom/theory/sign_key_heavy.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>

#include "tessaloom/platform/json.h"
#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/key_numbers.h"
#include "tessaloom/theory/note.h"
#include "tessaloom/theory/note_names.h"
#include "tessaloom/theory/scale_heavy.h"
#include "tessaloom/theory/scale_lite.h"
#include "tessaloom/theory/sign_key_lite.h"
#include "tessaloom/theory/sign_key_no_enh.h"

namespace tessaloom {
namespace {

using Kind = TSignKeyTypeNoUndef;

std::string Json(CSignKeyHeavy const& key) {
  std::ostringstream os;
  key.AppendJSONString(os);
  return os.str();
}

// A parse failure is not reported here. Broken text goes on to the reader like any other, and the
// tests expect the undefined key signature from it.
CSignKeyHeavy FromJsonText(std::string const& text) {
  const platform::JsonDocument doc = platform::JsonDocument::Parse(text);
  return CSignKeyHeavy::FromJSONDict(doc.Root());
}

// Used for trace and failure messages only. The checks compare keys, not these names.
std::string AsciiName(CKeyEnh key) {
  return KeyNrAndEnhToName(key.mKeyNr, key.mEnh, ChordNamePrefsNonUTF8);
}

// Expects the scale type to be undefined too, so a key signature that lost only its root does not
// pass. The values for count and kind, 0 and major, are the same as those of C major, so callers
// must ask IsUndef() and not infer a missing key from them.
void ExpectUndefined(CSignKeyHeavy const& key) {
  EXPECT_TRUE(key == CSignKeyHeavy_Undef);
  EXPECT_TRUE(key.IsUndef());
  EXPECT_EQ(key.RootNote(), CNote_Undef);
  EXPECT_EQ(key.mScaleType, st_Undef);
  for (TEnh e : key.mKeyEnh) EXPECT_EQ(e, TEnh_Undef);
  EXPECT_EQ(key.RootKeyEnh(), CKeyEnh_Undef);
  EXPECT_EQ(key.Name(CurrentChordNamePrefs), "Undef");
  EXPECT_EQ(key.SignsCount(), 0);
  EXPECT_EQ(key.SignKeyType(), Kind::Major);
}

// The undefined constant is fixed at compile time, so no load order can read
// it unbuilt.
static_assert(CSignKeyHeavy_Undef.mScaleType == st_Undef);
static_assert(CSignKeyHeavy_Undef.mRootNote.mNoteNr == -1);
// A field that makes the key signature larger than the scale stops the build here.
static_assert(sizeof(CSignKeyHeavy) == sizeof(CScaleHeavy));

TEST(SignKeyHeavyTest, EveryUndefinedInputGivesTheUndefinedKeySignature) {
  SCOPED_TRACE("default");
  ExpectUndefined(CSignKeyHeavy());
  ExpectUndefined(CSignKeyHeavy_Undef);
  EXPECT_TRUE(CSignKeyHeavy_Undef == CScaleHeavy_Undef);
  for (Kind kind : {Kind::Major, Kind::Minor}) {
    ExpectUndefined(CSignKeyHeavy(CNote_Undef, kind));
    ExpectUndefined(CSignKeyHeavy(CKeyEnh_Undef, kind));
    ExpectUndefined(CSignKeyHeavy(CKeyEnh{15, TEnh_s}, kind));
    ExpectUndefined(CSignKeyHeavy(CKeyEnh{-1, TEnh_n}, kind));
    ExpectUndefined(CSignKeyHeavy(CKeyEnh{255, TEnh_n}, kind));
    // As a plain number 15 means no key and is not reduced to 3. The number -1 is different:
    // undefined inside a CKeyEnh, it is an ordinary key number for this constructor, and the next
    // test gets B from it as 11 - 12.
    ExpectUndefined(CSignKeyHeavy(15, kind));
    // Starts from a defined D, so the setter has to clear the old root, type and key spellings and
    // cannot pass by leaving them alone.
    CSignKeyHeavy key(CKeyEnh_D, kind);
    key.SetRootKeyEnhAndSignKeyType(CKeyEnh_Undef, kind);
    ExpectUndefined(key);
  }
}

TEST(SignKeyHeavyTest, ConstructorsTakeTheRootAndGiveMajorOrMinorScale) {
  // A note's octave is dropped.
  const CSignKeyHeavy cisMinor(CNote(61, TEnh_s), Kind::Minor);
  EXPECT_EQ(cisMinor.RootNote(), CNote(1, TEnh_s));
  EXPECT_EQ(cisMinor.mScaleType, st_min);
  EXPECT_EQ(cisMinor.SignKeyType(), Kind::Minor);
  EXPECT_EQ(cisMinor.SignsCount(), 4);
  EXPECT_EQ(cisMinor.Name(ChordNamePrefsNonUTF8), "C#m");
  EXPECT_TRUE(cisMinor == CSignKeyHeavy(CKeyEnh_Cis, Kind::Minor));

  // A key is taken as a scale takes it: 13 becomes the root note 13, not 1.
  const CSignKeyHeavy thirteen(CKeyEnh{13, TEnh_s}, Kind::Major);
  // The stored note number and the reduced key differ here: 13 stays in the root note, while
  // RootKeyEnh() gives 13 - 12 = 1. Code that needs a key in 0..11 has to read the latter.
  EXPECT_EQ(thirteen.RootNote().mNoteNr, 13);
  EXPECT_EQ(thirteen.RootKeyEnh(), CKeyEnh_Cis);
  EXPECT_EQ(thirteen.SignsCount(), 7);

  // Key numbers are reduced and spelled by the fixed table.
  const CKeyEnh spelled[12] = {CKeyEnh_C,   CKeyEnh_Cis, CKeyEnh_D,   CKeyEnh_Eb,
                               CKeyEnh_E,   CKeyEnh_F,   CKeyEnh_Fis, CKeyEnh_G,
                               CKeyEnh_Gis, CKeyEnh_A,   CKeyEnh_Bb,  CKeyEnh_B};
  // The table ignores the kind and does not look for the fewest signs: 8 becomes G# in major too,
  // with eight sharps where Ab has four flats. The shift of -12 covers negative numbers, where the
  // C++ remainder alone is not enough: 10 - 12 = -2 has to come out as 10.
  for (int key = 0; key < 12; ++key) {
    SCOPED_TRACE(key);
    for (int shift : {0, 24, -12}) {
      const CSignKeyHeavy fromNumber(key + shift, Kind::Major);
      EXPECT_EQ(fromNumber.RootKeyEnh(), spelled[key]);
      EXPECT_EQ(fromNumber.mScaleType, st_maj);
      EXPECT_TRUE(fromNumber == CSignKeyHeavy(spelled[key], Kind::Major));
    }
  }
  EXPECT_EQ(CSignKeyHeavy(10, Kind::Major).Name(ChordNamePrefsNonUTF8), "Bb");
  EXPECT_EQ(CSignKeyHeavy(INT_MIN, Kind::Minor).RootKeyEnh(), CKeyEnh_E);  // INT_MIN is 4 mod 12
  // A root note number written below -1 by hand reduces as a scale's does.
  CSignKeyHeavy handWritten(CKeyEnh_C, Kind::Major);
  // Only some negative numbers mean undefined. -5 is an ordinary number and reduces to -5 + 12 =
  // 7, which is G.
  handWritten.mRootNote.mNoteNr = -5;
  EXPECT_EQ(handWritten.RootKeyEnh(), CKeyEnh_G);
  // LONG_MIN has no positive counterpart in a long, so a reduction that negates its input would
  // overflow here.
  handWritten.mRootNote.mNoteNr = LONG_MIN;
  EXPECT_EQ(handWritten.RootKeyEnh().mKeyNr, KeyNrReducedModulo12(LONG_MIN));

  // An out-of-range kind is taken as major.
  EXPECT_EQ(CSignKeyHeavy(CKeyEnh_D, static_cast<Kind>(7)).mScaleType, st_maj);
}

// The fold of SetFromSignsCountAndType, in and far outside -7..7.
TEST(SignKeyHeavyTest, SignsCountFoldsOntoTheCircleOfFifths) {
  // The expected fold takes the remainder by 12 with the sign of the count, and moves it by 12
  // towards the other side only if it lies beyond seven. So 19 leaves 7 and stays 7, not -5, while
  // 20 leaves 8 and becomes -4; -20 leaves -8 and becomes 4. Twelve fifths lead back to the same
  // key number, so the fold changes the spelling at most, never the key that sounds.
  struct Case {
    int count;
    int folded;
    CKeyEnh major;
    // The minor root lies three semitones below the major one and shares its signs: with -3 the
    // roots are Eb, key 3, and C, key 0.
    CKeyEnh minor;
  };
  const Case cases[] = {
      {-7, -7, CKeyEnh_Cb, CKeyEnh_Ab},
      {-6, -6, CKeyEnh_Gb, CKeyEnh_Eb},
      {-5, -5, CKeyEnh_Db, CKeyEnh_Bb},
      {-4, -4, CKeyEnh_Ab, CKeyEnh_F},
      {-3, -3, CKeyEnh_Eb, CKeyEnh_C},
      {-2, -2, CKeyEnh_Bb, CKeyEnh_G},
      {-1, -1, CKeyEnh_F, CKeyEnh_D},
      {0, 0, CKeyEnh_C, CKeyEnh_A},
      {1, 1, CKeyEnh_G, CKeyEnh_E},
      {2, 2, CKeyEnh_D, CKeyEnh_B},
      {3, 3, CKeyEnh_A, CKeyEnh_Fis},
      {4, 4, CKeyEnh_E, CKeyEnh_Cis},
      {5, 5, CKeyEnh_B, CKeyEnh_Gis},
      {6, 6, CKeyEnh_Fis, CKeyEnh_Dis},
      {7, 7, CKeyEnh_Cis, CKeyEnh_Ais},
      {-8, 4, CKeyEnh_E, CKeyEnh_Cis},
      {8, -4, CKeyEnh_Ab, CKeyEnh_F},
      {-12, 0, CKeyEnh_C, CKeyEnh_A},
      {12, 0, CKeyEnh_C, CKeyEnh_A},
      {-19, -7, CKeyEnh_Cb, CKeyEnh_Ab},
      {19, 7, CKeyEnh_Cis, CKeyEnh_Ais},
      {-20, 4, CKeyEnh_E, CKeyEnh_Cis},
      {20, -4, CKeyEnh_Ab, CKeyEnh_F},
      {INT_MAX, 7, CKeyEnh_Cis, CKeyEnh_Ais},
      {INT_MIN, 4, CKeyEnh_E, CKeyEnh_Cis},
      {INT_MIN + 1, -7, CKeyEnh_Cb, CKeyEnh_Ab},
      {INT_MAX - 1, 6, CKeyEnh_Fis, CKeyEnh_Dis},
  };
  // Start from every kind of object: undefined, the other kind, a custom scale.
  CSignKeyHeavy custom;
  // The mask has three bits set, which gives the custom scale three degrees. That count differs
  // from the twelve of the initial custom data, so later checks can tell whether the custom data
  // was kept or reset.
  custom.SetFromRootKeyEnhAndCustomScaleSemitones_ResetCustomScaleData(CKeyEnh_C,
                                                                       CSemitones(0x091));
  ASSERT_EQ(custom.mScaleType, st_custom);
  const CSignKeyHeavy starts[] = {CSignKeyHeavy(), CSignKeyHeavy(CKeyEnh_Gb, Kind::Minor),
                                  CSignKeyHeavy(CKeyEnh_B, Kind::Major), custom};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    for (const CSignKeyHeavy& start : starts) {
      // Works on a copy, so that start still holds the original custom data for the comparison at
      // the end of the loop.
      CSignKeyHeavy major = start;
      major.SetFromSignsCountAndType(c.count, Kind::Major);
      EXPECT_EQ(major.RootKeyEnh(), c.major) << AsciiName(major.RootKeyEnh());
      EXPECT_EQ(major.SignsCount(), c.folded);
      // This holds for the custom start as well, although its custom data is not what a new key
      // signature has. Equality therefore says nothing about custom data while another scale type
      // is active.
      EXPECT_TRUE(major == CSignKeyHeavy(c.major, Kind::Major));
      // Field by field, the uncompared spelling hints of the data included.
      EXPECT_EQ(major.mActiveScaleData.degreeEnh,
                CSignKeyHeavy(c.major, Kind::Major).mActiveScaleData.degreeEnh);

      CSignKeyHeavy minor = start;
      minor.SetFromSignsCountAndType(c.count, Kind::Minor);
      EXPECT_EQ(minor.RootKeyEnh(), c.minor) << AsciiName(minor.RootKeyEnh());
      EXPECT_EQ(minor.SignsCount(), c.folded);
      EXPECT_TRUE(minor == CSignKeyHeavy(c.minor, Kind::Minor));
      // The custom data is not touched.
      EXPECT_EQ(minor.mCustomScaleData.degreesPerOctave, start.mCustomScaleData.degreesPerOctave);
      EXPECT_EQ(minor.mCustomScaleData.degreeToRootOffsetIntvl,
                start.mCustomScaleData.degreeToRootOffsetIntvl);
    }
  }
}

TEST(SignKeyHeavyTest, SetSignKeyTypeKeepsRootAndCustomData) {
  CSignKeyHeavy key;
  key.SetFromRootKeyEnhAndCustomScaleSemitones_ResetCustomScaleData(CKeyEnh_C, CSemitones(0x091));
  // Leaving the custom type has to rebuild the active scale data and the key spellings, not just
  // the type field. C minor then has its three flats.
  key.SetSignKeyType(Kind::Minor);
  EXPECT_EQ(key.mScaleType, st_min);
  EXPECT_EQ(key.mActiveScaleData.name, "Natural Minor");
  EXPECT_EQ(key.RootKeyEnh(), CKeyEnh_C);
  EXPECT_EQ(key.SignsCount(), -3);
  EXPECT_EQ(key.EnhForKeyNr(3), TEnh_b);  // E flat, no longer unspelled
  EXPECT_EQ(key.mCustomScaleData.degreesPerOctave, 3);

  key.SetSignKeyType(Kind::Major);
  EXPECT_TRUE(key == CSignKeyHeavy(CKeyEnh_C, Kind::Major));
  // The custom scale is still there to be activated again.
  key.SetScaleType(st_custom);
  EXPECT_EQ(key.DegreesPerOctave(), 3);

  // Setting the kind it already has changes nothing, spellings set by hand
  // included.
  CSignKeyHeavy d(CKeyEnh_D, Kind::Major);
  // D major spells key 6 as F sharp. If setting the same kind rebuilt the spellings, this hand-set
  // flat would turn back into a sharp.
  d.SetEnhForKeyNr(6, TEnh_b);
  d.SetSignKeyType(Kind::Major);
  EXPECT_EQ(d.EnhForKeyNr(6), TEnh_b);

  // Setting root and kind together resets the custom data, unlike the kind
  // alone.
  CSignKeyHeavy reset;
  reset.SetFromRootKeyEnhAndCustomScaleSemitones_ResetCustomScaleData(CKeyEnh_C, CSemitones(0x091));
  reset.SetRootKeyEnhAndSignKeyType(CKeyEnh_Eb, Kind::Minor);
  EXPECT_TRUE(reset == CSignKeyHeavy(CKeyEnh_Eb, Kind::Minor));
  EXPECT_EQ(reset.mCustomScaleData.degreesPerOctave, 12);
  EXPECT_EQ(reset.mCustomScaleData.degreeToRootOffsetIntvl,
            CScaleHeavy::InitCustomScaleData().degreeToRootOffsetIntvl);

  // The undefined key signature gets a type but keeps its undefined root.
  CSignKeyHeavy undef;
  undef.SetSignKeyType(Kind::Minor);
  // IsUndef() goes by the root, not by the scale type, so the object counts as undefined even with
  // a minor scale set.
  EXPECT_TRUE(undef.IsUndef());
  EXPECT_EQ(undef.mScaleType, st_min);
  EXPECT_EQ(undef.Name(CurrentChordNamePrefs), "Undef");
}

TEST(SignKeyHeavyTest, KindOfInheritedScaleTypesFollowsTheMinorLikeSplit) {
  struct Case {
    TScaleType type;
    Kind kind;
    const char* name;
  };
  // The name carries the kind only: dorian, phrygian and harmonic minor on D all read Dm. Neither
  // the name nor SignKeyType() can give the scale type back.
  const Case cases[] = {
      {st_dorian, Kind::Minor, "Dm"},
      {st_phrygian, Kind::Minor, "Dm"},
      {st_min_harm, Kind::Minor, "Dm"},
      {st_mixolydian, Kind::Major, "D"},
      {st_chrom, Kind::Major, "D"},
      {Altered, Kind::Major, "D"},
      {st_southeast_asian, Kind::Minor, "Dm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    CSignKeyHeavy key(CKeyEnh_D, Kind::Major);
    key.SetScaleType(c.type);
    EXPECT_EQ(key.SignKeyType(), c.kind);
    EXPECT_EQ(key.Name(ChordNamePrefsNonUTF8), c.name);
  }
}

// A root note number of 255, written into the field, counts as undefined as
// -1 does.
TEST(SignKeyHeavyTest, RootNote255IsUndefined) {
  CSignKeyHeavy key(CKeyEnh_D, Kind::Minor);
  // Writing the field goes past the setters, so the reading methods themselves have to recognise
  // 255.
  key.mRootNote.mNoteNr = 255;
  EXPECT_TRUE(key.IsUndef());
  EXPECT_EQ(key.Name(CurrentChordNamePrefs), "Undef");
  // 255 gives the undefined key number 15. Plain reduction would give 255 mod 12 = 3, a valid Eb.
  EXPECT_EQ(key.RootKeyEnh().mKeyNr, 15);
  EXPECT_EQ(key.SignsCount(), 0);
}

TEST(SignKeyHeavyTest, SetRootNoteKeepsTheType) {
  CSignKeyHeavy key(CKeyEnh_C, Kind::Minor);
  // 66 loses its octave on the way in, 66 mod 12 = 6, or the comparison with F# minor would fail
  // on the root note.
  key.SetRootNote(CNote(66, TEnh_s));
  EXPECT_TRUE(key == CSignKeyHeavy(CKeyEnh_Fis, Kind::Minor));
  key.SetRootNote(CNote_Undef);
  EXPECT_TRUE(key.IsUndef());
  EXPECT_EQ(key.Name(CurrentChordNamePrefs), "Undef");
  EXPECT_EQ(key.SignsCount(), 0);
}

TEST(SignKeyHeavyTest, SignsCountAbsAddsTwelveToFlats) {
  const CSignKeyHeavy eb(CKeyEnh_Eb, Kind::Major);
  EXPECT_EQ(eb.SignsCount(), -3);
  // Despite its name this is not the number of accidentals. Flats are counted on round the circle,
  // -3 + 12 = 9, while the free function below gives 3. CSignKeyLite has a method of the same name
  // that returns the plain absolute value, so the two must not be swapped.
  EXPECT_EQ(eb.SignsCountAbs(), 9);
  EXPECT_EQ(SignsCountAbsForSignKeyWithKeyEnhAndSignKeyType(CKeyEnh_Eb, TSignKeyType::Major), 3);
  EXPECT_EQ(CSignKeyHeavy(CKeyEnh_E, Kind::Major).SignsCountAbs(), 4);
  EXPECT_EQ(CSignKeyHeavy(CKeyEnh_A, Kind::Minor).SignsCountAbs(), 0);
}

TEST(SignKeyHeavyTest, NamesInThePreferencesConvention) {
  const CSignKeyHeavy ebMinor(CKeyEnh_Eb, Kind::Minor);
  EXPECT_EQ(ebMinor.Name(CurrentChordNamePrefs), std::string("E") + kUtf8Flat + "m");
  EXPECT_EQ(ebMinor.Name(ChordNamePrefsNonUTF8), "Ebm");
  // Changes a copy, so the shared preferences stay as they are for other tests. The two flags act
  // on different names: Eb becomes Es, and B becomes H.
  CChordNamePrefs german = ChordNamePrefsNonUTF8;
  german.mGermanAccidentals = true;
  german.mGermanH = true;
  EXPECT_EQ(ebMinor.Name(german), "Esm");
  EXPECT_EQ(CSignKeyHeavy(CKeyEnh_B, Kind::Major).Name(german), "H");
}

TEST(SignKeyHeavyTest, JsonWritesTheScaleFormAndReadsBack) {
  // The name includes an octave, and the lowest one, notes 0 to 11, is written as -2. Root note 3
  // is therefore E flat -2, just as note 61 in the reader test is C#3.
  EXPECT_EQ(Json(CSignKeyHeavy(CKeyEnh_Eb, Kind::Major)),
            std::string("{\"root\":{\"name\":\"E") + kUtf8Flat +
                "-2\",\"nr\":3,\"enh\":\"flat\"},\"type\":\"maj\"}");
  EXPECT_EQ(Json(CSignKeyHeavy_Undef),
            "{\"root\":{\"name\":\"Undefined\",\"nr\":-1,\"enh\":\"undef\"},\"type\":\"Undef\"}");

  // Every key signature of -7..7 accidentals, in both kinds, and the
  // undefined one survive their JSON.
  for (int count = -7; count <= 7; ++count) {
    for (Kind kind : {Kind::Major, Kind::Minor}) {
      CSignKeyHeavy key;
      key.SetFromSignsCountAndType(count, kind);
      SCOPED_TRACE(Json(key));
      EXPECT_TRUE(FromJsonText(Json(key)) == key);
    }
  }
  EXPECT_TRUE(FromJsonText(Json(CSignKeyHeavy_Undef)) == CSignKeyHeavy_Undef);
}

// The reader keeps the kind, not the scale type: "dori" comes back as natural minor. A type that
// is missing, not a string or written in another case, such as "Min", counts as major.
TEST(SignKeyHeavyTest, JsonReaderTakesTheKindFromAnyScaleTypeAndDropsTheOctave) {
  struct Case {
    const char* json;
    CKeyEnh root;
    TScaleType type;
  };
  // The rows also show that "name" is not needed. A fraction is cut, not rounded: 70.9 becomes 70,
  // key 10. Clamping gives -5 the note 0 and so C, whereas the same -5 written into the root note
  // field reduces to G. 200 becomes 127, and 127 mod 12 = 7 is G.
  const Case cases[] = {
      {R"({"root":{"name":"C#3","nr":61,"enh":"sharp"},"type":"min"})", CKeyEnh_Cis, st_min},
      {R"({"root":{"nr":62,"enh":"neutral"},"type":"dori"})", CKeyEnh_D, st_min},
      {R"({"root":{"nr":62,"enh":"neutral"},"type":"se_asian"})", CKeyEnh_D, st_min},
      {R"({"root":{"nr":62,"enh":"neutral"},"type":"mixo"})", CKeyEnh_D, st_maj},
      {R"({"root":{"nr":62,"enh":"neutral"},"type":"custom"})", CKeyEnh_D, st_maj},
      {R"({"root":{"nr":62,"enh":"neutral"},"type":"Undef"})", CKeyEnh_D, st_maj},
      {R"({"root":{"nr":62,"enh":"neutral"},"type":"Min"})", CKeyEnh_D, st_maj},
      {R"({"root":{"nr":62,"enh":"neutral"}})", CKeyEnh_D, st_maj},
      {R"({"root":{"nr":62,"enh":"neutral"},"type":2})", CKeyEnh_D, st_maj},
      // Numbers in quotes are numbers; impossible spellings are corrected.
      {R"({"root":{"nr":" 63","enh":"neutral"},"type":"min"})", CKeyEnh_Eb, st_min},
      {R"({"root":{"nr":70.9,"enh":"sharp"},"type":"maj"})", CKeyEnh_Ais, st_maj},
      // Note numbers are clamped into 0..127 before the octave is dropped.
      {R"({"root":{"nr":-5,"enh":"neutral"},"type":"maj"})", CKeyEnh_C, st_maj},
      {R"({"root":{"nr":200,"enh":"neutral"},"type":"maj"})", CKeyEnh_G, st_maj},
      {R"({"root":{"nr":1e300,"enh":"neutral"},"type":"maj"})", CKeyEnh_G, st_maj},
      {R"({"root":{"nr":-99999999999999999999,"enh":"neutral"},"type":"maj"})", CKeyEnh_C, st_maj},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const CSignKeyHeavy key = FromJsonText(c.json);
    // RootKeyEnh() reduces by itself and would hide an octave that was kept, so the stored number
    // is checked as well: 61 has to be stored as 1.
    EXPECT_EQ(key.RootNote().mNoteNr, c.root.mKeyNr);
    EXPECT_EQ(key.RootKeyEnh(), c.root);
    EXPECT_EQ(key.mScaleType, c.type);
  }
}

// -1 and 255 mean no root and are caught before the clamp, which would turn them into C and G. A
// valid "type" does not survive alone: without a usable root the scale type is undefined as well.
TEST(SignKeyHeavyTest, JsonReaderGivesTheUndefinedKeySignatureForAMissingRoot) {
  const char* cases[] = {
      R"({"root":{"nr":-1,"enh":"flat"},"type":"min"})",
      R"({"root":{"nr":255,"enh":"flat"},"type":"min"})",
      R"({"root":{"enh":"flat"},"type":"min"})",
      R"({"root":{"nr":"x","enh":"flat"},"type":"min"})",
      R"({"root":{"nr":null},"type":"min"})",
      R"({"root":61,"type":"min"})",
      R"({"root":[61],"type":"min"})",
      R"({"type":"min"})",
      R"({})",
      R"([{"root":{"nr":61}}])",
      R"("root")",
      R"(null)",
      R"({"root":{"nr":61)",  // not JSON at all
  };
  for (const char* json : cases) {
    SCOPED_TRACE(json);
    ExpectUndefined(FromJsonText(json));
  }
  ExpectUndefined(CSignKeyHeavy::FromJSONDict(platform::JsonValue()));
}

TEST(SignKeyHeavyTest, JsonReaderKeepsAMissingSpellingUndefined) {
  const CSignKeyHeavy key = FromJsonText(R"({"root":{"nr":61},"type":"maj"})");
  EXPECT_FALSE(key.IsUndef());
  // The extra parentheses keep the macro from splitting its argument at the comma inside the
  // braces. A missing spelling is kept as it is, unlike an impossible one: 63 with "neutral" is
  // corrected to Eb.
  EXPECT_EQ(key.RootKeyEnh(), (CKeyEnh{1, TEnh_Undef}));
  EXPECT_EQ(key.mScaleType, st_maj);
  // Counted as the spelling with the fewest signs, D flat.
  EXPECT_EQ(key.SignsCount(), -5);
}

TEST(SignKeyHeavyTest, TraceTextPrefixesTheScaleTrace) {
  const CSignKeyHeavy key(CKeyEnh_Eb, Kind::Minor);
  const std::string expected = std::string("CSignKeyHeavy: Name E") + kUtf8Flat + "m, RootNote E" +
                               kUtf8Flat + "-2 (Enh flat) Scale: " + key.Scale().TraceString() +
                               "\n";
  EXPECT_EQ(key.TraceString(), expected);
  EXPECT_EQ(key.TraceBriefString(), expected);
  std::ostringstream os;
  os << key;
  EXPECT_EQ(os.str(), expected);
  EXPECT_EQ(std::string(key.TraceStr()), expected.substr(0, 1022));

  // rfind with position 0 can match only at the very start, so this is a prefix test. The rest of
  // the scale's own trace is left open.
  const std::string undef = CSignKeyHeavy_Undef.TraceString();
  EXPECT_EQ(
      undef.rfind("CSignKeyHeavy: Name Undef, RootNote Undefined (Enh undef) Scale: CScaleHeavy: ",
                  0),
      0u)
      << undef;
}

// A custom definition with a long name makes a trace longer than the buffer.
TEST(SignKeyHeavyTest, TraceStrKeepsTheFirst1022Characters) {
  static const std::string kLongName(2000, 'x');
  CSignKeyHeavy key(CKeyEnh_G, Kind::Major);
  // The name goes into the custom data first, and SetScaleType() then makes that data the active
  // scale, which the trace prints.
  key.mCustomScaleData.name = kLongName;
  key.SetScaleType(st_custom);
  const std::string full = key.TraceString();
  // Without this the test could pass on a short text, where substr returns everything and nothing
  // is cut.
  ASSERT_GT(full.size(), 1022u);
  EXPECT_EQ(std::string(key.TraceStr()), full.substr(0, 1022));
}

TEST(SignKeyHeavyTest, TraceStrBufferBelongsToItsThread) {
  const CSignKeyHeavy a(CKeyEnh_A, Kind::Minor);
  const CSignKeyHeavy b(CKeyEnh_Bb, Kind::Major);
  const char* mine = a.TraceStr();
  // The text is copied before the other thread runs. If both threads shared one buffer, the text
  // for Bb major would replace what mine points to, and the comparison after the join would fail.
  const std::string mineText = mine;
  std::string theirs;
  // Assigning to a string copies the text while the thread is still alive; a pointer into its
  // buffer would not outlast it. The join also makes theirs ready to read here.
  std::thread other([&] { theirs = b.TraceStr(); });
  other.join();
  EXPECT_EQ(std::string(mine), mineText);
  EXPECT_EQ(theirs, b.TraceString().substr(0, 1022));
}

TEST(SignKeyHeavyTest, FromKeySignatureWithoutSpellingLeavesTheRootUnspelled) {
  // The scale spells its keys from the unspelled root: mostly as the key
  // signature with the fewest signs, but key 10 minor as A# minor.
  const int majorSigns[12] = {0, -5, 2, -3, 4, -1, 6, 1, -4, 3, -2, 5};
  // Indexed by key number. Key 10 has seven sharps, A# minor, although Bb minor has only five
  // flats, so an unspelled root and one respelled with the least signs can give different counts.
  // Key 3 is a tie of six against six and comes out as D# minor.
  const int minorSigns[12] = {-3, 4, -1, 6, 1, -4, 3, -2, 5, 0, 7, 2};
  for (int key = 0; key < 12; ++key) {
    for (Kind kind : {Kind::Major, Kind::Minor}) {
      SCOPED_TRACE(key);
      const CSignKeyHeavy full(CSignKeyNoEnh(key, kind));
      EXPECT_EQ(full.RootNote(), CNote(key, TEnh_Undef));
      EXPECT_EQ(full.mScaleType, kind == Kind::Minor ? st_min : st_maj);
      EXPECT_TRUE(full == CSignKeyHeavy(CKeyEnh{key, TEnh_Undef}, kind));
      EXPECT_EQ(full.SignsCount(), kind == Kind::Minor ? minorSigns[key] : majorSigns[key]);
    }
  }
  const CSignKeyHeavy gisMajor(CSignKeyNoEnh(8, Kind::Major));
  // The root itself stays unspelled, but the other keys are spelled as in Ab major with its four
  // flats. Keys 3 and 1 are Eb and Db.
  EXPECT_EQ(gisMajor.EnhForKeyNr(3), TEnh_b);  // Ab major: E flat
  EXPECT_EQ(gisMajor.EnhForKeyNr(1), TEnh_b);
  ExpectUndefined(CSignKeyHeavy(CSignKeyNoEnh_Undef));
  ExpectUndefined(CSignKeyHeavy(CSignKeyNoEnh(15, Kind::Minor)));
}

TEST(SignKeyHeavyTest, SetRootNoteEnhWithLeastSigns) {
  struct Case {
    CKeyEnh root;
    Kind kind;
    CKeyEnh respelled;
  };
  // A# major would need ten sharps against two flats for Bb, and Ab minor has seven flats against
  // five sharps for G#. Where both spellings need six, as with D# and Eb minor or F# and Gb major,
  // the given one stays, so neither side is preferred.
  const Case cases[] = {
      {CKeyEnh_Ais, Kind::Major, CKeyEnh_Bb},  {CKeyEnh_C, Kind::Major, CKeyEnh_C},
      {CKeyEnh_Cb, Kind::Major, CKeyEnh_B},    {CKeyEnh_Ab, Kind::Minor, CKeyEnh_Gis},
      {CKeyEnh_Dis, Kind::Minor, CKeyEnh_Dis}, {CKeyEnh_Eb, Kind::Minor, CKeyEnh_Eb},
      {CKeyEnh_Fis, Kind::Major, CKeyEnh_Fis}, {CKeyEnh_Gb, Kind::Major, CKeyEnh_Gb},
      {CKeyEnh_Eis, Kind::Minor, CKeyEnh_F},   {CKeyEnh{1, TEnh_Undef}, Kind::Major, CKeyEnh_Db},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(AsciiName(c.root));
    CSignKeyHeavy key(c.root, c.kind);
    key.SetRootNoteEnhWithLeastSigns();
    // Root and every key spelled as a key signature built on the new root.
    EXPECT_TRUE(key == CSignKeyHeavy(c.respelled, c.kind)) << AsciiName(key.RootKeyEnh());
  }

  // The kind comes from the scale type; only the root's spelling changes.
  CSignKeyHeavy dorian(CKeyEnh_Ais, Kind::Major);
  // Dorian counts as minor, so the choice is between A# minor with seven sharps and Bb minor with
  // five flats. The root becomes Bb and the type stays st_dorian.
  dorian.SetFromRootKeyEnhAndScaleType_ResetCustomScaleData(CKeyEnh_Ais, st_dorian);
  dorian.SetRootNoteEnhWithLeastSigns();
  CSignKeyHeavy bbDorian(CKeyEnh_Bb, Kind::Major);
  bbDorian.SetFromRootKeyEnhAndScaleType_ResetCustomScaleData(CKeyEnh_Bb, st_dorian);
  EXPECT_TRUE(dorian == bbDorian);

  // The note number stays, also outside the lowest octave.
  CSignKeyHeavy thirteen(CKeyEnh{13, TEnh_s}, Kind::Major);
  thirteen.SetRootNoteEnhWithLeastSigns();
  EXPECT_EQ(thirteen.RootNote(), CNote(13, TEnh_b));

  CSignKeyHeavy undef;
  undef.SetRootNoteEnhWithLeastSigns();
  ExpectUndefined(undef);
}

// The full, the compact and the scale form choose the same spelling, one
// with the fewest accidentals; a spelling that has it already stays.
TEST(SignKeyHeavyTest, EveryFormRespellsAlike) {
  for (CKeyEnh const& root : CKeyEnh_AllUpToOneAccidental) {
    for (Kind kind : {Kind::Major, Kind::Minor}) {
      // The compact forms use a type that also has an undefined value, so the kind is translated
      // before the same root goes to all three.
      const TSignKeyType type = kind == Kind::Minor ? TSignKeyType::Minor : TSignKeyType::Major;
      SCOPED_TRACE(AsciiName(root) + (kind == Kind::Minor ? "m" : ""));
      CSignKeyHeavy full(root, kind);
      full.SetRootNoteEnhWithLeastSigns();
      CSignKeyLite lite(root, type);
      lite.SetRootNoteEnhWithLeastSigns();
      CScaleLite scale(root, SemitonesFromSignKeyType(type));
      scale.SetRootKeyEnhWithLeastSigns();
      EXPECT_EQ(full.RootKeyEnh(), lite.mRootKeyEnh);
      EXPECT_EQ(scale.mRootKeyEnh, lite.mRootKeyEnh);

      // Flats are counted as negative, so both sides are compared without their sign.
      const int least = std::abs(MinimalSignsCountForSignKeyWithKeyNrAndSignKeyType(root.mKeyNr, type));
      EXPECT_EQ(std::abs(full.SignsCount()), least);
      // The count alone would miss a needless change: F# and Gb major both have six signs, and
      // swapping one for the other would pass the check above. A root that already has the least
      // number must come back unchanged.
      if (SignsCountAbsForSignKeyWithKeyEnhAndSignKeyType(root, type) == least) {
        EXPECT_EQ(lite.mRootKeyEnh, root);
      }
    }
  }
}

}  // namespace
}  // namespace tessaloom
