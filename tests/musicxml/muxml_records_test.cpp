// The keyword tables, the score records with their readers and queries, and
// the text conversions they use.
#include <cfloat>
#include <string>

#include <gtest/gtest.h>

#include "tessaloom/musicxml/muxml_attribute_records.h"
#include "tessaloom/musicxml/muxml_enum.h"
#include "tessaloom/musicxml/muxml_note.h"
#include "tessaloom/musicxml/muxml_part.h"
#include "tessaloom/musicxml/muxml_text.h"
#include "tessaloom/platform/xml_tree.h"

namespace tessaloom {
namespace {

// Pins down what the score records hold by default, what their readers take from XML text and
// attributes, and what their queries derive from that. Keywords become small integers through the
// enum tables and numbers come from leading digits, so odd input ends in a fallback value rather
// than an error. The records keep those integers, and the pitch, key, transposition and part
// queries work on them. Most tests are tables whose rows pair an input with its result. Where one
// record is read into repeatedly, the later expectations depend on the earlier calls.
TEST(MuxmlEnum, KeywordLookupsAndFallbacks) {
  struct Case {
    int got;
    int expected;
  };
  // The second argument is the value returned for an unknown keyword; 7 is used because no YesNo
  // keyword has it. Lookups without that argument use a fallback of their own: 6 for clef signs,
  // -1 for steps, 8 for note types and 0 for start/stop. Note that "yes" is 0 and "no" is 1, so
  // these values must not be tested as booleans.
  const Case cases[] = {
      {TMuxmlEnum_YesNo::FromNSString("yes", 7), 0},
      {TMuxmlEnum_YesNo::FromNSString("no", 7), 1},
      {TMuxmlEnum_YesNo::FromNSString("Yes", 7), 7},  // case-sensitive
      {TMuxmlEnum_YesNo::FromNSString("maybe", 1), 1},
      {TMuxmlEnum_ClefSign::FromNSString("TAB"), 4},
      {TMuxmlEnum_ClefSign::FromNSString("tab"), 6},
      {TMuxmlEnum_ClefSign::FromNSString("G"), 0},
      {TMuxmlEnum_Step::FromNSString("A"), 5},
      {TMuxmlEnum_Step::FromNSString("C"), 0},
      {TMuxmlEnum_Step::FromNSString("H"), -1},
      {TMuxmlEnum_NoteTypeValue::FromString("16th"), 6},
      {TMuxmlEnum_NoteTypeValue::FromString("eighth"), 7},
      {TMuxmlEnum_NoteTypeValue::FromString(""), 8},
      {TMuxmlEnum_StartStop::FromString("continue"), 3},
      {TMuxmlEnum_StartStop::FromString("begin"), 0},
      {TMuxmlEnum_SignKeyMode::FromNSString("none"), 9},
      {TMuxmlEnum_SignKeyMode::FromNSString(""), 0},
      {TMuxmlEnum_SymbolSize::FromNSString("large", 0), 2},
      {TMuxmlEnum_ShowTuplet::FromNSString("both", 0), 1},
      {TMuxmlEnum_LineShape::FromNSString("curved", 2), 1},
      {TMuxmlEnum_AboveBelow::FromNSString("below", 0), 1},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;

  // Value 14 has a row of its own although no document uses it; a fresh time modification holds it
  // as its normal note type.
  EXPECT_EQ(TMuxmlEnum_NoteTypeValue::mBiMap().KeywordFor(14), "undef (does not occur in MusicXml)");
  // 0 is what an unknown start/stop text gives, and as no keyword has that value, the reverse
  // lookup is empty.
  EXPECT_FALSE(TMuxmlEnum_StartStop::mBiMap().KeywordFor(0).has_value());
  EXPECT_EQ(TMuxmlEnum_EnclosureShape::mBiMap().ValueFor("diamond"), 6);
  EXPECT_EQ(TMuxmlEnum_LeftCenterRight::mBiMap().size(), 3u);
  // Steps follow the scale from C, though A and B come first in the table.
  const auto steps = TMuxmlEnum_Step::mBiMap().Rows();
  ASSERT_EQ(steps.size(), 7u);
  EXPECT_EQ(steps.front().second, "C");
  EXPECT_EQ(steps.back().second, "B");
}

TEST(MuxmlText, NumbersFromTheirLeadingDigits) {
  EXPECT_EQ(MuxmlIntOfText("12abc"), 12);
  // Leading spaces are skipped before the sign.
  EXPECT_EQ(MuxmlIntOfText("  -7"), -7);
  EXPECT_EQ(MuxmlIntOfText("abc"), 0);
  // The 32-bit reader stops at its limit, while the 64-bit one below holds a number of the same
  // size in full.
  EXPECT_EQ(MuxmlIntOfText("99999999999"), INT32_MAX);
  EXPECT_EQ(MuxmlInt64OfText("-99999999999"), -99999999999LL);
  // The exponent counts as part of the number, so -2.5e1 gives -25 and reading ends at the x.
  EXPECT_FLOAT_EQ(MuxmlFloatOfText("-2.5e1x"), -25.0f);
  EXPECT_FLOAT_EQ(MuxmlFloatOfText(".5"), 0.5f);
  EXPECT_EQ(MuxmlFloatOfText("#FF0000"), 0.0f);
  // No text gives a value that later arithmetic cannot convert.
  EXPECT_EQ(MuxmlFloatOfText("inf"), 0.0f);
  EXPECT_EQ(MuxmlFloatOfText("nan"), 0.0f);
  EXPECT_EQ(MuxmlFloatOfText("1e300"), FLT_MAX);
  EXPECT_EQ(MuxmlDoubleOfText("-1e999"), -DBL_MAX);
  // The lower limit is one above the undefined mark, so that no clamped result can be mistaken for
  // a missing value. Even the mark itself is moved up by one.
  EXPECT_EQ(MuxmlClampToInt32(-5'000'000'000LL), kMuxmlUndefInt + 1);
  EXPECT_EQ(MuxmlClampToInt32(kMuxmlUndefInt), kMuxmlUndefInt + 1);
  EXPECT_EQ(MuxmlClampToInt32(5'000'000'000LL), INT32_MAX);
  // A plain cast of a double outside the integer's range is undefined in C++, so the conversion
  // limits the value first.
  EXPECT_EQ(MuxmlTruncToInt64(1e30), INT64_MAX);
  // Truncation goes toward zero: -2.9 gives -2, where rounding down would give -3.
  EXPECT_EQ(MuxmlTruncToInt32(-2.9), -2);
  // Arguments are already text and fill the placeholders in order, whatever type these name; %%
  // takes no argument. A placeholder left without an argument stays as it stands.
  EXPECT_EQ(MuxmlFormat("error %zd, %@: %d%%", {"3", "text", "4"}), "error 3, text: 4%");
  EXPECT_EQ(MuxmlFormat("%@ %@", {"one"}), "one %@");
}

TEST(MuxmlRecords, DefaultsOfTheRecords) {
  // Unset fields hold marks that lie outside the real values, so that a reader can tell them from
  // data: channel 255, note number -1, and for lengths -FLT_MAX.
  const CMuxmlNote note;
  EXPECT_EQ(note.mPositionAsMidiTicks, kMuxmlUndefInt);
  EXPECT_EQ(note.mMidiChannel, 255);
  EXPECT_EQ(note.mNoteNr, -1);
  EXPECT_EQ(note.mPitch.mStep, -1);
  EXPECT_EQ(note.mAccidental.mValue, 5);
  // 8 is also what the note type lookup gives for empty text, so an unset type and an unknown one
  // look alike.
  EXPECT_EQ(note.mGraphicalNoteType.mValue, 8);
  EXPECT_EQ(note.mTimeModification.mNormalNoteType, 14);
  EXPECT_EQ(note.mTuplet.mLineShape, 2);
  EXPECT_EQ(note.mDoit.mDashLength, -FLT_MAX);
  // The import state converts a dynamics value of -1 to velocity 255, which keeps an unset
  // velocity recognisable.
  EXPECT_EQ(note.mVelocityAsDynamics, -1.0f);
  const CMuxmlClef clef;
  EXPECT_EQ(clef.mSign, 6);
  EXPECT_EQ(clef.mAdditional, 1);
  EXPECT_EQ(clef.mAfterBarline, 1);
  EXPECT_EQ(CMuxmlMeasure().mNumber, "_Undef");
  // A fresh time signature is 0/0, not 4/4; only Reset gives 4/4.
  const CMuxmlSignTime time;
  EXPECT_EQ(time.mNomAkaBeats, 0);
  EXPECT_EQ(time.mDenomAkaBeatTypeAsInt, 0);
}

TEST(MuxmlRecords, AttributeAndTextReaders) {
  // One dictionary serves all the readers below. Each takes the names it knows and ignores the
  // others, so a stray attribute does no harm.
  const TMuxmlAttributeDict attributes{{"default-x", "12.5"}, {"color", "#FF0000"},     {"font-style", "italic"},
                                       {"font-weight", "heavy"}, {"placement", "below"}, {"line-shape", "curved"},
                                       {"type", "inverted"},     {"cautionary", "yes"},  {"size", "cue"},
                                       {"number", "-1"},         {"print-object", "no"}, {"symbol", "common"}};
  CMuxmlAccent accent;
  accent.ReadFromAttributes(attributes);
  EXPECT_TRUE(accent.mExists);
  EXPECT_EQ(accent.mDefaultX, 12.5f);
  EXPECT_EQ(accent.mColor, 0);       // hexadecimal colours read as 0
  EXPECT_EQ(accent.mFontStyle, 1);
  EXPECT_EQ(accent.mFontWeight, 0);  // not a keyword: unchanged
  EXPECT_EQ(accent.mPlacement, 1);

  CMuxmlDoit doit;
  doit.ReadFromAttributes(attributes);
  EXPECT_EQ(doit.mLineShape, 1);

  struct TextCase {
    const char* text;
    int fermata_shape, stem, accidental, note_type;
  };
  // Each text goes to all four readers but is a keyword for one at most; the others must show
  // their fallbacks 0, 0, 5 and 8. The empty text is a keyword for none.
  const TextCase texts[] = {
      {"square", 2, 0, 5, 8},
      {"", 0, 0, 5, 8},
      {"up", 0, 2, 5, 8},
      {"double-sharp", 0, 0, 3, 8},
      {"16th", 0, 0, 5, 6},
  };
  for (const TextCase& c : texts) {
    SCOPED_TRACE(c.text);
    CMuxmlFermata fermata;
    fermata.ReadFromFoundCharactersAndAttributes(c.text, attributes);
    EXPECT_EQ(fermata.mShape, c.fermata_shape);
    EXPECT_EQ(fermata.mType, 1);
    EXPECT_EQ(fermata.mPlacement, 0);  // a fermata reads no placement
    CMuxmlStem stem;
    stem.ReadFromFoundCharactersAndAttributes(c.text, attributes);
    EXPECT_EQ(stem.mValue, c.stem);
    // Being read is enough to make the stem exist, even when its text is empty or unknown.
    EXPECT_TRUE(stem.mExists);
    CMuxmlAccidental accidental;
    accidental.ReadFromFoundCharactersAndAttributes(c.text, attributes);
    EXPECT_EQ(accidental.mValue, c.accidental);
    // 0 here means yes, from cautionary="yes".
    EXPECT_EQ(accidental.mCautionary, 0);
    CMuxmlGraphicalNoteType type;
    type.ReadFromFoundCharactersAndAttributes(c.text, attributes);
    EXPECT_EQ(type.mValue, c.note_type);
    EXPECT_EQ(type.mSize, 1);
  }

  CMuxmlSignTime time;
  time.ReadFromAttributes(attributes);
  EXPECT_EQ(time.mStaffNumber, UINT64_MAX);  // -1 widened with its sign
  // 1 means that the signature is not to be printed.
  EXPECT_EQ(time.mPrintObject, 1);
  EXPECT_EQ(time.mSymbol, "common");
}

TEST(MuxmlRecords, TimeSignatureBeatsAndReset) {
  CMuxmlSignTime time;
  // A sum is kept twice: as its total, 3 + 2 = 5, and as its separate terms.
  time.SetElementFromString("beats", "3+2");
  EXPECT_EQ(time.mNomAkaBeats, 5);
  EXPECT_EQ(time.mCompoundNomsAkaBeats, (std::vector<std::int32_t>{3, 2}));
  // The total is worked out from the new text alone and stays 5, while the terms are appended to
  // those already there. Only Reset empties the list.
  time.SetElementFromString("beats", "3+2");
  EXPECT_EQ(time.mNomAkaBeats, 5);
  EXPECT_EQ(time.mCompoundNomsAkaBeats, (std::vector<std::int32_t>{3, 2, 3, 2}));
  // A plain number replaces the total and adds no term.
  time.SetElementFromString("beats", "6");
  EXPECT_EQ(time.mNomAkaBeats, 6);
  EXPECT_EQ(time.mCompoundNomsAkaBeats.size(), 4u);
  time.SetElementFromString("beat-type", "8");
  // The presence of this element is what counts, so empty text sets the flag. An unknown element
  // name, as on the next line, changes nothing.
  time.SetElementFromString("senza-misura", "");
  time.SetElementFromString("interchangeable", "9");
  EXPECT_EQ(time.mDenomAkaBeatTypeAsInt, 8);
  EXPECT_TRUE(time.mSenzaMisura);
  // Six eighths at 2 divisions per quarter: 6 * 2 * 4 / 8 = 6.
  EXPECT_DOUBLE_EQ(time.BarLengthFromDivisisionsPQNAsDuration(2), 6.0);
  // Set away from the defaults so that the reset has something to undo.
  time.mSymbol = "cut";
  time.mPrintObject = 1;
  time.Reset();
  EXPECT_EQ(time.mNomAkaBeats, 4);
  EXPECT_EQ(time.mDenomAkaBeatTypeAsInt, 4);
  EXPECT_EQ(time.mPrintObject, 0);
  EXPECT_TRUE(time.mSymbol.empty());
  EXPECT_TRUE(time.mCompoundNomsAkaBeats.empty());
  EXPECT_FALSE(time.mSenzaMisura);
}

TEST(MuxmlRecords, PitchesAndDisplayPositions) {
  CMuxmlSignKey cMajor;
  struct Case {
    int step;
    float alteration;
    int octave;
    long long nr;
  };
  // The number is 12 * (octave + 1) plus the step's semitone plus the alteration, rounded down: D4
  // is 60 + 2 = 62, C4 raised by 0.5 stays 60, and lowered by 0.5 it is 59. Steps outside 0 to 6
  // give -1. The result is not held to the MIDI range, so A9 gives 129.
  const Case cases[] = {
      {TMuxmlEnum_Step::D, 0.0f, 4, 62}, {TMuxmlEnum_Step::B, -1.0f, 3, 58}, {TMuxmlEnum_Step::C, 0.5f, 4, 60},
      {TMuxmlEnum_Step::C, -0.5f, 4, 59}, {7, 0.0f, 4, -1},                   {-1, 0.0f, 4, -1},
      {TMuxmlEnum_Step::C, 0.0f, -1, 0},  {TMuxmlEnum_Step::G, 0.0f, 9, 127}, {TMuxmlEnum_Step::A, 0.0f, 9, 129},
      // No octave overflows.
      {TMuxmlEnum_Step::C, 0.0f, INT32_MAX, 12LL * INT32_MAX + 12},
  };
  for (const Case& c : cases) {
    const CMuxmlPitch pitch{c.step, c.alteration, c.octave};
    EXPECT_EQ(pitch.ToNoteNrLarge(cMajor), c.nr) << c.step << " " << c.alteration << " " << c.octave;
  }
  // Here halves round away from zero, so 1.5 becomes a double sharp. 2.6 rounds to 3, for which
  // there is no sign.
  EXPECT_EQ((CMuxmlPitch{0, 1.5f, 4}).AlterationToEnh(), TEnh_ss);
  EXPECT_EQ((CMuxmlPitch{0, 2.6f, 4}).AlterationToEnh(), TEnh_Undef);
  EXPECT_EQ((CMuxmlPitch{0, -2.0f, 4}).AlterationToEnh(), TEnh_bb);
  EXPECT_EQ((CMuxmlPitch{0, -0.5f, 4}).AlterationToEnh(), TEnh_b);  // halves away from zero
  // The text counts octaves one lower than the record, so octave 4 is written as 3.
  EXPECT_EQ((CMuxmlPitch{1, 0.0f, 4}).ToString(cMajor), "D3");
  EXPECT_EQ((CMuxmlPitch{7, 0.0f, 4}).ToString(cMajor), "Undefined");

  // Unpitched: the display step's natural, altered as the written key alters
  // its letter.
  struct Display {
    int fifths;
    int mode;
    int step;
    long long nr;
  };
  // One sharp raises F4 from 65 to 66; one flat lowers B4 from 71 to 70 but leaves E4 at 64. With
  // seven sharps B4 reaches 72, across the octave. The mode has no influence: one sharp alters F
  // in minor too.
  const Display displays[] = {
      {1, 0, TMuxmlEnum_Step::F, 66},  {2, 0, TMuxmlEnum_Step::F, 66}, {0, 0, TMuxmlEnum_Step::F, 65},
      {-1, 0, TMuxmlEnum_Step::B, 70}, {-1, 0, TMuxmlEnum_Step::E, 64}, {1, 1, TMuxmlEnum_Step::F, 66},
      {7, 0, TMuxmlEnum_Step::B, 72},  {0, 0, 9, -1},
  };
  for (const Display& d : displays) {
    CMuxmlSignKey key;
    key.mFifths = d.fifths;
    key.mMode = d.mode;
    EXPECT_EQ((CMuxmlUnpitched{d.step, 4}).ToNoteNrLarge(key), d.nr) << d.fifths << " " << d.step;
  }
  CMuxmlNote rest;
  rest.mNoteType = TMuxmlEnum_NoteType::Rest;
  // A rest has no pitch, so its number comes from the display position: E5 is 72 + 4 = 76.
  rest.mUnpitched = {TMuxmlEnum_Step::E, 5};
  EXPECT_EQ(rest.ConvertToNoteNrLarge(cMajor), 76);
  EXPECT_EQ(CMuxmlNote().ConvertToNoteNrLarge(cMajor), -1);
}

TEST(MuxmlRecords, WrittenAndSoundingKeys) {
  struct Case {
    int fifths;
    int mode;
    float chromatic;
    int written_key, written_type;  // key number, 0 major 1 minor
    int sounding_key;
  };
  // One sharp gives G (7) when read as major and E (4) when read as minor. Dorian and Locrian
  // count as minor, None as major. The sounding key adds the chromatic shift modulo 12, so D (2)
  // moved by -2, 10 or -14 ends at 0 each time.
  const Case cases[] = {
      {1, TMuxmlEnum_SignKeyMode::Dorian, 0.0f, 4, 1, 4},   // E minor
      {1, TMuxmlEnum_SignKeyMode::None, 0.0f, 7, 0, 7},     // G major
      {2, TMuxmlEnum_SignKeyMode::Major, -2.0f, 2, 0, 0},   // D major sounds in C
      {2, TMuxmlEnum_SignKeyMode::Major, 10.0f, 2, 0, 0},
      {2, TMuxmlEnum_SignKeyMode::Major, -14.0f, 2, 0, 0},
      {-3, TMuxmlEnum_SignKeyMode::Locrian, 0.0f, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fifths);
    CMuxmlSignKey key;
    key.mFifths = c.fifths;
    key.mMode = c.mode;
    key.mPartTransposeAtSignKey.mChromatic = c.chromatic;
    const CSignKeyHeavy written = key.ConvertToCSignKeyTransposedPitch();
    EXPECT_EQ(written.RootKeyEnh().mKeyNr, c.written_key);
    EXPECT_EQ(static_cast<int>(written.SignKeyType()), c.written_type);
    EXPECT_EQ(key.ConvertToCSignKeySoundingPitch().RootKeyEnh().mKeyNr, c.sounding_key);
  }
  // The sounding root is spelled with the fewest accidentals: B major moved
  // up a semitone is C major, not B sharp major.
  CMuxmlSignKey b;
  b.mFifths = 5;
  b.mPartTransposeAtSignKey.mChromatic = 1.0f;
  EXPECT_EQ(b.ConvertToCSignKeySoundingPitch().RootKeyEnh(), (CKeyEnh{0, TEnh_n}));
  // D flat major down two semitones keeps its flat as C flat major (seven
  // flats), respelled as B major (five sharps).
  CMuxmlSignKey db;
  db.mFifths = -5;
  db.mPartTransposeAtSignKey.mChromatic = -2.0f;
  // 1 - 2 = -1 wraps round to key number 11.
  EXPECT_EQ(db.ConvertToCSignKeySoundingPitch().RootKeyEnh(), (CKeyEnh{11, TEnh_n}));
  // F sharp major up four semitones: A sharp major becomes B flat major.
  CMuxmlSignKey fis;
  fis.mFifths = 6;
  fis.mPartTransposeAtSignKey.mChromatic = 4.0f;
  // 6 + 4 = 10; A sharp major would need ten sharps, B flat major needs two flats.
  EXPECT_EQ(fis.ConvertToCSignKeySoundingPitch().RootKeyEnh(), (CKeyEnh{10, TEnh_b}));
}

TEST(MuxmlRecords, TranspositionsAsKeysAndTheMostUsed) {
  CMuxmlTranspose a;
  a.mChromatic = -2;
  CMuxmlTranspose a_elsewhere = a;
  // Position and the read flag are not part of the key, so this copy must land on the same count
  // as the first.
  a_elsewhere.mPositionAsMidiTicks = 1920;
  a_elsewhere.mHasBeenReadFromXML = true;
  CMuxmlTranspose a_octave = a;
  a_octave.mOctaveChange = -1;
  CTransposeNoteCounts counts;
  // With nothing counted, a default transposition comes back, recognisable by its undefined
  // position.
  EXPECT_EQ(counts.TransposeWithMostNotes().mPositionAsMidiTicks, kMuxmlUndefInt);
  counts.CountFor(a) += 3;
  counts.CountFor(a_elsewhere) += 0;  // the same key
  counts.CountFor(a_octave) += 3;
  EXPECT_EQ(counts.size(), 2u);
  // Equal counts: the first in key order (octave change -1 sorts first).
  EXPECT_EQ(counts.TransposeWithMostNotes().mOctaveChange, -1);
  // Now 4 notes stand against 3, and the larger count outweighs the key order.
  counts.CountFor(a) += 1;
  EXPECT_EQ(counts.TransposeWithMostNotes().mOctaveChange, 0);
  CMuxmlTranspose doubled = a;
  doubled.mDouble = true;
  // Checking both directions shows that the double flag takes part in the order, with the
  // undoubled one first.
  EXPECT_TRUE(a < doubled);
  EXPECT_FALSE(doubled < a);

  const platform::XmlLoadResult doc = platform::LoadXmlDocument(
      "<transpose number=\"2\"><diatonic>-1</diatonic><chromatic>-2.5</chromatic><double/></transpose>");
  CMuxmlTranspose read;
  // Preset because the element below has no octave change, so the value must survive the reading.
  read.mOctaveChange = 3;
  read.ReadFromXMLElement(doc.document.Root());
  EXPECT_TRUE(read.mHasBeenReadFromXML);
  EXPECT_EQ(read.mStaffNumber, 2u);
  EXPECT_EQ(read.mDiatonic, -1);
  EXPECT_EQ(read.mChromatic, -2.5f);
  EXPECT_EQ(read.mOctaveChange, 3);  // absent: unchanged
  EXPECT_TRUE(read.mDouble);
}

TEST(MuxmlRecords, PartsInstrumentsAndPianoParts) {
  struct Sound {
    const char* sound;
    const char* group;
    bool strings, pitched, percussion;
  };
  // The group is the text before the dot, so a bare "strings" has no group and does not count as
  // strings. Pitched percussion counts both as pitched and as percussion.
  const Sound sounds[] = {
      {"strings.violin", "strings", true, false, false},
      {"pitched-percussion.xylophone", "pitched-percussion", false, true, true},
      {"strings", "", false, false, false},
      {"keyboard.piano", "keyboard", false, false, false},
      {"", "", false, false, false},
  };
  for (const Sound& s : sounds) {
    CMuxmlScoreInstrument i;
    i.mInstrumentSound = s.sound;
    EXPECT_EQ(i.InstSoundGroup(), s.group) << s.sound;
    EXPECT_EQ(i.InstSoundGroupIsStrings(), s.strings) << s.sound;
    EXPECT_EQ(i.InstSoundGroupIsPitchedPrc(), s.pitched) << s.sound;
    EXPECT_EQ(i.InstSoundGroupIsPrc(), s.percussion) << s.sound;
  }

  CMuxmlPart part;
  CMuxmlScoreInstrument piano;
  piano.mID = "P1-I1";
  piano.mInstrumentSound = "keyboard.piano";
  // The name sources are filled in from the weakest to the strongest, so each check shows the new
  // one winning: instrument sound, abbreviation, name, display name.
  part.mScoreInstruments.push_back(piano);
  EXPECT_EQ(part.FindBestPartName(), "keyboard.piano");
  EXPECT_EQ(piano.InstSoundAndIfNotExistsYieldToBest(), "keyboard.piano");
  part.mPartAbbreviation = "Pno.";
  EXPECT_EQ(part.FindBestPartName(), "Pno.");
  part.mPartName = "Piano";
  part.mPartNameDisplay = "Klavier";
  EXPECT_EQ(part.FindBestPartName(), "Klavier");
  EXPECT_EQ(part.mScoreInstruments.FindForID("P1-I1"), part.mScoreInstruments.begin());
  // IDs must match in full; a shared beginning is not enough.
  EXPECT_EQ(part.mScoreInstruments.FindForID("P1"), part.mScoreInstruments.end());
  EXPECT_EQ(part.mScoreInstruments.FindByInstNameOrAbbrevation("Piano"), part.mScoreInstruments.end());

  CMuxmlPartGatheredInfo info;
  info.mPositionedStaves.emplace_back(0, 2);
  CMuxmlClef f, g;
  f.mSign = TMuxmlEnum_ClefSign::F;
  f.mStaffLine = 4;
  f.mPositionAsMidiTicks = 0;
  g.mSign = TMuxmlEnum_ClefSign::G;
  g.mStaffLine = 2;
  g.mPositionAsMidiTicks = 0;
  info.mClefs = {f, g};
  EXPECT_TRUE(info.IsPianoPartAtBegin());
  info.mClefs = {g, f};
  EXPECT_TRUE(info.IsPianoPartAtBegin());
  info.mClefs[1].mPositionAsMidiTicks = 960;
  EXPECT_FALSE(info.IsPianoPartAtBegin());
  // The clef goes back to tick 0 so that the single staff alone makes the last check fail.
  info.mClefs[1].mPositionAsMidiTicks = 0;
  info.mPositionedStaves.front().second = 1;
  EXPECT_FALSE(info.IsPianoPartAtBegin());
}

}  // namespace
}  // namespace tessaloom
