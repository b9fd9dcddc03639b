// MusicXML harmonies to chords: pitches with alterations, the kind table,
// degrees as MusicXML counts them and the chord-symbol degree words, and
// masks back to kind names.
#include "tessaloom/harmony/musicxml_harmony_chord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tessaloom/theory/chord_lite.h"

namespace tessaloom {
namespace {

// Fills harmony structs by hand, converts them to chords and compares the results with known
// intervals, masks and chords parsed from symbols. Harmony() builds the input, while Intervals()
// and Lite() run the same conversion and then view the chord either as a list of intervals or in
// its compact form. The kind tests skip the structs and call the name and mask functions directly,
// in both directions. The spelling of pitches and chords depends on the shared
// CurrentChordNamePrefs.
TMusicXMLHarmony Harmony(std::string step, int alter, std::string kind, std::vector<TMusicXMLDegree> degrees = {},
                         TMusicXMLPitch bass = {}) {
  TMusicXMLHarmony h;
  h.Root = {std::move(step), alter};
  h.Kind = std::move(kind);
  h.Degrees = std::move(degrees);
  h.Bass = std::move(bass);
  return h;
}

// The intervals of the harmony's chord above its root.
std::vector<int> Intervals(TMusicXMLHarmony const& h) {
  // The chord gets a name because set may refer into it; the vector is copied out before the chord
  // goes out of scope.
  const CChordHeavy chord = CChordSetFromMusicXml(h, 24, CurrentChordNamePrefs);
  const CIntvlSet& set = chord.IntvlSet();
  return std::vector<int>(set.begin(), set.end());
}

// Reduces the chord to its compact form, so that it can be compared with one parsed from a symbol.
CChordLite Lite(TMusicXMLHarmony const& h) {
  CChordLite lite;
  lite.SetFromChordHeavy(CChordSetFromMusicXml(h, 24, CurrentChordNamePrefs));
  return lite;
}

TEST(MusicXmlHarmonyChordTest, PitchesClampTheirAlteration) {
  struct Case {
    TMusicXMLPitch pitch;
    CKeyEnh key;
  } const cases[] = {
      {{"C", 0}, CKeyEnh_C},     {{"B", -1}, CKeyEnh_Bb},   {{"F", 1}, CKeyEnh_Fis},
      {{"C", 3}, CKeyEnh_Cx},    {{"C", -5}, CKeyEnh_Cbb},  {{"F", -2}, CKeyEnh_Fbb},
      {{"B", 1}, CKeyEnh_Bis},   {{"", 0}, CKeyEnh_Undef},  {{"X", 1}, CKeyEnh_Undef},
      {{"N.C.", 0}, CKeyEnh_Undef},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pitch.Step + " " + std::to_string(c.pitch.Alter));
    // The alteration is held to -2..2: C with 3 becomes Cx, and C with -5 becomes Cbb.
    EXPECT_EQ(c.pitch.ToKeyEnh(CurrentChordNamePrefs), c.key);
    EXPECT_EQ(c.pitch.ToKeyNr(CurrentChordNamePrefs), c.key.mKeyNr);
    // Only an empty step counts as not defined; "X" and "N.C." are defined although they yield no
    // key.
    EXPECT_EQ(c.pitch.IsDefined(), !c.pitch.Step.empty());
  }
  // A step with its own accidental still gets a spelling its key can have.
  const CKeyEnh odd = TMusicXMLPitch{"Bb", 0}.ToKeyEnh(CurrentChordNamePrefs);
  // B is key 11 and its flat lowers it to 10, even with an alteration of 0.
  EXPECT_EQ(odd.mKeyNr, 10);
  EXPECT_TRUE(IsSensefulEnhForKeyNr(odd.mKeyNr, odd.mEnh));
}

// The round trip needs a separate mask for each listed kind: of two kinds sharing one, only one
// could come back.
TEST(MusicXmlHarmonyChordTest, EveryPatternedKindMapsBackToItself) {
  const std::vector<std::string> kinds = {
      "major", "minor", "augmented", "diminished", "dominant", "major-seventh", "minor-seventh",
      "diminished-seventh", "augmented-seventh", "half-diminished", "major-minor", "major-sixth", "minor-sixth",
      "dominant-ninth", "major-ninth", "minor-ninth", "dominant-11th", "major-11th", "minor-11th", "dominant-13th",
      "major-13th", "minor-13th", "suspended-second", "suspended-fourth", "Neapolitan", "Italian", "French",
      "power"};
  for (const std::string& kind : kinds) {
    SCOPED_TRACE(kind);
    const CSemitones mask = XMLHarmonyKindToSemitones(kind);
    EXPECT_EQ(SemitonesToXMLHarmonyKind(mask), kind);
    // Folding the intervals into one octave must give the table's mask, so the two lookups have to
    // change together.
    EXPECT_EQ(XMLHarmonyKindToIntvlSetExceptRoot(kind).ToSemitones(), mask);
  }
  // 0x491 has bits 0, 4, 7 and 10 set; the ninth below adds bit 2, which is 14 folded by 12.
  EXPECT_EQ(XMLHarmonyKindToSemitones("dominant").Word(), 0x491u);
  EXPECT_EQ(XMLHarmonyKindToSemitones("dominant-ninth").Word(), 0x495u);
  const CIntvlSet thirteenth = XMLHarmonyKindToIntvlSetExceptRoot("minor-13th");
  // Unlike the mask, the interval set keeps the upper octave: 14, 17 and 21 are not folded to 2, 5
  // and 9.
  EXPECT_EQ(std::vector<int>(thirteenth.begin(), thirteenth.end()), (std::vector<int>{0, 3, 7, 10, 14, 17, 21}));
  EXPECT_EQ(thirteenth.mWrapIntvl, 24);
}

TEST(MusicXmlHarmonyChordTest, UnknownKindsAndUnmatchedMasks) {
  // Names must match exactly, so a capital letter or a trailing blank already makes a kind
  // unknown. The mask is then the root alone.
  for (const char* kind : {"pedal", "none", "", "German", "Tristan", "other", "Major", "dominant "}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(XMLHarmonyKindToSemitones(kind).Word(), 1u);
  }
  // The masks of "pedal" and "German" are equal, but their interval sets differ: the first holds
  // the root, the second nothing.
  const CIntvlSet pedal = XMLHarmonyKindToIntvlSetExceptRoot("pedal");
  EXPECT_EQ(std::vector<int>(pedal.begin(), pedal.end()), std::vector<int>{0});
  EXPECT_TRUE(XMLHarmonyKindToIntvlSetExceptRoot("German").empty());
  // There is no search for a nearest kind: the additional 2 in a major triad is enough for "none".
  EXPECT_EQ(SemitonesToXMLHarmonyKind(CSemitones{0, 2, 4, 7}), "none");
  EXPECT_EQ(SemitonesToXMLHarmonyKind(CSemitones(1)), "none");  // never "pedal"
  EXPECT_EQ(ChordToXMLHarmonyKind(CHarmAnlsChord(CChordLite("Am7", CurrentChordNamePrefs))), "minor-seventh");
  // Bits above the twelve semitones take no part.
  EXPECT_EQ(SemitonesToXMLHarmonyKind(CSemitones(0x091 | (1ull << 40))), "major");
}

// A plain number stands for its natural interval plus the alteration: 9 with -1 is 14 - 1 = 13,
// and a plain 7 is the minor seventh, 10. "alter" replaces a nearby tone with that result rather
// than shifting the tone, so 5 with -1 turns the 8 of an augmented chord into 6, not 7.
TEST(MusicXmlHarmonyChordTest, Degrees) {
  struct Case {
    const char* name;
    TMusicXMLHarmony harmony;
    // Words and numbers can differ for the same degree: "b13" gives 8 where 13 with -1 gives 20,
    // and "#11" brings 10 and 14 along where 11 with +1 adds 18 alone.
    std::vector<int> intervals;
  } const cases[] = {
      // MusicXML's numbers.
      {"dominant add 9 -1", Harmony("C", 0, "dominant", {{"9", -1, "add"}}), {0, 4, 7, 10, 13}},
      {"C add 9", Harmony("C", 0, "major", {{"9", 0, "add"}}), {0, 4, 7, 14}},
      {"Eb add 2", Harmony("E", -1, "major", {{"2", 0, "add"}}), {0, 2, 4, 7}},
      {"Cmaj7 add 11 +1", Harmony("C", 0, "major-seventh", {{"11", 1, "add"}}), {0, 4, 7, 11, 18}},
      {"add 13 -1", Harmony("C", 0, "dominant", {{"13", -1, "add"}}), {0, 4, 7, 10, 20}},
      {"alter 5 +1", Harmony("C", 0, "major", {{"5", 1, "alter"}}), {0, 4, 8}},
      {"subtract 5", Harmony("C", 0, "major", {{"5", 0, "subtract"}}), {0, 4}},
      {"subtract 3 of minor", Harmony("C", 0, "minor", {{"3", 0, "subtract"}}), {0, 7}},
      {"alter 9 of dominant-ninth", Harmony("C", 0, "dominant-ninth", {{"9", 1, "alter"}}), {0, 4, 7, 10, 15}},
      {"alter 5 of augmented", Harmony("C", 0, "augmented", {{"5", -1, "alter"}}), {0, 4, 6}},
      {"alter with nothing near adds", Harmony("C", 0, "power", {{"3", -1, "alter"}}), {0, 3, 7}},
      {"alter clamped", Harmony("C", 0, "major", {{"5", 9, "alter"}}), {0, 4, 9}},
      {"subtract 3, alter 5 -1", Harmony("C", 0, "major", {{"3", 0, "subtract"}, {"5", -1, "alter"}}), {0, 6}},
      {"value with blanks", Harmony("C", 0, "major", {{" 7 ", 0, "add"}}), {0, 4, 7, 10}},
      // The chord-symbol words, added by "add" only.
      {"add b13", Harmony("C", 0, "major", {{"b13", 0, "add"}}), {0, 4, 7, 8}},
      {"add maj7", Harmony("C", 0, "major", {{"maj7", 0, "add"}}), {0, 4, 7, 11}},
      {"add #11", Harmony("C", 0, "major", {{"#11", 0, "add"}}), {0, 4, 7, 10, 14, 18}},
      {"add 'add 9' -1", Harmony("C", 0, "major", {{"add 9", -1, "add"}}), {0, 4, 7, 13}},
      {"alter a word", Harmony("C", 0, "major", {{"b5", 0, "alter"}}), {0, 4, 7}},
      // Skipped.
      {"degree 14", Harmony("C", 0, "major", {{"14", 0, "add"}}), {0, 4, 7}},
      {"degree 0", Harmony("C", 0, "major", {{"0", 0, "add"}}), {0, 4, 7}},
      {"unknown type", Harmony("C", 0, "major", {{"9", 0, "insert"}}), {0, 4, 7}},
      {"below the root", Harmony("C", 0, "major", {{"1", -2, "add"}}), {0, 4, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Intervals(c.harmony), c.intervals);
  }
}

TEST(MusicXmlHarmonyChordTest, ChordsWithRootAndBass) {
  // The compact chords are those the chord-name parser reads from the same
  // symbols: a bass that is no chord tone stays out of the mask, one that is
  // a chord tone stays in it.
  struct Case {
    TMusicXMLHarmony harmony;
    const char* symbol;
  } const cases[] = {
      {Harmony("F", -2, "major", {}, {"C", 0}), "Fbb/C"},
      {Harmony("G", 1, "major", {}, {"D", 1}), "G#/D#"},
      {Harmony("C", 0, "major", {}, {"E", 0}), "C/E"},
      {Harmony("A", 0, "minor-seventh", {}, {"G", 0}), "Am7/G"},
      {Harmony("D", 0, "dominant", {}, {"F", 1}), "D7/F#"},
      {Harmony("B", -1, "major", {}, {"B", -1}), "Bb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol);
    // The whole compact chords are compared, so root, bass and mask must all agree with the
    // parser. A bass equal to the root gives the same chord as the plain symbol.
    EXPECT_EQ(Lite(c.harmony), CChordLite(c.symbol, CurrentChordNamePrefs));
  }
  // F is key 5, and two flats lower it to 3; the spelling stays a double flat.
  EXPECT_EQ(Lite(cases[0].harmony).mRootKeyEnh, CKeyEnh(3, TEnh_bb));
  // 145 is 1 + 16 + 128, the bits 0, 4 and 7: D# lies 7 above G#, so the bass adds no bit.
  EXPECT_EQ(Lite(cases[1].harmony).mSemitones.Word(), 145u);

  // No root step: no root.
  EXPECT_TRUE(Lite(Harmony("", 0, "major")).IsUndef());
  // The kinds without intervals leave the root alone.
  EXPECT_EQ(Lite(Harmony("C", 0, "German")).mSemitones.Word(), 1u);

  // The chord form keeps the chord's own cache modulus.
  CChordHeavy chord(12);
  // This overload writes into an existing chord, whose modulus of 12 must survive instead of the
  // 24 used by the helpers.
  CChordSetFromMusicXml(Harmony("D", 0, "minor"), chord, CurrentChordNamePrefs);
  EXPECT_EQ(chord.IntvlSet().mWrapIntvl, 12);
  EXPECT_EQ(chord.RootKeyEnh(), CKeyEnh_D);
}

TEST(MusicXmlHarmonyChordTest, CompareAllMembers) {
  TMusicXMLHarmony a = Harmony("C", 0, "major", {{"9", 0, "add"}});
  a.Position = 1.0;
  a.Length = 2.0;
  TMusicXMLHarmony b = a;
  b.Position = 3.0;
  b.Degrees.clear();
  // The position, the degrees and this text now differ, while the length stays equal in both.
  b.ReservedText2 = "x";
  EXPECT_FALSE(a.CompareAllMembers(b, TMusicXMLHarmony::TComparePos_Yes));
  // With positions left out the two count as equal, so differing degrees and ReservedText2 take no
  // part in the comparison.
  EXPECT_TRUE(a.CompareAllMembers(b, TMusicXMLHarmony::TComparePos_No));
  // The bass alteration counts even though neither harmony has a bass step.
  b.Bass.Alter = 1;
  EXPECT_FALSE(a.CompareAllMembers(b, TMusicXMLHarmony::TComparePos_No));
}

}  // namespace
}  // namespace tessaloom
