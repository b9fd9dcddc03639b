#include "tessaloom/chordgrid/gch_harmony.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "grid_fixtures.h"
#include "tessaloom/chordgrid/gch_chord.h"
#include "tessaloom/chordgrid/gch_chord_descr.h"
#include "tessaloom/chordgrid/gch_database.h"
#include "tessaloom/chordgrid/gch_frets_text.h"
#include "tessaloom/chordgrid/gch_library.h"
#include "tessaloom/chordgrid/gch_simple_database.h"
#include "tessaloom/chordgrid/gch_tuning_descr.h"
#include "tessaloom/theory/chord_types.h"

namespace tessaloom {
namespace {

using grid_test::OpenCMajor;

const std::string kFlat = "\xE2\x99\xAD";
const std::string kSharp = "\xE2\x99\xAF";

std::shared_ptr<GChChord> Grip(const char* frets) {
  auto basic = GChBasicChordFromFretsText(kGChDefaultGuitarShortTuning, frets);
  return basic ? GChChord::initWithChordRange(basic, 0) : nullptr;
}

std::shared_ptr<GChTuningDescr> DefaultTuningDescr() {
  auto t = GChTuningDescr::init();
  t->setNumberOfStrings(6);
  for (int s = 0; s < 6; ++s) t->setOpenStringPitch(kGChDefaultGuitarShortTuning[s], s);
  return t;
}

// The open C grip as a descriptor.
std::shared_ptr<GChChordDescr> OpenCDescr() {
  auto d = GChChordDescr::init();
  d->setMuted(true, 0);
  d->addFingerNum(3, 2, 1);
  d->addFingerNum(2, 1, 2);
  d->addFingerNum(1, 0, 4);
  d->setRootNote(0);
  return d;
}

TEST(GChHarmony, ChordTypesClampTheirIndex) {
  ASSERT_EQ(GChNumberOfChordTypes(), 30);
  const long last = GChNumberOfChordTypes() - 1;
  EXPECT_EQ(GChChordTypeNameForIndex(-5), GChChordTypeNameForIndex(0));
  EXPECT_EQ(GChChordTypeNameForIndex(0), "major");
  EXPECT_EQ(GChChordTypeNameForIndex(1000), GChChordTypeNameForIndex(last));
  EXPECT_EQ(GChChordTypeIdForIndex(-1), CChordTypeId_Major);
  EXPECT_EQ(GChChordTypeIdForIndex(1000), GChChordTypeIdForIndex(last));
  // Every row is found again by its identifier.
  for (long i = 0; i <= last; ++i) {
    EXPECT_EQ(GChChordTypeNameForId(GChChordTypeIdForIndex(i)), GChChordTypeNameForIndex(i)) << i;
  }
  EXPECT_EQ(GChChordTypeNameForId(CChordTypeId_Minor7), "minor 7");
  EXPECT_EQ(GChChordTypeNameForId(0), "");
  EXPECT_EQ(GChChordTypeNameForId(122), "");
}

// Common open and barre grips named from their frets with the roots
// proposed for them; the first five are the examples of the proposal rule.
TEST(GChHarmony, GripsAreNamedWithTheirProposedRoots) {
  const struct {
    const char* frets;
    int root;
    std::string name;
  } cases[] = {
      {"x 0 2 2 1 0", 9, "A m"},
      {"x 0 2 0 1 0", 9, "A m 7"},
      {"x 3 2 0 1 0", 0, "C"},
      {"2 4 4 2 2 2", 6, "F" + kSharp + " m"},
      {"0 2 2 1 0 0", 4, "E"},
      // No slash bass: the G in the bass does not show.
      {"3 3 2 0 1 0", 0, "C"},
      {"3 2 0 0 0 3", 7, "G"},
      {"x x 0 2 3 2", 2, "D"},
      {"0 2 2 0 0 0", 4, "E m"},
      {"x x 0 2 3 1", 2, "D m"},
      {"x 2 1 2 0 2", 11, "B 7"},
      {"0 2 0 1 0 0", 4, "E 7"},
      {"x x 0 2 1 1", 2, "D m 7"},
      {"1 3 3 2 1 1", 5, "F"},
      {"1 3 1 2 1 1", 5, "F 7"},
      {"x 1 3 3 3 1", 10, "B" + kFlat},
      {"x 2 4 4 3 2", 11, "B m"},
      {"x 4 6 4 5 4", 1, "C" + kSharp + " m 7"},
      {"x 1 3 1 3 1", 10, "B" + kFlat + " 7"},
  };
  for (const auto& c : cases) {
    auto chord = Grip(c.frets);
    ASSERT_TRUE(chord) << c.frets;
    const int root = GChProposedRootNoteFromChord(chord.get(), 0);
    EXPECT_EQ(root, c.root) << c.frets;
    EXPECT_EQ(GChHarmonyStringFromChord(chord.get(), root, -1, 0), c.name) << c.frets;
    // The chord object names itself with its own root.
    chord->basicChord()->setRootNote(static_cast<std::int8_t>(c.root));
    EXPECT_EQ(chord->chordName(0), c.name) << c.frets;
  }
}

// Every factory grid is named from its own root and table type, and is
// proposed its own root, but for the open major seventh on C: the scoring
// rules of root detection hear its doubled E as the root of E minor with a
// flat 13.
TEST(GChHarmony, FactoryGridsAreNamedAndProposedTheirRoots) {
  // The roots' default names, spelled as in C major.
  const std::string kRootNames[12] = {"C", "C" + kSharp, "D", "E" + kFlat, "E", "F",
                                      "F" + kSharp, "G", "G" + kSharp, "A", "B" + kFlat, "B"};
  auto db = GChSimpleDatabase::init();
  ASSERT_TRUE(db->readFromDbPackageAtPath(GChFactoryPackagePath()));
  const std::map<int, std::string> suffix = {{CChordTypeId_Major, ""},
                                             {CChordTypeId_Minor, " m"},
                                             {CChordTypeId_7, " 7"},
                                             {CChordTypeId_Minor7, " m 7"},
                                             {CChordTypeId_Maj7, " ma7"}};
  for (const auto& basic : db->allLibrariesForAnyTuning().at(0)->basicChords()) {
    auto chord = GChChord::initWithChordRange(basic, 0);
    const std::string frets = GChFretsText(*basic);
    ASSERT_EQ(suffix.count(basic->chordType()), 1u) << frets;
    EXPECT_EQ(chord->chordName(0), kRootNames[basic->rootNote()] + suffix.at(basic->chordType())) << frets;
    const int proposed = GChProposedRootNoteFromChord(chord.get(), 0);
    if (frets == "x 3 2 0 0 0") {
      EXPECT_EQ(proposed, 4);
    } else {
      EXPECT_EQ(proposed, basic->rootNote()) << frets;
    }
    // The capo raises the proposal with the pitches.
    EXPECT_EQ(GChProposedRootNoteFromChord(chord.get(), 2), (proposed + 2) % 12) << frets;
  }
}

TEST(GChHarmony, NamesTakeTheRootAsGivenAndItsSpelling) {
  auto c = GChChord::initWithChordRange(OpenCMajor(), 0);
  EXPECT_EQ(GChHarmonyStringFromChord(c.get(), -1, 0, 0), std::nullopt);
  EXPECT_EQ(GChHarmonyStringFromChord(c.get(), 12, 0, 0), std::nullopt);
  EXPECT_EQ(GChHarmonyStringFromChord(nullptr, 0, 0, 0), std::nullopt);
  EXPECT_EQ(GChHarmonyCommaSeparatedStringFromChord(c.get(), 12, 0, 0), std::nullopt);
  EXPECT_EQ(GChHarmonyStringFromChord(c.get(), 0, 0, 0), "C");
  EXPECT_EQ(GChHarmonyCommaSeparatedStringFromChord(c.get(), 0, 0, 0), "C,,");
  EXPECT_EQ(GChHarmonyCommaSeparatedStringFromChord(Grip("x 0 2 0 1 0").get(), 9, 0, 0), "A, m,7");
  // The capo raises the strings only: the caller passes the raised root.
  EXPECT_EQ(GChHarmonyStringFromChord(c.get(), 2, 0, 2), "D");
  EXPECT_EQ(GChHarmonyStringFromChord(c.get(), 2, 0, 0), "D no 3 7/9/11");
  EXPECT_EQ(c->chordName(2), "D");
  EXPECT_EQ(c->basicChord()->chordName(0, 2), "D");
  EXPECT_EQ(c->chordName(-3), "C");

  // The spelling choice names a black key's root (1 sharp, 2 flat, else as
  // in C major) and leaves a white key's letter alone.
  auto fSharpMinor = Grip("2 4 4 2 2 2");
  EXPECT_EQ(GChHarmonyStringFromChord(fSharpMinor.get(), 6, 0, 0), "F" + kSharp + " m");
  EXPECT_EQ(GChHarmonyStringFromChord(fSharpMinor.get(), 6, 1, 0), "F" + kSharp + " m");
  EXPECT_EQ(GChHarmonyStringFromChord(fSharpMinor.get(), 6, 2, 0), "G" + kFlat + " m");
  auto e = Grip("0 2 2 1 0 0");
  EXPECT_EQ(GChHarmonyStringFromChord(e.get(), 4, 2, 0), "E");
  EXPECT_EQ(GChHarmonyStringFromChord(c.get(), 0, 1, 0), "C");
  auto fSharpChord = GChChord::initWithChordRange(fSharpMinor->basicChord(), 0);
  fSharpMinor->basicChord()->setRootNote(6);
  fSharpChord->setRootEnhType(2);
  EXPECT_EQ(fSharpChord->chordName(0), "G" + kFlat + " m");
  EXPECT_EQ(fSharpMinor->basicChord()->chordName(2, 0), "G" + kFlat + " m");

  // A grid that sounds nothing is named from its root alone; the proposal
  // then falls back to the shortest name, of the lowest root.
  auto silent = Grip("x x x x x x");
  EXPECT_EQ(GChHarmonyStringFromChord(silent.get(), 10, 0, 0), "B" + kFlat);
  EXPECT_EQ(GChProposedRootNoteFromChord(silent.get(), 0), 0);
  EXPECT_EQ(GChProposedRootNoteFromChord(nullptr, 0), -1);
}

TEST(GChHarmony, UserNamesAndTheIndexSuffix) {
  auto basic = OpenCMajor();
  auto c = GChChord::initWithChordRange(basic, 0);
  EXPECT_EQ(c->chordNameWithIndex(true, 0), "C (0)");
  EXPECT_EQ(c->chordNameWithIndex(false, -2), "C");
  basic->setRootNote(-1);
  EXPECT_EQ(c->chordName(0), std::nullopt);
  EXPECT_EQ(c->chordNameWithIndex(true, 0), std::nullopt);
  EXPECT_EQ(basic->chordName(0, 0), std::nullopt);

  basic->setUserName(std::string(""));
  EXPECT_EQ(c->chordName(0), std::nullopt);
  const std::string riff = "\xF0\x9D\x84\x9E riff";  // outside the BMP
  basic->setUserName(riff);
  EXPECT_EQ(c->chordName(0), riff);
  EXPECT_EQ(c->chordNameWithIndex(true, 0), riff + " (0)");
  EXPECT_EQ(basic->chordName(0, 0), riff);
  basic->setRootNote(10);
  EXPECT_EQ(basic->chordName(0, 3), "Bb " + riff);
  EXPECT_EQ(c->chordName(3), riff);
  basic->setRootNote(12);
  EXPECT_EQ(basic->chordName(0, 0), " " + riff);
}

TEST(GChHarmony, DescriptorsAreNamedOnTheirTuning) {
  auto d = OpenCDescr();
  auto t = DefaultTuningDescr();
  EXPECT_EQ(d->chordNameWithTuningDescr(t.get()), "C");
  EXPECT_EQ(GChHarmonyCommaSeparatedStringFromChordDescr(d.get(), t.get(), 0, 0), "C,,");
  EXPECT_EQ(GChProposedRootNoteFromChordDescr(d.get(), t.get()), 0);
  // The tuning's capo is not added.
  t->setCapodasterOffset(2);
  EXPECT_EQ(d->chordNameWithTuningDescr(t.get()), "C");
  // Optional spots sound in a descriptor, not in a grid of a library: one
  // on the open G string at fret index 1 makes it an A.
  d->addFingerNum(4, 1, 3, 3, 1);
  EXPECT_EQ(d->chordNameWithTuningDescr(t.get()), "C 6");
  auto basic = OpenCMajor();
  basic->addChordElem_fingerNumber(4, 1, 3, 3, 1);
  EXPECT_EQ(basic->chordName(0, 0), "C");

  EXPECT_EQ(d->chordNameWithTuningDescr(nullptr), std::nullopt);
  EXPECT_EQ(GChHarmonyStringFromChordDescr(nullptr, t.get(), 0, 0), std::nullopt);
  EXPECT_EQ(GChHarmonyStringFromChordDescr(d.get(), t.get(), 12, 0), std::nullopt);
  EXPECT_EQ(GChProposedRootNoteFromChordDescr(d.get(), nullptr), -1);
  d->setRootNote(-1);
  EXPECT_EQ(d->chordNameWithTuningDescr(t.get()), std::nullopt);

  // A string count beyond the 16 pitch slots names the 16 strings.
  auto wide = GChTuningDescr::init();
  wide->setNumberOfStrings(16);
  for (int s = 0; s < 16; ++s) wide->setOpenStringPitch(40 + 5 * s, s);
  wide->setNumberOfStrings(200);
  auto open = GChChordDescr::init();
  EXPECT_TRUE(GChHarmonyStringFromChordDescr(open.get(), wide.get(), 4, 0).has_value());
  EXPECT_GE(GChProposedRootNoteFromChordDescr(open.get(), wide.get()), 0);
}

TEST(GChHarmony, MusicalSymbols) {
  const struct {
    std::string text, converted;
  } cases[] = {
      {"Bbm7", "B" + kFlat + "m7"},
      {"sus#4", "sus" + kSharp + "4"},
      {"", ""},
      // Every lower-case b changes, in any word.
      {"Ab dim b5 #11 abc", "A" + kFlat + " dim " + kFlat + "5 " + kSharp + "11 a" + kFlat + "c"},
      {"B", "B"},
  };
  for (const auto& c : cases) EXPECT_EQ(GChStringByConvertingMusicalSymbols(c.text), c.converted) << c.text;
}

TEST(GChFretsText, TokensAndGrids) {
  const struct {
    const char* token;
    std::optional<int> fret;
  } tokens[] = {{"x", kGChMutedFret}, {"0", 0}, {"1", 1}, {"32", 32}, {"33", std::nullopt},
                {"03", std::nullopt}, {"X", std::nullopt}, {"", std::nullopt}, {"-1", std::nullopt},
                {"1a", std::nullopt}, {"100", std::nullopt}};
  for (const auto& t : tokens) EXPECT_EQ(GChFretFromToken(t.token), t.fret) << t.token;

  EXPECT_EQ(GChFretsText(*OpenCMajor()), "x 3 2 0 1 0");
  // A barre at the first fret with spots above it; an optional spot does
  // not sound and is not shown.
  auto f = GChBasicChord::initWithShortTuning(kGChDefaultGuitarShortTuning);
  f->addChordElem_fingerNumber(1, 0, 0, 5);
  f->addChordElem_fingerNumber(3, 2, 1);
  f->addChordElem_fingerNumber(4, 2, 2);
  f->addChordElem_fingerNumber(2, 1, 3);
  f->addChordElem_fingerNumber(4, 4, 5, 5, 1);
  EXPECT_EQ(GChFretsText(*f), "1 3 3 2 1 1");

  auto grip = GChBasicChordFromFretsText(kGChDefaultGuitarShortTuning, " x 32  0 1 0 12 ");
  ASSERT_TRUE(grip);
  EXPECT_EQ(GChFretsText(*grip), "x 32 0 1 0 12");
  EXPECT_TRUE(grip->isMutedForStringIndex(0));
  EXPECT_EQ(grip->chordElemCount(), 3u);
  EXPECT_FALSE(GChBasicChordFromFretsText(kGChDefaultGuitarShortTuning, "x 0 2 2 1"));
  EXPECT_FALSE(GChBasicChordFromFretsText(kGChDefaultGuitarShortTuning, "x 0 2 2 1 0 0"));
  EXPECT_FALSE(GChBasicChordFromFretsText(kGChDefaultGuitarShortTuning, "x 0 2 2 1 33"));
  const int wrong[] = {0, 0, 0, 0, 0, -2};
  EXPECT_FALSE(GChBasicChordFromFrets(kGChDefaultGuitarShortTuning, wrong));
}

}  // namespace
}  // namespace tessaloom
