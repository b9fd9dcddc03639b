// Helpers for fuzz targets whose reader takes a file path.
#ifndef TESSALOOM_TESTS_FUZZ_SCRATCH_FILE_H_
#define TESSALOOM_TESTS_FUZZ_SCRATCH_FILE_H_

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

// Sends standard output to /dev/null (readers that report what they read).
inline void SilenceStdout() {
  const int null = open("/dev/null", O_WRONLY);
  if (null >= 0) dup2(null, 1);
}

// A temporary file, made once per process and removed at exit, that each
// input is written to.
inline const std::string& ScratchPath(const char* prefix) {
  static const std::string path = [prefix] {
    std::string name = std::string("/tmp/") + prefix + "_XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0) std::abort();
    close(fd);
    std::atexit([] { std::remove(ScratchPath(nullptr).c_str()); });
    return name;
  }();
  return path;
}

inline void WriteScratch(const std::string& path, const std::uint8_t* data, std::size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

}  // namespace fuzz

#endif  // TESSALOOM_TESTS_FUZZ_SCRATCH_FILE_H_
