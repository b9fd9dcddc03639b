// Chord database packages: a folder "….gchdb" holding the property list
// "GChInfo" ({"GChInfoVersion": 100}, written, never read) and one library
// file per library, named "0x%lx" from the library's run-time identifier.
//
// Reading takes the regular files of the folder in byte-wise sorted name
// order (so chord identifiers are reproducible), skipping "GChInfo", names
// beginning with "." (temporary files), links, folders and files above
// 64 MiB. Writing never touches anything but a package: a new one is made
// beside its place and moved there in one step.
#ifndef TESSALOOM_CHORDGRID_GCH_PACKAGE_H_
#define TESSALOOM_CHORDGRID_GCH_PACKAGE_H_

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tessaloom/platform/package_folder.h"

namespace tessaloom {

class GChDatabase;
class GChLibrary;

inline constexpr char kGChInfoFileName[] = "GChInfo";
inline constexpr std::size_t kGChMaxLibraryFileBytes = std::size_t{64} << 20;

// The XML property list of the "GChInfo" file.
std::string GChInfoPropertyListXml();

// "0x" and the number in lower-case hexadecimal.
std::string GChLibraryFileName(unsigned long number);

// The package folder of the libraries: "GChInfo" and each library's file;
// libraries whose file cannot be written are left out.
platform::PackageFolder GChPackageFolderForLibraries(const std::vector<std::shared_ptr<GChLibrary>>& libraries);

// Writes the package to the tilde-expanded path: onto an empty place or over
// a package. Fails, leaving it as it is, for a file or another folder there.
bool GChWritePackageFolder(const std::string& path, const platform::PackageFolder& package);

// Writes an empty package (only "GChInfo") at the tilde-expanded path, making
// missing parent folders.
bool GChCreateDbPackageAtPath(const std::string& path);

// Reads every library file of the package folder at `folder` into the
// database, each with the library path <packagePath>/<name> (none without a
// package path). False only when the folder cannot be opened.
bool GChReadPackageFiles(GChDatabase& database, const std::string& folder,
                         const std::optional<std::string>& packagePath);

// Saves one library into the user package (see GChLibrary::updateLibraryFile).
bool GChUpdateLibraryFile(GChLibrary& library, const std::optional<std::string>& packagePath);

// Removes the library file at `path` when it is a regular file directly in
// the package folder and not its "GChInfo"; anything else stays untouched.
void GChRemoveLibraryFileInPackage(const std::string& path, const std::string& packagePath);

}  // namespace tessaloom

#endif  // TESSALOOM_CHORDGRID_GCH_PACKAGE_H_
