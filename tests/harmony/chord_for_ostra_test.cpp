// The export form of analysed chords: the 46-value vector and back, chroma,
// export names, the vocabulary reductions and the JSON forms.
#include "tessaloom/harmony/harm_anls_chord_for_ostra.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tessaloom/platform/json.h"
#include "tests/harmony/harmony_test_util.h"

namespace tessaloom {
namespace {

using harmony_test::Json;
using harmony_test::ParseJson;

// A mask has one bit per semitone above the root: 1169 is 1 + 16 + 128 + 1024, the semitones 0, 4,
// 7 and 10. The distances 3 and 5 differ from the undefined -1 on purpose, so that a test can tell
// a distance that was carried along from one that was reset.
CHarmAnlsChordForOstra Ostra(CKeyEnh root, std::uint64_t mask, CKeyEnh bass = CKeyEnh_Undef) {
  return CHarmAnlsChordForOstra(CHarmAnlsChord(CChordLite(root, bass, CSemitones(mask)), 3, 5));
}

CHarmAnlsChordForOstra Ostra(const std::string& symbol) {
  return CHarmAnlsChordForOstra(CHarmAnlsChord(CChordLite(symbol, CurrentChordNamePrefs)));
}

// Returns the indices that hold exactly 1. An entry that is neither 0 nor 1 fails the running test
// with its index but does not stop the loop, so one call reports all the bad entries of a vector.
std::vector<std::size_t> OnesOf(std::vector<float> const& v) {
  std::vector<std::size_t> ones;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (v[i] == 1.0f) ones.push_back(i);
    else EXPECT_EQ(v[i], 0.0f) << i;
  }
  return ones;
}

// The expected indices show the layout: 0 to 2 are undefined, EADGBE and wildcard, 3 + key is the
// root, entries from 15 on are the basic chord, 22 + semitone an added tone and 34 + key the bass.
// G7/B gives 3 + 7 = 10, 15 for major, 22 + 10 = 32 and 34 + 11 = 45. C with 0 4 alone gets the
// same entries as a full major triad, so the missing fifth can't be recovered. A bass on the
// root's key gets no entry, even when spelled differently.
TEST(ChordForOstraTest, VectorRepresentation) {
  struct Case {
    const char* name;
    CHarmAnlsChordForOstra chord;
    std::vector<std::size_t> ones;
  } const cases[] = {
      {"G7", Ostra(CKeyEnh_G, 1169), {10, 15, 32}},
      {"G7/B", Ostra(CKeyEnh_G, 1169, CKeyEnh_B), {10, 15, 32, 45}},
      {"C aug", Ostra(CKeyEnh_C, 273), {3, 17}},
      {"C 0 4", Ostra(CKeyEnh_C, 0x11), {3, 15}},
      {"wildcard", Ostra(CKeyEnh_C, 4095), {2}},
      {"EADGBE", Ostra(CKeyEnh_E, 4095), {1}},
      {"undefined", CHarmAnlsChordForOstra(), {0}},
      {"no chord", CHarmAnlsChordForOstra(CHarmAnlsChord(CChordLite_NoChordForce)), {0}},
      {"root out of range", Ostra(CKeyEnh(40, TEnh_n), 145), {0}},
      {"bass out of range", Ostra(CKeyEnh_D, 137, CKeyEnh(-3, TEnh_n)), {5, 16}},
      {"bass on the root's key", Ostra(CKeyEnh_Fis, 145, CKeyEnh_Gb), {9, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<float> v = c.chord.GetChordVectorRepresentation();
    // A fatal check, since the indices compared next mean nothing in a vector of another length.
    ASSERT_EQ(v.size(), 46u);
    EXPECT_EQ(OnesOf(v), c.ones);
  }
}

TEST(ChordForOstraTest, VectorBack) {
  CHarmAnlsChordForOstra chord;
  // 273 is 0 4 8. It is stored as the single basic chord entry 17 and must come back as the whole
  // mask.
  chord.SetFromChordVectorRepresentation(Ostra(CKeyEnh_C, 273).GetChordVectorRepresentation());
  EXPECT_EQ(chord.mRootKeyEnh, CKeyEnh_C);
  EXPECT_EQ(chord.mSemitones.Word(), 273u);
  EXPECT_EQ(chord.mBassKeyEnh, CKeyEnh_Undef);

  chord.SetFromChordVectorRepresentation(Ostra(CKeyEnh_G, 1169, CKeyEnh_B).GetChordVectorRepresentation());
  EXPECT_EQ(chord.mRootKeyEnh, CKeyEnh_G);
  EXPECT_EQ(chord.mSemitones.Word(), 1169u);
  EXPECT_EQ(chord.mBassKeyEnh, CKeyEnh_B);
  // The source chord had distance 3. The vector has no entry for distances, so the chord read back
  // has the undefined one.
  EXPECT_EQ(chord.mRootDistToHarmCenter, -1);

  // Sharps and flats come back with their default spelling.
  CHarmAnlsChordForOstra flat = Ostra(CKeyEnh_Bb, 137);
  CHarmAnlsChordForOstra back;
  back.SetFromChordVectorRepresentation(flat.GetChordVectorRepresentation());
  // The vector stores key 10 without its spelling, so the test accepts either sensible spelling
  // and doesn't insist on Bb.
  EXPECT_EQ(back.mRootKeyEnh.mKeyNr, 10);
  EXPECT_TRUE(IsSensefulEnhForKeyNr(10, back.mRootKeyEnh.mEnh));

  // Markers and no root.
  back.SetFromChordVectorRepresentation(Ostra(CKeyEnh_E, 4095).GetChordVectorRepresentation());
  EXPECT_TRUE(back.IsEADGBE());
  back.SetFromChordVectorRepresentation(CHarmAnlsChordForOstra().GetChordVectorRepresentation());
  EXPECT_TRUE(back.IsUndef());
  EXPECT_EQ(back.mSemitones.Word(), 0u);

  // Refused: wrong size, a value other than 0 and 1, no root entry.
  const CHarmAnlsChordForOstra d_minor = Ostra(CKeyEnh_D, 137, CKeyEnh_F);
  std::vector<float> v(46, 0.0f);
  // Right size and right values, but entry 20 is not a root, and without one of the entries 0 to
  // 14 the vector is refused.
  v[20] = 1.0f;
  for (const std::vector<float>& bad : {std::vector<float>(45, 0.0f), std::vector<float>(47, 0.0f), v,
                                         std::vector<float>(46, 0.5f)}) {
    // Starts from a chord with root, mask and bass all set, so that a refusal which had already
    // overwritten one of them would show.
    CHarmAnlsChordForOstra kept = d_minor;
    kept.SetFromChordVectorRepresentation(bad);
    EXPECT_EQ(kept, d_minor);
  }
  // A root without basic chord keeps the old mask; no bass entry keeps the old bass.
  std::vector<float> root_only(46, 0.0f);
  // Root A is 3 + 9 and the added tone 10 is 22 + 10. The tone is joined to the mask already
  // there: 137 | 1024 = 1161, while the root is replaced.
  root_only[3 + 9] = 1.0f;
  root_only[22 + 10] = 1.0f;
  CHarmAnlsChordForOstra kept = d_minor;
  kept.SetFromChordVectorRepresentation(root_only);
  EXPECT_EQ(kept.mRootKeyEnh, CKeyEnh_A);
  EXPECT_EQ(kept.mSemitones.Word(), 137u | 1024u);
  EXPECT_EQ(kept.mBassKeyEnh, CKeyEnh_F);
}

TEST(ChordForOstraTest, Names) {
  EXPECT_EQ(Ostra("Dm7/C").NameForOstraExport(true), "Dm7 / C");
  // With true, the export name uses the sharp spelling of the key, so Bb becomes A#.
  EXPECT_EQ(Ostra("Bb").NameForOstraExport(true), "A#");
  EXPECT_EQ(Ostra("Fdim").NameForOstraExport(true), "Fdim");
  EXPECT_EQ(Ostra("Gsus4").NameForOstraExport(true), "Gsus4");
  // 0x81 is 0 7, the root and fifth without a third. The next mask, 0x1, is the root alone.
  EXPECT_EQ(Ostra(CKeyEnh_C, 0x81).NameForOstraExport(true), "C5");
  EXPECT_EQ(Ostra(CKeyEnh_C, 0x1).NameForOstraExport(true), "Cno 3");
  EXPECT_EQ(Ostra(CKeyEnh_C, 4095).NameForOstraExport(false), "*");
  EXPECT_EQ(Ostra(CKeyEnh_E, 4095).NameForOstraExport(true), "EADGBE");
  EXPECT_EQ(CHarmAnlsChordForOstra(CHarmAnlsChord(CChordLite_NoChordForce)).NameForOstraExport(true),
            "No Chord Force");
  EXPECT_EQ(CHarmAnlsChordForOstra(CHarmAnlsChord(CChordLite_NoChordYield)).NameForOstraExport(false),
            "No Chord Yield");
  EXPECT_EQ(CHarmAnlsChordForOstra().NameForOstraExport(true), "Undef ('No Chord')");
  EXPECT_EQ(Ostra(CKeyEnh(99, TEnh_n), 145).NameForOstraExport(true), "Undef ('No Chord')");
  // With false, an ordinary chord gets the library's own name under the current preferences, so
  // the expected text is computed and not written out.
  EXPECT_EQ(Ostra("F#m").NameForOstraExport(false),
            CChordLite("F#m", CurrentChordNamePrefs).ToChordHeavy(24).Name(CurrentChordNamePrefs));

  EXPECT_TRUE(Ostra("G/B").IsSlashChord());
  // Fis and Gb share key 6 but differ in spelling, and that is enough for a slash chord here,
  // although the vector form leaves such a bass out.
  EXPECT_TRUE(Ostra(CKeyEnh_Fis, 145, CKeyEnh_Gb).IsSlashChord());
  EXPECT_FALSE(Ostra(CKeyEnh_C, 4095, CKeyEnh_G).IsSlashChord());
  EXPECT_FALSE(Ostra("G").IsSlashChord());
  EXPECT_FALSE(CHarmAnlsChordForOstra(CHarmAnlsChord(CChordLite(CKeyEnh_Undef, CKeyEnh_G, CSemitones(145))))
                   .IsSlashChord());
}

// Two reductions of the same mask. Major or minor gives 137 when 3 comes with 6 or 7, otherwise
// 145. The recognized form keeps more: 0 3 5 10 becomes 1161, which is 0 3 7 10, while 0 4 7 9
// loses its 9 and becomes 145.
TEST(ChordForOstraTest, Reductions) {
  struct Case {
    std::uint64_t mask;
    std::uint64_t major_or_minor;
    std::uint64_t recognized;
  } const cases[] = {
      {0x291, 145, 145},     // 0 4 7 9
      {0x429, 145, 1161},    // 0 3 5 10: 3 present, no 0-3-6 triad
      {0x481, 145, 1153},    // 0 7 10
      {0x005, 145, 1},       // 0 2
      {0x049, 137, 73},      // diminished
      {0x249, 137, 585},     // diminished seventh
      {0x081, 145, 129},     // 0 7
      {0x111, 145, 273},     // augmented
      {0x511, 145, 1297},
      {0x0A1, 145, 161},
      {0x085, 145, 133},
      {0x891, 145, 2193},
      {0x095, 145, 149},
      {0x889, 137, 2185},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    const CHarmAnlsChordForOstra chord = Ostra(CKeyEnh_D, c.mask, CKeyEnh_A);
    const CHarmAnlsChordForOstra mm = chord.SimplifiedToMajorOrMinor(false);
    EXPECT_EQ(mm.mSemitones.Word(), c.major_or_minor);
    EXPECT_EQ(mm.mRootKeyEnh, CKeyEnh_D);
    EXPECT_EQ(mm.mBassKeyEnh, CKeyEnh_A);
    // The distances 3 and 5 set by the helper are not carried into the reduced chord.
    EXPECT_EQ(mm.mRootDistToHarmCenter, -1);
    EXPECT_EQ(mm.mBassDistToHarmCenter, -1);
    EXPECT_EQ(chord.SimplifiedToMajorOrMinor(true).mBassKeyEnh, CKeyEnh_Undef);
    const CHarmAnlsChordForOstra rec = chord.SimplifiedToRecognizedOstraChord(false);
    EXPECT_EQ(rec.mSemitones.Word(), c.recognized);
    EXPECT_EQ(rec.mBassKeyEnh, CKeyEnh_A);
    // The result of a reduction must itself belong to the vocabulary it was reduced to.
    EXPECT_TRUE(rec.IsRecognizedOstraChord(false));
  }
  // The lone root loses its bass; no root and empty masks become undefined;
  // markers stay.
  EXPECT_EQ(Ostra(CKeyEnh_D, 1, CKeyEnh_A).SimplifiedToRecognizedOstraChord(false).mBassKeyEnh, CKeyEnh_Undef);
  EXPECT_EQ(Ostra(CKeyEnh_D, 0, CKeyEnh_A).SimplifiedToMajorOrMinor(false), CHarmAnlsChordForOstra());
  EXPECT_EQ(Ostra(CKeyEnh(13, TEnh_n), 145).SimplifiedToRecognizedOstraChord(false), CHarmAnlsChordForOstra());
  const CHarmAnlsChordForOstra wildcard = Ostra(CKeyEnh_C, 4095);
  EXPECT_EQ(wildcard.SimplifiedToMajorOrMinor(true), wildcard);
  CHarmAnlsChordForOstra in_place = Ostra(CKeyEnh_D, 0x429);
  // Both calls change the chord itself and return it, so they can be chained. The order matters:
  // 0x429 first becomes 1161 and then 137, whereas reducing it straight to major or minor gives
  // 145.
  in_place.SimplifyToRecognizedOstraChord(true).SimplifyToMajorOrMinor(true);
  EXPECT_EQ(in_place.mSemitones.Word(), 137u);

  // Vocabularies: the root is not looked at; a bass of its own counts against noBass.
  EXPECT_FALSE(Ostra(CKeyEnh_C, 1153).IsCommonChord(false));
  // Neither vocabulary contains the other: 1153 is recognized but not common, and 657, checked
  // below as common, is reduced to 145 by the recognized form.
  EXPECT_TRUE(Ostra(CKeyEnh_C, 1153).IsRecognizedOstraChord(false));
  EXPECT_FALSE(Ostra(CKeyEnh_C, 145, CKeyEnh_E).IsRecognizedOstraChord(true));
  EXPECT_TRUE(Ostra(CKeyEnh_C, 145, CKeyEnh(20, TEnh_n)).IsMajorOrMinor(true));  // no bass in range
  EXPECT_TRUE(Ostra(CKeyEnh_Undef, 4095).IsMajorOrMinor(true));
  EXPECT_TRUE(Ostra(CKeyEnh_C, 657).IsCommonChord(true));
}

TEST(ChordForOstraTest, Chroma) {
  // Left uninitialized, so GetChromaVector has to write all twelve entries, zeros included. OnesOf
  // would report leftovers that are neither 0 nor 1.
  float chroma[12];
  Ostra(CKeyEnh_E, 137).GetChromaVector(chroma, true);
  std::vector<float> v(chroma, chroma + 12);
  // Chroma entries are absolute keys: E is 4, so 0 3 7 become 4, 7 and 11.
  EXPECT_EQ(OnesOf(v), (std::vector<std::size_t>{4, 7, 11}));
  Ostra(CKeyEnh_C, 145, CKeyEnh_D).GetChromaVector(chroma, true);
  // The two pointers in braces select the vector's iterator range constructor, so this is a copy
  // of the twelve floats.
  EXPECT_EQ(OnesOf({chroma, chroma + 12}), (std::vector<std::size_t>{0, 2, 4, 7}));
  Ostra(CKeyEnh_C, 145, CKeyEnh_D).GetChromaVector(chroma, false);
  EXPECT_EQ(OnesOf({chroma, chroma + 12}), (std::vector<std::size_t>{0, 4, 7}));
  // With INT_MAX as root, adding a semitone before the range check would overflow. The bass 1000
  // is out of range too, so nothing may be set.
  for (CKeyEnh root : {CKeyEnh_Undef, CKeyEnh(INT_MAX, TEnh_n), CKeyEnh(-1, TEnh_n)}) {
    Ostra(root, 145, CKeyEnh(1000, TEnh_n)).GetChromaVector(chroma, true);
    EXPECT_TRUE(OnesOf({chroma, chroma + 12}).empty());
  }
}

TEST(ChordForOstraTest, JsonForms) {
  CHarmAnlsChordForOstra g7 = Ostra(CKeyEnh_G, 1169, CKeyEnh_B);
  EXPECT_EQ(Json(Ostra("C")),
            "{\"RootKeyEnh\":{\"KeyNr\":\" 0\",\"Enh\":\"neutral\"}, "
            "\"BassKeyEnh\":{\"KeyNr\":\"15\",\"Enh\":\"undef\"}, \"Semitones\":145}");
  // A flag of 0 gave the key form above. With 1 the same type writes its vector form.
  g7.mReservedFlag = 1;
  const std::string vector_form = Json(g7);
  // Searching backwards from position 0 can match at the start alone, so this tests a prefix: ten
  // zeros, the root at 10 and major at 15.
  EXPECT_EQ(vector_form.rfind("{\"VectorRep\":[0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, ", 0), 0u);
  // The last entry, 45, is the bass B.
  EXPECT_EQ(vector_form.substr(vector_form.size() - 6), "0, 1]}");

  // Read back: the vector form onto the undefined chord, flag 0 (key form).
  const CHarmAnlsChordForOstra read = CHarmAnlsChordForOstra::FromDictionary(ParseJson(vector_form).Root());
  EXPECT_EQ(read.mRootKeyEnh, CKeyEnh_G);
  EXPECT_EQ(read.mBassKeyEnh, CKeyEnh_B);
  EXPECT_EQ(read.mSemitones.Word(), 1169u);
  EXPECT_EQ(read.mReservedFlag, 0);
  const CHarmAnlsChordForOstra keys = CHarmAnlsChordForOstra::FromDictionary(ParseJson(Json(Ostra("Am"))).Root());
  EXPECT_EQ(keys, CHarmAnlsChordForOstra(CHarmAnlsChord(CChordLite("Am", CurrentChordNamePrefs))));

  // Damaged vectors leave the undefined chord.
  for (const char* text : {"{\"VectorRep\":[1, 0]}", "{\"VectorRep\":\"x\"}", "{\"VectorRep\":{}}",
                           "{\"VectorRep\":[0,0,0,\"a\",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
                           "0,0,0,0,0,0,0,0,0,0,0,0,0]}"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(CHarmAnlsChordForOstra::FromDictionary(ParseJson(text).Root()), CHarmAnlsChordForOstra());
  }
}

}  // namespace
}  // namespace tessaloom
