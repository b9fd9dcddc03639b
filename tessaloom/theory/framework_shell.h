// The library's own bundle, the lookup of its user-visible texts, and its
// version symbols.
#ifndef TESSALOOM_THEORY_FRAMEWORK_SHELL_H_
#define TESSALOOM_THEORY_FRAMEWORK_SHELL_H_

#include <memory>
#include <string>
#include <string_view>

#include "tessaloom/platform/bundle.h"

namespace tessaloom {

// Marker types of the library's bundle. They carry no data; the bundle that
// holds them is the library's own.
class TessaloomLocalizationBundleFrameworkMarker {};

// The library's bundle: its resource folder found from the shared library's
// own folder as installed (<prefix>/share/tessaloom from <prefix>/<libdir>,
// whatever the depth of libdir), else in the install data folder; an
// absolute path, found while the library loads. The same object for the life
// of the process.
std::shared_ptr<platform::Bundle> TessaloomFrameworkBundle();
// The same bundle, for the host.
std::shared_ptr<platform::Bundle> TessaloomLocalizationBundle();

// Version symbols.
extern const double TessaloomVersionNumber;
extern const unsigned char TessaloomVersionString[];

// A user-visible text: the English text is the key, with an empty default,
// so that the English text stands where no translation exists.
std::string TessaloomLocalizedString(std::string_view english);
// A lookup under a symbolic key with the English text as default value.
std::string TessaloomLocalizedString(std::string_view key, std::string_view english_default);

}  // namespace tessaloom

#endif  // TESSALOOM_THEORY_FRAMEWORK_SHELL_H_
