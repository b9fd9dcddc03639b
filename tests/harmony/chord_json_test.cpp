// JSON of the analysis chord records: the number forms, the writers' exact
// texts and the three dictionary readers.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <sstream>
#include <string>

#include "tessaloom/harmony/format_json_double.h"
#include "tessaloom/harmony/harm_anls_chord.h"
#include "tessaloom/harmony/harm_anls_chord_readers.h"
#include "tessaloom/harmony/harm_anls_chord_with_length.h"
#include "tessaloom/harmony/harm_anls_chords.h"
#include "tests/harmony/harmony_test_util.h"

namespace tessaloom {
namespace {

using namespace harmony_test;

// Key numbers are written as strings padded to two characters, hence the blank before the 0. In
// kNone, 15 is the number of the undefined key.
const std::string kC = R"({"KeyNr":" 0","Enh":"neutral"})";
const std::string kNone = R"({"KeyNr":"15","Enh":"undef"})";

// The 313 characters of -DBL_MAX in fixed notation with two decimals.
std::string UndefText() {
  std::string text =
      "-179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540458953"
      "5143824642343213268894641827684675467035375169860499105765512820762454900903893289440758685084551339423045832369"
      "03222948165808559332123348274797826204144723168738177180919299881250404026184124858368.00";
  return text;
}

TEST(FormatJSONDoubleTest, FixedTwoDecimalsInSixCharacters) {
  struct Case {
    double value;
    int precision, width;
    std::string text;
  };
  // The width is a minimum: 1.5 is padded to six characters, but 1000.5 takes seven and is not
  // cut. Decimals are rounded, so 123.456 ends in .46, and precision 0 drops the point as well. A
  // negative width adds no padding.
  const Case cases[] = {
      {1.5, 2, 6, "  1.50"},
      {123.456, 2, 6, "123.46"},
      {0.25, 2, 6, "  0.25"},
      {1000.5, 2, 6, "1000.50"},
      {-2.0, 2, 6, " -2.00"},
      {0.0, 2, 6, "  0.00"},
      {1.234, 2, 6, "  1.23"},
      {7.0, 0, 0, "7"},
      {2.5, 3, -4, "2.500"},
      {-DBL_MAX, 2, 6, UndefText()},
      // A value that is no finite number is written as the undefined one.
      {NAN, 2, 6, UndefText()},
      {INFINITY, 2, 6, UndefText()},
      {-INFINITY, 2, 6, UndefText()},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    EXPECT_EQ(FormatJSONDouble(k.value, k.precision, k.width), k.text);
  }
  // One sign, 309 digits, the point and two decimals make 313. This guards the long literal
  // against a lost or doubled digit, which would be hard to spot in the comparisons.
  EXPECT_EQ(UndefText().size(), 313u);
}

TEST(ChordJsonTest, WriterTexts) {
  CHarmAnlsChordWithPos c = At("C", 0);
  // Set to 0 to show the padding to two characters; the bass distance stays at -1, which fills
  // both.
  c.mRootDistToHarmCenter = 0;
  const std::string cMembers = "\"RootKeyEnh\":" + kC + ", \"BassKeyEnh\":" + kNone +
                               ", \"Semitones\":145, \"RootDistToHarmCenter\": 0, \"BassDistToHarmCenter\":-1";
  // The cast makes the static type the plain chord, whose text has the same members without the
  // position.
  EXPECT_EQ(Json(static_cast<CHarmAnlsChord const&>(c)), "{" + cMembers + "}");
  EXPECT_EQ(Json(c), "{\"Position\":  0.00, " + cMembers + "}");

  // A position of seven characters and a distance of two digits, so neither gets a padding blank.
  CHarmAnlsChordWithPos gOverB = At("G/B", 1234.5);
  gOverB.mRootDistToHarmCenter = 7;
  gOverB.mBassDistToHarmCenter = 11;
  EXPECT_EQ(Json(gOverB), R"({"Position":1234.50, "RootKeyEnh":{"KeyNr":" 7","Enh":"neutral"}, )"
                          R"("BassKeyEnh":{"KeyNr":"11","Enh":"neutral"}, "Semitones":145, )"
                          R"("RootDistToHarmCenter": 7, "BassDistToHarmCenter":11})");

  // Even an empty list has a line break between its brackets and one after them.
  EXPECT_EQ(Json(CHarmAnlsChords()), "[\n]\n");
  // Records are separated by a comma and a line break, with no comma after the last.
  EXPECT_EQ(Json(CHarmAnlsChords{c, c}),
            "[\n{\"Position\":  0.00, " + cMembers + "},\n{\"Position\":  0.00, " + cMembers + "}\n]\n");

  // The undefined position in full; a damaged one is written as undefined.
  CHarmAnlsChordWithPos nan = c;
  nan.mPosition = NAN;
  EXPECT_EQ(Json(nan), "{\"Position\":" + UndefText() + ", " + cMembers + "}");
}

TEST(ChordJsonTest, ChordWithLength) {
  const CHarmAnlsChordWithLength bar(CHarmAnlsChord(Lite("C")), 4.0);
  EXPECT_EQ(Json(bar), R"({"Length":  4.00, "RootKeyEnh":{"KeyNr":" 0","Enh":"neutral"}, )"
                       R"("BassKeyEnh":{"KeyNr":"15","Enh":"undef"}, "Semitones":145, )"
                       R"("RootDistToHarmCenter":-1, "BassDistToHarmCenter":-1})");
  std::ostringstream members;
  // Writes the members without the surrounding braces. The 16 characters compared are the quoted
  // name with its colon (9), the padded number (6) and the comma.
  CHarmAnlsChordWithLength(CHarmAnlsChord(Lite("C")), 1.234).AppendJSONClassSubstring(members);
  EXPECT_EQ(members.str().substr(0, 16), "\"Length\":  1.23,");
  // A default record has the undefined length. The opening brace, name and colon take 10
  // characters, the number 313.
  EXPECT_EQ(Json(CHarmAnlsChordWithLength()).substr(0, 10 + 313), "{\"Length\":" + UndefText());
}

TEST(ChordJsonTest, TextsIgnoreEveryLocale) {
  // A position above a thousand with a fraction would reveal both a foreign decimal sign and digit
  // grouping.
  CHarmAnlsChordWithPos chord = At("F#m7", 1234.5);
  chord.mRootDistToHarmCenter = 6;
  // Taken before the global locale changes, as the reference for both routes below.
  const std::string classic = Json(chord) + Json(CHarmAnlsChordWithLength(chord, 2.5));
  {
    // New streams start with the global locale, so this covers text built inside the library.
    const ScopedGlobalLocale comma(CommaLocale());
    EXPECT_EQ(Json(chord) + Json(CHarmAnlsChordWithLength(chord, 2.5)), classic);
    std::ostringstream os;
    // Here the caller's own stream carries the locale, and the writers must not let it shape their
    // numbers.
    os.imbue(CommaLocale());
    chord.AppendJSONString(os);
    CHarmAnlsChordWithLength(chord, 2.5).AppendJSONString(os);
    EXPECT_EQ(os.str(), classic);
  }
}

TEST(ChordJsonTest, ReadersGiveBackWhatTheWritersWrote) {
  // 12.25, like the length 3.5 below, is exact in two decimals and survives the round trip. A
  // value such as 1.234 would come back as 1.23.
  CHarmAnlsChordWithPos chord = At("Bb7/D", 12.25);
  chord.mRootDistToHarmCenter = 10;
  chord.mBassDistToHarmCenter = 2;
  const auto pos = CHarmAnls::ChordWithPos::FromDictionary(ParseJson(Json(chord)).Root());
  EXPECT_EQ(pos, chord);
  // Checked by itself, so the test does not depend on whether the comparison above looks at the
  // position.
  EXPECT_EQ(pos.mPosition, 12.25);
  // The plain chord reader takes the same text and passes over the position.
  EXPECT_EQ(CHarmAnls::Chord::FromDictionary(ParseJson(Json(chord)).Root()), chord);

  const CHarmAnlsChordWithLength timed(chord, 3.5);
  // The helper does restore the distances 10 and 2, so its result can be compared with the whole
  // record.
  const auto viaHelper = CHarmAnlsChordWithLength::JSONDeserializer_Helper::CHarmAnlsChordWithLengthFromJSONDictionary(
      ParseJson(Json(timed)).Root());
  EXPECT_EQ(viaHelper, timed);
  EXPECT_EQ(viaHelper.mLength, 3.5);
  // The record's own reader leaves out the distances.
  const auto viaFromDictionary = CHarmAnls::ChordWithLength::FromDictionary(ParseJson(Json(timed)).Root());
  EXPECT_EQ(viaFromDictionary.mLength, 3.5);
  EXPECT_EQ(viaFromDictionary.mRootDistToHarmCenter, -1);
  EXPECT_EQ(viaFromDictionary.mBassDistToHarmCenter, -1);
}

// Runs damaged input through all the readers. What is missing or unusable falls back to key 15,
// mask 0, distance -1 and value -DBL_MAX, without spoiling the members that can be read. The chord
// readers need both distances, while the helper takes them one by one: a root distance of 2 alone
// gives -1 there and 2 from the helper.
TEST(ChordJsonTest, ReadersOfPartialOrDamagedDictionaries) {
  struct Case {
    const char* json;
    int root, bass;  // key numbers
    std::uint64_t mask;
    int rootDist, bassDist;              // Chord and ChordWithPos
    double position;                     // ChordWithPos: "Position", ChordWithLength: "Length"
    int helperRootDist, helperBassDist;  // the helper of the record with a length
  };
  const Case cases[] = {
      // Key numbers only: undefined spellings, no bass, undefined distances.
      {R"({"RootKeyNr":2,"BassKeyNr":15,"Semitones":145})", 2, 15, 145, -1, -1, -DBL_MAX, -1, -1},
      // One distance alone is ignored by the chord readers.
      {R"({"RootKeyNr":2,"Semitones":145,"RootDistToHarmCenter":2})", 2, 15, 145, -1, -1, -DBL_MAX, 2, -1},
      {R"({"RootKeyNr":2,"RootDistToHarmCenter":2,"BassDistToHarmCenter":" 7"})", 2, 15, 0, 2, 7, -DBL_MAX, 2, 7},
      // Distances outside -1..11 or no numbers.
      {R"({"RootDistToHarmCenter":12,"BassDistToHarmCenter":-2})", 15, 15, 0, -1, -1, -DBL_MAX, -1, -1},
      {R"({"RootDistToHarmCenter":"x","BassDistToHarmCenter":null})", 15, 15, 0, -1, -1, -DBL_MAX, -1, -1},
      // Numbers and numeric strings; a position that is no finite number.
      {R"({"Position":"3.5","Length":"3.5"})", 15, 15, 0, -1, -1, 3.5, -1, -1},
      {R"({"Position":"1e999","Length":"-1e999"})", 15, 15, 0, -1, -1, -DBL_MAX, -1, -1},
      {R"({"Position":"nan","Length":"-inf"})", 15, 15, 0, -1, -1, -DBL_MAX, -1, -1},
      {R"({"Position":true,"Length":[1]})", 15, 15, 0, -1, -1, -DBL_MAX, -1, -1},
      // Not an object at all.
      {R"([1,2])", 15, 15, 0, -1, -1, -DBL_MAX, -1, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.json);
    const auto doc = ParseJson(k.json);
    // The cases are well-formed JSON, even the one that is an array, so what is tested is the
    // readers and not the parser.
    ASSERT_TRUE(doc.IsValid());
    const CHarmAnlsChordWithPos pos = CHarmAnls::ChordWithPos::FromDictionary(doc.Root());
    EXPECT_EQ(pos.mRootKeyEnh.mKeyNr, k.root);
    // No case names a spelling, so the undefined one is expected throughout.
    EXPECT_EQ(pos.mBassKeyEnh, CKeyEnh(k.bass, TEnh_Undef));
    EXPECT_EQ(pos.mSemitones.Word(), k.mask);
    EXPECT_EQ(pos.mRootDistToHarmCenter, k.rootDist);
    EXPECT_EQ(pos.mBassDistToHarmCenter, k.bassDist);
    EXPECT_EQ(pos.mPosition, k.position);
    // Both chord readers must agree on the part they share.
    EXPECT_EQ(static_cast<CHarmAnlsChord const&>(pos), CHarmAnls::Chord::FromDictionary(doc.Root()));

    // "Position" and "Length" hold the same value in every case.
    const CHarmAnlsChordWithLength timed = CHarmAnls::ChordWithLength::FromDictionary(doc.Root());
    EXPECT_EQ(timed.mLength, k.position);
    // Stays -1 even in the case with two good distances, because this reader does not take them.
    EXPECT_EQ(timed.mRootDistToHarmCenter, -1);
    const CHarmAnlsChordWithLength helper =
        CHarmAnlsChordWithLength::JSONDeserializer_Helper::CHarmAnlsChordWithLengthFromJSONDictionary(doc.Root());
    EXPECT_EQ(helper.mLength, k.position);
    EXPECT_EQ(helper.mRootDistToHarmCenter, k.helperRootDist);
    EXPECT_EQ(helper.mBassDistToHarmCenter, k.helperBassDist);
    // Compared as plain chords without distances, since these differ when a root distance stands
    // alone.
    EXPECT_EQ(static_cast<CChordLite const&>(helper), static_cast<CChordLite const&>(pos));
  }
}

}  // namespace
}  // namespace tessaloom
