/*
 * Keeps the list of tunings with their libraries and moves them between memory and package
 * folders. Reading hands library files to the file reader with this database as the target. Edits
 * and removals change the objects in memory, and removals also queue file paths. Queued files are
 * dealt with only in updateDatabaseFiles, which saves first and deletes afterwards. Switching to
 * another active tuning drops the edited and original chords.
 */
#include "tessaloom/chordgrid/gch_database.h"

#include <algorithm>

#include "tessaloom/chordgrid/gch_basic_chord.h"
#include "tessaloom/chordgrid/gch_chord.h"
#include "tessaloom/chordgrid/gch_library.h"
#include "tessaloom/chordgrid/gch_library_file.h"
#include "tessaloom/chordgrid/gch_package.h"
#include "tessaloom/chordgrid/gch_tuning.h"
#include "tessaloom/platform/home_folder.h"
#include "tessaloom/theory/framework_shell.h"

namespace tessaloom {

namespace {

constexpr char kPackageInFolder[] = "Chord Grids/GuitarChords.gchdb";

// The edited chord differs from the original one; an edited chord without
// an original always does.
bool EditedDiffers(const std::shared_ptr<GChChord>& edited, const std::shared_ptr<GChChord>& original,
                   bool includeFavoriteMask) {
  // Without an edited chord there is no change to report, even when an original is set.
  if (!edited) return false;
  if (!original) return true;
  return !original->basicChord()->isEqualToChordRange(edited->basicChord().get(), includeFavoriteMask);
}

}  // namespace

std::string GChUserPackagePath() {
  const std::string data = platform::UserDataFolder();
  // Start-up takes the empty path as having no user package: it reads and creates nothing for it
  // and sets no default.
  if (data.empty()) return {};
  return data + "/tessaloom/" + kPackageInFolder;
}

std::string GChFactoryPackagePath() {
  return TessaloomFrameworkBundle()->ResourcePath() + "/" + kPackageInFolder;
}

std::shared_ptr<GChDatabase> GChDatabase::init() { return std::make_shared<GChDatabase>(Passkey()); }

std::shared_ptr<GChDatabase> GChDatabase::initWithDiskData(bool withDiskData,
                                                           std::optional<std::string> defaultTuningName) {
  auto db = init();
  db->StartUp(withDiskData, std::move(defaultTuningName));
  return db;
}

void GChDatabase::StartUp(bool withDiskData, std::optional<std::string> defaultTuningName) {
  setLocalizedDefaultTuningName(std::move(defaultTuningName));
  if (withDiskData) ReadStartUpPackages(GChUserPackagePath(), GChFactoryPackagePath());
}

void GChDatabase::ReadStartUpPackages(const std::string& userPackage, const std::string& factoryPackage) {
  // The conditions run left to right: the package is created only after a failed read, and read
  // again only after a successful creation. A package that opens at the first attempt is not
  // created anew.
  if (!userPackage.empty() && !readFromDbPackageAtPath(userPackage) && GChCreateDbPackageAtPath(userPackage)) {
    readFromDbPackageAtPath(userPackage);
  }
  if (!factoryPackage.empty()) readFromDbPackageAtPath(factoryPackage);
  // Set last, once a missing package has had its chance to be created, because
  // setDefaultUserPackagePath keeps a path only when a folder is there. If that fails there is no
  // default, and updateDatabaseFiles then deletes no files.
  setDefaultUserPackagePath(userPackage.empty() ? std::nullopt : std::optional<std::string>(userPackage));
}

// Leaves undoChord_ and sourceLibrary_ as they are.
void GChDatabase::ClearEditing() {
  editedChord_.reset();
  originalChord_.reset();
}

bool GChDatabase::setActiveTuning(const std::shared_ptr<GChTuning>& tuning) {
  // Membership goes by pointer, so a separate tuning object with equal pitches is refused.
  if (!tuning || std::find(allTunings_.begin(), allTunings_.end(), tuning) == allTunings_.end()) return false;
  // Choosing the tuning that is already active keeps the edit in progress.
  if (tuning != activeTuning_) {
    activeTuning_ = tuning;
    ClearEditing();
  }
  return true;
}

std::shared_ptr<GChTuning> GChDatabase::tuningWithDefaultGuitarTuning() {
  return tuningWithShortTuning(kGChDefaultGuitarShortTuning, defaultTuningName_);
}

std::shared_ptr<GChTuning> GChDatabase::tuningWithShortTuning(const GChShortTuning& tuning,
                                                              const std::optional<std::string>& tuningName) {
  for (const auto& t : allTunings_) {
    if (GChIsEqualShortTuning(t->shortTuning2(), tuning)) return t;
  }
  // A miss changes the database, so even a lookup such as tuningWithDefaultGuitarTuning can
  // lengthen allTunings_.
  auto created = GChTuning::initWithShortTuning1(tuning);
  if (tuningName) created->setTuningName(tuningName);
  allTunings_.push_back(created);
  return created;
}

std::shared_ptr<GChTuning> GChDatabase::tuningWithRuntimeID(long runTimeID) const {
  for (const auto& t : allTunings_) {
    if (t->runTimeID() == runTimeID) return t;
  }
  return nullptr;
}

void GChDatabase::QueueFileOfRemovedLibrary(const GChLibrary& library) {
  // The path goes on the list in either case, but updateDatabaseFiles deletes only paths that are
  // also in removableFiles_. A library without a stored path, or with chords it could not read,
  // gets on the list alone, so its entry leads to no deletion.
  filesToDelete_.push_back(library.libraryPath());
  if (library.storedLibraryPath() && !library.hasUnreadChords()) removableFiles_.insert(*library.storedLibraryPath());
}

bool GChDatabase::removeTuning(const std::shared_ptr<GChTuning>& tuning) {
  if (!tuning) return false;
  // The files are queued while the tuning is still in the database; dropping it may release its
  // libraries and with them the paths.
  for (const auto& library : tuning->tuningLibraries()) QueueFileOfRemovedLibrary(*library);
  if (tuning == activeTuning_) {
    // The first other tuning in list order takes over as the active one.
    const auto other = std::find_if(allTunings_.begin(), allTunings_.end(),
                                    [&](const auto& t) { return t != tuning; });
    if (other != allTunings_.end()) {
      setActiveTuning(*other);
    } else {
      activeTuning_.reset();
      ClearEditing();
    }
  }
  std::erase(allTunings_, tuning);
  return true;
}

bool GChDatabase::removeLibrary(const std::shared_ptr<GChLibrary>& library) {
  if (!library) return false;
  // A library that belongs to no tuning skips the detaching but still has its file queued.
  if (const auto tuning = library->tuning()) tuning->removeLibrary1(library);
  QueueFileOfRemovedLibrary(*library);
  return true;
}

void GChDatabase::deleteChord1Range(const std::shared_ptr<GChBasicChord>& chord) {
  if (!chord) return;
  // The chord leads to its own library, so the active tuning plays no part; a chord in no library
  // is left alone.
  if (const auto library = chord->gchLibrary()) library->deleteChordRange(chord);
}

void GChDatabase::replaceChord1Range1(const std::shared_ptr<GChBasicChord>& oldChord,
                                      const std::shared_ptr<GChBasicChord>& newChord) {
  if (!oldChord || !newChord) return;
  if (const auto library = oldChord->gchLibrary()) library->replaceChordRange2(oldChord, newChord);
}

GChLibraries GChDatabase::allLibrariesForAnyTuning() const {
  GChLibraries all;
  for (const auto& t : allTunings_) all.insert(all.end(), t->tuningLibraries().begin(), t->tuningLibraries().end());
  return all;
}

GChLibraries GChDatabase::allUserLibrariesForAnyTuning() const {
  GChLibraries user = allLibrariesForAnyTuning();
  // Filters the collected copy, so the tunings keep their read-only libraries.
  std::erase_if(user, [](const auto& library) { return library->isReadOnlyLibrary(); });
  return user;
}

std::size_t GChDatabase::numberOfActiveChords() const { return activeTuning_ ? activeTuning_->numberOfChords() : 0; }

void GChDatabase::setOriginalChord(std::shared_ptr<GChChord> chord) {
  // The library must be read before the move below empties chord. sourceLibrary_ is a weak
  // pointer, so it does not keep a removed library alive, and sourceLibrary() returns null once
  // that library is gone.
  sourceLibrary_ = chord ? chord->gchLibrary() : nullptr;
  originalChord_ = std::move(chord);
}

std::shared_ptr<GChBasicChord> GChDatabase::editedBasicChord() const {
  return editedChord_ ? editedChord_->basicChord() : nullptr;
}

std::shared_ptr<GChBasicChord> GChDatabase::originalBasicChord() const {
  return originalChord_ ? originalChord_->basicChord() : nullptr;
}

bool GChDatabase::editedChordHasChanges() const { return EditedDiffers(editedChord_, originalChord_, true); }

bool GChDatabase::basicChordWasChanged() const { return EditedDiffers(editedChord_, originalChord_, false); }

bool GChDatabase::editedChordIsEmpty() const {
  if (!editedChord_ || !editedChord_->basicChord()) return true;
  return editedChord_->basicChord()->chordElemCount() == 0;
}

bool GChDatabase::hasAdditionalChordToDisplay() const {
  // The call is virtual, so a subclass that overrides additionalChordToDisplay changes this answer
  // as well.
  const auto chord = additionalChordToDisplay();
  return chord && chord->basicChord();
}

std::shared_ptr<const GChChords> GChDatabase::allChordsFilteringLibrary(const std::shared_ptr<GChLibrary>& library,
                                                                        bool /*createRanges*/) {
  auto chords = std::make_shared<GChChords>();
  if (!activeTuning_) return chords;
  const auto& libraries = activeTuning_->tuningLibraries();
  if (library && std::find(libraries.begin(), libraries.end(), library) == libraries.end()) return chords;
  const auto addAll = [&](const GChLibrary& lib) {
    for (const auto& basic : lib.basicChords()) chords->push_back(GChChord::initWithChordRange(basic, 0));
  };
  if (library) {
    addAll(*library);
  } else {
    // Counting first lets the list fill without growing step by step: libraries with 40 and 25
    // basic chords reserve 65 slots.
    std::size_t total = 0;
    for (const auto& lib : libraries) total += lib->numberOfBasicChords();
    chords->reserve(total);
    for (const auto& lib : libraries) addAll(*lib);
  }
  return chords;
}

bool GChDatabase::readFromDbPackageAtPath(const std::string& path) {
  const std::string expanded = platform::ExpandTilde(path);
  // The expanded path serves both as the folder to read and as the package path;
  // importFromDbPackagesAtPaths gives only the first.
  return GChReadPackageFiles(*this, expanded, expanded);
}

bool GChDatabase::readFromDbPackageWrapper(const platform::PackageFolder& package,
                                           const std::optional<std::string>& packagePath) {
  // The deletion queues are not touched, so files of libraries removed earlier are still handled
  // by the next updateDatabaseFiles.
  allTunings_.clear();
  activeTuning_.reset();
  ClearEditing();
  return readLibraryFromFileWrapper(package, packagePath);
}

bool GChDatabase::readLibraryFromFileWrapper(const platform::PackageFolder& package,
                                             const std::optional<std::string>& packagePath) {
  for (const auto& [name, bytes] : package.files) {
    // Skips the info file, nameless entries, names starting with a dot and files without content.
    // With package path /p, a file named a gets the library path /p/a; without a package path it
    // gets none.
    if (name == kGChInfoFileName || name.empty() || name[0] == '.' || bytes.empty()) continue;
    std::optional<std::string> libraryPath;
    if (packagePath) libraryPath = *packagePath + "/" + name;
    // The result is ignored, so a file that cannot be read does not keep the later ones from being
    // read.
    readOneRegularFile(bytes, libraryPath);
  }
  return true;
}

bool GChDatabase::readOneRegularFile(std::string_view bytes, const std::optional<std::string>& libraryPath) {
  return GChReadOneLibraryFile(*this, bytes, libraryPath);
}

void GChDatabase::importFromDbPackagesAtPaths(const std::vector<std::string>& paths) {
  for (const auto& path : paths) GChReadPackageFiles(*this, platform::ExpandTilde(path), std::nullopt);
}

platform::PackageFolder GChDatabase::writeLibrariesToDbPackageWrapper(bool onlyUserLibraries) const {
  return GChPackageFolderForLibraries(onlyUserLibraries ? allUserLibrariesForAnyTuning()
                                                        : allLibrariesForAnyTuning());
}

bool GChDatabase::writeLibraries(const GChLibraries& libraries, const std::string& path) const {
  return GChWritePackageFolder(path, GChPackageFolderForLibraries(libraries));
}

void GChDatabase::setDefaultUserPackagePath(const std::optional<std::string>& path) {
  // Cleared first, so a path without a folder leaves no default rather than the previous one.
  defaultUserPackagePath_.reset();
  if (!path) return;
  std::string expanded = platform::ExpandTilde(*path);
  if (platform::IsFolder(expanded)) defaultUserPackagePath_ = std::move(expanded);
}

bool GChDatabase::updateDatabaseFiles() {
  bool ok = true;
  for (const auto& tuning : allTunings_) {
    for (const auto& library : tuning->tuningLibraries()) {
      // A failure is remembered but the loop goes on, so one library that cannot be saved does not
      // hold up the others.
      if (!library->updateLibraryFile(defaultUserPackagePath_)) ok = false;
    }
  }
  if (defaultUserPackagePath_) {
    // Gathered after the saves, so the set holds the paths the remaining libraries have by then.
    std::set<std::string> inUse;
    for (const auto& library : allLibrariesForAnyTuning()) {
      if (library->storedLibraryPath()) inUse.insert(*library->storedLibraryPath());
    }
    // With a, b and c queued, a and b removable and b still in use, only a reaches the removal
    // call.
    for (const auto& path : filesToDelete_) {
      // A placeholder, a file holding chords a removed library could not
      // read, or one still recorded by a library of the database stays.
      if (!removableFiles_.count(path) || inUse.count(path)) continue;
      GChRemoveLibraryFileInPackage(path, *defaultUserPackagePath_);
    }
  }
  // Emptied on every call, whatever happened above, so a path that was skipped is not considered
  // again unless it is queued anew.
  filesToDelete_.clear();
  removableFiles_.clear();
  return ok;
}

std::string GChDatabase::description() const {
  const std::string I = "  ";
  std::string text = "\n{\n";
  // t counts through the whole text while l restarts for each tuning: the second tuning is
  // GChTuning[1] and its first library GChLibrary(0).
  int t = 0;
  for (const auto& tuning : allTunings_) {
    text += I + "{ GChTuning[" + std::to_string(t++) + "]\n";
    text += I + I + "Tuning: \"" + tuning->tuningName() + "\"\n";
    text += I + I + "OpenStrings: " + tuning->tuningPitchesString() + "\n";
    text += I + I + "runTimeID: " + std::to_string(tuning->runTimeID()) + "\n";
    text += "\n";
    int l = 0;
    for (const auto& library : tuning->tuningLibraries()) {
      const std::string III = I + I + I;
      text += I + I + "{ GChLibrary(" + std::to_string(l++) + ")\n";
      text += III + "Library: \"" + library->libraryName().value_or("(null)") + "\"\n";
      text += III + "ReadOnly: " + (library->isReadOnlyLibrary() ? "YES" : "NO") + "\n";
      text += III + "#Chords: " + std::to_string(library->numberOfChords()) + "\n";
      text += III + "#BasicChords: " + std::to_string(library->numberOfBasicChords()) + "\n";
      text += III + "runTimeID: " + std::to_string(library->runTimeID()) + "\n";
      text += III + library->libraryPath() + "\n";
      text += I + I + "}\n\n";
    }
    text += I + "}\n\n";
  }
  text += "}\n";
  return text;
}

}  // namespace tessaloom
