/*
 * Holds the chords of one tuning and keeps a chord's link to its library in step with the list:
 * joining sets it, leaving clears it. The links come from shared_from_this, so a library must
 * already be owned by a shared pointer, as initWithTuning arranges. The tuning is held weakly and
 * may be gone by the time it is asked for. Sizing, reading and writing of the library file are
 * passed on to free functions that get this object.
 */
#include "tessaloom/chordgrid/gch_library.h"

#include <algorithm>

#include "tessaloom/chordgrid/gch_basic_chord.h"
#include "tessaloom/chordgrid/gch_description.h"
#include "tessaloom/chordgrid/gch_library_file.h"
#include "tessaloom/chordgrid/gch_package.h"
#include "tessaloom/chordgrid/gch_run_time_id.h"
#include "tessaloom/chordgrid/gch_tuning.h"

namespace tessaloom {

GChLibrary::GChLibrary(Passkey, const std::shared_ptr<GChTuning>& tuning, std::optional<std::string> libraryPath)
    : tuning_(tuning), libraryPath_(std::move(libraryPath)), runTimeID_(GChTakeRunTimeID()) {}

std::shared_ptr<GChLibrary> GChLibrary::initWithTuning(const std::shared_ptr<GChTuning>& tuning,
                                                       std::optional<std::string> libraryPath) {
  if (!tuning) return nullptr;
  // The private Passkey lets make_shared reach the public constructor while keeping other code on
  // this factory.
  return std::make_shared<GChLibrary>(Passkey(), tuning, std::move(libraryPath));
}

std::string GChLibrary::libraryPath() const {
  if (libraryPath_) return *libraryPath_;
  std::string placeholder = "Unsaved Library With runTimeID ";
  placeholder += std::to_string(runTimeID_);
  return placeholder;
}

void GChLibrary::addChordRangePriv(const std::shared_ptr<GChBasicChord>& chord) {
  // The chord is dereferenced below, so it must not be null; addBasicChord checks that first.
  basicChords_.push_back(chord);
  chord->setLibrary(shared_from_this());
}

void GChLibrary::deleteChordRangePriv(const std::shared_ptr<GChBasicChord>& chord) {
  // Removes every entry equal to the chord, so a chord listed twice goes completely.
  std::erase(basicChords_, chord);
  chord->setLibrary(nullptr);
}

void GChLibrary::addBasicChord(const std::shared_ptr<GChBasicChord>& chord) {
  if (chord) addChordRangePriv(chord);
}

void GChLibrary::deleteChordRange(const std::shared_ptr<GChBasicChord>& chord) {
  if (chord) deleteChordRangePriv(chord);
}

void GChLibrary::replaceChordRange2(const std::shared_ptr<GChBasicChord>& oldChord,
                                    const std::shared_ptr<GChBasicChord>& newChord) {
  if (!oldChord || !newChord || oldChord == newChord) return;
  // The search comes before any change: if the old chord is not listed, neither chord's link is
  // touched. The new one takes over the same index, so the order of the list stays.
  const auto it = std::find(basicChords_.begin(), basicChords_.end(), oldChord);
  if (it == basicChords_.end()) return;
  *it = newChord;
  oldChord->setLibrary(nullptr);
  newChord->setLibrary(shared_from_this());
}

std::uint32_t GChLibrary::tuningChunkSize() const { return GChTuningChunkSize(*this); }

std::uint32_t GChLibrary::writeTuningChunkToBuffer(std::uint8_t* buffer, int room) const {
  return GChWriteTuningChunk(*this, buffer, room);
}

std::optional<std::string> GChLibrary::wholeLibraryFileContent() const { return GChWholeLibraryFileContent(*this); }

bool GChLibrary::readChordChunksFromBuffer(const std::uint8_t* bytes, std::size_t length,
                                           std::uint64_t& dbChordCount) {
  return GChReadChordChunks(*this, bytes, length, dbChordCount);
}

bool GChLibrary::updateLibraryFile(const std::optional<std::string>& packagePath) {
  return GChUpdateLibraryFile(*this, packagePath);
}

std::string GChLibrary::description() const {
  return GChDefaultDescription("GChLibrary", this) + "  libraryName = " + libraryName_.value_or("(null)") +
         "  rtID = " + std::to_string(runTimeID_) + "  tuningDescr = " + GChAddressText(tuning_.lock().get());
}

}  // namespace tessaloom
