/*
 * Checks the text a chord is given as its name, both whole and in its parts: root, basic kind,
 * options and bass after a slash. The tests build chords with the Chord helper or note by note,
 * name them under a ready preference set or a changed copy of the current one, and compare the
 * result with literal text. The options are also checked one stage earlier, as the map of
 * intervals to option codes from which their text is joined. Some naming calls write a corrected
 * spelling back into the chord or into the caller's note, so the checks that follow such a call
 * depend on it having run.
 */
#include "tessaloom/theory/chord_names.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tessaloom/theory/chord_heavy.h"
#include "tessaloom/theory/chord_name_prefs.h"
#include "tests/theory/chord_test_util.h"

namespace tessaloom {
namespace {

using chord_test::Nrs;
using chord_test::RawNote;
using chord_test::SpelledKeys;

// UTF-8 bytes of the flat sign U+266D. CurrentChordNamePrefs and the Pendrix set write this sign,
// while ChordNamePrefsNonUTF8 writes a plain b.
const std::string kFlat = "\xE2\x99\xAD";
// UTF-8 bytes of the sharp sign U+266F, written as # under ChordNamePrefsNonUTF8.
const std::string kSharp = "\xE2\x99\xAF";

// A chord in the usual layout: the root in the comping window with a note at
// every interval above it, and the bass alone in the bass octave (the root's
// key for CKeyEnh_Undef).
CChordHeavy Chord(CKeyEnh root, std::vector<int> intervals, CKeyEnh bass = CKeyEnh_Undef) {
  CChordHeavy chord;
  // The root has to be set before the loop, which counts from RootNote().mNoteNr. For C that is
  // 60, so {0, 4, 7, 14} adds 60, 64, 67 and 74.
  chord.SetRootKeyEnh(root);
  for (int i : intervals) chord.AddNote(CNote(chord.RootNote().mNoteNr + i, TEnh_n));
  // 15 is the key number of an undefined key. Skipping the call then leaves the root's own key in
  // the bass octave, and the name gets no slash.
  if (bass.mKeyNr != 15) chord.SetBassKeyEnh(bass);
  return chord;
}

// Returns a changed copy, so the shared CurrentChordNamePrefs stays as it is for the other tests.
// Each result differs from the current set only in the fields that change assigns. The parameter
// is a plain function pointer, so only lambdas without captures can be passed.
CChordNamePrefs With(void (*change)(CChordNamePrefs&)) {
  CChordNamePrefs prefs = CurrentChordNamePrefs;
  change(prefs);
  return prefs;
}

using Entries = std::vector<std::pair<int, CChordHeavy::TChordOption>>;

// Copies the map into a vector in iteration order, so a comparison with a braced list checks keys,
// codes and order together.
Entries EntriesOf(CChordHeavy::TOptionsMap const& map) { return Entries(map.begin(), map.end()); }

// ------------------------------------------------------------ worked examples

TEST(ChordNames, WorkedExamplesUnderTheThreePreferenceSets) {
  struct Case {
    CChordHeavy chord;
    // The commas in the pendrix texts mark fixed places: root, kind, options, then the slash part
    // if there is one. Empty parts keep their comma, so C over E is "C,,,/ E". For sus chords the
    // options take the second place and the kind the third, as in "C,7,sus4".
    std::string current, nonUtf8, pendrix;
  };
  const Case cases[] = {
      {Chord(CKeyEnh_C, {0, 4, 7}), "C", "C", "C,,"},
      {Chord(CKeyEnh_C, {0, 3, 7, 10}), "Cm7", "Cm7", "C, m,7"},
      {Chord(CKeyEnh_C, {0, 4, 7, 11}), "Cma7", "Cma7", "C,,ma7"},
      {Chord(CKeyEnh_C, {0, 4, 7, 10, 14}), "C7/9", "C7/9", "C,,7/9"},
      {Chord(CKeyEnh_C, {0, 4, 7, 10, 13}), "C7/" + kFlat + "9", "C7/b9", "C,,7/" + kFlat + "9"},
      {Chord(CKeyEnh_C, {0, 4, 7, 14}), "Cadd 9", "Cadd 9", "C,,add 9"},
      {Chord(CKeyEnh_C, {0, 5, 7, 10}), "C7sus4", "C7sus4", "C,7,sus4"},
      {Chord(CKeyEnh_C, {0, 4, 7}, CKeyEnh_E), "C/E", "C/E", "C,,,/ E"},
      // Half-diminished: a minor chord whose flat fifth is filed last.
      {Chord(CKeyEnh_C, {0, 3, 6, 10}), "Cm7/" + kFlat + "5", "Cm7/b5", "C, m,7/" + kFlat + "5"},
      {Chord(CKeyEnh_C, {0, 3, 6, 9}), "Cdim7", "Cdim7", "C, dim,7"},
      {Chord(CKeyEnh_C, {0, 4, 8}), "Caug", "Caug", "C, aug,"},
      {Chord(CKeyEnh_C, {0, 2, 7}), "Csus2", "Csus2", "C,,sus2"},
      {Chord(CKeyEnh_C, {0, 7}), "C5", "C5", "C, 5,"},
      {Chord(CKeyEnh_Fis, {0, 3, 7}), "F" + kSharp + "m", "F#m", "F" + kSharp + ", m,"},
      {Chord(CKeyEnh_Bb, {0, 4, 7, 10, 15}, CKeyEnh_D), "B" + kFlat + "7/" + kSharp + "9/D", "Bb7/#9/D",
       "B" + kFlat + ",,7/" + kSharp + "9,/ D"},
  };
  for (const Case& c : cases) {
    // The rows carry no label, so the expected current name identifies the failing one.
    SCOPED_TRACE(c.current);
    EXPECT_EQ(c.chord.Name(CurrentChordNamePrefs), c.current);
    EXPECT_EQ(c.chord.Name(ChordNamePrefsNonUTF8), c.nonUtf8);
    EXPECT_EQ(c.chord.Name(CurrentChordNamePrefs_Pendrix), c.pendrix);
  }
}

// Changes one preference at a time against the current set, so a wrong text points to a single
// switch.
TEST(ChordNames, EveryPreferenceSwitch) {
  const CChordHeavy ninth = Chord(CKeyEnh_C, {0, 4, 7, 10, 14});
  const CChordHeavy major7 = Chord(CKeyEnh_C, {0, 4, 7, 11});
  const CChordHeavy minor7 = Chord(CKeyEnh_C, {0, 3, 7, 10});
  const CChordHeavy sharpMinor = Chord(CKeyEnh_Cis, {0, 3, 7});
  const CChordHeavy slash = Chord(CKeyEnh_C, {0, 4, 7}, CKeyEnh_E);
  const CChordHeavy sus = Chord(CKeyEnh_C, {0, 5, 7, 10});
  const CChordHeavy b = Chord(CKeyEnh_B, {0, 4, 7, 10});
  struct Case {
    // Some rows bind this reference to a temporary Chord(...). Braced aggregate initialization
    // keeps such a temporary alive as long as the cases array. A constructor on Case, or a vector
    // in place of the array, would leave the reference dangling.
    const CChordHeavy& chord;
    CChordNamePrefs prefs;
    std::string expected;
  };
  // List style 1 puts every option but the first in brackets, so 7, 9 and 13 read "C7(9)(13)".
  // List style 2 and seventh style 3 give the same texts as the current set. Commas and spaces are
  // separate switches: commas alone give "C,m,7", where the Pendrix set, which also has spaces,
  // gives "C, m,7".
  const Case cases[] = {
      {ninth, With([](CChordNamePrefs& p) { p.mOptionsListStyle = 1; }), "C7(9)"},
      {Chord(CKeyEnh_C, {0, 4, 7, 10, 14, 21}), With([](CChordNamePrefs& p) { p.mOptionsListStyle = 1; }),
       "C7(9)(13)"},
      {ninth, With([](CChordNamePrefs& p) { p.mOptionsListStyle = 2; }), "C7/9"},
      {major7, With([](CChordNamePrefs& p) { p.mMajorSeventhStyle = 2; }), "Cmaj7"},
      {major7, With([](CChordNamePrefs& p) { p.mMajorSeventhStyle = 1; }), "Cj7"},
      {major7, With([](CChordNamePrefs& p) { p.mMajorSeventhStyle = 3; }), "Cma7"},
      {minor7, With([](CChordNamePrefs& p) { p.mNoSpaceBetweenNameParts = 0; }), "C m 7"},
      {sus, With([](CChordNamePrefs& p) { p.mNoSpaceBetweenNameParts = 0; }), "C 7 sus4"},
      {slash, With([](CChordNamePrefs& p) { p.mNoSpaceAroundSlash = 0; }), "C / E"},
      {minor7, With([](CChordNamePrefs& p) { p.mLowerCaseMinorRoot = true; }), "cm7"},
      // Only the first byte is lowered; the accidental stays.
      {sharpMinor, With([](CChordNamePrefs& p) { p.mLowerCaseMinorRoot = true; }), "c" + kSharp + "m"},
      {major7, With([](CChordNamePrefs& p) { p.mLowerCaseMinorRoot = true; }), "Cma7"},
      {Chord(CKeyEnh_C, {0, 4, 7, 10, 13}), With([](CChordNamePrefs& p) { p.mAsciiAccidentals = 2; }), "C7/b9"},
      {sus, With([](CChordNamePrefs& p) { p.mCommaSeparatedNameParts = true; }), "C,7,sus4"},
      {minor7, With([](CChordNamePrefs& p) { p.mCommaSeparatedNameParts = true; }), "C,m,7"},
      {slash, With([](CChordNamePrefs& p) { p.mBassSeparators = " over "; }), "C over E"},
      // Note names follow the note-name preferences.
      {b, With([](CChordNamePrefs& p) { p.mGermanH = true; }), "H7"},
      {Chord(CKeyEnh_Bb, {0, 4, 7}), With([](CChordNamePrefs& p) { p.mGermanB = true; }), "B"},
      {Chord(CKeyEnh_D, {0, 3, 7, 10}), With([](CChordNamePrefs& p) { p.mSolfege = true; }), "Rem7"},
      {Chord(CKeyEnh_Fis, {0, 4, 7}), With([](CChordNamePrefs& p) { p.mGermanAccidentals = true; }), "Fis"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(c.chord.Name(c.prefs), c.expected);
  }
}

// ------------------------------------------------------------ slash rule

TEST(ChordNames, CloseChordsDropTheSlashUnlessAskedNotTo) {
  // Bass octave E (4) below a C triad at 60: span 63, so the slash stays.
  EXPECT_EQ(Chord(CKeyEnh_C, {0, 4, 7}, CKeyEnh_E).Name(CurrentChordNamePrefs), "C/E");

  // The notes alone: E3 G3 C4 with root C, span 8; then 12 and 13.
  const auto notes = [](std::vector<long> nrs) {
    CChordHeavy chord;
    for (long n : nrs) chord.AddNote(CNote(n, TEnh_n));
    // AddNote can give a chord a root by itself, as the one-note D further down shows, so C is set
    // after the notes. This call adds no note, and the lowest note, 64, remains the bass.
    chord.SetRootNoteWithoutSpecify(CNote(72, TEnh_n));
    return chord;
  };
  const CChordHeavy close = notes({64, 67, 72});
  EXPECT_EQ(close.Name(CurrentChordNamePrefs), "C");
  // NameWithSlash writes the bass even where Name drops it for a close chord.
  EXPECT_EQ(close.NameWithSlash(CurrentChordNamePrefs), "C/E");
  EXPECT_EQ(close.Name(With([](CChordNamePrefs& p) { p.mNoSlashForCloseChords = false; })), "C/E");
  // The limit is an octave: 76 - 64 = 12 still drops the slash, while 77 - 64 = 13 on the next
  // line brings it back. 77 also lies 5 above the root 72, which beside the major third reads as
  // "add 11".
  EXPECT_EQ(notes({64, 67, 72, 76}).Name(CurrentChordNamePrefs), "C");
  EXPECT_EQ(notes({64, 67, 72, 77}).Name(CurrentChordNamePrefs), "Cadd 11/E");
  EXPECT_EQ(close.NameWithoutSlash(CurrentChordNamePrefs), "C");
}

TEST(ChordNames, BassSoundingAloneIsNamedByTheSlashOnly) {
  // D only in the bass under a C triad: no "9" option unless asked.
  const CChordHeavy chord = Chord(CKeyEnh_C, {0, 4, 7}, CKeyEnh_D);
  EXPECT_EQ(chord.Name(CurrentChordNamePrefs), "C/D");
  // With the omission switched off, the bass D counts as interval 2. No seventh sounds, so it
  // becomes "add 9" and not "9", and D is then named twice.
  EXPECT_EQ(chord.Name(With([](CChordNamePrefs& p) { p.mOmitBassOnlyIntervalFromOptions = false; })),
            "Cadd 9/D");
}

// ------------------------------------------------------------ options

TEST(ChordNames, OptionsMapFilesEveryIntervalByItsRule) {
  // Used by the rows whose interval sounds only in the bass octave, which the current preferences
  // would leave out of the options.
  const auto omitOff = With([](CChordNamePrefs& p) { p.mOmitBassOnlyIntervalFromOptions = false; });
  using C = CChordHeavy;
  struct Case {
    const char* what;
    CChordHeavy chord;
    CChordNamePrefs prefs;
    // The key decides the place in the name and need not be the sounding interval. Ninths,
    // elevenths and thirteenths are filed an octave up, so a sounding 5 becomes 17 and a sounding
    // 2 becomes 14. An altered fifth gets 99, which puts it behind the rest.
    Entries expected;
  };
  // One interval can get several names, depending on what sounds with it. Interval 9 is a 6 at key
  // 9 in C E G A, a 13 at key 21 once a seventh joins, and the 7 at key 9 of a diminished chord.
  // Likewise 6 is a sharp eleven beside the fifth and a flat five without it.
  const Case cases[] = {
      {"flat nine added to a triad", Chord(CKeyEnh_C, {0, 4, 7, 13}), CurrentChordNamePrefs, {{13, C::co_add_b9}}},
      {"flat nine with a seventh", Chord(CKeyEnh_C, {0, 4, 7, 10, 13}), CurrentChordNamePrefs,
       {{10, C::co_7}, {13, C::co_b9}}},
      {"sus2 names no ninth", Chord(CKeyEnh_C, {0, 2, 7}), CurrentChordNamePrefs, {}},
      {"minor add nine", Chord(CKeyEnh_C, {0, 3, 7, 14}), CurrentChordNamePrefs, {{14, C::co_add_9}}},
      {"three beside four is the sharp nine", Chord(CKeyEnh_C, {0, 3, 4, 7}), CurrentChordNamePrefs,
       {{15, C::co_s9}}},
      {"three without kind is the flat three", Chord(CKeyEnh_C, {0, 3, 8}), CurrentChordNamePrefs,
       {{3, C::co_b3}, {99, C::co_s5}}},
      // The third heard only in the bass: the chord is minor, and the minor
      // third beside a major one is the sharp nine.
      {"the major third under a minor chord", Chord(CKeyEnh_C, {0, 3, 7}, CKeyEnh_E), omitOff,
       {{4, C::co_3}, {15, C::co_s9}}},
      {"sus4 names no eleventh", Chord(CKeyEnh_C, {0, 5, 7}), CurrentChordNamePrefs, {}},
      {"add eleven", Chord(CKeyEnh_C, {0, 4, 5, 7}), CurrentChordNamePrefs, {{17, C::co_add_11}}},
      {"eleven with a seventh", Chord(CKeyEnh_C, {0, 4, 5, 7, 10}), CurrentChordNamePrefs,
       {{10, C::co_7}, {17, C::co_11}}},
      {"diminished names no tritone", Chord(CKeyEnh_C, {0, 3, 6}), CurrentChordNamePrefs, {}},
      {"tritone beside the fifth is the sharp eleven", Chord(CKeyEnh_C, {0, 4, 6, 7}), CurrentChordNamePrefs,
       {{18, C::co_s11}}},
      {"tritone alone is the flat five, last", Chord(CKeyEnh_C, {0, 4, 6, 11}), CurrentChordNamePrefs,
       {{11, C::co_ma7}, {99, C::co_b5}}},
      {"the fifth of a diminished chord, bass only", Chord(CKeyEnh_C, {0, 3, 6}, CKeyEnh_G), omitOff,
       {{7, C::co_5}}},
      {"augmented names no sharp five", Chord(CKeyEnh_C, {0, 4, 8}), CurrentChordNamePrefs, {}},
      {"flat thirteen beside the fifth", Chord(CKeyEnh_C, {0, 4, 7, 8}), CurrentChordNamePrefs,
       {{20, C::co_b13}}},
      {"six", Chord(CKeyEnh_C, {0, 4, 7, 9}), CurrentChordNamePrefs, {{9, C::co_6}}},
      {"thirteen over a seventh", Chord(CKeyEnh_C, {0, 4, 7, 9, 10}), CurrentChordNamePrefs,
       {{10, C::co_7}, {21, C::co_13}}},
      {"thirteen over a major seventh", Chord(CKeyEnh_C, {0, 4, 7, 9, 11}), CurrentChordNamePrefs,
       {{11, C::co_ma7}, {21, C::co_13}}},
      {"diminished seventh", Chord(CKeyEnh_C, {0, 3, 6, 9}), CurrentChordNamePrefs, {{9, C::co_7}}},
      {"with 8 and 9 the 9 is a six, never thirteen", Chord(CKeyEnh_C, {0, 4, 8, 9, 10}), CurrentChordNamePrefs,
       {{9, C::co_6}, {10, C::co_7}}},
      {"diminished with a minor seventh in the bass", Chord(CKeyEnh_C, {0, 3, 6}, CKeyEnh_Bb), omitOff,
       {{10, C::co_7}, {99, C::co_b5}}},
      {"ninth two octaves up", Chord(CKeyEnh_C, {0, 4, 7, 10, 2}), CurrentChordNamePrefs,
       {{10, C::co_7}, {14, C::co_9}}},
      {"major seventh as j7", Chord(CKeyEnh_C, {0, 4, 7, 11}),
       With([](CChordNamePrefs& p) { p.mMajorSeventhStyle = 1; }), {{11, C::co_j7}}},
      {"major seventh as maj7", Chord(CKeyEnh_C, {0, 4, 7, 11}),
       With([](CChordNamePrefs& p) { p.mMajorSeventhStyle = 2; }), {{11, C::co_maj7}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(EntriesOf(c.chord.OptionsMap(c.prefs)), c.expected);
  }
}

TEST(ChordNames, OptionTextsAndTheirJoining) {
  const std::pair<CChordHeavy::TChordOption, std::string> texts[] = {
      {CChordHeavy::co_b9, "b9"},        {CChordHeavy::co_add_b9, "add b9"}, {CChordHeavy::co_9, "9"},
      {CChordHeavy::co_add_9, "add 9"},  {CChordHeavy::co_s9, "#9"},         {CChordHeavy::co_b3, "b3"},
      {CChordHeavy::co_3, "3"},          {CChordHeavy::co_11, "11"},         {CChordHeavy::co_add_11, "add 11"},
      {CChordHeavy::co_s11, "#11"},      {CChordHeavy::co_b5, "b5"},         {CChordHeavy::co_5, "5"},
      {CChordHeavy::co_b13, "b13"},      {CChordHeavy::co_s5, "#5"},         {CChordHeavy::co_13, "13"},
      {CChordHeavy::co_7, "7"},          {CChordHeavy::co_6, "6"},           {CChordHeavy::co_ma7, "ma7"},
      {CChordHeavy::co_j7, "j7"},        {CChordHeavy::co_maj7, "maj7"},
  };
  for (const auto& [option, text] : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(CChordHeavy::OptionName(option, ChordNamePrefsNonUTF8), text);
  }
  EXPECT_EQ(CChordHeavy::OptionName(CChordHeavy::co_s11, CurrentChordNamePrefs), kSharp + "11");
  EXPECT_EQ(CChordHeavy::OptionName(CChordHeavy::co_add_b9, CurrentChordNamePrefs), "add " + kFlat + "9");
  // Codes that stand for no option give an empty text.
  EXPECT_EQ(CChordHeavy::OptionName(static_cast<CChordHeavy::TChordOption>(20), CurrentChordNamePrefs), "");
  EXPECT_EQ(CChordHeavy::OptionName(static_cast<CChordHeavy::TChordOption>(-1), CurrentChordNamePrefs), "");

  const CChordHeavy chord = Chord(CKeyEnh_C, {0, 4, 7, 10, 14});
  // A map edited by the caller: its keys order the texts.
  const CChordHeavy::TOptionsMap edited = {{99, CChordHeavy::co_s5}, {3, CChordHeavy::co_b3}, {50, CChordHeavy::co_6}};
  // The initializer lists 99, 3, 50, but the text follows the sorted keys 3, 50, 99.
  EXPECT_EQ(chord.OptionsNameFromMap(edited, ChordNamePrefsNonUTF8), "b3/6/#5");
  EXPECT_EQ(chord.OptionsNameFromMap(edited, With([](CChordNamePrefs& p) {
    p.mOptionsListStyle = 1;
    // With starts from the current set, which writes the sharp sign, so ASCII accidentals are
    // needed here to get "#5".
    p.mAsciiAccidentals = 1;
  })),
            "b3(6)(#5)");
  EXPECT_EQ(chord.OptionsNameFromMap({}, CurrentChordNamePrefs), "");
  EXPECT_EQ(chord.OptionsName(CurrentChordNamePrefs), "7/9");
  EXPECT_EQ(chord.OptionsStringVector(CurrentChordNamePrefs), (std::vector<std::string>{"7", "9"}));
  // The space is added only in front of a text that is not empty, as the next check shows. The
  // full comma-separated name has no space in this place: "C,,7/9".
  EXPECT_EQ(chord.OptionsNameWithPreceedingOptionalSpace(CurrentChordNamePrefs_Pendrix), " 7/9");
  EXPECT_EQ(Chord(CKeyEnh_C, {0, 4, 7}).OptionsNameWithPreceedingOptionalSpace(CurrentChordNamePrefs_Pendrix), "");
  // A major kind has no text, so the options stand alone.
  EXPECT_EQ(chord.BasicChordAndOptionsName(CurrentChordNamePrefs), "7/9");
  // The leading comma is the one that follows the root in "C,7,sus4", since this call returns
  // everything after the root.
  EXPECT_EQ(Chord(CKeyEnh_C, {0, 5, 7, 10}).BasicChordAndOptionsName(CurrentChordNamePrefs_Pendrix), ",7,sus4");

  // A chord without root has no options text.
  CChordHeavy rootless = chord;
  rootless.SetNoChordYield();
  // The map passed in still holds three options, so the empty text comes from the missing root
  // alone.
  EXPECT_EQ(rootless.OptionsNameFromMap(edited, CurrentChordNamePrefs), "");
}

TEST(ChordNames, BasicChordTextsAndTheirPlace) {
  // The last row shows that a value matching no kind reads like bc_none.
  const std::pair<TBasicChord, std::string> texts[] = {
      {bc_maj, ""},     {bc_min, "m"},     {bc_aug, "aug"}, {bc_dim, "dim"},
      {bc_sus4, "sus4"}, {bc_sus2, "sus2"}, {bc_power, "5"}, {bc_none, "no 3"},
      {static_cast<TBasicChord>(8), "no 3"},
  };
  for (const auto& [kind, text] : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(BasicChordName(kind, CurrentChordNamePrefs_Pendrix), text);
    // Major stays empty even when spaces are on, so a plain triad's name gets no stray blank.
    EXPECT_EQ(BasicChordNameWithPreceedingOptionalSpace(kind, CurrentChordNamePrefs_Pendrix),
              kind == bc_maj ? "" : " " + text);
    EXPECT_EQ(BasicChordNameWithPreceedingOptionalSpace(kind, CurrentChordNamePrefs), text);
  }
  EXPECT_EQ(OptionalSpaceBetweenNameParts(CurrentChordNamePrefs), "");
  EXPECT_EQ(OptionalSpaceBetweenNameParts(CurrentChordNamePrefs_Pendrix), " ");
  EXPECT_EQ(OptionalSpaceAroundSlash(CurrentChordNamePrefs), "");
  EXPECT_EQ(OptionalSpaceAroundSlash(CurrentChordNamePrefs_Pendrix), " ");
  // The two sus kinds follow the options, as in "C7sus4". Other kinds such as minor precede them,
  // as in "Cm7".
  EXPECT_TRUE(Chord(CKeyEnh_C, {0, 5, 7}).BasicChordNameAfterOptionsName());
  EXPECT_TRUE(Chord(CKeyEnh_C, {0, 2, 7}).BasicChordNameAfterOptionsName());
  EXPECT_FALSE(Chord(CKeyEnh_C, {0, 3, 7}).BasicChordNameAfterOptionsName());
}

// ------------------------------------------------------------ roots and edges

TEST(ChordNames, ChordsWithoutRootOrNotes) {
  EXPECT_EQ(CChordHeavy_Undef.Name(CurrentChordNamePrefs), "No Chord");
  EXPECT_EQ(CChordHeavy_NoChordYield.Name(CurrentChordNamePrefs), "No Chord Yield");
  EXPECT_EQ(CChordHeavy_NoChordForce.Name(CurrentChordNamePrefs), "No Chord Force");
  CChordHeavy noteNr255;
  // RootNote() returns a reference, so the number can be written directly. A root numbered 255 is
  // treated as no root.
  noteNr255.RootNote().mNoteNr = 255;
  EXPECT_EQ(noteNr255.NameWithoutSlash(CurrentChordNamePrefs), "No Chord");

  // One note: the root alone.
  CChordHeavy single;
  // The first note added also becomes the root. A lone root has no third, yet the name is "D"
  // without the "no 3" that bc_none would contribute.
  single.AddNote(CNote(62, TEnh_n));
  EXPECT_EQ(single.Name(CurrentChordNamePrefs), "D");

  // A root without notes: the slash part names an undefined bass and nothing
  // is stored.
  CChordHeavy rootOnly;
  rootOnly.SetRootNoteWithoutSpecify(CNote(60, TEnh_n));
  EXPECT_EQ(rootOnly.NameWithSlash(CurrentChordNamePrefs), "C/Undefined");
  // Only one comma appears here, against three in "C,,,/ E", because without notes the kind and
  // options places are left out altogether.
  EXPECT_EQ(rootOnly.NameWithSlash(CurrentChordNamePrefs_Pendrix), "C,/ Undefined");
  EXPECT_TRUE(rootOnly.Notes().empty());
}

TEST(ChordNames, SlashNameKeepsTheBassSpellingOfTheChordScale) {
  // C minor over a bass written D#: the chord's scale spells it E flat, and
  // the chord keeps that spelling.
  CChordHeavy chord = Chord(CKeyEnh_C, {0, 3, 7});
  chord.SetBassKeyEnh(CKeyEnh_Dis);
  EXPECT_EQ(chord.NameWithSlash(CurrentChordNamePrefs), "Cm/E" + kFlat);
  // This and the next check read the spelling that NameWithSlash has just stored in the chord, so
  // they must stay after that call.
  EXPECT_EQ(chord.BassNote(), CNote(3, TEnh_b));
  EXPECT_EQ(SpelledKeys(chord), "Eb C Eb G");

  // Two spellings of one bass note: the respelled one merges with the other,
  // and the set stays ordered and its cache right.
  CChordHeavy twice = Chord(CKeyEnh_B, {0, 4, 7});
  // Chord has put the root's own key into the bass octave. It has to go so that the two spellings
  // of note 3 are the only bass notes.
  twice.DeleteAllNotesInOctave(-1);
  twice.AddNote(RawNote(3, TEnh_b));
  twice.AddNote(RawNote(3, TEnh_s));
  // B major spells key 3 as D sharp. The E flat is respelled to match the other note, and only one
  // note 3 is left.
  EXPECT_EQ(twice.NameWithSlash(ChordNamePrefsNonUTF8), "B/D#");
  EXPECT_EQ(Nrs(twice), (std::vector<long>{3, 59, 63, 66}));
  EXPECT_EQ(twice.BassNote().mEnh, TEnh_s);
  // Note 3 lies 4 above the root's key, since 3 - 11 + 12 = 4, and 63 = 59 + 4 sounds the same
  // interval higher up.
  EXPECT_TRUE(twice.BassNoteHasIntvlAlone() == false);
  EXPECT_EQ(twice.IntvlSet(), CIntvlSet(0, 4, 7, -1));
}

TEST(ChordNames, NamesOverAnotherRoot) {
  // C E G named over A (a minor seventh) and over the key 1 written natural,
  // which takes the spelling C major gives the key.
  const CChordHeavy chord = Chord(CKeyEnh_C, {0, 4, 7});
  const CNote a(57, TEnh_n);
  // Counted from A, the notes C, E and G are 3, 7 and 10, a minor triad with a minor seventh.
  EXPECT_EQ(chord.NameForThisRootNote(a, CurrentChordNamePrefs), "Am7");
  // Key 1 has no natural spelling, so this note gives the call something to correct.
  const CNote natural = RawNote(61, TEnh_n);
  // Counted from 61, the notes E, G and C are 3, 6 and 11: a diminished triad with a major
  // seventh.
  EXPECT_EQ(chord.NameForThisRootNote(natural, ChordNamePrefsNonUTF8), "C#dimma7");
  // The note is const and still comes back sharp, because the call stores the chosen spelling in
  // the caller's note.
  EXPECT_EQ(natural.mEnh, TEnh_s);
  // The chord itself is unchanged.
  EXPECT_EQ(chord.Name(CurrentChordNamePrefs), "C");

  // A# major is B flat major with fewer accidentals: the caller's note takes
  // the flat spelling.
  const CChordHeavy bFlat = Chord(CKeyEnh_Bb, {0, 4, 7});
  const CNote aSharp(58, TEnh_s);
  // As a triad, A# Cx E# needs four accidentals and Bb D F only one, so the flat root wins.
  EXPECT_EQ(bFlat.NameWithLeastSignsForThisRootNote(aSharp, ChordNamePrefsNonUTF8), "Bb");
  EXPECT_EQ(aSharp.mEnh, TEnh_b);
  // A tie keeps the given spelling.
  const CNote d(62, TEnh_n);
  EXPECT_EQ(Chord(CKeyEnh_D, {0, 4, 7}).NameWithLeastSignsForThisRootNote(d, ChordNamePrefsNonUTF8), "D");
  EXPECT_EQ(d.mEnh, TEnh_n);
}

}  // namespace
}  // namespace tessaloom
