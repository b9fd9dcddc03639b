/*
 * Exercises the chord grid and its finger elements through their public calls. A grid is filled
 * with elements given by finger, fret index and covered strings, then asked what follows from
 * them: sounding frets, barre lookups, spot counts, bit masks, emptiness and equality. Elements
 * check their own ranges and the grid adds none that fails. Steps inside a test share one grid, so
 * later expectations depend on earlier edits.
 */
#include "tessaloom/chordgrid/gch_basic_chord.h"

#include <gtest/gtest.h>

#include "grid_fixtures.h"
#include "tessaloom/chordgrid/gch_chord_elem.h"

namespace tessaloom {
namespace {

using grid_test::OpenCMajor;

std::shared_ptr<GChBasicChord> NewChord() { return GChBasicChord::initWithShortTuning(kGChDefaultGuitarShortTuning); }

TEST(GChChordElem, RefusesValuesOutOfRange) {
  // Finger runs from 0 to 5, fret index from 0 to 31 and string from 0 to 15, with the lowest
  // covered string not above the highest. Each refused row breaks just one of these rules.
  struct Case { int finger, fret, minStr, maxStr; bool made; };
  const Case cases[] = {
      {0, 0, 0, 0, true}, {5, 31, 15, 15, true}, {1, 1, 0, 5, true},
      {1, 1, 3, 2, false}, {6, 1, 0, 0, false}, {1, 32, 0, 0, false}, {1, 1, 0, 16, false},
      {-1, 1, 0, 0, false}, {1, -1, 0, 0, false}, {1, 1, -1, 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GChChordElem::initWithFingerNumber(c.finger, c.fret, c.minStr, c.maxStr, 0) != nullptr, c.made)
        << c.finger << " " << c.fret << " " << c.minStr << " " << c.maxStr;
  }
  auto e = GChChordElem::initWithFingerNumber(3, 2, 1, 1, 0);
  e->setFingerNumber(6);
  e->setAbsFretIndex(40);
  e->setCoveredMinStr(4, 3);
  EXPECT_EQ(e->description(),
            "fingerNumber = 3  absFretIndex = 2  coveredMinStr = 1  coveredMaxStr = 1  fingerPointType = 0\n");
  // Shifting skips the range check that made the setter refuse 40: 2 - 3 is -1, which the byte
  // holds as 255.
  e->shiftFretIndexBy(-3);  // wraps within the byte
  EXPECT_EQ(e->absFretIndex(), 255);
}

TEST(GChBasicChord, AddsOnlyElementsTheElementAccepts) {
  auto c = NewChord();
  EXPECT_EQ(c->addChordElem_fingerNumber(1, 1, 3, 2), nullptr);
  EXPECT_EQ(c->chordElemCount(), 0u);
  EXPECT_NE(c->addChordElem_fingerNumber(1, 1, 2, 3), nullptr);
  EXPECT_EQ(c->chordElemCount(), 1u);
}

TEST(GChBasicChord, SoundingFretsBarresAndMutes) {
  auto c = NewChord();
  c->addChordElem_fingerNumber(1, 3, 0, 5);       // barre at fret index 3
  c->addChordElem_fingerNumber(3, 5, 2);          // spot at 5 on string 2
  c->addChordElem_fingerNumber(4, 7, 2, 2, 1);    // optional spot above it
  // String 2 gives 5 + 1 = 6 because the optional spot at 7 does not sound, and string 0 has only
  // the barre, 3 + 1 = 4. Strings outside 0 to 15 give -1, as a muted string does.
  EXPECT_EQ(c->maxAbsFretIndexPlusOneForStringIndex(2), 6);
  EXPECT_EQ(c->maxAbsFretIndexPlusOneForStringIndex(0), 4);
  EXPECT_EQ(c->maxAbsFretIndexPlusOneForStringIndex(16), -1);
  EXPECT_EQ(c->maxAbsFretIndexPlusOneForStringIndex(-1), -1);
  EXPECT_FALSE(c->hasOpenStrings());
  // Index 2 lies below the barre at 3, which covers strings 1 to 4. Index 3 is the barre itself,
  // so it is not in the shadow.
  EXPECT_TRUE(c->liesInBarreShadow_absFretIndex(2, 1, 4));
  EXPECT_FALSE(c->liesInBarreShadow_absFretIndex(3, 1, 4));
  EXPECT_FALSE(c->liesInBarreShadow_absFretIndex(2, 1, 16));
  EXPECT_EQ(c->fretIndexForBarreSpot_strIndex0(5, 0), 3);
  EXPECT_EQ(c->fretIndexForBarreSpot_strIndex0(0, 5), 3);
  EXPECT_TRUE(c->hasBarreSpot_strIndex0(5, 0, 3, 1));
  // Spot counts leave out the barre, though it also covers string 2: one real and one optional
  // spot make 2.
  EXPECT_EQ(c->numberOfSpotsForStringIndex(2), 2);
  EXPECT_EQ(c->numberOfRealSpotsForStringIndex(2), 1);
  EXPECT_EQ(c->numberOfOptionalSpotsForStringIndex(2), 1);
  EXPECT_EQ(c->optionalSpotAtMaxIndexForStringIndex(2)->absFretIndex(), 7);
  EXPECT_EQ(c->elemAtAbsFretIndex(3, 4)->coveredMaxStr(), 5);
  EXPECT_EQ(c->spotAtAbsFretIndex(3, 4), nullptr);

  c->setMuted(true, 2);
  EXPECT_EQ(c->maxAbsFretIndexPlusOneForStringIndex(2), -1);
  EXPECT_FALSE(c->isOpenForStringIndex(2));

  c->removeSpotsForStringIndex(2, /*onlyLastElement=*/true);
  EXPECT_EQ(c->numberOfOptionalSpotsForStringIndex(2), 0);
  EXPECT_EQ(c->numberOfRealSpotsForStringIndex(2), 1);
  c->removeRealSpotsForStringIndex(2, false);
  EXPECT_EQ(c->numberOfSpotsForStringIndex(2), 0);
  EXPECT_EQ(c->chordElemCount(), 1u);  // the barre stays
}

TEST(GChBasicChord, MasksStayInRange) {
  GChShortTuning twelve{};
  for (int i = 0; i < 12; ++i) twelve[i] = static_cast<std::uint8_t>(40 + i);
  auto c = GChBasicChord::initWithShortTuning(twelve);
  // The mute mask holds 16 strings whatever the tuning has, so string 12 sets its bit although
  // this tuning ends at string 11. Indices 16 and -1 change nothing.
  c->setMuted(true, 12);
  EXPECT_EQ(c->isMutedMask(), 1u << 12);
  for (int s = 0; s < 12; ++s) EXPECT_FALSE(c->isMutedForStringIndex(s));
  c->setMuted(true, 16);
  c->setMuted(true, -1);
  EXPECT_EQ(c->isMutedMask(), 1u << 12);
  EXPECT_FALSE(c->isMutedForStringIndex(99));

  c->setIsFavorite(true, 33);  // bit 1
  c->setIsFavorite(true, -1);  // bit 31
  EXPECT_EQ(c->isFavoriteMask(), 0x80000002u);
  EXPECT_TRUE(c->isFavoriteForTransposeIndex(1));
  EXPECT_TRUE(c->isFavoriteForTransposeIndex(31));
  c->setChordType(0xFFFF);
  EXPECT_EQ(c->chordType(), 65535);  // the stored byte widened with its sign
  c->setChordType(20);
  EXPECT_EQ(c->chordType(), 20);
}

TEST(GChBasicChord, EmptinessEqualityAndFrets) {
  auto c = NewChord();
  EXPECT_TRUE(c->isEmpty());
  c->setDifficultyLevel(1);
  EXPECT_FALSE(c->isEmpty());
  c->setUserName("mine");
  c->clearAll();
  EXPECT_TRUE(c->isEmpty());
  EXPECT_FALSE(c->userName());

  auto a = OpenCMajor();
  auto b = GChBasicChord::initWithShortTuning(kGChDefaultGuitarShortTuning);
  // The elements go in here in the opposite order to the fixture's, so equality must not depend on
  // the order of adding.
  b->setMuted(true, 0);
  b->addChordElem_fingerNumber(1, 0, 4);
  b->addChordElem_fingerNumber(2, 1, 2);
  b->addChordElem_fingerNumber(3, 2, 1);
  b->setRootNote(0);
  b->setBassNote(0);
  b->setDifficultyLevel(1);
  EXPECT_TRUE(a->isEqualToChordRange(b.get(), true));
  b->setIsFavorite(true, 0);
  EXPECT_FALSE(a->isEqualToChordRange(b.get(), true));
  EXPECT_TRUE(a->isEqualToChordRange(b.get(), false));
  b->chordElems()[0]->setFingerNumber(4);
  EXPECT_FALSE(a->isEqualToChordRange(b.get(), false));
  EXPECT_FALSE(a->isEqualToChordRange(nullptr, false));

  auto high = NewChord();
  high->addChordElem_fingerNumber(1, 7, 0);
  high->addChordElem_fingerNumber(1, 9, 1);
  // A grip that fits into the first 5 frets is shown from 0, as 1 and 3 do below; 9 does not fit,
  // so the view starts at the lowest fret, 7.
  EXPECT_EQ(high->firstShownFretForNumberOfFrets(5), 7);
  EXPECT_EQ(high->lowestFingeredFret(), 7);
  auto low = NewChord();
  low->addChordElem_fingerNumber(1, 1, 0);
  low->addChordElem_fingerNumber(1, 3, 1);
  EXPECT_EQ(low->firstShownFretForNumberOfFrets(5), 0);
  EXPECT_EQ(NewChord()->lowestFingeredFret(), 0);
  const auto sorted = low->sortedChordElems();
  EXPECT_EQ(sorted.front()->absFretIndex(), 1);
}

}  // namespace
}  // namespace tessaloom
