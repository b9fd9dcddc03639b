/*
 * Splits path text at its last slash; a trailing slash counts, so "a/b/" has folder "a/b" and an
 * empty last component.
 */
#include "tessaloom/platform/path_parts.h"

namespace tessaloom::platform {

std::string FolderOfPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string LastPathComponent(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace tessaloom::platform
