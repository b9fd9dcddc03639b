// GChDatabase: the tunings of the chord grids with their libraries, the
// active tuning, the chord being edited, and the package files they are
// read from and saved to.
//
//   auto db = GChDatabase::initWithDiskData(true, "Standard");
//   db->setActiveTuning(db->tuningWithDefaultGuitarTuning());
//   ... edit ...
//   db->updateDatabaseFiles();   // saves the user libraries, removes deleted files
//
// Start-up reads the user package (GChUserPackagePath, made when missing),
// then the factory package (GChFactoryPackagePath). Nothing is ever written
// into the factory package or outside the user package.
#ifndef TESSALOOM_CHORDGRID_GCH_DATABASE_H_
#define TESSALOOM_CHORDGRID_GCH_DATABASE_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tessaloom/chordgrid/gch_short_tuning.h"
#include "tessaloom/platform/package_folder.h"

namespace tessaloom {

class GChBasicChord;
class GChChord;
class GChLibrary;
class GChTuning;

using GChChords = std::vector<std::shared_ptr<GChChord>>;
using GChLibraries = std::vector<std::shared_ptr<GChLibrary>>;

// <user data folder>/tessaloom/Chord Grids/GuitarChords.gchdb, the user data
// folder being $XDG_DATA_HOME when absolute, else ~/.local/share; empty when
// no home folder is known.
std::string GChUserPackagePath();
// <the library's resource folder>/Chord Grids/GuitarChords.gchdb.
std::string GChFactoryPackagePath();

class GChDatabase {
 protected:
  struct Passkey {
    explicit Passkey() = default;
  };

 public:
  // An empty database.
  static std::shared_ptr<GChDatabase> init();
  // The start-up sequence: with `withDiskData` the user and factory packages
  // are read and the user package becomes the default one.
  static std::shared_ptr<GChDatabase> initWithDiskData(bool withDiskData,
                                                       std::optional<std::string> defaultTuningName);
  explicit GChDatabase(Passkey) {}
  virtual ~GChDatabase() = default;
  GChDatabase(const GChDatabase&) = delete;
  GChDatabase& operator=(const GChDatabase&) = delete;

  // The host's name for "Default Guitar Tuning".
  const std::optional<std::string>& localizedDefaultTuningName() const { return defaultTuningName_; }
  void setLocalizedDefaultTuningName(std::optional<std::string> name) { defaultTuningName_ = std::move(name); }

  // ----- tunings and libraries
  const std::vector<std::shared_ptr<GChTuning>>& allTunings() const { return allTunings_; }
  const std::shared_ptr<GChTuning>& activeTuning() const { return activeTuning_; }
  // False for a tuning not in allTunings; a new active tuning clears the
  // edited and original chords.
  bool setActiveTuning(const std::shared_ptr<GChTuning>& tuning);
  std::shared_ptr<GChTuning> tuningWithDefaultGuitarTuning();
  // The first tuning equal up to octaves (its name kept), else a new one
  // with the name, appended (even the blank tuning of an invalid one).
  std::shared_ptr<GChTuning> tuningWithShortTuning(const GChShortTuning& tuning,
                                                   const std::optional<std::string>& tuningName);
  std::shared_ptr<GChTuning> tuningWithRuntimeID(long runTimeID) const;
  // Queues the tuning's library files for removal and drops the tuning.
  bool removeTuning(const std::shared_ptr<GChTuning>& tuning);
  // Queues the library's file for removal and drops the library.
  bool removeLibrary(const std::shared_ptr<GChLibrary>& library);
  void deleteChord1Range(const std::shared_ptr<GChBasicChord>& chord);
  void replaceChord1Range1(const std::shared_ptr<GChBasicChord>& oldChord,
                           const std::shared_ptr<GChBasicChord>& newChord);
  GChLibraries allLibrariesForAnyTuning() const;
  GChLibraries allUserLibrariesForAnyTuning() const;
  std::size_t numberOfActiveChords() const;
  std::size_t numberOfActiveBasicChords() const { return numberOfActiveChords(); }

  // ----- editing
  const std::shared_ptr<GChChord>& editedChord() const { return editedChord_; }
  void setEditedChord(std::shared_ptr<GChChord> chord) { editedChord_ = std::move(chord); }
  const std::shared_ptr<GChChord>& undoChord() const { return undoChord_; }
  void setUndoChord(std::shared_ptr<GChChord> chord) { undoChord_ = std::move(chord); }
  const std::shared_ptr<GChChord>& originalChord() const { return originalChord_; }
  // Also sets sourceLibrary to the chord's library.
  void setOriginalChord(std::shared_ptr<GChChord> chord);
  std::shared_ptr<GChLibrary> sourceLibrary() const { return sourceLibrary_.lock(); }
  std::shared_ptr<GChBasicChord> editedBasicChord() const;
  std::shared_ptr<GChBasicChord> originalBasicChord() const;
  bool editedChordHasChanges() const;
  // As editedChordHasChanges, favourites left out.
  bool basicChordWasChanged() const;
  bool editedChordIsEmpty() const;
  // Always none.
  std::shared_ptr<GChChord> chordNotInLibrary() const { return nullptr; }
  void setChordNotInLibrary(const std::shared_ptr<GChChord>&) {}
  // A chord shown before every filtered list; none here.
  virtual std::shared_ptr<GChChord> additionalChordToDisplay() const { return nullptr; }
  bool hasAdditionalChordToDisplay() const;

  // One GChChord per basic chord of the library (or of every library of the
  // active tuning); empty without an active tuning or for a library of
  // another tuning.
  virtual std::shared_ptr<const GChChords> allChordsFilteringLibrary(const std::shared_ptr<GChLibrary>& library,
                                                                     bool createRanges);

  // ----- package files
  // Reads the package folder at the tilde-expanded path; false only when
  // the folder cannot be opened.
  bool readFromDbPackageAtPath(const std::string& path);
  // Drops every tuning (without queueing files for removal), then reads the
  // package.
  bool readFromDbPackageWrapper(const platform::PackageFolder& package,
                                const std::optional<std::string>& packagePath);
  // Reads the library files of the package; always true.
  bool readLibraryFromFileWrapper(const platform::PackageFolder& package,
                                  const std::optional<std::string>& packagePath);
  bool readOneRegularFile(std::string_view bytes, const std::optional<std::string>& libraryPath);
  // Reads the packages without package path: their libraries are saved into
  // the user package at the next updateDatabaseFiles.
  void importFromDbPackagesAtPaths(const std::vector<std::string>& paths);
  // The package of the user libraries, or of all libraries.
  platform::PackageFolder writeLibrariesToDbPackageWrapper(bool onlyUserLibraries) const;
  // Writes a package of the libraries at the tilde-expanded path, onto an
  // empty place or over a package; the libraries' paths stay.
  bool writeLibraries(const GChLibraries& libraries, const std::string& path) const;
  // Kept (tilde expanded) only when a folder is there; else none.
  void setDefaultUserPackagePath(const std::optional<std::string>& path);
  const std::optional<std::string>& defaultUserPackagePath() const { return defaultUserPackagePath_; }
  const std::vector<std::string>& filesToDelete() const { return filesToDelete_; }
  // Saves every library into the user package and removes the queued files
  // that are regular files directly in it. False when a due write failed or
  // was refused (see GChLibrary::updateLibraryFile).
  bool updateDatabaseFiles();

  std::uint64_t dbChordCount0() const { return dbChordCount0_; }
  void setDbChordCount0(std::uint64_t count) { dbChordCount0_ = count; }

  std::string description() const;

 protected:
  // Reads the user package (made and read again when it cannot be read),
  // then the factory package, and keeps the user package as the default one.
  void ReadStartUpPackages(const std::string& userPackage, const std::string& factoryPackage);
  // The start-up of initWithDiskData: the tuning name, then with
  // `withDiskData` the packages at their standard places.
  void StartUp(bool withDiskData, std::optional<std::string> defaultTuningName);
  void QueueFileOfRemovedLibrary(const GChLibrary& library);
  void ClearEditing();

 private:
  std::vector<std::shared_ptr<GChTuning>> allTunings_;
  std::shared_ptr<GChTuning> activeTuning_;
  std::optional<std::string> defaultUserPackagePath_;
  std::vector<std::string> filesToDelete_;
  // The files of removed libraries that may be removed: saved files of
  // libraries without unread chords (never a placeholder text).
  std::set<std::string> removableFiles_;
  std::optional<std::string> defaultTuningName_;
  std::shared_ptr<GChChord> editedChord_;
  std::shared_ptr<GChChord> undoChord_;
  std::shared_ptr<GChChord> originalChord_;
  std::weak_ptr<GChLibrary> sourceLibrary_;
  std::uint64_t dbChordCount0_ = 0;
};

}  // namespace tessaloom

#endif  // TESSALOOM_CHORDGRID_GCH_DATABASE_H_
