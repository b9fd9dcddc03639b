/*
 * Turns a library into the bytes of a library file and back. A file is a 12-byte header, one
 * tuning chunk and then the chord chunks, with big-endian numbers and UTF-16LE text. For writing,
 * a LayoutOf function first checks that the content fits the format and works out its size; the
 * size and write functions both rely on it, with 0 meaning failure. For reading,
 * GChReadOneLibraryFile takes the tuning from the database, creates the library on it and has the
 * chord chunks read into it; chords read before a damaged chunk are kept.
 */
#include "tessaloom/chordgrid/gch_library_file.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "tessaloom/chordgrid/gch_basic_chord.h"
#include "tessaloom/chordgrid/gch_database.h"
#include "tessaloom/chordgrid/gch_library.h"
#include "tessaloom/chordgrid/gch_tuning.h"
#include "tessaloom/platform/utf16.h"
#include "tessaloom/theory/framework_shell.h"

namespace tessaloom {

namespace {

// Names as stored in files; the reader compares against them and swaps in localized text.
constexpr char kDefaultTuningFileName[] = "Default Guitar Tuning";
constexpr char kFactoryLibraryName[] = "6-String Guitar Normal Tuning";
constexpr char kFactoryLibraryNameKey[] = "GChStr_6StrgsGuitarRegTuning";

std::uint32_t Read32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
std::uint16_t Read16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }

void Write32(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v >> 24);
  p[1] = static_cast<std::uint8_t>(v >> 16);
  p[2] = static_cast<std::uint8_t>(v >> 8);
  p[3] = static_cast<std::uint8_t>(v);
}
void Write16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v >> 8);
  p[1] = static_cast<std::uint8_t>(v);
}

// The bytes of a text field's text (mark and code units); "" for no text,
// none for text that is not valid UTF-8.
std::optional<std::string> EncodeField(const std::optional<std::string>& text) {
  if (!text) return std::string();
  // An empty string still gets its two-byte mark, giving a field of 6 bytes against 4 for no text;
  // "A" gives 8.
  return platform::EncodeUtf16Le(*text, /*with_bom=*/true);
}

// Writes a text field (length, then the encoded text) and returns its size.
std::size_t WriteField(std::uint8_t* p, const std::string& encoded) {
  Write32(p, static_cast<std::uint32_t>(4 + encoded.size()));
  if (!encoded.empty()) std::memcpy(p + 4, encoded.data(), encoded.size());
  return 4 + encoded.size();
}

// Reads a text field of at most `room` bytes at `p`: advances by its size.
// False when the field does not fit or its text does not decode.
bool ReadField(const std::uint8_t*& p, std::size_t& room, std::optional<std::string>& text) {
  if (room < 4) return false;
  const std::uint32_t length = Read32(p);
  // The length counts its own four bytes, so less than 4 is invalid. On failure the position, the
  // room and the text stay as they were.
  if (length < 4 || length > room) return false;
  if (length == 4) {
    text.reset();
  } else {
    auto decoded =
        platform::DecodeUtf16(std::string_view(reinterpret_cast<const char*>(p + 4), length - 4));
    if (!decoded) return false;
    text = std::move(*decoded);
  }
  p += length;
  room -= length;
  return true;
}

// Stored plus one in four bits, so -1..11 becomes 0..12.
constexpr bool IsStoredPitchClass(int v) { return v >= -1 && v <= 11; }

// The chunk layout of a chord the format can hold.
struct ChordLayout {
  std::size_t elems = 0;
  // 31 is the largest value the five-bit field holds, and a chord without elements keeps it.
  int baseFret = 31;
  std::string name;  // encoded user name
  std::uint32_t size = 0;
};

std::optional<ChordLayout> LayoutOf(const GChBasicChord& chord) {
  const auto& elems = chord.chordElems();
  if (elems.size() > kGChMaxElemsPerChord) return std::nullopt;
  if (chord.difficultyLevel() > kGChMaxStoredDifficulty) return std::nullopt;
  if (!IsStoredPitchClass(chord.rootNote()) || !IsStoredPitchClass(chord.bassNote())) return std::nullopt;
  ChordLayout layout;
  layout.elems = elems.size();
  int highest = 0;
  for (const auto& e : elems) {
    if (e->fingerPointType() > 1 || e->absFretIndex() > kGChMaxFretIndex) return std::nullopt;
    // The lowest fret becomes the base, and elements store their distance from it in three bits:
    // indices 4, 6 and 7 give base 4 and distances 0, 2 and 3.
    layout.baseFret = std::min(layout.baseFret, e->absFretIndex());
    highest = std::max(highest, e->absFretIndex());
  }
  if (!elems.empty() && highest - layout.baseFret > kGChMaxFretSpan) return std::nullopt;
  auto name = EncodeField(chord.userName());
  if (!name) return std::nullopt;
  layout.name = std::move(*name);
  // Size field, fixed header, two bytes per element, then the name field: three elements and no
  // name give 4 + 12 + 6 + 4 = 26.
  layout.size = static_cast<std::uint32_t>(4 + 12 + 2 * layout.elems + 4 + layout.name.size());
  return layout;
}

struct TuningLayout {
  int strings = 0;
  std::string tuningName;
  std::string libraryName;
  std::uint32_t size = 0;
};

std::optional<TuningLayout> LayoutOf(const GChLibrary& library) {
  const auto tuning = library.tuning();
  // A tuning of fewer than three strings (the blank tuning) cannot be read
  // back, so it is not written either.
  if (!tuning || !tuning->isValid()) return std::nullopt;
  TuningLayout layout;
  layout.strings = tuning->numberOfStrings();
  auto tuningName = EncodeField(tuning->tuningName());
  auto libraryName = EncodeField(library.libraryName());
  if (!tuningName || !libraryName) return std::nullopt;
  layout.tuningName = std::move(*tuningName);
  layout.libraryName = std::move(*libraryName);
  layout.size = static_cast<std::uint32_t>(4 + 4 + layout.strings + 4 + layout.tuningName.size() + 4 +
                                           layout.libraryName.size());
  return layout;
}

}  // namespace

std::uint32_t GChChordChunkSize(const GChBasicChord& chord) {
  const auto layout = LayoutOf(chord);
  return layout ? layout->size : 0;
}

std::uint32_t GChWriteChordChunk(const GChBasicChord& chord, std::uint8_t* buffer, int room) {
  const auto layout = LayoutOf(chord);
  // A negative room is refused before the cast, which would turn it into a huge unsigned number.
  // Nothing is written when the chunk does not fit.
  if (!layout || buffer == nullptr || room < 0 || layout->size > static_cast<unsigned>(room)) return 0;
  const std::size_t n = layout->elems;
  const int b = layout->baseFret;
  std::uint8_t* p = buffer;
  Write32(p, layout->size);
  // Counts the bytes between the size field and the name field: 18 for three elements, which puts
  // the name at offset 22.
  p[4] = static_cast<std::uint8_t>(12 + 2 * n);
  p[5] = 0;
  // Bass 7 over root 0 gives 0x81; a zero nibble means none.
  p[6] = static_cast<std::uint8_t>(((chord.bassNote() + 1) << 4) | (chord.rootNote() + 1));
  // Difficulty 2 with base fret 4 gives 0x44.
  p[7] = static_cast<std::uint8_t>((chord.difficultyLevel() << 5) | b);
  Write16(p + 8, static_cast<std::uint16_t>((chord.chordType() << 4) | n));
  Write16(p + 10, chord.isMutedMask());
  Write32(p + 12, chord.isFavoriteMask());
  p += 16;
  for (const auto& e : chord.chordElems()) {
    // Type 0, finger 3 and a distance of 2 give 0x1A.
    p[0] = static_cast<std::uint8_t>((e->fingerPointType() << 6) | ((e->fingerNumber() & 7) << 3) |
                                     (e->absFretIndex() - b));
    p[1] = static_cast<std::uint8_t>((e->coveredMaxStr() << 4) | e->coveredMinStr());
    p += 2;
  }
  WriteField(p, layout->name);
  return layout->size;
}

std::uint32_t GChTuningChunkSize(const GChLibrary& library) {
  const auto layout = LayoutOf(library);
  return layout ? layout->size : 0;
}

std::uint32_t GChWriteTuningChunk(const GChLibrary& library, std::uint8_t* buffer, int room) {
  const auto layout = LayoutOf(library);
  if (!layout || buffer == nullptr || room < 0 || layout->size > static_cast<unsigned>(room)) return 0;
  const auto tuning = library.tuning();
  const int n = layout->strings;
  std::uint8_t* p = buffer;
  Write32(p, layout->size);
  p[4] = static_cast<std::uint8_t>(4 + n);
  // One less than the count, so that 16 strings fit four bits as 15; the reader adds the one back.
  p[5] = static_cast<std::uint8_t>((n - 1) & 0x0F);
  p[6] = 0;
  p[7] = 0;  // tunings have no capo
  std::memcpy(p + 8, tuning->shortTuning2().data(), static_cast<std::size_t>(n));
  p += 8 + n;
  p += WriteField(p, layout->tuningName);
  WriteField(p, layout->libraryName);
  return layout->size;
}

std::optional<std::string> GChWholeLibraryFileContent(const GChLibrary& library) {
  const std::uint32_t tuningSize = GChTuningChunkSize(library);
  if (tuningSize == 0) return std::nullopt;
  std::size_t total = 12 + tuningSize;
  // A first pass adds up the sizes, so one chord the format cannot hold rejects the whole file
  // before the buffer is made.
  for (const auto& chord : library.basicChords()) {
    const std::uint32_t size = GChChordChunkSize(*chord);
    if (size == 0) return std::nullopt;
    total += size;
  }
  // The writers take the room as an int, so the total has to fit one.
  if (total > 0x7FFFFFFF) return std::nullopt;
  std::string file(total, '\0');
  auto* p = reinterpret_cast<std::uint8_t*>(file.data());
  std::memcpy(p, kGChFileMagic, 4);
  Write32(p + 4, library.isReadOnlyLibrary() ? 1 : 0);
  Write32(p + 8, 0);
  std::size_t pos = 12;
  pos += GChWriteTuningChunk(library, p + pos, static_cast<int>(total - pos));
  for (const auto& chord : library.basicChords()) {
    const std::uint32_t written = GChWriteChordChunk(*chord, p + pos, static_cast<int>(total - pos));
    if (written == 0) return std::nullopt;
    pos += written;
  }
  return file;
}

bool GChReadChordChunks(GChLibrary& library, const std::uint8_t* bytes, std::size_t length,
                        std::uint64_t& dbChordCount) {
  const auto tuning = library.tuning();
  const GChShortTuning shortTuning = tuning ? tuning->shortTuning2() : GChShortTuning{};
  const auto fail = [&] {
    library.setHasUnreadChords(true);
    return false;
  };
  std::size_t pos = 0;
  // pos cannot pass length, because a chunk larger than the rest is refused, so the subtraction
  // does not wrap. Four or fewer leftover bytes end the loop without an error.
  while (length - pos > 4) {
    const std::uint8_t* c = bytes + pos;
    const std::size_t remaining = length - pos;
    const std::uint32_t size = Read32(c);
    // The smallest chunk is the size, a header length and an empty name field.
    if (size > remaining || size < 8) return fail();
    const std::uint32_t headerLength = c[4];
    // Guarantees the fixed header and at least the four bytes of a name field: a header length of
    // 18 needs a size of 26 or more. Without it the name's room computed below could wrap.
    if (headerLength < 12 || size < 8 + headerLength) return fail();
    const std::uint16_t typeAndCount = Read16(c + 8);
    const int count = typeAndCount & 0x0F;
    // The count comes from the file too, so the header has to be long enough for the elements it
    // claims; 15 need 42 bytes.
    if (headerLength < 12u + 2u * static_cast<unsigned>(count)) return fail();

    auto chord = GChBasicChord::initWithShortTuning(shortTuning);
    // Nibbles 13..15 name no pitch class: they read as no root or bass, so
    // that every chord read can be written again.
    const auto pitchClass = [](int nibble) { return static_cast<std::int8_t>(nibble >= 1 && nibble <= 12 ? nibble - 1 : -1); };
    chord->setRootNote(pitchClass(c[6] & 0x0F));
    chord->setBassNote(pitchClass(c[6] >> 4));
    chord->setDifficultyLevel(static_cast<std::uint8_t>(c[7] >> 5));
    const int baseFret = c[7] & 0x1F;
    chord->setChordType(static_cast<std::uint16_t>(typeAndCount >> 4));
    const std::uint16_t muted = Read16(c + 10);
    chord->setIsFavoriteMask(Read32(c + 12));
    for (int e = 0; e < count; ++e) {
      const std::uint8_t first = c[16 + 2 * e];
      const std::uint8_t second = c[17 + 2 * e];
      // Elements the element refuses (finger 6 or 7, fret above 31) are dropped.
      chord->addChordElem_fingerNumber((first >> 3) & 7, baseFret + (first & 7), second & 0x0F, second >> 4,
                                       static_cast<std::uint8_t>((first >> 6) & 1));
    }
    for (int s = 0; s < 16; ++s) {
      // Bit s stands for string s: 0x0021 mutes strings 0 and 5.
      if ((muted >> s) & 1) chord->setMuted(true, s);
    }
    // The name is found through the header length, so header bytes after the elements are skipped.
    const std::uint8_t* field = c + 4 + headerLength;
    std::size_t room = size - 4 - headerLength;
    std::optional<std::string> userName;
    if (!ReadField(field, room, userName)) return fail();
    chord->setUserName(std::move(userName));
    // A chord that is empty and has no name is dropped and takes no number, so the identifiers
    // given out here run without gaps.
    if (!chord->isEmpty() || chord->userName()) {
      chord->setDbChordID(dbChordCount++);
      library.addChordRangePriv(chord);
    }
    pos += size;
  }
  return true;
}

bool GChReadOneLibraryFile(GChDatabase& database, std::string_view bytes,
                           const std::optional<std::string>& libraryPath) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const std::size_t length = bytes.size();
  if (length < 16 || std::memcmp(p, kGChFileMagic, 4) != 0) return false;
  const std::uint32_t tuningSize = Read32(p + 12);
  if (tuningSize > length - 12) return false;
  // A tuning chunk of its size field alone, or one whose header does not fit
  // it, holds nothing to read.
  if (tuningSize <= 4) return true;
  const std::uint32_t headerLength = p[16];
  if (tuningSize - 4 < headerLength || headerLength == 0) return true;
  const int strings = (p[17] & 0x0F) + 1;
  // Four header bytes come before the string bytes, so six strings need a header of 10; with a
  // shorter one the copy would run into the next field.
  if (headerLength < 4u + static_cast<unsigned>(strings)) return false;
  GChShortTuning shortTuning{};
  std::memcpy(shortTuning.data(), p + 20, static_cast<std::size_t>(strings));
  if (!GChIsValidShortTuning(shortTuning)) return false;

  const std::uint8_t* field = p + 16 + headerLength;
  std::size_t room = tuningSize - 4 - headerLength;
  std::optional<std::string> tuningName;
  if (!ReadField(field, room, tuningName)) return false;
  const std::string& localizedTuning = database.localizedDefaultTuningName().value_or("");
  // The swap comes before the lookup, so the database is asked for the tuning by its localized
  // name.
  if (!localizedTuning.empty() && tuningName == kDefaultTuningFileName) tuningName = localizedTuning;
  const auto tuning = database.tuningWithShortTuning(shortTuning, tuningName);

  std::optional<std::string> libraryName;
  if (!ReadField(field, room, libraryName)) return false;
  const auto library = tuning->createLibraryWithPath(libraryPath);
  if (!library) return true;
  if (length != 12 + std::size_t{tuningSize}) {
    std::uint64_t count = database.dbChordCount0();
    library->readChordChunksFromBuffer(p + 12 + tuningSize, length - 12 - tuningSize, count);
    // Written back even after a damaged chunk, because the chords kept before it have used up
    // numbers. The damage itself is recorded in the library, and the file still counts as read.
    database.setDbChordCount0(count);
  }
  library->setIsReadOnlyLibrary((Read32(p + 4) & 1) != 0);
  if (libraryName == kFactoryLibraryName) {
    libraryName = TessaloomLocalizedString(kFactoryLibraryNameKey, kFactoryLibraryName);
  }
  library->setLibraryName(std::move(libraryName));
  return true;
}

}  // namespace tessaloom
