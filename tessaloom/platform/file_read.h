// Whole-file reads of outside files, done safely: only regular files are
// read (a directory, FIFO, device or socket is refused before any read), the
// caller sets a size cap, and a symbolic link at the last path component can
// be refused. A file that shrinks or grows while it is read gives the bytes
// actually read when they fit the cap; a read error is an error, never an
// exception.
#ifndef TESSALOOM_PLATFORM_FILE_READ_H_
#define TESSALOOM_PLATFORM_FILE_READ_H_

#include <cstddef>
#include <string>

namespace tessaloom::platform {

enum class FileReadStatus {
  kOk = 0,
  kNotFound,      // no such file, or a path component is missing
  kNotRegular,    // a directory, FIFO, device, socket (or a refused link)
  kTooLarge,      // more bytes than the cap
  kReadError,     // opening or reading failed
};

struct FileReadOptions {
  // Largest number of bytes accepted.
  std::size_t max_bytes = 256u << 20;
  // When false, a symbolic link as the last path component is refused
  // (kNotRegular) instead of followed.
  bool follow_symlinks = true;
};

struct FileReadResult {
  FileReadStatus status = FileReadStatus::kReadError;
  int error_number = 0;  // errno of a failed system call, else 0
  std::string bytes;     // the file's bytes when status is kOk

  bool ok() const { return status == FileReadStatus::kOk; }
};

// Reads the file at `path` whole.
FileReadResult ReadWholeFile(const std::string& path, const FileReadOptions& options = {});

// A short English text for a status ("not a regular file", ...).
const char* FileReadStatusText(FileReadStatus status);

}  // namespace tessaloom::platform

#endif  // TESSALOOM_PLATFORM_FILE_READ_H_
