// The user's home folder, tilde expansion and the user's data folder.
//
// These are the only places where the library reads the environment: HOME
// (else the password database) for the home folder, XDG_DATA_HOME for the
// data folder.
#ifndef TESSALOOM_PLATFORM_HOME_FOLDER_H_
#define TESSALOOM_PLATFORM_HOME_FOLDER_H_

#include <string>
#include <string_view>

namespace tessaloom::platform {

// $HOME when it is set and not empty, else the home folder of the process's
// user in the password database; empty when neither is known.
std::string HomeFolder();

// "~" and a leading "~/" are replaced by the home folder; every other path
// (and every path when the home folder is unknown) is returned unchanged.
std::string ExpandTilde(std::string_view path);

// $XDG_DATA_HOME when it is an absolute path, else <home>/.local/share;
// empty when the home folder is unknown.
std::string UserDataFolder();

}  // namespace tessaloom::platform

#endif  // TESSALOOM_PLATFORM_HOME_FOLDER_H_
