/*
 * Reads a regular file into a string under a size cap. ReadWholeFile opens the path, checks type
 * and size on the open descriptor, then reads chunks until end of file. Each failure leaves
 * through Failure with a status and an errno, or 0 where no system call failed.
 */
#include "tessaloom/platform/file_read.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaloom::platform {

namespace {

// Owns an open descriptor, so that every return path closes it; a negative value means nothing is
// open. Copying is deleted because two owners would close the same number twice.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// The result is a fresh one with empty `bytes`, so a read that fails halfway hands out no partial
// contents.
FileReadResult Failure(FileReadStatus status, int error_number) {
  FileReadResult result;
  result.status = status;
  result.error_number = error_number;
  return result;
}

FileReadStatus StatusForOpenError(int error_number) {
  switch (error_number) {
    case ENOENT:
    case ENOTDIR:
      return FileReadStatus::kNotFound;
    case ELOOP:  // O_NOFOLLOW met a link
    case EISDIR:
      return FileReadStatus::kNotRegular;
    default:
      return FileReadStatus::kReadError;
  }
}

}  // namespace

FileReadResult ReadWholeFile(const std::string& path, const FileReadOptions& options) {
  // c_str() would end at an embedded NUL and open a different file from the one named.
  if (path.empty() || path.find('\0') != std::string::npos) {
    return Failure(FileReadStatus::kNotFound, ENOENT);
  }
  // O_NONBLOCK keeps a FIFO from blocking the open; the type check below
  // refuses it before any read.
  int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  if (!options.follow_symlinks) flags |= O_NOFOLLOW;
  FileDescriptor fd(::open(path.c_str(), flags));
  if (fd.get() < 0) {
    const int e = errno;
    return Failure(StatusForOpenError(e), e);
  }
  struct stat st {};
  // Asking the descriptor and not the path means the file checked is the file read, even if the
  // name is replaced meanwhile.
  if (::fstat(fd.get(), &st) != 0) return Failure(FileReadStatus::kReadError, errno);
  if (!S_ISREG(st.st_mode)) return Failure(FileReadStatus::kNotRegular, 0);
  if (st.st_size < 0) return Failure(FileReadStatus::kReadError, 0);
  // Refuses an oversized file before any memory is reserved. Negative sizes are gone by now; the
  // cast would turn them into huge ones.
  if (static_cast<unsigned long long>(st.st_size) > options.max_bytes) {
    return Failure(FileReadStatus::kTooLarge, 0);
  }

  FileReadResult result;
  // The size is a hint only: the file may change while it is read.
  result.bytes.reserve(static_cast<std::size_t>(st.st_size));
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n < 0) {
      // A signal interrupted the call before any byte arrived, so the read is simply repeated.
      if (errno == EINTR) continue;
      return Failure(FileReadStatus::kReadError, errno);
    }
    if (n == 0) break;
    // The cap is checked again on the bytes really read, since the file may have grown after
    // fstat. Exactly max_bytes is still accepted.
    if (result.bytes.size() + static_cast<std::size_t>(n) > options.max_bytes) {
      return Failure(FileReadStatus::kTooLarge, 0);
    }
    result.bytes.append(chunk, static_cast<std::size_t>(n));
  }
  result.status = FileReadStatus::kOk;
  return result;
}

const char* FileReadStatusText(FileReadStatus status) {
  switch (status) {
    case FileReadStatus::kOk:
      return "ok";
    case FileReadStatus::kNotFound:
      return "no such file";
    case FileReadStatus::kNotRegular:
      return "not a regular file";
    case FileReadStatus::kTooLarge:
      return "file too large";
    case FileReadStatus::kReadError:
      return "read error";
  }
  return "read error";
}

}  // namespace tessaloom::platform
