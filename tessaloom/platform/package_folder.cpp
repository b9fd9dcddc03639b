/*
 * Lists, checks and replaces package folders. Writing checks all names and the target first, fills
 * a temporary sibling folder, and only then renames it into place; a failure before the rename
 * leaves the target as it was and removes the temporary folder. The lstat-based checks see a link
 * as a link, the stat-based ones follow it.
 */
#include "tessaloom/platform/package_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "tessaloom/platform/atomic_file.h"

namespace tessaloom::platform {

namespace {

bool Fail(int* error_number, int e) {
  if (error_number) *error_number = e;
  return false;
}

// Writes a new file in a folder made for the package; errno on failure.
void RemoveTree(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

// Refusing a leading dot also keeps out "." and ".."; with the slash check, each file lands
// directly in the package.
bool IsValidFileName(const std::string& name) {
  return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

}  // namespace

std::optional<std::vector<std::string>> ListRegularFiles(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return std::nullopt;
  std::vector<std::string> names;
  const int fd = ::dirfd(dir);
  while (const struct dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    struct stat st {};
    // An entry that vanished since readdir is skipped, not reported; a link to a regular file is
    // left out too.
    if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(st.st_mode)) names.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());  // std::string compares bytes as unsigned
  return names;
}

bool IsRealFolder(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRealRegularFile(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsPackageFolder(const std::string& path, std::string_view marker) {
  return IsRealFolder(path) && IsRealRegularFile(path + "/" + std::string(marker));
}

bool IsSameFolder(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  return S_ISDIR(sa.st_mode) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool WritePackageFolder(const std::string& path, const PackageFolder& contents,
                        std::string_view marker, int* error_number) {
  if (error_number) *error_number = 0;
  // A trailing slash would make lstat follow a link, so "a/b/" becomes "a/b"; a lone "/" stays.
  std::string target = path;
  while (target.size() > 1 && target.back() == '/') target.pop_back();
  if (target.empty() || target.find('\0') != std::string::npos) return Fail(error_number, EINVAL);
  for (const auto& [name, bytes] : contents.files) {
    if (!IsValidFileName(name)) return Fail(error_number, EINVAL);
  }

  struct stat st {};
  const bool exists = ::lstat(target.c_str(), &st) == 0;
  if (exists && !IsPackageFolder(target, marker)) {
    // A folder without the marker gives ENOTEMPTY; a file or a link, even one to a package, gives
    // EEXIST.
    return Fail(error_number, S_ISDIR(st.st_mode) ? ENOTEMPTY : EEXIST);
  }

  const std::string temp = TemporarySiblingPath(target);
  if (::mkdir(temp.c_str(), 0755) != 0) return Fail(error_number, errno);
  for (const auto& [name, bytes] : contents.files) {
    if (!WriteNewFile(temp + "/" + name, bytes, 0666)) {
      // Saved first, because the removal can overwrite errno.
      const int e = errno;
      RemoveTree(temp);
      return Fail(error_number, e);
    }
  }
  SyncFolder(temp);

  // An exchange needs both names to exist. Otherwise RENAME_NOREPLACE fails if something has
  // appeared at the target since the lstat, instead of overwriting it.
  const unsigned flags = exists ? RENAME_EXCHANGE : RENAME_NOREPLACE;
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), flags) != 0) {
    const int e = errno;
    RemoveTree(temp);
    return Fail(error_number, e);
  }
  // After an exchange the temporary name holds the old package.
  if (exists) RemoveTree(temp);
  SyncFolder(FolderOfPath(target));
  return true;
}

bool CreateFolders(const std::string& path) {
  if (path.empty()) return false;
  if (IsFolder(path)) return true;
  std::string prefix;
  std::size_t pos = 0;
  // For "/a/b" the prefixes are "/a" and then, once no slash is left, the whole path.
  while (pos != std::string::npos) {
    pos = path.find('/', pos + 1);
    prefix = path.substr(0, pos);
    if (prefix.empty() || IsFolder(prefix)) continue;
    // EEXIST may mean that another process just made the folder; the check after the loop decides.
    if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return IsFolder(path);
}

}  // namespace tessaloom::platform
