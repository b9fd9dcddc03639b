#include "tessaloom/theory/framework_shell.h"

namespace tessaloom {

const double TessaloomVersionNumber = 5817.0;
const unsigned char TessaloomVersionString[] = "@(#)PROGRAM:Tessaloom  PROJECT:Tessaloom-5817\n";

namespace {

// The resource folder as installed beside the shared library (the same
// relative path from the library folder as at installation, so a moved
// install finds its own), else the install data folder.
std::string FindResourceFolder() {
  const std::string own = platform::LoadedObjectPath(reinterpret_cast<const void*>(&TessaloomFrameworkBundle));
  std::string beside = platform::ResourceFolderBesideObject(own, TESSALOOM_RESOURCES_FROM_LIBDIR);
  return beside.empty() ? std::string(TESSALOOM_INSTALL_DATA_DIR) : beside;
}

// The folder is looked for while the library loads: the loader may have
// found the library through a relative path, which a later change of the
// host's working directory would break.
[[maybe_unused]] const bool kResourceFolderFoundAtLoad = (TessaloomFrameworkBundle(), true);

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
