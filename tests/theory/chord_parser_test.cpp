/*
 * Checks how chord text becomes a root key, an optional bass key and a bit mask of semitones above
 * the root, by comparing parsed chords with tables of expected values. Most tables go through
 * ExpectParses, which builds a CChordLite from each text, or through ExpectMasks, which fills in a
 * fixed root and no bass first. Later tests call the helper's steps one at a time, where a read
 * position and the remembered basic chord carry over from one step to the next. The last test
 * turns the direction round: it has the library write names for its own chord table and expects
 * the parser to recover the same chords.
 */
#include "tessaloom/theory/chord_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tessaloom/theory/chord_names.h"
#include "tessaloom/theory/chord_types.h"
#include "tests/theory/chord_test_util.h"

namespace tessaloom {
namespace {

using chord_test::Nrs;

// The same undefined key also stands in the root column for text that has no root, so a missing
// root and a missing bass compare alike.
const CKeyEnh kNoBass = CKeyEnh_Undef;

// In mask, bit n stands for the tone n semitones above the root, folded into one octave. C9 has
// the tones 0, 4, 7, 10 and 14; 14 folds to bit 2, which gives 0x495. The mask is relative to the
// root, so Am7 and Cm7 share 0x489. The bass is kept apart: C/Bb stays 0x091 with no bit 10.
struct Parsed {
  const char* text;
  CKeyEnh root;
  CKeyEnh bass;
  std::uint64_t mask;
};

// Uses EXPECT checks, so one wrong row does not hide the rows after it. Pass prefs when a table
// depends on separators or on the German letters; otherwise the current preferences apply.
void ExpectParses(std::vector<Parsed> const& cases, CChordNamePrefs const& prefs = CurrentChordNamePrefs) {
  for (const Parsed& c : cases) {
    // Adds the chord text to each failure message, since the checks below all report the same
    // source lines for every row.
    SCOPED_TRACE(c.text);
    const CChordLite chord(c.text, prefs);
    EXPECT_EQ(chord.mRootKeyEnh, c.root);
    EXPECT_EQ(chord.mBassKeyEnh, c.bass);
    EXPECT_EQ(chord.mSemitones.Word(), c.mask) << std::hex << chord.mSemitones.Word();
    // Text carries no wish about key direction, so both directions must come out as Closest and
    // the reserved flag as zero, whatever the chord.
    EXPECT_EQ(chord.mRootKeyDirection, TKeyDirection_Closest);
    EXPECT_EQ(chord.mBassKeyDirection, TKeyDirection_Closest);
    EXPECT_EQ(chord.mReservedFlag, 0);
  }
}

// For tables that differ in the chord words alone. It has no preferences parameter, so rows that
// need other preferences must go to ExpectParses.
void ExpectMasks(CKeyEnh root, std::vector<std::pair<const char*, std::uint64_t>> const& cases) {
  std::vector<Parsed> parsed;
  for (auto const& [text, mask] : cases) parsed.push_back({text, root, kNoBass, mask});
  ExpectParses(parsed);
}

// ------------------------------------------------------------ worked examples

TEST(ChordParser, WorkedExamples) {
  // Some literals are split, as in "\xAD" "7/", because a hex escape takes in all the hex digits
  // that follow it; unsplit, the 7 would become part of the escape. "\xAFm7" needs no split, as m
  // is no hex digit. In Bb7(#9)/D the sharp ninth, 15, folds to bit 3 and sits beside the major
  // third in bit 4: 0x499.
  ExpectParses({
      {"C", CKeyEnh_C, kNoBass, 0x091},
      {"Cmaj7", CKeyEnh_C, kNoBass, 0x891},
      {"F#m7b5", CKeyEnh_Fis, kNoBass, 0x449},
      {"Bb7(#9)/D", CKeyEnh_Bb, CKeyEnh_D, 0x499},
      {"Cdim7", CKeyEnh_C, kNoBass, 0x249},
      {"C9", CKeyEnh_C, kNoBass, 0x495},
      {"Cmaj9", CKeyEnh_C, kNoBass, 0x895},
      {"C6/9", CKeyEnh_C, kNoBass, 0x295},
      {"C13", CKeyEnh_C, kNoBass, 0x6B5},
      {"C7(13)", CKeyEnh_C, kNoBass, 0x691},
      {"C7sus4", CKeyEnh_C, kNoBass, 0x4A1},
      {"Cm(maj7)", CKeyEnh_C, kNoBass, 0x889},
      {"C5", CKeyEnh_C, kNoBass, 0x081},
      {"Am7/G", CKeyEnh_A, CKeyEnh_G, 0x489},
      // The Unicode signs read as "#" and "b".
      {"C\xE2\x99\xAFm7", CKeyEnh_Cis, kNoBass, 0x489},
      {"B\xE2\x99\xAD" "7/\xE2\x99\xAF" "9/D", CKeyEnh_Bb, CKeyEnh_D, 0x499},
  });
}

// These words match as prefixes, so "nochordabc" still counts. The blank matters: "nochord" gives
// NoChordYield, but "No Chord" gives Undef unless Yield or Force follows. A leading "-" is Undef
// even in "-7", whereas after a root it means minor.
TEST(ChordParser, NoChordWords) {
  struct Case {
    const char* text;
    const CChordLite& expected;
  };
  const Case cases[] = {
      {"undef", CChordLite_Undef},          {"Undefined", CChordLite_Undef},
      {"undefined chord", CChordLite_Undef}, {"-", CChordLite_Undef},
      {"-7", CChordLite_Undef},             {"No Chord", CChordLite_Undef},
      {"nochord", CChordLite_NoChordYield}, {"NoChord", CChordLite_NoChordYield},
      {"nochordyield", CChordLite_NoChordYield}, {"nochordabc", CChordLite_NoChordYield},
      {"No Chord Yield", CChordLite_NoChordYield}, {"N.C.", CChordLite_NoChordYield},
      {"N.C", CChordLite_NoChordYield},     {"NC", CChordLite_NoChordYield},
      {"n.c.", CChordLite_NoChordYield},    {"NoChordForce", CChordLite_NoChordForce},
      {"No Chord Force", CChordLite_NoChordForce},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Compares the whole chord with the library's constant, not just root and mask.
    EXPECT_EQ(CChordLite(c.text, CurrentChordNamePrefs), c.expected);
  }
  // Only at the very start: a leading blank makes a chord without root.
  ExpectParses({{" undef", CKeyEnh_Undef, kNoBass, 0x091}, {" N.C.", CKeyEnh_Undef, kNoBass, 0x091}});
}

// A missing root does not stop the parse: the chord words are still read, and with none of them
// the mask falls back to the major triad 0x091. The root is looked for at the very start, so "(C)"
// has none.
TEST(ChordParser, TextWithoutRootStillReadsItsChord) {
  ExpectParses({
      {"", CKeyEnh_Undef, kNoBass, 0x091},
      {"   ", CKeyEnh_Undef, kNoBass, 0x091},
      {"xyz", CKeyEnh_Undef, kNoBass, 0x091},
      {"m7", CKeyEnh_Undef, kNoBass, 0x489},
      {"(C)", CKeyEnh_Undef, kNoBass, 0x091},
  });
  // A null pointer must read like empty text. The cast gives the null a character pointer type, so
  // that the constructor for C strings is chosen.
  EXPECT_EQ(CChordLite(static_cast<char const*>(nullptr), CurrentChordNamePrefs), CChordLite("", CurrentChordNamePrefs));
}

// ------------------------------------------------------------ the words

TEST(ChordParser, BasicChordWords) {
  // A sus word takes the third away: Csus4 has the tones 0, 5 and 7, which is 0x0A1. "sus" without
  // a number means sus4, and "s" followed by 2 or 4 is enough.
  ExpectMasks(CKeyEnh_C, {
                             {"Cm", 0x089},   {"Cmi", 0x089},   {"Cmin", 0x089},  {"C-", 0x089},
                             {"C aug", 0x111}, {"C+", 0x111},   {"Cdim", 0x049},  {"Csus2", 0x085},
                             {"Csus 2", 0x085}, {"Cs2", 0x085}, {"Csus4", 0x0A1}, {"Csus", 0x0A1},
                             {"Cs 4", 0x0A1}, {"Cdrone", 0x081},
                             // Read as options, not as the basic chord.
                             {"C7sus4", 0x4A1}, {"C9sus4", 0x4A5}, {"Cno3", 0x081}, {"C(omit 3)", 0x081},
                             {"C(b5)", 0x051},
                         });
  // The power chord on C flat: a "b" right after the letter is the root's.
  ExpectParses({{"Cb5", CKeyEnh_Cb, kNoBass, 0x081}});
}

TEST(ChordParser, OptionWords) {
  // An altered fifth replaces the perfect one, while an altered upper tone leaves it: C7#5 is
  // 0x511, but C7b13 is 0x591 with bits 7 and 8 both set. In the same way C7b5 is 0x451 and C7#11
  // is 0x4D1. "add" brings in one tone without the seventh, so Cadd9 is 0x095 where C9 is 0x495.
  ExpectMasks(CKeyEnh_C, {
                             {"C7", 0x491},       {"Cseventh", 0x491}, {"Cm7", 0x489},     {"Cdim7", 0x249},
                             {"C6", 0x291},       {"Cm6", 0x289},      {"C7b5", 0x451},    {"C7#5", 0x511},
                             {"C7b13", 0x591},    {"C(b9)", 0x493},    {"C7(b9)", 0x493},  {"C7#9", 0x499},
                             {"Cadd9", 0x095},    {"Cadd 2", 0x095},   {"Cmaj 9", 0x895},  {"Cj9", 0x895},
                             {"C(b3)", 0x099},    {"Csus2(3)", 0x095}, {"C11", 0x4B5},     {"C7#11", 0x4D1},
                             {"Cadd11", 0x0B1},   {"Cadd 4", 0x0B1},   {"Cadd#11", 0x0D1}, {"Cmaj7#11", 0x8D1},
                             {"C7(13)", 0x691},   {"Cj7", 0x891},      {"Cma 7", 0x891},
                             // Unknown letters are skipped one by one.
                             {"C7alt", 0x491},
                             // Erasing comes last: the sus4 takes the sharp ninth
                             // with the third.
                             {"C7#9 sus4", 0x4A1},
                         });
}

// ------------------------------------------------------------ rulings

TEST(ChordParser, BassOnlyWhenTheKeyNameEndsTheText) {
  // Blanks, line ends and closing brackets may follow the bass name without spoiling it. Anything
  // else after it sends the text to the options, which is how "/b5" and "/b9" stay alterations
  // instead of becoming a B flat bass.
  ExpectParses({
      {"C/E", CKeyEnh_C, CKeyEnh_E, 0x091},
      {"C/E ", CKeyEnh_C, CKeyEnh_E, 0x091},
      {"C/E\t", CKeyEnh_C, CKeyEnh_E, 0x091},
      {"C/E\r\n", CKeyEnh_C, CKeyEnh_E, 0x091},
      {"C/ Eb", CKeyEnh_C, CKeyEnh_Eb, 0x091},
      {"C/eb", CKeyEnh_C, CKeyEnh_Eb, 0x091},
      {"C/Bb", CKeyEnh_C, CKeyEnh_Bb, 0x091},
      {"C/H", CKeyEnh_C, CKeyEnh_B, 0x091},
      {"C7(b9/E)", CKeyEnh_C, CKeyEnh_E, 0x493},
      {"[C/E]", CKeyEnh_Undef, CKeyEnh_E, 0x091},
      // The last separator counts.
      {"C/E/G", CKeyEnh_C, CKeyEnh_G, 0x091},
      // A key name followed by more text is an option.
      {"Cm7/b5", CKeyEnh_C, kNoBass, 0x449},
      {"Cm7/\xE2\x99\xAD" "5", CKeyEnh_C, kNoBass, 0x449},
      {"C7/b9", CKeyEnh_C, kNoBass, 0x493},
      {"C6/9", CKeyEnh_C, kNoBass, 0x295},
      {"C/E b", CKeyEnh_C, kNoBass, 0x091},
      {"C/x", CKeyEnh_C, kNoBass, 0x091},
      {"C/", CKeyEnh_C, kNoBass, 0x091},
  });
  // Other separators, or none.
  CChordNamePrefs backslash = CurrentChordNamePrefs;
  // Each character of mBassSeparators is a separator of its own, not part of one longer string.
  // With both set, the later one in the text wins in either order, and an empty string turns bass
  // reading off.
  backslash.mBassSeparators = "\\";
  ExpectParses({{"C\\E", CKeyEnh_C, CKeyEnh_E, 0x091}, {"C/E", CKeyEnh_C, kNoBass, 0x091}}, backslash);
  backslash.mBassSeparators = "/\\";
  ExpectParses({{"C\\E/G", CKeyEnh_C, CKeyEnh_G, 0x091}, {"C/E\\G", CKeyEnh_C, CKeyEnh_G, 0x091}}, backslash);
  backslash.mBassSeparators = "";
  ExpectParses({{"C/E", CKeyEnh_C, kNoBass, 0x091}}, backslash);
}

TEST(ChordParser, CommaSeparatedNames) {
  // Commas and empty parts between them add nothing, so "C, m,7" reads like Cm7. No special
  // preferences are passed here: comma-separated names are read with the current ones.
  ExpectParses({
      {"C,,", CKeyEnh_C, kNoBass, 0x091},
      {"C, m,7", CKeyEnh_C, kNoBass, 0x489},
      {"C,m,7", CKeyEnh_C, kNoBass, 0x489},
      {"C, dim,7", CKeyEnh_C, kNoBass, 0x249},
      {"C, aug,", CKeyEnh_C, kNoBass, 0x111},
      {"C,,7/9", CKeyEnh_C, kNoBass, 0x495},
      {"C,7,sus4", CKeyEnh_C, kNoBass, 0x4A1},
      {"C, m,ma7", CKeyEnh_C, kNoBass, 0x889},
      {"C,,,/ E", CKeyEnh_C, CKeyEnh_E, 0x091},
      {"F#, m,7,/ E", CKeyEnh_Fis, CKeyEnh_E, 0x489},
  });
}

TEST(ChordParser, MusiciansWords) {
  // Case counts for the letter M, so it has to be judged from the text before lower-casing: Cm7 is
  // 0x489 and CM7 is 0x891. For implied tones, C13 brings 10, 14, 17 and 21; in C13b9 the 13
  // replaces the implied 14, giving bits 0, 1, 4, 5, 7, 9 and 10, or 0x6B3. In C7(9,b9) the ninth
  // is written out, so both ninths stay: 0x497.
  ExpectMasks(CKeyEnh_C, {
                             // maj and ma are major; "mad" is "m" and "add".
                             {"Cmaj", 0x091},
                             {"Cma", 0x091},
                             {"CMaj7", 0x891},
                             {"CMAJ7", 0x891},
                             {"Cma9", 0x895},
                             {"Cmadd 9", 0x08D},
                             {"Cmadd9", 0x08D},
                             // An upper-case M is major unless "i" follows.
                             {"CM", 0x091},
                             {"CM7", 0x891},
                             {"CM9", 0x895},
                             {"Cmaj11", 0x8B5},
                             {"Cmaj13", 0xAB5},
                             {"CM13", 0xAB5},
                             {"Cma13(#11)", 0xAD5},
                             {"CMadd9", 0x095},
                             {"CMi7", 0x489},
                             {"CMin7", 0x489},
                             {"CMI7", 0x489},
                             {"CmM7", 0x889},
                             {"C-M7", 0x889},
                             {"Cm(M7)", 0x889},
                             {"CDIM7", 0x249},
                             {"C-7", 0x489},
                             // "add" before an altered ninth adds that tone alone.
                             {"Cadd b9", 0x093},
                             {"Caddb9", 0x093},
                             {"Cadd \xE2\x99\xAD" "9", 0x093},
                             {"Cmaj7 b9", 0x893},
                             // An altered extension replaces only an implied tone.
                             {"C13b9", 0x6B3},
                             {"C13#9", 0x6B9},
                             {"C13#11", 0x6D5},
                             {"C11b9", 0x4B3},
                             {"C9#11", 0x4D5},
                             {"C7(9,b9)", 0x497},
                             // "-" and "+" before 5, 9, 11, 13 are flat and sharp.
                             {"Cm7-5", 0x449},
                             {"C7+5", 0x511},
                             {"C7-9", 0x493},
                             {"C7+9", 0x499},
                             {"C7+11", 0x4D1},
                             {"C7-13", 0x591},
                             {"C7(-5)", 0x451},
                             {"C7-", 0x491},
                             // After the root "-" is minor, "+" augmented.
                             {"C-9", 0x48D},
                             {"C+7", 0x511},
                             {"C+5", 0x111},
                             {"C+9", 0x515},
                         });
  // The accidental belongs to the root before M is read, and the major reading of M also holds
  // with a bass.
  ExpectParses({{"DM", CKeyEnh_D, kNoBass, 0x091}, {"EbM7", CKeyEnh_Eb, kNoBass, 0x891},
                {"BM7/D#", CKeyEnh_B, CKeyEnh_Dis, 0x891}});
}

// Spellings of real lead sheets: "o" after the root is diminished, "ø" and
// "o/" half-diminished, a "+" after a seventh or ninth the sharp fifth.
TEST(ChordParser, LeadSheetSpellings) {
  // The escaped byte pairs are the UTF-8 forms of ø and Ø. In C7+ the sharp fifth replaces the
  // fifth, giving bits 0, 4, 8 and 10, or 0x511.
  ExpectMasks(CKeyEnh_C, {
                             {"Co", 0x049},
                             {"Co7", 0x249},
                             {"CO7", 0x249},
                             {"C\xC3\xB8", 0x449},
                             {"C\xC3\xB8" "7", 0x449},
                             {"C\xC3\x98" "7", 0x449},
                             {"C\xC3\xB8" "9", 0x44D},
                             {"Co/", 0x449},
                             {"Co/7", 0x449},
                             // "omit" stays an option.
                             {"Comit3", 0x081},
                             {"C7+", 0x511},
                             {"C9+", 0x515},
                             {"Cmaj7+", 0x911},
                             {"C7+ b9", 0x513},
                             // Before 5, 9, 11, 13 the sign alters that tone.
                             {"C7+9", 0x499},
                             // Elsewhere a trailing "+" is no fifth.
                             {"C6+", 0x291},
                             {"C13+", 0x6B5},
                         });
  // "o/" competes with the bass separator. When a key name ends the text the slash starts a bass,
  // so Co/E is a plain diminished triad, 0x049, over E, not a half-diminished chord.
  ExpectParses({{"G#o", CKeyEnh_Gis, kNoBass, 0x049},
                {"Bb7+", CKeyEnh_Bb, kNoBass, 0x511},
                {"Co/E", CKeyEnh_C, CKeyEnh_E, 0x049},
                {"Co7/Bb", CKeyEnh_C, CKeyEnh_Bb, 0x249},
                {"C\xC3\xB8/Gb", CKeyEnh_C, CKeyEnh_Gb, 0x449}});
}

TEST(ChordParser, PreferencesSteerRootAndBassLetters) {
  CChordNamePrefs german = CurrentChordNamePrefs;
  // With this set, B means B flat and H means B, for root and bass alike. H is read as B without
  // it too, so the flag changes the meaning of B alone.
  german.mGermanB = true;
  ExpectParses({{"B7", CKeyEnh_Bb, kNoBass, 0x491}, {"H7", CKeyEnh_B, kNoBass, 0x491},
                {"C/B", CKeyEnh_C, CKeyEnh_Bb, 0x091}},
               german);
}

// ------------------------------------------------------------ steps and entry points

TEST(ChordParser, StepsOfTheParse) {
  // The steps are called directly on text that is already lower case, starting at position 1, just
  // past the root letter.
  CChordSetFromStringHelper helper;
  helper.mLowerCaseString = "c  dim7";
  int pos = 1;
  EXPECT_EQ(helper._BasicChordSemitonesFromString(pos), CSemitones(0x049));
  // The two blanks are skipped and "dim" is consumed, so the position moves from 1 to 6, where the
  // 7 stands.
  EXPECT_EQ(pos, 6);
  EXPECT_EQ(helper.mBasicChord, bc_dim);
  const auto [add, erase] = helper._AddAndEraseIntvlsForOptionsFromString(pos, CurrentChordNamePrefs);
  // The remembered dim turns the 7 into a diminished seventh, 9 semitones instead of 10. The -1
  // ends the argument list and is no interval.
  EXPECT_EQ(add, CIntvlSet(9, -1));
  EXPECT_TRUE(erase.empty());

  // Clears the dim left by the first case, because the steps are called without SetFromString and
  // the check below expects 0.
  helper.mBasicChord = 0;
  helper.mLowerCaseString = "cmaj7";
  pos = 1;
  EXPECT_EQ(helper._BasicChordSemitonesFromString(pos), CSemitones(0x091));
  // "maj" is not consumed as a basic chord: the position stays put, so the option step can read
  // "maj7" as one word.
  EXPECT_EQ(pos, 1);
  EXPECT_EQ(helper.mBasicChord, 0);

  helper.mLowerCaseString = "c7b5/e";
  const auto [add2, erase2] = helper._AddAndEraseIntvlsForOptionsFromString(1, CurrentChordNamePrefs);
  // The flat fifth both adds 6 and erases 7; the 7 of the name adds 10. The bass letter after the
  // slash leaves no trace in either set.
  EXPECT_EQ(add2, CIntvlSet(6, 10, -1));
  EXPECT_EQ(erase2, CIntvlSet(7, -1));
  EXPECT_EQ(helper._BassKeyNrAndEnhFromString(CurrentChordNamePrefs), CKeyEnh_E);

  // The sets collect over several calls. Here 9 finds the seventh already present and just adds
  // 14, while below 11 starts from an empty set and brings 10, 14 and 17.
  CIntvlSet a(10, -1), e;
  pos = 1;
  helper._AddAndEraseIntvlsForSingleOptionFromString("x9", pos, a, e);
  EXPECT_EQ(pos, 2);
  EXPECT_EQ(a, CIntvlSet(10, 14, -1));
  a.clear();
  pos = 0;
  helper._AddAndEraseIntvlsForSingleOptionFromString("11", pos, a, e);
  EXPECT_EQ(a, CIntvlSet(10, 14, 17, -1));
  pos = 0;
  helper._AddAndEraseIntvlsForSingleOptionFromString("?", pos, a, e);
  // An unknown character must still move the position on by one, or a loop over the options would
  // stand still.
  EXPECT_EQ(pos, 1);
  CChordSetFromStringHelper::_EraseThirds(e);
  // Both thirds are listed, so the erasing works for minor and major chords alike.
  EXPECT_EQ(e, CIntvlSet(3, 4, -1));

  // A helper used before reads the next text afresh.
  CChordLite chord;
  // If the dim of the first text were still remembered, the 7 of the second would give bit 9
  // instead of bit 10, and the mask would not be 0x491.
  helper.SetFromString("Cdim", chord, CurrentChordNamePrefs);
  helper.SetFromString("C7", chord, CurrentChordNamePrefs);
  EXPECT_EQ(chord.mSemitones, CSemitones(0x491));
  EXPECT_TRUE(helper._StringShouldSetUndefOrNoChord(chord) == false);
}

TEST(ChordParser, KeywordLists) {
  // Comparing vectors pins the order as well as the words. Order matters where one word begins
  // another: a scan that takes the first match would stop at "sus" and leave the 4 behind if "sus"
  // came before "sus4".
  EXPECT_EQ(s_sus2Keywords, (std::vector<std::string>{"sus 2", "sus2", "s 2", "s2"}));
  EXPECT_EQ(s_sus4Keywords, (std::vector<std::string>{"sus 4", "sus4", "sus", "s 4", "s4"}));
  EXPECT_EQ(s_maj7Keywords, (std::vector<std::string>{"maj 7", "maj7", "ma 7", "ma7", "j 7", "j7"}));
  EXPECT_EQ(s_maj9Keywords, (std::vector<std::string>{"maj 9", "maj9", "ma 9", "ma9", "j 9", "j9"}));
}

TEST(ChordParser, IntoFullChords) {
  CChordHeavy chord(12);
  SetFromString("Am7/G", chord, CurrentChordNamePrefs);
  // The 7 is the G of the bass, in the lowest octave; 57, 60, 64 and 67 are A, C, E and G of the
  // chord itself.
  EXPECT_EQ(Nrs(chord), (std::vector<long>{7, 57, 60, 64, 67}));
  // Parsing replaces the notes but keeps the wrap interval the chord was built with.
  EXPECT_EQ(chord.IntvlSet().mWrapIntvl, 12);
  EXPECT_EQ(chord.Name(CurrentChordNamePrefs), "Am7/G");

  SetFromString("N.C.", chord, CurrentChordNamePrefs);
  EXPECT_EQ(chord, CChordHeavy_NoChordYield);
  // Starts from a fresh chord with another wrap interval, to show that an undefined result empties
  // the notes yet leaves the 36 alone.
  chord = CChordHeavy(36);
  SetFromString("No Chord", chord, CurrentChordNamePrefs);
  EXPECT_TRUE(chord.IsUndef());
  EXPECT_TRUE(chord.Notes().empty());
  EXPECT_EQ(chord.IntvlSet().mWrapIntvl, 36);

  CChordLite lite;
  // The member function and the free function are both ways into the same parse, here for the
  // light chord.
  lite.SetFromString("Gsus4", CurrentChordNamePrefs);
  EXPECT_EQ(lite, CChordLite(CKeyEnh_G, kNoBass, CSemitones(0x0A1)));
  SetFromString("F/A", lite, CurrentChordNamePrefs);
  EXPECT_EQ(lite, CChordLite(CKeyEnh_F, CKeyEnh_A, CSemitones(0x091)));
}

// ------------------------------------------------------------ round trip

// Every root spelling up to one accidental, every chord of the chord-type
// table, in root position and over each of its tones: the name the library
// writes under each preference set reads back as the same root, bass key and
// mask.
TEST(ChordParser, ReadsBackEveryNameTheLibraryWrites) {
  CChordNamePrefs comma = CurrentChordNamePrefs;
  comma.mCommaSeparatedNameParts = true;
  // Each name is read back with the preferences that wrote it, since separators and letter names
  // depend on them.
  const CChordNamePrefs* prefsSets[] = {&CurrentChordNamePrefs, &ChordNamePrefsNonUTF8, &CurrentChordNamePrefs_Pendrix,
                                        &comma};
  int checked = 0;
  for (const CKeyEnh& root : CKeyEnh_AllUpToOneAccidental) {
    for (const CChordType& row : s_chordTypes.mBuiltIn) {
      const CSemitones mask = row.mIntvlSet.ToSemitones();
      std::vector<CKeyEnh> basses = {kNoBass};
      for (int i : row.mIntvlSet) {
        // Skips the root and its octaves, as a chord over its own root is root position, already
        // covered by kNoBass.
        if (i % 12 != 0) basses.push_back(root + i);
      }
      for (const CKeyEnh& bass : basses) {
        const CChordLite chord(root, bass, mask);
        const CChordHeavy heavy = chord.ToChordHeavy(24);
        for (const CChordNamePrefs* prefs : prefsSets) {
          const std::string name = heavy.Name(*prefs);
          const CChordLite back(name, *prefs);
          // ASSERT ends the test at the first mismatch, so that one broken rule does not print
          // thousands of failures.
          ASSERT_EQ(back.mRootKeyEnh, root) << row.mName << ": " << name;
          // Compares the key number alone, so the bass may come back under another spelling of the
          // same key; the root must keep its spelling.
          ASSERT_EQ(back.mBassKeyEnh.mKeyNr, bass.mKeyNr) << row.mName << ": " << name;
          ASSERT_EQ(back.mSemitones, mask) << row.mName << ": " << name;
          ++checked;
        }
      }
    }
  }
  // Guards against a loop that silently runs over too little. 21 is the number of roots, 4 the
  // preference sets, and 125 the sum over the chord table of one root position plus one bass for
  // each tone that is no multiple of 12. A new chord type with three such tones raises 125 by 4.
  EXPECT_EQ(checked, 21 * 4 * 125);
}

}  // namespace
}  // namespace tessaloom
