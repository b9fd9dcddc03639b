// GChSimpleDatabase: a chord database with the filtered, sorted chord lists
// a host shows.
//
//   auto db = GChSimpleDatabase::initWithFactoryDatabase(factory, user);
//   db->setActiveTuning(db->tuningWithDefaultGuitarTuning());
//   auto list = db->chordsFilteringFromLibrary(nullptr, 9, 0, -2, 0, 0, -1, -1, -1, false);
//   // every chord with root A, any bass, type, difficulty, favourite state
//
// The list of all chords of a library is cached: asked again for the same
// library (or for all libraries again), the same list object comes back,
// without looking at later changes of the tuning or its libraries.
#ifndef TESSALOOM_CHORDGRID_GCH_SIMPLE_DATABASE_H_
#define TESSALOOM_CHORDGRID_GCH_SIMPLE_DATABASE_H_

#include <memory>
#include <optional>
#include <string>

#include "tessaloom/chordgrid/gch_database.h"

namespace tessaloom {

class GChSimpleDatabase : public GChDatabase {
 public:
  static std::shared_ptr<GChSimpleDatabase> init();
  static std::shared_ptr<GChSimpleDatabase> initWithDiskData(bool withDiskData,
                                                             std::optional<std::string> defaultTuningName);
  // Null unless both paths are non-empty; reads the user package (made when
  // it cannot be read) and the factory package.
  static std::shared_ptr<GChSimpleDatabase> initWithFactoryDatabase(const std::string& factoryPackage,
                                                                    const std::string& userPackage);
  // A database of one library file; null when the file cannot be read or is
  // no library file.
  static std::shared_ptr<GChSimpleDatabase> initWithLibraryFileAtPath(const std::string& path,
                                                                      std::optional<std::string> defaultTuningName);
  explicit GChSimpleDatabase(Passkey key) : GChDatabase(key) {}

  std::shared_ptr<const GChChords> allChordsFilteringLibrary(const std::shared_ptr<GChLibrary>& library,
                                                             bool createRanges) override;

  // The chords of the library (or of every library of the active tuning)
  // that pass the filters, sorted for display under the capo. Root and bass
  // -1 or more must equal rootNote: / bassNote: under the capo (-1 keeps the
  // chords without one); type, difficulty and favourites 0 or more must
  // match (favourites: non-zero for favourites). The passing chords take
  // the two spelling choices. The additional chord, if any, comes first,
  // unfiltered.
  GChChords chordsFilteringFromLibrary(const std::shared_ptr<GChLibrary>& library, long rootNote,
                                       long rootNoteEnhType, long bassNote, long bassNoteEnhType,
                                       long capodasterOffset, long chordType, long difficultyLevel,
                                       long favorites, bool rangesOnly);

  const std::shared_ptr<GChLibrary>& lastFilter() const { return lastFilter_; }
  const std::shared_ptr<const GChChords>& filteredChords() const { return filteredChords_; }

 private:
  std::shared_ptr<GChLibrary> lastFilter_;
  std::shared_ptr<const GChChords> filteredChords_;
};

}  // namespace tessaloom

#endif  // TESSALOOM_CHORDGRID_GCH_SIMPLE_DATABASE_H_
