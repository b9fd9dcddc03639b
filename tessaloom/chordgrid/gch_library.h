// GChLibrary: a named list of chord grids of one tuning, stored as one
// library file of a package.
//
//   auto lib = tuning->createLibraryWithPath(std::nullopt);
//   lib->addBasicChord(chord);          // chord->gchLibrary() is lib now
//   lib->libraryPath();                 // "Unsaved Library With runTimeID 7"
//   lib->updateLibraryFile(userPackage);  // saved as <userPackage>/0x7
//
// A library whose file could not be read to its end keeps the chords read
// before the damage and is marked (hasUnreadChords): its file is never
// rewritten or removed.
#ifndef TESSALOOM_CHORDGRID_GCH_LIBRARY_H_
#define TESSALOOM_CHORDGRID_GCH_LIBRARY_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessaloom {

class GChBasicChord;
class GChTuning;

class GChLibrary : public std::enable_shared_from_this<GChLibrary> {
  struct Passkey {
    explicit Passkey() = default;
  };

 public:
  // Null without a tuning; else an empty library with a new run-time identifier.
  static std::shared_ptr<GChLibrary> initWithTuning(const std::shared_ptr<GChTuning>& tuning,
                                                    std::optional<std::string> libraryPath);
  GChLibrary(Passkey, const std::shared_ptr<GChTuning>& tuning, std::optional<std::string> libraryPath);

  std::shared_ptr<GChTuning> tuning() const { return tuning_.lock(); }
  std::int64_t runTimeID() const { return runTimeID_; }
  bool isReadOnlyLibrary() const { return isReadOnlyLibrary_; }
  void setIsReadOnlyLibrary(bool readOnly) { isReadOnlyLibrary_ = readOnly; }
  const std::optional<std::string>& libraryName() const { return libraryName_; }
  void setLibraryName(std::optional<std::string> name) { libraryName_ = std::move(name); }

  // The file path, or "Unsaved Library With runTimeID <id>" for a library
  // not saved yet.
  std::string libraryPath() const;
  // The file path itself, none for a library not saved yet.
  const std::optional<std::string>& storedLibraryPath() const { return libraryPath_; }
  void setStoredLibraryPath(std::optional<std::string> path) { libraryPath_ = std::move(path); }

  // The file this library was read from ended in damaged data.
  bool hasUnreadChords() const { return hasUnreadChords_; }
  void setHasUnreadChords(bool unread) { hasUnreadChords_ = unread; }

  const std::vector<std::shared_ptr<GChBasicChord>>& basicChords() const { return basicChords_; }
  std::size_t numberOfChords() const { return basicChords_.size(); }
  std::size_t numberOfBasicChords() const { return basicChords_.size(); }

  // Append / remove a chord and set / clear its library.
  void addChordRangePriv(const std::shared_ptr<GChBasicChord>& chord);
  void deleteChordRangePriv(const std::shared_ptr<GChBasicChord>& chord);
  // The same, ignoring null.
  void addBasicChord(const std::shared_ptr<GChBasicChord>& chord);
  void deleteChordRange(const std::shared_ptr<GChBasicChord>& chord);
  // `newChord` takes the place of `oldChord` when they differ and old is here.
  void replaceChordRange2(const std::shared_ptr<GChBasicChord>& oldChord,
                          const std::shared_ptr<GChBasicChord>& newChord);

  // ----- library file
  // Bytes of the tuning chunk; 0 when it cannot be written.
  std::uint32_t tuningChunkSize() const;
  // Writes the tuning chunk (tuning name, library name) and returns its
  // size; 0 when it does not fit `room`, the tuning is gone or invalid, or a
  // name is not valid UTF-8.
  std::uint32_t writeTuningChunkToBuffer(std::uint8_t* buffer, int room) const;
  // The whole library file; none when any chunk cannot be written.
  std::optional<std::string> wholeLibraryFileContent() const;
  // Reads the chord chunks of a library file into this library, numbering
  // the chords from `dbChordCount`. False at the first damaged chunk; the
  // chords before it stay.
  bool readChordChunksFromBuffer(const std::uint8_t* bytes, std::size_t length, std::uint64_t& dbChordCount);
  // Saves the library into the package `packagePath` (the user package):
  // over its own file there, or as a new "0x%lx" file for a library not
  // saved yet. True when nothing was due (a read-only library) or the write
  // succeeded; false when it failed or was refused: a library with unread
  // chords, a recorded file that vanished or lies outside the package, no
  // package path, or a chord the format cannot hold.
  bool updateLibraryFile(const std::optional<std::string>& packagePath);

  std::string description() const;

 private:
  std::weak_ptr<GChTuning> tuning_;
  std::vector<std::shared_ptr<GChBasicChord>> basicChords_;
  std::optional<std::string> libraryName_;
  std::optional<std::string> libraryPath_;
  std::int64_t runTimeID_ = -1;
  bool isReadOnlyLibrary_ = false;
  bool hasUnreadChords_ = false;
};

}  // namespace tessaloom

#endif  // TESSALOOM_CHORDGRID_GCH_LIBRARY_H_
