// A resource folder with localized strings tables, one per language:
//   <folder>/<language>.lproj/<table>.strings   (table "Localizable" by default)
#ifndef TESSALOOM_PLATFORM_BUNDLE_H_
#define TESSALOOM_PLATFORM_BUNDLE_H_

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "tessaloom/platform/strings_table.h"

namespace tessaloom::platform {

class Bundle {
 public:
  explicit Bundle(std::string resource_path);

  Bundle(const Bundle&) = delete;
  Bundle& operator=(const Bundle&) = delete;

  const std::string& ResourcePath() const { return resource_path_; }

  // The localized text for `key` in the languages of the locale the host set
  // (LC_MESSAGES). Where no table holds the key, the answer is `value` when
  // it is not empty and `key` itself otherwise. A translation of a key that
  // holds printf conversions is used only when its conversions match.
  // `table` empty means "Localizable". Thread-safe; never throws.
  std::string LocalizedString(std::string_view key, std::string_view value = {},
                              std::string_view table = {}) const;

  // The same lookup with the languages given in order of preference.
  std::string LocalizedStringForLanguages(std::string_view key, std::string_view value,
                                          std::string_view table,
                                          const std::vector<std::string>& languages) const;

  // The languages of the current LC_MESSAGES locale, most specific first,
  // always ending with "en": "de_DE.UTF-8" gives de_DE, de, en.
  static std::vector<std::string> PreferredLanguages();

 private:
  const StringsTable* Table(const std::string& language, std::string_view table) const;

  std::string resource_path_;
  mutable std::mutex mutex_;
  // Tables loaded so far, by "<language>/<table>"; null for a missing table.
  mutable std::map<std::string, std::unique_ptr<const StringsTable>, std::less<>> tables_;
};

// The path of the shared object (or program) that holds `address`, as the
// dynamic loader names it: relative when the object was found through a
// relative search path. Empty when unknown.
std::string LoadedObjectPath(const void* address);

// The resource folder `relative_folder` away from the folder of the object
// file at `object_path` ("lib/libx.so" and "../share/x" give "lib/../share/x").
// The folder is made absolute, links resolved, when it is found, so that a
// later change of the working directory cannot lose it; empty when it is no
// folder.
std::string ResourceFolderBesideObject(std::string_view object_path, std::string_view relative_folder);

}  // namespace tessaloom::platform

#endif  // TESSALOOM_PLATFORM_BUNDLE_H_
