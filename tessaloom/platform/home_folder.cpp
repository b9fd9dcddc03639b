/*
 * Finds the user's folders from the environment, with the password database as fallback for the
 * home folder. ExpandTilde and UserDataFolder both build on HomeFolder and treat its empty answer
 * as unknown.
 */
#include "tessaloom/platform/home_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace tessaloom::platform {

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system names no limit.
  if (size <= 0) size = 16384;
  std::vector<char> buffer(static_cast<std::size_t>(size));
  struct passwd entry {};
  struct passwd* found = nullptr;
  // A user without an entry also returns 0, with `found` null. The entry's strings lie in
  // `buffer`, so the path is copied out on return.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir) {
    return found->pw_dir;
  }
  return {};
}

std::string ExpandTilde(std::string_view path) {
  // "~" and "~/a" pass on to expansion, while "~name/a" is returned as it stands.
  if (path.empty() || path[0] != '~' || (path.size() > 1 && path[1] != '/')) return std::string(path);
  const std::string home = HomeFolder();
  if (home.empty()) return std::string(path);
  return home + std::string(path.substr(1));
}

std::string UserDataFolder() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') return data;
  const std::string home = HomeFolder();
  if (home.empty()) return {};
  return home + "/.local/share";
}

}  // namespace tessaloom::platform
