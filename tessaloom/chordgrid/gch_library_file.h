// The binary library file: a header, a tuning chunk and chord chunks, all
// integers big-endian, texts as UTF-16 with a byte-order mark.
//
//   offset 0   "gchT", flags (bit 0: read-only), 0
//   offset 12  tuning chunk: size, header length 4 + n, n - 1, 0, capo 0,
//              n pitches, tuning name, library name
//   then       chord chunks until the end of the file: size, header length
//              12 + 2e, bass + 1 | root + 1, difficulty | base fret,
//              type << 4 | e, mute mask, favourite mask, e element pairs,
//              user name
//
// A text field is a 32-bit length that counts itself (4 for no text), then
// FF FE and the text's code units little-endian. The readers stay inside the
// bytes they are given whatever those hold.
#ifndef TESSALOOM_CHORDGRID_GCH_LIBRARY_FILE_H_
#define TESSALOOM_CHORDGRID_GCH_LIBRARY_FILE_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessaloom {

class GChBasicChord;
class GChDatabase;
class GChLibrary;

inline constexpr char kGChFileMagic[] = "gchT";
inline constexpr std::size_t kGChMaxElemsPerChord = 15;
inline constexpr int kGChMaxFretSpan = 7;
inline constexpr int kGChMaxStoredDifficulty = 7;

// The chord chunk's size; 0 when the format cannot hold the chord.
std::uint32_t GChChordChunkSize(const GChBasicChord& chord);
// Writes the chord chunk into `buffer` and returns its size; 0, writing
// nothing, when it does not fit `room` or the format cannot hold the chord.
std::uint32_t GChWriteChordChunk(const GChBasicChord& chord, std::uint8_t* buffer, int room);

// The tuning chunk's size; 0 when it cannot be written.
std::uint32_t GChTuningChunkSize(const GChLibrary& library);
std::uint32_t GChWriteTuningChunk(const GChLibrary& library, std::uint8_t* buffer, int room);

// The whole library file; none when any chunk cannot be written.
std::optional<std::string> GChWholeLibraryFileContent(const GChLibrary& library);

// Reads chord chunks into the library, giving each kept chord the next
// identifier of `dbChordCount`. A chunk without elements is kept unless
// every field of it is at its initial value. At the first damaged chunk the
// library is marked as having unread chords and false is returned.
bool GChReadChordChunks(GChLibrary& library, const std::uint8_t* bytes, std::size_t length,
                        std::uint64_t& dbChordCount);

// Reads one library file into the database (its tuning found or added, a new
// library with `libraryPath`). False for a file that is no library file or
// whose tuning or names are damaged; damaged chord chunks only mark the
// library.
bool GChReadOneLibraryFile(GChDatabase& database, std::string_view bytes,
                           const std::optional<std::string>& libraryPath);

}  // namespace tessaloom

#endif  // TESSALOOM_CHORDGRID_GCH_LIBRARY_FILE_H_
