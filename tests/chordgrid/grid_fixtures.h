// Shared fixtures of the chord-grid tests: the open C grip, its 26-byte
// chord chunk and 164-byte library file, temporary folders and environment.
#ifndef TESSALOOM_TESTS_CHORDGRID_GRID_FIXTURES_H_
#define TESSALOOM_TESTS_CHORDGRID_GRID_FIXTURES_H_

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tessaloom/chordgrid/gch_basic_chord.h"
#include "tests/support/scratch_files.h"

namespace grid_test {

using Bytes = std::vector<std::uint8_t>;

// The open C major grip: string 0 muted; fret index 2 on string 1 (finger 3),
// 1 on string 2 (finger 2), 0 on string 4 (finger 1); root and bass C,
// difficulty 1, type 0.
inline std::shared_ptr<tessaloom::GChBasicChord> OpenCMajor() {
  auto c = tessaloom::GChBasicChord::initWithShortTuning(tessaloom::kGChDefaultGuitarShortTuning);
  c->setMuted(true, 0);
  c->addChordElem_fingerNumber(3, 2, 1);
  c->addChordElem_fingerNumber(2, 1, 2);
  c->addChordElem_fingerNumber(1, 0, 4);
  c->setRootNote(0);
  c->setBassNote(0);
  c->setDifficultyLevel(1);
  return c;
}

inline const Bytes kOpenCChunk = {0x00, 0x00, 0x00, 0x1A, 0x12, 0x00, 0x11, 0x20, 0x00, 0x03, 0x00, 0x01, 0x00,
                                  0x00, 0x00, 0x00, 0x1A, 0x11, 0x11, 0x22, 0x08, 0x44, 0x00, 0x00, 0x00, 0x04};

// A text field: length, FF FE, the ASCII text as UTF-16 little-endian.
inline Bytes Field(const std::string& ascii) {
  const std::uint32_t n = static_cast<std::uint32_t>(6 + 2 * ascii.size());
  Bytes b = {static_cast<std::uint8_t>(n >> 24), static_cast<std::uint8_t>(n >> 16),
             static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n), 0xFF, 0xFE};
  for (const char c : ascii) {
    b.push_back(static_cast<std::uint8_t>(c));
    b.push_back(0);
  }
  return b;
}

// Byte by byte: a range insert makes GCC 12's -O3 -Warray-bounds see a copy
// past the source that cannot happen.
inline void Append(Bytes& to, const Bytes& more) {
  to.reserve(to.size() + more.size());
  for (const std::uint8_t b : more) to.push_back(b);
}

// "gchT", flags, 0 and the tuning chunk of the default guitar tuning with the
// given names (126 bytes for the factory names).
inline Bytes FileHead(bool readOnly, const std::string& tuning = "Default Guitar Tuning",
                      const std::string& library = "6-String Guitar Normal Tuning") {
  Bytes names = Field(tuning);
  Append(names, Field(library));
  const std::uint32_t st = static_cast<std::uint32_t>(4 + 10 + names.size());
  Bytes b = {'g', 'c', 'h', 'T', 0, 0, 0, static_cast<std::uint8_t>(readOnly ? 1 : 0), 0, 0, 0, 0,
             static_cast<std::uint8_t>(st >> 24), static_cast<std::uint8_t>(st >> 16),
             static_cast<std::uint8_t>(st >> 8), static_cast<std::uint8_t>(st),
             10, 5, 0, 0, 52, 57, 62, 67, 71, 76};
  Append(b, names);
  return b;
}

// The 164-byte file: the factory header and the open C chunk.
inline Bytes OpenCFile() {
  Bytes b = FileHead(false);
  Append(b, kOpenCChunk);
  return b;
}

inline std::string AsString(const Bytes& b) { return std::string(b.begin(), b.end()); }

inline std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A fresh temporary folder, removed with everything in it.
using TempDir = test_files::ScratchFolder;

// Sets an environment variable for the scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = ::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace grid_test

#endif  // TESSALOOM_TESTS_CHORDGRID_GRID_FIXTURES_H_
