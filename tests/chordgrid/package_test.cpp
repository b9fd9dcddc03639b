/*
 * Runs chord databases against package folders on disk, the writable ones inside a temporary
 * directory, to pin down which files are read, written, replaced and deleted. A package is a
 * folder with a GChInfo file beside its library files. Loading a package gives its libraries a
 * stored path, edits happen in memory, and updateDatabaseFiles carries them to the user package.
 * removeLibrary only queues a file, and the next update deals with the queue. Folder snapshots
 * taken before and after show whether anything on disk changed.
 */
#include "tessaloom/chordgrid/gch_package.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "grid_fixtures.h"
#include "tessaloom/chordgrid/gch_chord.h"
#include "tessaloom/chordgrid/gch_library.h"
#include "tessaloom/chordgrid/gch_simple_database.h"
#include "tessaloom/chordgrid/gch_tuning.h"
#include "tessaloom/theory/chord_types.h"

namespace tessaloom {
namespace {

namespace fs = std::filesystem;
using grid_test::ReadFileBytes;
using grid_test::ScopedEnv;
using grid_test::TempDir;
using grid_test::WriteFileBytes;

// Maps file name to content, so comparing two results catches added, missing and altered files
// whatever order the directory is listed in. It does not descend and reads each entry as a file,
// so it suits flat folders only.
std::map<std::string, std::string> FolderContents(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(folder)) files[e.path().filename()] = ReadFileBytes(e.path());
  return files;
}

// EXPECT_TRUE rather than ASSERT_TRUE, since the fatal macros cannot be used in a function that
// returns a value.
std::string MakePackage(const TempDir& dir, const std::string& name) {
  const std::string path = dir / name;
  EXPECT_TRUE(GChCreateDbPackageAtPath(path));
  return path;
}

TEST(GChPackage, StartUpMakesTheUserPackageAndReadsTheFactoryOne) {
  TempDir dir;
  // The data folder must be redirected before the database is made, because start-up creates the
  // user package there.
  ScopedEnv xdg("XDG_DATA_HOME", dir.path());
  const std::string user = dir.path() + "/tessaloom/Chord Grids/GuitarChords.gchdb";
  EXPECT_EQ(GChUserPackagePath(), user);
  auto db = GChSimpleDatabase::initWithDiskData(true, std::nullopt);
  ASSERT_TRUE(db);
  EXPECT_EQ(db->defaultUserPackagePath(), user);
  // A new user package holds the GChInfo file and nothing else.
  EXPECT_EQ(FolderContents(user), (std::map<std::string, std::string>{{"GChInfo", GChInfoPropertyListXml()}}));
  ASSERT_EQ(db->allTunings().size(), 1u);
  const auto& tuning = db->allTunings()[0];
  EXPECT_EQ(tuning->tuningName(), "Default Guitar Tuning");
  ASSERT_EQ(tuning->tuningLibraries().size(), 1u);
  const auto& factory = tuning->tuningLibraries()[0];
  EXPECT_TRUE(factory->isReadOnlyLibrary());
  EXPECT_EQ(factory->libraryName(), "6-String Guitar Normal Tuning");
  // 18 + 96 = 114 grids; the 4 and 12 match the four barre kinds and twelve roots checked in the
  // next test.
  EXPECT_EQ(factory->numberOfChords(), 18u + 2 * 4 * 12);
  EXPECT_FALSE(factory->hasUnreadChords());

  // A relative XDG_DATA_HOME is not used.
  ScopedEnv relative("XDG_DATA_HOME", "relative/path");
  // With the relative value ignored, the path falls back to .local/share under HOME, so HOME is
  // redirected as well.
  ScopedEnv home("HOME", dir.path());
  EXPECT_EQ(GChUserPackagePath(), dir.path() + "/.local/share/tessaloom/Chord Grids/GuitarChords.gchdb");
}

// Every factory grid sounds its chord type, a row of the chord-type table,
// on its root, with its bass lowest.
TEST(GChPackage, FactoryGridsSoundWhatTheyAreNamed) {
  auto db = GChSimpleDatabase::init();
  ASSERT_TRUE(db->readFromDbPackageAtPath(GChFactoryPackagePath()));
  // Reduces a type's intervals to pitch classes, so a ninth of 14 semitones becomes 2. An
  // identifier without a row in the table gives an empty set, which the caller treats as a
  // failure.
  const auto intervalsOfType = [](int type) {
    std::set<int> classes;
    const auto row = s_chordTypes.ChordTypeBuiltInFromId(static_cast<CChordTypeId>(type));
    if (row != s_chordTypes.mBuiltIn.end()) {
      for (const int v : row->mIntvlSet) classes.insert(v % 12);
    }
    return classes;
  };
  std::set<std::pair<int, int>> rootsAndTypes;
  for (const auto& basic : db->allLibrariesForAnyTuning().at(0)->basicChords()) {
    auto c = GChChord::initWithChordRange(basic, 0);
    std::set<int> sounding;
    // Starts above the pitches expected from a guitar, so the first sounding string replaces it.
    int lowest = 200;
    for (int s = 0; s < 6; ++s) {
      const int p = c->pitchForStringIndex(s, 0);
      // A negative pitch means that the string does not sound.
      if (p < 0) continue;
      // The interval above the root, folded into one octave. Adding 120, ten octaves, keeps the
      // left side of % from going negative without changing the result: pitch 40 over root 0 gives
      // 160 % 12 = 4, a major third.
      sounding.insert((p - basic->rootNote() + 120) % 12);
      lowest = std::min(lowest, p);
    }
    // Every tone belongs to the type; only the fifth may be left out (open C7).
    std::set<int> needed = intervalsOfType(basic->chordType());
    ASSERT_FALSE(needed.empty()) << basic->chordType();
    for (const int i : sounding) EXPECT_EQ(needed.count(i), 1u) << c->stringFromPitches(0);
    // The fifth is dropped only after the loop above, which must still accept a fifth that does
    // sound; the loop below then no longer demands one.
    needed.erase(7);
    for (const int i : needed) EXPECT_EQ(sounding.count(i), 1u) << c->stringFromPitches(0);
    EXPECT_EQ(lowest % 12, basic->bassNote()) << c->stringFromPitches(0);
    rootsAndTypes.insert({basic->rootNote(), basic->chordType()});
  }
  // Barres of the four kinds on every root.
  for (int root = 0; root < 12; ++root) {
    for (const int type : {CChordTypeId_Major, CChordTypeId_Minor, CChordTypeId_7, CChordTypeId_Minor7}) EXPECT_TRUE(rootsAndTypes.count({root, type})) << root << " " << type;
  }
}

TEST(GChPackage, SavesAndReloadsUserLibraries) {
  TempDir dir;
  const std::string user = MakePackage(dir, "user.gchdb");
  auto db = GChSimpleDatabase::initWithFactoryDatabase(GChFactoryPackagePath(), user);
  // Made without a path, so the library has no file until the update below writes one.
  auto lib = db->tuningWithDefaultGuitarTuning()->createLibraryWithPath(std::nullopt);
  lib->setLibraryName("Mine");
  lib->addBasicChord(grid_test::OpenCMajor());
  ASSERT_TRUE(db->updateDatabaseFiles());
  ASSERT_TRUE(lib->storedLibraryPath());
  // The file name comes from the library's run-time identifier, and the update records the
  // resulting path in the library.
  EXPECT_EQ(*lib->storedLibraryPath(), user + "/" + GChLibraryFileName(static_cast<unsigned long>(lib->runTimeID())));
  EXPECT_EQ(ReadFileBytes(*lib->storedLibraryPath()), *lib->wholeLibraryFileContent());

  // An edit to a chord needs no separate save call on the library; the next update writes it to
  // the file.
  lib->basicChords()[0]->setDifficultyLevel(5);
  ASSERT_TRUE(db->updateDatabaseFiles());
  auto again = GChSimpleDatabase::initWithFactoryDatabase(GChFactoryPackagePath(), user);
  // The user package comes first, so its library leads the shared tuning.
  const auto libraries = again->allLibrariesForAnyTuning();
  ASSERT_EQ(libraries.size(), 2u);
  EXPECT_EQ(libraries[0]->libraryName(), "Mine");
  EXPECT_EQ(libraries[0]->storedLibraryPath(), lib->storedLibraryPath());
  EXPECT_EQ(libraries[0]->basicChords()[0]->difficultyLevel(), 5);
  EXPECT_TRUE(libraries[1]->isReadOnlyLibrary());

  // Removing the library removes its file, and only that.
  ASSERT_TRUE(again->removeLibrary(libraries[0]));
  ASSERT_TRUE(again->updateDatabaseFiles());
  // Only GChInfo is left. The factory library is still loaded, but it was never copied into the
  // user package.
  EXPECT_EQ(FolderContents(user).size(), 1u);
  EXPECT_TRUE(again->filesToDelete().empty());
}

TEST(GChPackage, NeverTouchesFilesItMustNotWrite) {
  TempDir dir;
  const std::string user = MakePackage(dir, "user.gchdb");
  const std::string factory = MakePackage(dir, "factory.gchdb");
  // The factory package holds a library without the read-only flag.
  const std::string factoryFile = factory + "/0x1";
  WriteFileBytes(factoryFile, grid_test::AsString(grid_test::OpenCFile()));
  // A user library whose second chunk is damaged.
  grid_test::Bytes damaged = grid_test::OpenCFile();
  // A chunk size of zero cannot frame a chunk, so reading stops after the first chord and the
  // remaining bytes count as unread. Writing this library back would lose them.
  grid_test::Append(damaged, {0, 0, 0, 0, 9, 9, 9, 9});
  const std::string damagedFile = user + "/0x2";
  WriteFileBytes(damagedFile, grid_test::AsString(damaged));
  const std::string healthyFile = user + "/0x3";
  WriteFileBytes(healthyFile, grid_test::AsString(grid_test::OpenCFile()));
  // Both snapshots are taken before the database opens, so a change made by merely loading would
  // show as well.
  const auto userBefore = FolderContents(user);
  const auto factoryBefore = FolderContents(factory);

  auto db = GChSimpleDatabase::initWithFactoryDatabase(factory, user);
  const auto libraries = db->allLibrariesForAnyTuning();
  ASSERT_EQ(libraries.size(), 3u);
  std::shared_ptr<GChLibrary> damagedLib, healthyLib, factoryLib;
  // The libraries are picked by stored path, so the test does not depend on the order in which
  // they were loaded.
  for (const auto& l : libraries) {
    if (l->storedLibraryPath() == damagedFile) damagedLib = l;
    if (l->storedLibraryPath() == healthyFile) healthyLib = l;
    if (l->storedLibraryPath() == factoryFile) factoryLib = l;
  }
  ASSERT_TRUE(damagedLib && healthyLib && factoryLib);
  EXPECT_TRUE(damagedLib->hasUnreadChords());
  EXPECT_EQ(damagedLib->numberOfChords(), 1u);

  // The damaged file and the file outside the user package are refused.
  EXPECT_FALSE(db->updateDatabaseFiles());
  EXPECT_EQ(FolderContents(user), userBefore);
  EXPECT_EQ(FolderContents(factory), factoryBefore);

  // Removing the damaged and the factory library, and an unsaved one, leaves
  // their files; the queue is emptied.
  auto unsaved = db->tuningWithDefaultGuitarTuning()->createLibraryWithPath(std::nullopt);
  // An unsaved library has no stored path, yet libraryPath returns a text for it. A real file of
  // that name is planted to show that the text is not taken for a file to delete.
  const std::string placeholder = user + "/" + unsaved->libraryPath();
  WriteFileBytes(placeholder, "named like the placeholder");
  const auto withPlaceholder = FolderContents(user);
  db->removeLibrary(unsaved);
  db->removeLibrary(damagedLib);
  db->removeLibrary(factoryLib);
  EXPECT_EQ(db->filesToDelete().size(), 3u);
  // Even from inside the package the placeholder text names no file to remove.
  const auto cwd = fs::current_path();
  // A relative name resolves against the working directory, so from here the placeholder would
  // match the planted file.
  fs::current_path(user);
  // EXPECT rather than ASSERT: a fatal failure would return before the working directory is
  // restored. The result is true although no file was deleted, so skipped deletions do not count
  // as failures.
  EXPECT_TRUE(db->updateDatabaseFiles());
  fs::current_path(cwd);
  EXPECT_EQ(FolderContents(user), withPlaceholder);
  fs::remove(placeholder);
  EXPECT_TRUE(db->filesToDelete().empty());
  EXPECT_EQ(FolderContents(user), userBefore);
  EXPECT_EQ(FolderContents(factory), factoryBefore);

  // A recorded file that vanished, a chord the format cannot hold, no user package.
  fs::remove(healthyFile);
  // A stored file that has disappeared is reported and not created again.
  EXPECT_FALSE(db->updateDatabaseFiles());
  EXPECT_FALSE(fs::exists(healthyFile));
  // The file exists again, so the next refusal can come only from difficulty 9, which is above the
  // limit of 7. That "x" survives shows that a failed encoding leaves the old content in place.
  WriteFileBytes(healthyFile, "x");
  healthyLib->basicChords()[0]->setDifficultyLevel(9);
  EXPECT_FALSE(db->updateDatabaseFiles());
  EXPECT_EQ(ReadFileBytes(healthyFile), "x");
  healthyLib->basicChords()[0]->setDifficultyLevel(1);
  EXPECT_TRUE(db->updateDatabaseFiles());
  // A path with no package behind it leaves the database without a user package, and updates then
  // fail.
  db->setDefaultUserPackagePath(dir / "missing");
  EXPECT_FALSE(db->defaultUserPackagePath());
  EXPECT_FALSE(db->updateDatabaseFiles());
}

TEST(GChPackage, ExportReplacesOnlyAPackage) {
  TempDir dir;
  auto db = GChSimpleDatabase::init();
  auto lib = db->tuningWithDefaultGuitarTuning()->createLibraryWithPath(std::nullopt);
  lib->addBasicChord(grid_test::OpenCMajor());
  const std::string expectedFile = GChLibraryFileName(static_cast<unsigned long>(lib->runTimeID()));

  const std::string fresh = dir / "fresh.gchdb";
  ASSERT_TRUE(db->writeLibraries({lib}, fresh));
  // The library's file and GChInfo.
  EXPECT_EQ(FolderContents(fresh).size(), 2u);
  EXPECT_EQ(FolderContents(fresh).at(expectedFile), *lib->wholeLibraryFileContent());
  // An export is a copy: it does not give the library a stored path, so the library still counts
  // as unsaved.
  EXPECT_FALSE(lib->storedLibraryPath());

  // Over a package: the old files are gone, nothing temporary is left.
  WriteFileBytes(fresh + "/old", "old");
  ASSERT_TRUE(db->writeLibraries({}, fresh));
  EXPECT_EQ(FolderContents(fresh).size(), 1u);
  // Counts the entries of the parent folder. Only fresh.gchdb may be there, so a temporary folder
  // left beside it would be noticed.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

  const std::string folder = dir / "folder";
  fs::create_directory(folder);
  WriteFileBytes(folder + "/keep", "keep");
  // An ordinary folder with content is neither exported over nor turned into a package, so the
  // user's own files survive a mistaken target.
  EXPECT_FALSE(db->writeLibraries({lib}, folder));
  EXPECT_FALSE(GChCreateDbPackageAtPath(folder));
  EXPECT_EQ(FolderContents(folder).size(), 1u);

  const std::string file = dir / "file";
  WriteFileBytes(file, "data");
  EXPECT_FALSE(db->writeLibraries({lib}, file));
  EXPECT_EQ(ReadFileBytes(file), "data");

  ScopedEnv home("HOME", dir.path());
  // A leading ~ is expanded from HOME, which is why HOME is redirected first.
  ASSERT_TRUE(db->writeLibraries({lib}, "~/tilde.gchdb"));
  EXPECT_TRUE(fs::exists(dir / "tilde.gchdb/GChInfo"));
  const auto wrapper = db->writeLibrariesToDbPackageWrapper(false);
  EXPECT_EQ(wrapper.files.size(), 2u);
}

TEST(GChPackage, ReadsRegularFilesInSortedOrder) {
  TempDir dir;
  const std::string pkg = MakePackage(dir, "p.gchdb");
  const std::string file = grid_test::AsString(grid_test::OpenCFile());
  // The names sort as text, not as numbers: "0x10" comes before "0xa" because '1' is below 'a',
  // although 16 is greater than 10. The name with a leading dot is skipped.
  for (const char* name : {"0xb", "0xa", "0x10", ".0xtmp"}) WriteFileBytes(pkg + "/" + name, file);
  // The subfolder, the symbolic link and the empty file add no library and do not make the read
  // fail, so three libraries remain.
  fs::create_directory(pkg + "/sub");
  WriteFileBytes(pkg + "/sub/0x1", file);
  fs::create_symlink(pkg + "/0xa", pkg + "/0xlink");
  WriteFileBytes(pkg + "/empty", "");

  auto db = GChDatabase::init();
  ASSERT_TRUE(db->readFromDbPackageAtPath(pkg));
  auto libs = db->allLibrariesForAnyTuning();
  ASSERT_EQ(libs.size(), 3u);
  EXPECT_EQ(libs[0]->storedLibraryPath(), pkg + "/0x10");
  EXPECT_EQ(libs[1]->storedLibraryPath(), pkg + "/0xa");
  // Identifiers follow the order of reading, one chord per file, so the third file's chord gets 2.
  // The second pass goes on with 3 to 5.
  EXPECT_EQ(libs[2]->basicChords()[0]->dbChordID(), 2u);
  // Reading again adds the libraries again, with new identifiers.
  ASSERT_TRUE(db->readFromDbPackageAtPath(pkg));
  libs = db->allLibrariesForAnyTuning();
  ASSERT_EQ(libs.size(), 6u);
  EXPECT_EQ(libs[5]->basicChords()[0]->dbChordID(), 5u);
  EXPECT_FALSE(db->readFromDbPackageAtPath(dir / "none"));

  // Imported libraries have no path: they are saved into the user package.
  auto importer = GChDatabase::init();
  // The missing package in the list does not stop the other one from being imported.
  importer->importFromDbPackagesAtPaths({pkg, dir / "none"});
  ASSERT_EQ(importer->allLibrariesForAnyTuning().size(), 3u);
  EXPECT_FALSE(importer->allLibrariesForAnyTuning()[0]->storedLibraryPath());

  // The in-memory form reads the same way, after dropping every tuning.
  ASSERT_TRUE(db->readFromDbPackageWrapper(importer->writeLibrariesToDbPackageWrapper(true), std::nullopt));
  EXPECT_EQ(db->allLibrariesForAnyTuning().size(), 3u);
  // Dropping the tunings is not the same as removing libraries: no file is queued for deletion.
  EXPECT_TRUE(db->filesToDelete().empty());

  auto single = GChSimpleDatabase::initWithLibraryFileAtPath(pkg + "/0xa", std::nullopt);
  ASSERT_TRUE(single);
  EXPECT_EQ(single->allLibrariesForAnyTuning().size(), 1u);
  // GChInfo is a property list and not a library file, so no database is returned.
  EXPECT_FALSE(GChSimpleDatabase::initWithLibraryFileAtPath(pkg + "/GChInfo", std::nullopt));
  EXPECT_FALSE(GChSimpleDatabase::initWithFactoryDatabase("", pkg));
}

}  // namespace
}  // namespace tessaloom
