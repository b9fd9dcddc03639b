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

}  // namespace tessaloom::platform

#endif  // TESSALOOM_PLATFORM_ATOMIC_FILE_H_
