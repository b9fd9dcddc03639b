/*
 * Checks the chord object that wraps a shared grid and turns it into pitches, note names and roots
 * under a capo. The capo comes in as an argument of each query, and the grid stays shared, so
 * edits on either side show on the other.
 */
#include "tessaloom/chordgrid/gch_chord.h"

#include <gtest/gtest.h>

#include "grid_fixtures.h"

namespace tessaloom {
namespace {

using grid_test::OpenCMajor;

TEST(GChChord, PitchesOfTheOpenCGrip) {
  auto c = GChChord::initWithChordRange(OpenCMajor(), 0);
  const int expected[] = {-1, 60, 64, 67, 72, 76};
  // String 1 is open at 57 and stopped at fret index 2, so it sounds 57 + 2 + 1 = 60. A capo of 2
  // raises that to 62, a negative one counts as 0, and muted string 0 stays at -1.
  for (int s = 0; s < 6; ++s) {
    EXPECT_EQ(c->pitchForStringIndex(s, 0), expected[s]);
    EXPECT_EQ(c->pitchForStringIndex(s, 2), expected[s] < 0 ? -1 : expected[s] + 2);
    EXPECT_EQ(c->pitchForStringIndex(s, -4), expected[s]);
  }
  EXPECT_EQ(c->pitchForStringIndex(16, 0), -1);
  EXPECT_EQ(c->stringFromPitches(0), "C3 E3 G3 C4 E4 ");
  EXPECT_EQ(c->stringFromPitches(2), "D3 F#3 A3 D4 F#4 ");
  EXPECT_EQ(GChChord::initWithChordRange(nullptr, 0), nullptr);
}

TEST(GChChord, RootAndBassUnderTheCapo) {
  auto basic = OpenCMajor();
  auto c = GChChord::initWithChordRange(basic, 3);
  basic->setRootNote(10);
  // The root was changed after wrapping and is still seen: (10 + 3) % 12 = 1. An unset root of -1
  // stays -1 under a capo.
  EXPECT_EQ(c->rootNote(3), 1);
  EXPECT_EQ(c->rootNote(-5), 10);
  EXPECT_EQ(c->bassNote(14), 2);
  basic->setRootNote(-1);
  EXPECT_EQ(c->rootNote(7), -1);
  c->setTransposeIndex(5);
  EXPECT_EQ(c->transposeIndex(), 0);
  c->setIsFavorite(true);
  EXPECT_EQ(basic->isFavoriteMask(), 1u);
}

TEST(GChChord, SimilarChordsSoundTheSamePitchesOnEqualTunings) {
  auto a = GChChord::initWithChordRange(OpenCMajor(), 0);
  // Another grid sounding the same pitches: string 4 stopped as a barre.
  auto otherBasic = OpenCMajor();
  otherBasic->removeSpotsForStringIndex(4, false);
  otherBasic->addChordElem_fingerNumber(1, 0, 4, 4);
  otherBasic->setDifficultyLevel(4);
  EXPECT_TRUE(a->isSimilarToChord(GChChord::initWithChordRange(otherBasic, 0).get()));

  // Same grip, but each string is 12 lower, so the pitches differ and the chords are not similar.
  GChShortTuning lower = kGChDefaultGuitarShortTuning;
  for (int s = 0; s < 6; ++s) lower[s] = static_cast<std::uint8_t>(lower[s] - 12);
  auto sameGrip = GChBasicChord::initWithShortTuning(lower);
  for (const auto& e : a->chordElems()) sameGrip->addChordElem_fingerNumber(e->fingerNumber(), e->absFretIndex(), e->coveredMinStr(), e->coveredMaxStr());
  sameGrip->setMuted(true, 0);
  EXPECT_FALSE(a->isSimilarToChord(GChChord::initWithChordRange(sameGrip, 0).get()));
  EXPECT_FALSE(a->isSimilarToChord(nullptr));
}

}  // namespace
}  // namespace tessaloom
