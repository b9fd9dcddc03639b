/*
 * Follows tunings, libraries and grids through their owner, the database: how they are numbered
 * and named, when a tuning is reused, and what removal leaves behind. Tunings hold libraries and
 * libraries hold grids, with links back up that the tests check after each change. The last test
 * also walks the editing path, from an edited chord and its original to replacing and deleting the
 * grid in its library.
 */
#include "tessaloom/chordgrid/gch_database.h"

#include <gtest/gtest.h>

#include "grid_fixtures.h"
#include "tessaloom/chordgrid/gch_chord.h"
#include "tessaloom/chordgrid/gch_library.h"
#include "tessaloom/chordgrid/gch_tuning.h"

namespace tessaloom {
namespace {

TEST(GChTuning, IdentifiersNamesAndPitches) {
  auto t1 = GChTuning::initWithShortTuning1(kGChDefaultGuitarShortTuning);
  auto lib = t1->createLibraryWithPath(std::nullopt);
  auto t2 = GChTuning::initWithShortTuning1(kGChDefaultGuitarShortTuning);
  // Tunings and libraries draw their run-time numbers from one shared counter, so the library made
  // in between takes the number after t1 and pushes t2 to the second.
  EXPECT_EQ(lib->runTimeID(), t1->runTimeID() + 1);
  EXPECT_EQ(t2->runTimeID(), t1->runTimeID() + 2);
  EXPECT_EQ(t1->tuningName(), "Untitled Tuning " + std::to_string(t1->runTimeID()));
  EXPECT_EQ(lib->libraryPath(), "Unsaved Library With runTimeID " + std::to_string(lib->runTimeID()));
  EXPECT_EQ(t1->tuningPitchesString(), "E2 A2 D3 G3 B3 E4");
  EXPECT_EQ(t1->openStringPitchForStringIndex(6), -1);
  EXPECT_TRUE(t1->isEqualToTuning(t2.get()));
  EXPECT_EQ(lib->tuning(), t1);

  // An invalid short tuning gives the blank tuning, which keeps no library.
  auto blank = GChTuning::initWithShortTuning1(GChShortTuning{40, 45});
  // Two strings are too few for this tuning. The blank one has number 0 and still hands out a
  // library, but does not list it among its own.
  EXPECT_FALSE(blank->isValid());
  EXPECT_EQ(blank->runTimeID(), 0);
  EXPECT_EQ(blank->tuningPitchesString(), "-2");
  EXPECT_NE(blank->createLibraryWithPath(std::nullopt), nullptr);
  EXPECT_TRUE(blank->tuningLibraries().empty());
  EXPECT_EQ(GChLibrary::initWithTuning(nullptr, std::nullopt), nullptr);
}

TEST(GChDatabase, TuningsByOctaveEqualityAndActiveTuning) {
  auto db = GChDatabase::init();
  db->setLocalizedDefaultTuningName("Standard");
  auto guitar = db->tuningWithDefaultGuitarTuning();
  EXPECT_EQ(guitar->tuningName(), "Standard");
  GChShortTuning lower = kGChDefaultGuitarShortTuning;
  for (int s = 0; s < 6; ++s) lower[s] = static_cast<std::uint8_t>(lower[s] - 12);
  // A tuning exactly an octave lower counts as the one already held, so that one comes back and
  // the name "Low" is dropped.
  EXPECT_EQ(db->tuningWithShortTuning(lower, "Low"), guitar);
  EXPECT_EQ(guitar->tuningName(), "Standard");

  auto other = GChTuning::initWithShortTuning1(kGChDefaultGuitarShortTuning);
  // Being equal to a held tuning is not enough: only a tuning object the database holds can become
  // active.
  EXPECT_FALSE(db->setActiveTuning(other));
  EXPECT_EQ(db->activeTuning(), nullptr);

  auto second = db->tuningWithShortTuning(GChShortTuning{50, 55, 60, 65}, std::nullopt);
  auto third = db->tuningWithShortTuning(GChShortTuning{51, 55, 60, 65}, std::nullopt);
  EXPECT_EQ(db->tuningWithRuntimeID(third->runTimeID()), third);
  EXPECT_TRUE(db->setActiveTuning(guitar));
  EXPECT_TRUE(db->removeTuning(guitar));
  // Removing the active tuning hands the role to a remaining one, here the tuning added right
  // after it. With none left it becomes null.
  EXPECT_EQ(db->activeTuning(), second);
  db->removeTuning(third);
  db->removeTuning(second);
  EXPECT_EQ(db->activeTuning(), nullptr);
  EXPECT_TRUE(db->allTunings().empty());
}

TEST(GChDatabase, RemovingQueuesPathsAndEditingTracksChanges) {
  auto db = GChDatabase::init();
  auto tuning = db->tuningWithDefaultGuitarTuning();
  auto unsaved = tuning->createLibraryWithPath(std::nullopt);
  auto saved = tuning->createLibraryWithPath("/somewhere/0x5");
  EXPECT_TRUE(db->removeLibrary(unsaved));
  EXPECT_FALSE(db->removeLibrary(nullptr));
  ASSERT_EQ(db->filesToDelete().size(), 1u);
  // The queue takes the library's path as it stands, so an unsaved library leaves its placeholder
  // name there.
  EXPECT_EQ(db->filesToDelete()[0], "Unsaved Library With runTimeID " + std::to_string(unsaved->runTimeID()));
  EXPECT_EQ(tuning->tuningLibraries().size(), 1u);

  auto basic = grid_test::OpenCMajor();
  saved->addBasicChord(basic);
  auto original = GChChord::initWithChordRange(basic, 0);
  auto edited = GChChord::initWithChordRange(grid_test::OpenCMajor(), 0);
  EXPECT_FALSE(db->editedChordHasChanges());
  db->setEditedChord(edited);
  // With no original to compare against, an edited chord counts as changed. Once an original with
  // an equal grid is set, it does not, although the two grids are separate objects.
  EXPECT_TRUE(db->editedChordHasChanges());
  db->setOriginalChord(original);
  EXPECT_EQ(db->sourceLibrary(), saved);
  EXPECT_FALSE(db->editedChordHasChanges());
  edited->setIsFavorite(true);
  EXPECT_TRUE(db->editedChordHasChanges());
  // The favourite flag is a change to the chord but not to its grid, so the two questions now get
  // different answers.
  EXPECT_FALSE(db->basicChordWasChanged());
  EXPECT_FALSE(db->editedChordIsEmpty());

  db->replaceChord1Range1(basic, edited->basicChord());
  EXPECT_EQ(saved->basicChords()[0], edited->basicChord());
  EXPECT_EQ(basic->gchLibrary(), nullptr);
  db->deleteChord1Range(edited->basicChord());
  EXPECT_EQ(saved->numberOfChords(), 0u);

  const std::string text = db->description();
  EXPECT_NE(text.find("  { GChTuning[0]\n    Tuning: \"Untitled Tuning"), std::string::npos);
  EXPECT_NE(text.find("      /somewhere/0x5\n"), std::string::npos);
}

}  // namespace
}  // namespace tessaloom
