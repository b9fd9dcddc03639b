#include "tessaloom/theory/framework_shell.h"

#include <dlfcn.h>
#include <sys/stat.h>

namespace tessaloom {

const double TessaloomVersionNumber = 5817.0;
const unsigned char TessaloomVersionString[] = "@(#)PROGRAM:Tessaloom  PROJECT:Tessaloom-5817\n";

namespace {

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder of the shared object (or program) that holds this code.
std::string OwnObjectFolder() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&TessaloomFrameworkBundle), &info) == 0 || !info.dli_fname) return {};
  std::string path = info.dli_fname;
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return path.substr(0, slash);
}

std::string FindResourceFolder() {
  const std::string own = OwnObjectFolder();
  if (!own.empty()) {
    const std::string beside = own + "/../share/tessaloom";
    if (IsDirectory(beside)) return beside;
  }
  return TESSALOOM_INSTALL_DATA_DIR;
}

}  // namespace

std::shared_ptr<platform::Bundle> TessaloomFrameworkBundle() {
  static const std::shared_ptr<platform::Bundle> bundle =
      std::make_shared<platform::Bundle>(FindResourceFolder());
  return bundle;
}

std::shared_ptr<platform::Bundle> TessaloomLocalizationBundle() { return TessaloomFrameworkBundle(); }

std::string TessaloomLocalizedString(std::string_view english) {
  return TessaloomFrameworkBundle()->LocalizedString(english, {}, {});
}

std::string TessaloomLocalizedString(std::string_view key, std::string_view english_default) {
  return TessaloomFrameworkBundle()->LocalizedString(key, english_default, {});
}

}  // namespace tessaloom
