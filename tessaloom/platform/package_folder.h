// Package folders: a folder of files that is read file by file and written
// as a whole.
//
// A package is written into a temporary folder beside its place (the name
// begins with ".") and then moved there in one rename: onto an empty place,
// or exchanged with an existing package (a folder that holds the package's
// marker file), whose old contents are then removed. A reader therefore sees
// the old package or the new one, never a mixture. Listing skips names that
// begin with ".", folders, links and every other non-regular entry.
#ifndef TESSALOOM_PLATFORM_PACKAGE_FOLDER_H_
#define TESSALOOM_PLATFORM_PACKAGE_FOLDER_H_

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tessaloom/platform/path_parts.h"

namespace tessaloom::platform {

// The files of a package, by name (byte-wise sorted).
struct PackageFolder {
  std::map<std::string, std::string> files;
};

// The names of the regular files directly in `folder`, without names that
// begin with ".", in byte-wise sorted order; no value when the folder cannot
// be opened.
std::optional<std::vector<std::string>> ListRegularFiles(const std::string& folder);

// `path` itself (not a link to it) is a folder / a regular file.
bool IsRealFolder(const std::string& path);
bool IsRealRegularFile(const std::string& path);
// `path` follows to a folder (a link to a folder counts).
bool IsFolder(const std::string& path);

// A real folder holding `marker` as a regular file.
bool IsPackageFolder(const std::string& path, std::string_view marker);

// The two paths name the same existing folder (links followed).
bool IsSameFolder(const std::string& a, const std::string& b);

// Writes `contents` as the package at `path`. Fails, and changes nothing,
// when something other than a package with `marker` is at `path`, when a
// file name is empty, begins with "." or holds a "/", or when a write or the
// rename fails. `error_number` receives the errno of the failure.
bool WritePackageFolder(const std::string& path, const PackageFolder& contents,
                        std::string_view marker, int* error_number = nullptr);

// Creates the missing folders of `path` (mode 0700, as data folders of a
// user are made), like mkdir -p. True when `path` is a folder afterwards.
bool CreateFolders(const std::string& path);

}  // namespace tessaloom::platform

#endif  // TESSALOOM_PLATFORM_PACKAGE_FOLDER_H_
