/*
 * Replaces a file in one step: the bytes go to a new file in the same folder, are flushed and
 * closed, and the file is then renamed over the target. Anyone opening the path finds either the
 * old content or the new. The error reason travels in errno from the write loop up to the public
 * functions, so the cleanup between must not overwrite it.
 */
#include "tessaloom/platform/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tessaloom/platform/path_parts.h"
#include "tessaloom/platform/random.h"

namespace tessaloom::platform {

namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // One write may take only part of the bytes; the loop goes on with the rest.
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {  // no progress: fail rather than loop forever
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool Fail(int* error_number, int e) {
  if (error_number) *error_number = e;
  return false;
}

}  // namespace

std::string TemporarySiblingPath(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  char unique[40];
  std::snprintf(unique, sizeof unique, "%ld-%u-%08x", static_cast<long>(::getpid()),
                counter.fetch_add(1, std::memory_order_relaxed), Random32());
  const std::string folder = FolderOfPath(path);
  // The same folder means the same file system, which rename needs. The root is dropped to avoid a
  // doubled slash.
  return (folder == "/" ? std::string() : folder) + "/." + LastPathComponent(path) + ".tmp-" + unique;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, int* error_number) {
  if (error_number) *error_number = 0;
  if (path.empty() || path.back() == '/' || path.find('\0') != std::string::npos) {
    return Fail(error_number, EINVAL);
  }
  struct stat st {};
  // Looks at the path itself, so a link to a folder is not refused; the rename replaces the link.
  if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return Fail(error_number, EISDIR);

  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp = TemporarySiblingPath(path);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    // Only a name already taken is worth another attempt.
    if (fd < 0 && errno != EEXIST) return Fail(error_number, errno);
  }
  if (fd < 0) return Fail(error_number, EEXIST);

  if (!WriteFlushAndClose(fd, bytes)) {
    // Saved first, since unlink may change errno.
    const int e = errno;
    ::unlink(temp.c_str());
    return Fail(error_number, e);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int e = errno;
    ::unlink(temp.c_str());
    return Fail(error_number, e);
  }
  // Makes the rename itself durable; a failure here no longer loses data.
  SyncFolder(FolderOfPath(path));
  return true;
}

bool WriteFlushAndClose(int fd, std::string_view bytes) {
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const int write_error = errno;
  // Closes even after a failed write, whose error then takes precedence.
  const bool closed = ::close(fd) == 0;
  if (!written) errno = write_error;
  return written && closed;
}

bool WriteNewFile(const std::string& path, std::string_view bytes, unsigned mode) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) return false;
  return WriteFlushAndClose(fd, bytes);
}

// Best effort: errors are not reported.
void SyncFolder(const std::string& folder) {
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace tessaloom::platform
