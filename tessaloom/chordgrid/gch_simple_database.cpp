/*
 * Builds chord databases from start-up data, packages or a single file, and answers filtered chord
 * queries in display order. The creating functions make an empty object through init and then load
 * it. Queries draw on allChordsFilteringLibrary, which keeps its last list, so changing only the
 * other filters reuses that list.
 */
#include "tessaloom/chordgrid/gch_simple_database.h"

#include "tessaloom/chordgrid/gch_chord.h"
#include "tessaloom/chordgrid/gch_chord_order.h"
#include "tessaloom/chordgrid/gch_package.h"
#include "tessaloom/platform/file_read.h"

namespace tessaloom {

std::shared_ptr<GChSimpleDatabase> GChSimpleDatabase::init() {
  return std::make_shared<GChSimpleDatabase>(Passkey());
}

std::shared_ptr<GChSimpleDatabase> GChSimpleDatabase::initWithDiskData(bool withDiskData,
                                                                       std::optional<std::string> defaultTuningName) {
  auto db = init();
  db->StartUp(withDiskData, std::move(defaultTuningName));
  return db;
}

std::shared_ptr<GChSimpleDatabase> GChSimpleDatabase::initWithFactoryDatabase(const std::string& factoryPackage,
                                                                              const std::string& userPackage) {
  if (factoryPackage.empty() || userPackage.empty()) return nullptr;
  auto db = init();
  // The user package goes first here, the reverse of this function's own parameter order.
  db->ReadStartUpPackages(userPackage, factoryPackage);
  return db;
}

std::shared_ptr<GChSimpleDatabase> GChSimpleDatabase::initWithLibraryFileAtPath(
    const std::string& path, std::optional<std::string> defaultTuningName) {
  auto db = init();
  // Set before the file is read, so the name is already in place while its tuning is taken in.
  db->setLocalizedDefaultTuningName(std::move(defaultTuningName));
  platform::FileReadOptions options;
  options.max_bytes = kGChMaxLibraryFileBytes;
  const auto file = platform::ReadWholeFile(path, options);
  if (!file.ok() || !db->readOneRegularFile(file.bytes, path)) return nullptr;
  return db;
}

std::shared_ptr<const GChChords> GChSimpleDatabase::allChordsFilteringLibrary(
    const std::shared_ptr<GChLibrary>& library, bool createRanges) {
  // Libraries are compared by pointer. Testing filteredChords_ as well tells a list cached for a
  // null library from no list at all.
  if (filteredChords_ && library == lastFilter_) return filteredChords_;
  lastFilter_ = library;
  // The qualified name reaches the base class; a plain call would recurse into this override.
  filteredChords_ = GChDatabase::allChordsFilteringLibrary(library, createRanges);
  return filteredChords_;
}

GChChords GChSimpleDatabase::chordsFilteringFromLibrary(const std::shared_ptr<GChLibrary>& library, long rootNote,
                                                        long rootNoteEnhType, long bassNote, long bassNoteEnhType,
                                                        long capodasterOffset, long chordType, long difficultyLevel,
                                                        long favorites, bool rangesOnly) {
  GChChords result;
  // The additional chord skips every filter below but is sorted together with the rest.
  if (auto extra = additionalChordToDisplay()) result.push_back(std::move(extra));
  const auto all = allChordsFilteringLibrary(library, true);
  result.reserve(result.size() + all->size());
  for (const auto& chord : *all) {
    // For root and bass, -1 is a value to match and only lower numbers switch the filter off. For
    // the type, difficulty and favourite filters below, any negative number does; favorites 0
    // keeps just the chords that are not favourites.
    if (rootNote >= -1 && chord->rootNote(capodasterOffset) != rootNote) continue;
    if (bassNote >= -1 && chord->bassNote(capodasterOffset) != bassNote) continue;
    if (chordType >= 0 && chord->chordType() != chordType) continue;
    if (difficultyLevel >= 0 && chord->difficultyLevel() != difficultyLevel) continue;
    if (favorites >= 0 && chord->isFavorite() != (favorites != 0)) continue;
    if (rangesOnly && chord->transposeIndex() != 0) continue;
    // The spelling is written into the chord objects that the cached list also holds, so a later
    // query with other spellings changes chords returned earlier.
    chord->setRootEnhType(static_cast<std::int8_t>(rootNoteEnhType));
    chord->setBassEnhType(static_cast<std::int8_t>(bassNoteEnhType));
    result.push_back(chord);
  }
  GChSortChordsForDisplay(result, capodasterOffset);
  return result;
}

}  // namespace tessaloom
