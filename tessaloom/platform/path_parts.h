// The folder and the last component of a path, taken from its text alone
// (no file system access): "a/b/c" has folder "a/b" and last component "c";
// a path without "/" lies in "."; "/c" lies in "/".
#ifndef TESSALOOM_PLATFORM_PATH_PARTS_H_
#define TESSALOOM_PLATFORM_PATH_PARTS_H_

#include <string>

namespace tessaloom::platform {

std::string FolderOfPath(const std::string& path);
std::string LastPathComponent(const std::string& path);

}  // namespace tessaloom::platform

#endif  // TESSALOOM_PLATFORM_PATH_PARTS_H_
