// Replacing a file's contents so that readers see either the old file or the
// whole new one, never a part: the bytes go to a temporary file in the same
// folder (its name begins with "." so folder readers can skip it), which is
// flushed to disk and renamed over the target. A failed write leaves the old
// file as it was and no temporary file behind.
#ifndef TESSALOOM_PLATFORM_ATOMIC_FILE_H_
#define TESSALOOM_PLATFORM_ATOMIC_FILE_H_

#include <string>
#include <string_view>

namespace tessaloom::platform {

// Writes `bytes` to `path`, replacing any regular file there. Fails (false,
// with `error_number` set to the errno of the failing call when given) when
// the folder cannot be written, the target is a directory, or any write,
// flush or rename fails. A symbolic link at `path` is replaced by the file,
// not followed.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, int* error_number = nullptr);

// Name of a temporary file beside `path` that no other writer picks:
// "<folder>/.<name>.tmp-<unique>". Exposed for the package writers, which
// build whole folders the same way.
std::string TemporarySiblingPath(const std::string& path);

// Writes all of `bytes` to the open file `fd`, flushes them to disk and
// closes `fd`, which is closed whatever fails. False, with errno of the
// failing call, when a write, the flush or the close fails. Shared with the
// package writers, which fill their new files the same way.
bool WriteFlushAndClose(int fd, std::string_view bytes);

// Creates `path` as a new file of `mode` (never over an existing name, never
// through a symbolic link) and fills it with WriteFlushAndClose. False, with
// errno of the failing call, when the file cannot be made or written.
bool WriteNewFile(const std::string& path, std::string_view bytes, unsigned mode);

// Flushes the entries of `folder` to disk, so that a name just made or
// renamed in it lasts; a failure is ignored, the data being written already.
void SyncFolder(const std::string& folder);

}  // namespace tessaloom::platform

#endif  // TESSALOOM_PLATFORM_ATOMIC_FILE_H_
