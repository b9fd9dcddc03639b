/*
 * Turns chord libraries into the files of a package folder and reads them back. A whole package is
 * first built in memory as a map from file name to content, then handed to
 * platform::WritePackageFolder, while GChUpdateLibraryFile saves one library on its own. Reading
 * passes the bytes of each file to the database together with a library path, and a later save
 * compares that path with the package folder before it replaces anything.
 */
#include "tessaloom/chordgrid/gch_package.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "tessaloom/chordgrid/gch_database.h"
#include "tessaloom/chordgrid/gch_library.h"
#include "tessaloom/platform/atomic_file.h"
#include "tessaloom/platform/file_read.h"
#include "tessaloom/platform/home_folder.h"
#include "tessaloom/platform/property_list.h"

namespace tessaloom {

namespace {

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// lstat does not follow links, so a dangling link counts as something there. Errors other than
// ENOENT, such as a denied permission, count as occupied too.
bool NothingAt(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

}  // namespace

std::string GChInfoPropertyListXml() {
  platform::PlistValue info = platform::PlistValue::Dictionary();
  info.Set("GChInfoVersion", 100);
  return info.ToXml();
}

std::string GChLibraryFileName(unsigned long number) {
  // Room for "0x", the 16 hex digits of a 64-bit value and the closing null, 19 bytes in all.
  char name[24];
  std::snprintf(name, sizeof name, "0x%lx", number);
  return name;
}

platform::PackageFolder GChPackageFolderForLibraries(const std::vector<std::shared_ptr<GChLibrary>>& libraries) {
  platform::PackageFolder package;
  package.files[kGChInfoFileName] = GChInfoPropertyListXml();
  // Run-time identifiers differ between live libraries, so no two of them compete for one name in
  // the map.
  for (const auto& library : libraries) {
    if (!library) continue;
    auto content = library->wholeLibraryFileContent();
    if (!content) continue;
    package.files[GChLibraryFileName(static_cast<unsigned long>(library->runTimeID()))] = std::move(*content);
  }
  return package;
}

bool GChWritePackageFolder(const std::string& path, const platform::PackageFolder& package) {
  return platform::WritePackageFolder(platform::ExpandTilde(path), package, kGChInfoFileName);
}

bool GChCreateDbPackageAtPath(const std::string& path) {
  const std::string expanded = platform::ExpandTilde(path);
  if (expanded.empty()) return false;
  // The parent folder has to exist first, because the new package is made beside its final place.
  platform::CreateFolders(platform::FolderOfPath(expanded));
  return platform::WritePackageFolder(expanded, GChPackageFolderForLibraries({}), kGChInfoFileName);
}

bool GChReadPackageFiles(GChDatabase& database, const std::string& folder,
                         const std::optional<std::string>& packagePath) {
  const auto names = platform::ListRegularFiles(folder);
  if (!names) return false;
  platform::FileReadOptions options;
  options.max_bytes = kGChMaxLibraryFileBytes;
  options.follow_symlinks = false;
  for (const std::string& name : *names) {
    if (name == kGChInfoFileName) continue;
    const auto file = platform::ReadWholeFile(JoinPath(folder, name), options);
    // An unreadable, oversized or empty file is passed over, and the remaining files are still
    // read.
    if (!file.ok() || file.bytes.empty()) continue;
    std::optional<std::string> libraryPath;
    // The path comes from packagePath, not from the folder being read: folder "/a" with package
    // path "/b" records "/b/0x1".
    if (packagePath) libraryPath = JoinPath(*packagePath, name);
    database.readOneRegularFile(file.bytes, libraryPath);
  }
  return true;
}

bool GChUpdateLibraryFile(GChLibrary& library, const std::optional<std::string>& packagePath) {
  // Factory libraries are never written.
  if (library.isReadOnlyLibrary()) return true;
  const auto& recorded = library.storedLibraryPath();
  // A file holding chords this library could not read keeps them.
  if (library.hasUnreadChords() && recorded) return false;
  if (!packagePath || packagePath->empty() || !platform::IsFolder(*packagePath)) return false;
  // The content is complete before the disk is touched, so a library that cannot be written leaves
  // its old file as it was.
  const auto content = library.wholeLibraryFileContent();
  if (!content) return false;
  if (recorded) {
    // Only the library's own file, directly in the user package, is replaced.
    if (!platform::IsRealRegularFile(*recorded)) return false;
    if (!platform::IsSameFolder(platform::FolderOfPath(*recorded), *packagePath)) return false;
    return platform::WriteFileAtomically(*recorded, *content);
  }
  auto number = static_cast<unsigned long>(library.runTimeID());
  std::string candidate;
  // Identifiers restart at 1 in each process, so files of earlier runs may hold the name. With
  // identifier 3 and files 0x3 and 0x4 present, the search ends at 0x5; after 65536 taken names it
  // gives up.
  for (int attempt = 0;; ++attempt, ++number) {
    if (attempt == (1 << 16)) return false;
    candidate = JoinPath(*packagePath, GChLibraryFileName(number));
    if (NothingAt(candidate)) break;
  }
  if (!platform::WriteFileAtomically(candidate, *content)) return false;
  // Recorded only after a successful write, so the next save replaces this file instead of
  // searching for another name.
  library.setStoredLibraryPath(candidate);
  return true;
}

void GChRemoveLibraryFileInPackage(const std::string& path, const std::string& packagePath) {
  if (packagePath.empty() || platform::LastPathComponent(path) == kGChInfoFileName) return;
  if (!platform::IsRealRegularFile(path)) return;
  if (!platform::IsSameFolder(platform::FolderOfPath(path), packagePath)) return;
  ::unlink(path.c_str());
}

}  // namespace tessaloom
