/*
 * Covers choosing and ordering chords for display. The fixture builds one library of four grids on
 * the guitar tuning and a second, empty library on another tuning. Filtering works on the active
 * tuning, so a test must set it first or get an empty list. Matching grids come back wrapped as
 * chords, already sorted, and the sort is then tested by itself at the end.
 */
#include "tessaloom/chordgrid/gch_simple_database.h"

#include <gtest/gtest.h>

#include "grid_fixtures.h"
#include "tessaloom/chordgrid/gch_chord.h"
#include "tessaloom/chordgrid/gch_chord_order.h"
#include "tessaloom/chordgrid/gch_filter_parameter.h"
#include "tessaloom/chordgrid/gch_library.h"
#include "tessaloom/chordgrid/gch_tuning.h"

namespace tessaloom {
namespace {

std::shared_ptr<GChBasicChord> Grip(int root, int fret, int difficulty, int bass = -1, bool favorite = false) {
  auto c = GChBasicChord::initWithShortTuning(kGChDefaultGuitarShortTuning);
  c->addChordElem_fingerNumber(1, fret, 0, 5);
  c->setRootNote(static_cast<std::int8_t>(root));
  c->setBassNote(static_cast<std::int8_t>(bass));
  c->setDifficultyLevel(static_cast<std::uint8_t>(difficulty));
  c->setIsFavorite(favorite, 0);
  return c;
}

TEST(GChFilterParameter, SettersMapTheirValues) {
  auto f = GChFilterParameter::init();
  EXPECT_EQ(f->rootNoteToFilter(), -2);
  EXPECT_EQ(f->chordTypeToFilter(), -1);
  struct Case { long given, note, value, favorite; };
  // Notes use -2 for no restriction and -1 for chords without a root, and 12 wraps to 0. The
  // difficulty and favourite setters turn -1 into 0, which is a real filter value; it takes a
  // lower number such as -5 to get their unrestricted -1.
  const Case cases[] = {{-5, -2, -1, -1}, {-1, -1, 0, 0}, {0, 0, 0, 0}, {11, 11, 11, 1}, {12, 0, 12, 1}};
  for (const auto& c : cases) {
    f->setRootNoteToFilter(c.given, 2);
    f->setDifficultyToFilter(c.given);
    f->setIsFavoriteToFilter(c.given);
    EXPECT_EQ(f->rootNoteToFilter(), c.note) << c.given;
    EXPECT_EQ(f->difficultyToFilter(), c.value) << c.given;
    EXPECT_EQ(f->isFavoriteToFilter(), c.favorite) << c.given;
  }
  EXPECT_EQ(f->bassNoteToFilter(), -2);
  f->setNoRestrictions();
  EXPECT_EQ(f->isFavoriteToFilter(), -1);
}

class Filtering : public ::testing::Test {
 protected:
  void SetUp() override {
    db = GChSimpleDatabase::init();
    tuning = db->tuningWithDefaultGuitarTuning();
    lib = tuning->createLibraryWithPath(std::nullopt);
    lib->addBasicChord(Grip(10, 3, 1, 10));
    lib->addBasicChord(Grip(0, 1, 2, 4, true));
    lib->addBasicChord(Grip(-1, 0, 0));
    lib->addBasicChord(Grip(0, 4, 0));
    other = db->tuningWithShortTuning(GChShortTuning{50, 55, 60}, std::nullopt)->createLibraryWithPath(std::nullopt);
  }
  // Enharmonic choices 1 for the root and 2 for the bass are fixed here, so a test can check that
  // they reach the resulting chords.
  GChChords Filter(long root, long bass, long capo, long type, long difficulty, long favorites,
                   const std::shared_ptr<GChLibrary>& from = nullptr) {
    return db->chordsFilteringFromLibrary(from, root, 1, bass, 2, capo, type, difficulty, favorites, true);
  }
  std::shared_ptr<GChSimpleDatabase> db;
  std::shared_ptr<GChTuning> tuning;
  std::shared_ptr<GChLibrary> lib, other;
};

TEST_F(Filtering, SelectsByEveryFilter) {
  EXPECT_TRUE(GChSimpleDatabase::init()->chordsFilteringFromLibrary(nullptr, -2, 0, -2, 0, 0, -1, -1, -1, false).empty());
  ASSERT_TRUE(db->setActiveTuning(tuning));
  struct Case { long root, bass, capo, type, difficulty, favorites; std::size_t count; };
  // Roots are matched after the capo is added: the grid on 10 becomes (10 + 2) % 12 = 0 under capo
  // 2, while the two grids on 0 move to 2 and drop out. For favourites, -1 takes all four, 0 the
  // three that are not favourites and 5, like 1, the single one that is.
  const Case cases[] = {
      {-2, -2, 0, -1, -1, -1, 4},
      {0, -2, 0, -1, -1, -1, 2},
      {0, -2, 2, -1, -1, -1, 1},  // root 10 under capo 2
      {-1, -2, 0, -1, -1, -1, 1},
      {-2, 4, 0, -1, -1, -1, 1},
      {-2, -2, 0, 0, -1, -1, 4},
      {-2, -2, 0, 3, -1, -1, 0},
      {-2, -2, 0, -1, 0, -1, 2},
      {-2, -2, 0, -1, -1, 5, 1},
      {-2, -2, 0, -1, -1, 0, 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Filter(c.root, c.bass, c.capo, c.type, c.difficulty, c.favorites).size(), c.count)
        << c.root << " " << c.bass << " " << c.capo << " " << c.type << " " << c.difficulty << " " << c.favorites;
  }
  const auto list = Filter(-2, -2, 0, -1, -1, -1);
  EXPECT_EQ(list[0]->rootNote(0), -1);
  EXPECT_TRUE(list[1]->isFavorite());  // favourites first within root 0
  EXPECT_EQ(list[1]->rootEnhType(), 1);
  EXPECT_EQ(list[1]->bassEnhType(), 2);
  EXPECT_EQ(list[3]->rootNote(0), 10);
  // The second library belongs to a tuning that is not active, so nothing is taken from it.
  EXPECT_TRUE(Filter(-2, -2, 0, -1, -1, -1, other).empty());
}

TEST_F(Filtering, TheListOfAllChordsIsCachedPerLibrary) {
  db->setActiveTuning(tuning);
  const auto first = db->allChordsFilteringLibrary(nullptr, true);
  EXPECT_EQ(first->size(), 4u);
  lib->addBasicChord(Grip(3, 2, 1));
  // Adding a grid does not refresh the cached list, so the same list object comes back without the
  // fifth chord. Asking for a different library rebuilds it, and going back to null then rebuilds
  // again and finds 5.
  EXPECT_EQ(db->allChordsFilteringLibrary(nullptr, true), first);
  EXPECT_EQ(db->allChordsFilteringLibrary(lib, true)->size(), 5u);
  EXPECT_EQ(db->allChordsFilteringLibrary(nullptr, true)->size(), 5u);
  EXPECT_TRUE(db->allChordsFilteringLibrary(other, true)->empty());
}

TEST(GChChordOrder, CompareAndStableSort) {
  auto chord = [](std::shared_ptr<GChBasicChord> b) { return GChChord::initWithChordRange(std::move(b), 0); };
  // Same root, no favourites: lower fret first; equal grips are equal whatever the difficulty.
  EXPECT_EQ(GChCompareChordsForDisplay(*chord(Grip(0, 1, 5)), *chord(Grip(0, 3, 0)), 0), -1);
  EXPECT_EQ(GChCompareChordsForDisplay(*chord(Grip(0, 3, 1)), *chord(Grip(0, 3, 3)), 0), 0);
  EXPECT_EQ(GChCompareChordsForDisplay(*chord(Grip(-1, 3, 1)), *chord(Grip(0, 0, 3)), 0), -1);

  // A grip at difficulties 1 and 3, another (same fret, other pitches) at 2.
  auto other = Grip(0, 3, 2);
  other->setMuted(true, 5);
  GChChords list = {chord(Grip(0, 3, 3)), chord(other), chord(Grip(0, 3, 1))};
  // The sort reorders the list in place, so the chords are remembered by their starting positions.
  const auto gripAt3 = list[0], otherAt2 = list[1], gripAt1 = list[2];
  // The two outer chords compare as 0 with each other, yet difficulty places the middle one
  // between them. The result must run 1, 2, 3, so keeping equal pairs in their old order is not
  // enough here.
  GChSortChordsForDisplay(list, 0);
  EXPECT_EQ(list, (GChChords{gripAt1, otherAt2, gripAt3}));
  for (std::size_t i = 0; i + 1 < list.size(); ++i) {
    EXPECT_LE(GChCompareChordsForDisplay(*list[i], *list[i + 1], 0), 0);
  }
  // Equal keys keep their order.
  GChChords same = {chord(Grip(0, 3, 1)), chord(Grip(0, 3, 1))};
  // Both chords have equal keys but are separate objects, so comparing pointers shows whether they
  // swapped.
  const auto a = same[0];
  GChSortChordsForDisplay(same, 0);
  EXPECT_EQ(same[0], a);
}

}  // namespace
}  // namespace tessaloom
