/*
 * Checks the binary library format on single chord chunks, on whole files and on malformed bytes.
 * FactoryNamedLibrary gives an in-memory library, Written encodes one chord, and Chunk assembles a
 * chunk by hand so that its sizes can disagree with its content. Round trips send chords out
 * through wholeLibraryFileContent and back through readOneRegularFile on a new GChDatabase, then
 * compare bytes, fields and identifiers. A file holds a four-byte magic, eight more bytes, the
 * tuning chunk and then the chord chunks, with sizes stored big-endian.
 */
#include "tessaloom/chordgrid/gch_library_file.h"

#include <gtest/gtest.h>

#include "grid_fixtures.h"
#include "tessaloom/chordgrid/gch_database.h"
#include "tessaloom/chordgrid/gch_library.h"
#include "tessaloom/chordgrid/gch_tuning.h"

namespace tessaloom {
namespace {

using grid_test::Append;
using grid_test::AsString;
using grid_test::Bytes;
using grid_test::FileHead;

// The tuning is a function-local static, so it is set up once and later calls make another library
// on the same tuning object. Both names are part of the encoded file, so changing either breaks
// the byte comparisons.
std::shared_ptr<GChLibrary> FactoryNamedLibrary() {
  static std::shared_ptr<GChTuning> tuning = [] {
    auto t = GChTuning::initWithShortTuning1(kGChDefaultGuitarShortTuning);
    t->setTuningName("Default Guitar Tuning");
    return t;
  }();
  auto lib = GChLibrary::initWithTuning(tuning, std::nullopt);
  lib->setLibraryName("6-String Guitar Normal Tuning");
  return lib;
}

// Takes the buffer size from chordChunkSize, then expects the writer to fill exactly that many
// bytes. EXPECT_EQ is used because the fatal ASSERT macros need a function that returns void.
Bytes Written(const GChBasicChord& chord) {
  Bytes b(chord.chordChunkSize());
  EXPECT_EQ(chord.writeChordChunkToBuffer(b.data(), static_cast<int>(b.size())), b.size());
  return b;
}

// A chord chunk: header fields as given, the element pairs, then `tail`
// (the user-name field and anything after it).
Bytes Chunk(std::uint8_t rootBass, std::uint8_t diffBase, std::uint16_t typeCount, const Bytes& pairs,
            const Bytes& tail = Bytes{0, 0, 0, 4}, int headerExtra = 0,
            int sizeDelta = 0) {
  // h counts from just after the four size bytes: 12 fixed bytes, two per element, and any
  // padding. One element with the default tail gives h = 14 and size = 4 + 14 + 4 = 22. sizeDelta
  // changes only the stored size, not the bytes that follow.
  const std::size_t h = 12 + pairs.size() + static_cast<std::size_t>(headerExtra);
  const std::uint32_t size = static_cast<std::uint32_t>(4 + h + tail.size() + sizeDelta);
  // The low nibble of rootBass is the root plus one, so 0x05 is root 4 and 0 is no root. The low
  // bits of typeCount carry the number of elements.
  Bytes b = {static_cast<std::uint8_t>(size >> 24), static_cast<std::uint8_t>(size >> 16),
             static_cast<std::uint8_t>(size >> 8), static_cast<std::uint8_t>(size),
             static_cast<std::uint8_t>(h), 0, rootBass, diffBase,
             static_cast<std::uint8_t>(typeCount >> 8), static_cast<std::uint8_t>(typeCount), 0, 0, 0, 0, 0, 0};
  Append(b, pairs);
  // Zeros fill the header up to h, which turns headerExtra into padding between the element pairs
  // and the name field.
  b.resize(4 + h, 0);
  Append(b, tail);
  return b;
}

TEST(GChLibraryFile, OpenCChunkByteExactBothWays) {
  const auto c = grid_test::OpenCMajor();
  EXPECT_EQ(c->chordChunkSize(), 26u);
  EXPECT_EQ(Written(*c), grid_test::kOpenCChunk);

  auto lib = FactoryNamedLibrary();
  // The counter goes in by reference: the chord that is read takes the old value, 7, as its
  // identifier, and the counter moves on to 8.
  std::uint64_t count = 7;
  ASSERT_TRUE(lib->readChordChunksFromBuffer(grid_test::kOpenCChunk.data(), 26, count));
  ASSERT_EQ(lib->numberOfChords(), 1u);
  const auto& read = lib->basicChords()[0];
  EXPECT_TRUE(read->isEqualToChordRange(c.get(), true));
  EXPECT_EQ(read->dbChordID(), 7u);
  EXPECT_EQ(count, 8u);
  EXPECT_EQ(read->gchLibrary(), lib);
}

TEST(GChLibraryFile, The164ByteFileBothWays) {
  auto lib = FactoryNamedLibrary();
  lib->addBasicChord(grid_test::OpenCMajor());
  // 126 is 4 for the size, 10 for a header with six pitches, 4 + 2 + 42 for the 21-character
  // tuning name and 4 + 2 + 58 for the 29-character library name. Each name has a length field, a
  // byte-order mark and two bytes per character.
  EXPECT_EQ(lib->tuningChunkSize(), 126u);
  const auto content = lib->wholeLibraryFileContent();
  ASSERT_TRUE(content);
  // 12 bytes before the tuning chunk, 126 in it and 26 in the chord chunk.
  EXPECT_EQ(content->size(), 164u);
  EXPECT_EQ(*content, AsString(grid_test::OpenCFile()));

  auto db = GChDatabase::init();
  ASSERT_TRUE(db->readOneRegularFile(*content, "/pkg/0x1"));
  ASSERT_EQ(db->allTunings().size(), 1u);
  const auto& tuning = db->allTunings()[0];
  EXPECT_EQ(tuning->tuningName(), "Default Guitar Tuning");
  ASSERT_EQ(tuning->tuningLibraries().size(), 1u);
  const auto& read = tuning->tuningLibraries()[0];
  EXPECT_EQ(read->libraryName(), "6-String Guitar Normal Tuning");
  EXPECT_EQ(read->storedLibraryPath(), "/pkg/0x1");
  EXPECT_FALSE(read->isReadOnlyLibrary());
  EXPECT_FALSE(read->hasUnreadChords());
  ASSERT_EQ(read->numberOfChords(), 1u);
  EXPECT_EQ(read->basicChords()[0]->dbChordID(), 0u);

  // The host's name for the default tuning replaces the stored one.
  auto named = GChDatabase::init();
  named->setLocalizedDefaultTuningName("Standard");
  ASSERT_TRUE(named->readOneRegularFile(*content, std::nullopt));
  EXPECT_EQ(named->allTunings()[0]->tuningName(), "Standard");
}

TEST(GChLibraryFile, EveryFieldSurvivesARoundTrip) {
  auto lib = FactoryNamedLibrary();
  lib->setLibraryName(std::nullopt);
  lib->setIsReadOnlyLibrary(true);
  auto c = GChBasicChord::initWithShortTuning(kGChDefaultGuitarShortTuning);
  // Fret 31 and difficulty 7 in this chord are the highest the format takes; the refusal test
  // below goes past both.
  c->addChordElem_fingerNumber(1, 24, 0, 5);         // barre
  c->addChordElem_fingerNumber(3, 26, 2);
  c->addChordElem_fingerNumber(4, 31, 3, 3, 1);      // optional spot, 7 frets above the base
  c->setMuted(true, 5);
  c->setMuted(true, 15);
  c->setIsFavoriteMask(0xDEADBEEF);
  c->setDifficultyLevel(7);
  c->setChordType(121);
  c->setUserName("Zw\xC3\xB6lf \xF0\x9F\x8E\xB8");  // outside the basic plane
  auto none = GChBasicChord::initWithShortTuning(kGChDefaultGuitarShortTuning);
  // The element keeps this chord from being an all-default chunk, which the reader would drop.
  none->addChordElem_fingerNumber(0, 0, 1);
  none->setChordType(0xFFFF);
  lib->addBasicChord(c);
  lib->addBasicChord(none);

  const auto content = lib->wholeLibraryFileContent();
  ASSERT_TRUE(content);
  auto db = GChDatabase::init();
  ASSERT_TRUE(db->readOneRegularFile(*content, std::nullopt));
  const auto& read = db->allTunings()[0]->tuningLibraries()[0];
  EXPECT_TRUE(read->isReadOnlyLibrary());
  EXPECT_FALSE(read->libraryName());
  ASSERT_EQ(read->numberOfChords(), 2u);
  const auto& r = read->basicChords()[0];
  EXPECT_TRUE(r->isEqualToChordRange(c.get(), true));
  EXPECT_EQ(r->userName(), c->userName());
  EXPECT_EQ(r->optionalSpotAtMaxIndexForStringIndex(3)->fingerPointType(), 1);
  const auto& r2 = read->basicChords()[1];
  EXPECT_EQ(r2->rootNote(), -1);
  EXPECT_EQ(r2->bassNote(), -1);
  EXPECT_EQ(r2->chordType(), 65535);
  EXPECT_FALSE(r2->userName());
  EXPECT_EQ(Written(*none)[6], 0);  // no root, no bass
  // Encoding the re-read library must give identical bytes, which also covers stored fields not
  // compared one by one above.
  EXPECT_EQ(read->wholeLibraryFileContent(), content);
}

TEST(GChLibraryFile, RefusesChordsTheFormatCannotHold) {
  struct Case { const char* what; void (*change)(GChBasicChord&); };
  // Each change breaks one limit. Open C has three elements (its 26 bytes are 4 + 12 + 3 * 2 + 4),
  // so thirteen more make 16. The name "\xC3" is the first byte of a two-byte UTF-8 sequence
  // without its second.
  const Case cases[] = {
      {"16 elements", [](GChBasicChord& c) { for (int i = 0; i < 13; ++i) c.addChordElem_fingerNumber(1, 0, 5); }},
      {"frets 2 and 11", [](GChBasicChord& c) { c.addChordElem_fingerNumber(1, 11, 5); }},
      {"fret above 31", [](GChBasicChord& c) { c.shiftFretIndexesBy(30); }},
      {"difficulty 8", [](GChBasicChord& c) { c.setDifficultyLevel(8); }},
      {"optional type 2", [](GChBasicChord& c) { c.chordElems()[0]->setFingerPointType(2); }},
      {"root 12", [](GChBasicChord& c) { c.setRootNote(12); }},
      {"bass -2", [](GChBasicChord& c) { c.setBassNote(-2); }},
      {"invalid UTF-8 name", [](GChBasicChord& c) { c.setUserName("\xC3"); }},
  };
  for (const auto& k : cases) {
    auto c = grid_test::OpenCMajor();
    k.change(*c);
    // The 0xAA fill exposes a partial write: a refused chord must return 0 and leave the buffer as
    // it was.
    Bytes buffer(256, 0xAA);
    EXPECT_EQ(c->chordChunkSize(), 0u) << k.what;
    EXPECT_EQ(c->writeChordChunkToBuffer(buffer.data(), 256), 0u) << k.what;
    EXPECT_EQ(buffer, Bytes(256, 0xAA)) << k.what;
    auto lib = FactoryNamedLibrary();
    lib->addBasicChord(c);
    // One chord that cannot be encoded fails the whole file, so no content comes back that
    // silently lacks it.
    EXPECT_FALSE(lib->wholeLibraryFileContent()) << k.what;
  }
  // One byte less than the 26 that open C needs.
  Bytes small(25);
  EXPECT_EQ(grid_test::OpenCMajor()->writeChordChunkToBuffer(small.data(), 25), 0u);
  // A library on the blank tuning has no tuning chunk.
  auto blank = GChTuning::initWithShortTuning1(GChShortTuning{});
  EXPECT_FALSE(blank->createLibraryWithPath(std::nullopt)->wholeLibraryFileContent());
}

// `ok` is the result of readOneRegularFile, which can be true even when nothing, or only part, was
// taken in. `unread` then tells whether chord data was left behind.
struct Hostile {
  const char* what;
  Bytes file;
  bool ok;
  std::size_t tunings;
  long chords;  // -1: no library
  bool unread;
};

std::vector<Hostile> HostileFiles() {
  const Bytes head = FileHead(false);
  const Bytes c = grid_test::kOpenCChunk;
  auto with = [&](std::initializer_list<Bytes> parts) {
    Bytes b = head;
    for (const auto& p : parts) Append(b, p);
    return b;
  };
  Bytes shortTuningSize = head;
  // Byte 15 is the low byte of the tuning chunk's size, byte 16 is its header length, and byte 29
  // is the low byte of the tuning name's length, which follows the ten header bytes.
  shortTuningSize[15] = 200;
  Bytes zeroHeader = head;
  zeroHeader[16] = 0;
  Bytes bigHeader = head;
  bigHeader[16] = 200;
  // The byte after the header length is the number of strings minus one: 1 for two pitches here, 2
  // for three below. A name length of 4 covers only the length field itself, so there is no text.
  Bytes twoStrings = {'g', 'c', 'h', 'T', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 18, 6, 1, 0, 0, 40, 45, 0, 0, 0, 4, 0, 0, 0, 4};
  Bytes nameTooLong = head;
  nameTooLong[29] = 0xF0;  // tuning-name length beyond the chunk
  // Length 7 leaves three bytes after its own four: the byte-order mark and half of a two-byte
  // unit.
  Bytes oddName = {'g', 'c', 'h', 'T', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 22, 7, 2, 0, 0, 40, 45, 50, 0, 0, 0, 7, 0xFF, 0xFE, 0x41, 0, 0, 0, 4};
  // After the little-endian mark FF FE, the bytes 00 D8 form D800, a high surrogate with no low
  // one after it.
  Bytes surrogate = {'g', 'c', 'h', 'T', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 23, 7, 2, 0, 0, 40, 45, 50, 0, 0, 0, 8, 0xFF, 0xFE, 0x00, 0xD8, 0, 0, 0, 4};
  // A length of 3 cannot cover its own four bytes. The tuning comes before this field, so the
  // tuning is kept while the library is not.
  Bytes badLibraryName = {'g', 'c', 'h', 'T', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 19, 7, 2, 0, 0, 40, 45, 50, 0, 0, 0, 4, 0, 0, 0, 3};
  const Bytes element = {0x08, 0x44};
  // In the chord rows a chunk with a bad frame ends the reading: a good chunk `c` placed after it
  // is not read either, and the library is marked as having unread chords. The "header below 12 +
  // 2n" row claims two elements, which need 16 bytes, but has h = 14. A bad root or element inside
  // a sound frame does not cost the chord.
  return {
      {"15 bytes", Bytes(head.begin(), head.begin() + 15), false, 0, -1, false},
      {"other magic", [&] { Bytes b = head; b[3] = 'X'; return b; }(), false, 0, -1, false},
      {"16 bytes, tuning size 4", {'g', 'c', 'h', 'T', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}, true, 0, -1, false},
      {"tuning header shorter than its pitches",
       {'g', 'c', 'h', 'T', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 4, 0x0F, 0, 0}, false, 0, -1, false},
      {"tuning size past the end", shortTuningSize, false, 0, -1, false},
      {"tuning header length 0", zeroHeader, true, 0, -1, false},
      {"tuning header beyond its chunk", bigHeader, true, 0, -1, false},
      {"two strings", twoStrings, false, 0, -1, false},
      {"tuning name past its chunk", nameTooLong, false, 0, -1, false},
      {"odd tuning name", oddName, false, 0, -1, false},
      {"unpaired surrogate", surrogate, false, 0, -1, false},
      {"library name field too short", badLibraryName, false, 1, -1, false},
      {"no chords", head, true, 1, 0, false},
      {"chunk size 0", with({c, {0, 0, 0, 0, 0, 0, 0, 0}}), true, 1, 1, true},
      {"chunk past the end", with({c, Bytes(c.begin(), c.end() - 1)}), true, 1, 1, true},
      {"chunk under 4 + H + 4", with({Chunk(0x11, 0x20, 0x0001, element, {0, 0, 0, 4}, 0, -1), c}), true, 1, 0, true},
      {"header below 12 + 2n", with({Chunk(0x11, 0x20, 0x0002, element), c}), true, 1, 0, true},
      {"name field past its chunk", with({Chunk(0x11, 0x20, 0x0001, element, {0, 0, 0, 9}), c}), true, 1, 0, true},
      {"header padding is skipped", with({Chunk(0x11, 0x20, 0x0001, element, {0, 0, 0, 4}, 4)}), true, 1, 1, false},
      {"four trailing bytes", with({c, {1, 2, 3, 4}}), true, 1, 1, false},
      {"root nibble 15 reads as no root", with({Chunk(0xEF, 0x20, 0x0001, element)}), true, 1, 1, false},
      {"refused elements are dropped", with({Chunk(0x11, 0x20, 0x0002, {0x38, 0x44, 0x08, 0x44})}), true, 1, 1, false},
  };
}

TEST(GChLibraryFile, HostileFiles) {
  for (const auto& h : HostileFiles()) {
    auto db = GChDatabase::init();
    EXPECT_EQ(db->readOneRegularFile(AsString(h.file), "/pkg/0x1"), h.ok) << h.what;
    EXPECT_EQ(db->allTunings().size(), h.tunings) << h.what;
    const auto libraries = db->allLibrariesForAnyTuning();
    // Without a library there is no libraries[0] to look at, so the row ends here.
    if (h.chords < 0) {
      EXPECT_TRUE(libraries.empty()) << h.what;
      continue;
    }
    ASSERT_EQ(libraries.size(), 1u) << h.what;
    EXPECT_EQ(static_cast<long>(libraries[0]->numberOfChords()), h.chords) << h.what;
    EXPECT_EQ(libraries[0]->hasUnreadChords(), h.unread) << h.what;
    // Whatever was read can be written again.
    EXPECT_TRUE(libraries[0]->wholeLibraryFileContent()) << h.what;
  }
}

TEST(GChLibraryFile, ChunksWithoutElements) {
  // All fields at their defaults: dropped without taking an identifier.
  const Bytes defaults = Chunk(0x00, 0x00, 0x0000, {});
  // x x 0 0 0 0 with root E: kept.
  Bytes rootE = Chunk(0x05, 0x00, 0x0000, {});
  rootE[11] = 0x03;  // strings 0 and 1 muted
  Bytes file = FileHead(false);
  Append(file, defaults);
  Append(file, grid_test::kOpenCChunk);
  Append(file, rootE);
  auto db = GChDatabase::init();
  ASSERT_TRUE(db->readOneRegularFile(AsString(file), std::nullopt));
  const auto lib = db->allLibrariesForAnyTuning()[0];
  ASSERT_EQ(lib->numberOfChords(), 2u);
  // Open C is the second chunk in the file yet gets 0, because the dropped chunk before it used no
  // number.
  EXPECT_EQ(lib->basicChords()[0]->dbChordID(), 0u);
  const auto& e = lib->basicChords()[1];
  EXPECT_EQ(e->dbChordID(), 1u);
  EXPECT_EQ(e->rootNote(), 4);
  EXPECT_EQ(e->isMutedMask(), 3u);
  EXPECT_EQ(e->chordElemCount(), 0u);
  EXPECT_EQ(db->dbChordCount0(), 2u);
}

}  // namespace
}  // namespace tessaloom
