/*
 * Looks up localized text by walking a list of languages, and finds the folder the strings tables
 * live in. LocalizedString takes the languages from the process locale and passes them to
 * LocalizedStringForLanguages, which asks Table for each language's file in turn and stops at the
 * first usable translation. Table loads a file on first request and keeps the outcome in a map
 * behind a mutex, so lookups from several threads share one cache. The two free functions need no
 * Bundle: one names the loaded object holding an address, the other turns such a path into an
 * absolute folder.
 */
#include "tessaloom/platform/bundle.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <clocale>
#include <cstdlib>
#include <memory>
#include <utility>

namespace tessaloom::platform {
namespace {

// A language name is a short run of letters, digits, '_' and '-'; anything
// else in the locale text could walk out of the resource folder.
bool IsSafeLanguageName(std::string_view s) {
  if (s.empty() || s.size() > 32) return false;
  for (char c : s) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

Bundle::Bundle(std::string resource_path) : resource_path_(std::move(resource_path)) {}

std::vector<std::string> Bundle::PreferredLanguages() {
  std::vector<std::string> out;
  const char* current = std::setlocale(LC_MESSAGES, nullptr);
  std::string name = current ? current : "";
  // Drop the encoding and modifier: "de_DE.UTF-8@euro" -> "de_DE".
  name = name.substr(0, name.find_first_of(".@"));
  if (name != "C" && name != "POSIX" && IsSafeLanguageName(name)) {
    out.push_back(name);
    const auto sep = name.find_first_of("_-");
    if (sep != std::string::npos) out.push_back(name.substr(0, sep));
  }
  // "en_US" has already put "en" last, so nothing is added. "C", "POSIX" or a refused name leaves
  // the list empty, and the answer is just "en".
  if (out.empty() || out.back() != "en") out.push_back("en");
  return out;
}

const StringsTable* Bundle::Table(const std::string& language, std::string_view table) const {
  std::string id = language;
  id += '/';
  id += table;
  // The lock is held through the load as well, so two threads asking for the same new table load
  // it once and the second waits.
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = tables_.find(id);
  if (it == tables_.end()) {
    std::unique_ptr<const StringsTable> loaded;
    if (IsSafeLanguageName(language)) {
      std::string path = resource_path_;
      path += '/';
      path += language;
      path += ".lproj/";
      path += table;
      path += ".strings";
      if (auto t = StringsTable::Load(path)) loaded = std::make_unique<const StringsTable>(std::move(*t));
    }
    // A failed load or a refused language name is stored as null too. A missing file is therefore
    // tried once, and one added later is not noticed by this Bundle.
    it = tables_.emplace(std::move(id), std::move(loaded)).first;
  }
  // Tables are never removed or replaced, so the pointer stays valid.
  return it->second.get();
}

std::string Bundle::LocalizedStringForLanguages(std::string_view key, std::string_view value,
                                                std::string_view table,
                                                const std::vector<std::string>& languages) const {
  try {
    if (table.empty()) table = "Localizable";
    // A table name is a file name inside the language folder.
    if (IsSafeLanguageName(table)) {
      for (const std::string& language : languages) {
        const StringsTable* t = Table(language, table);
        if (!t) continue;
        if (auto found = t->Find(key)) {
          // A translation with other conversions would make a printf-style caller read its
          // arguments wrongly, so it is passed over and the next language gets its turn.
          if (HasSameFormatConversions(key, *found)) return std::string(*found);
        }
      }
    }
    return std::string(value.empty() ? key : value);
  } catch (...) {
    // Out of memory while loading: fall back to the untranslated text.
    try {
      return std::string(value.empty() ? key : value);
    } catch (...) {
      return {};
    }
  }
}

std::string Bundle::LocalizedString(std::string_view key, std::string_view value,
                                    std::string_view table) const {
  std::vector<std::string> languages;
  try {
    // If this throws, the list stays empty and the lookup below falls straight through to `value`
    // or `key`.
    languages = PreferredLanguages();
  } catch (...) {
  }
  return LocalizedStringForLanguages(key, value, table, languages);
}

std::string LoadedObjectPath(const void* address) {
  Dl_info info{};
  if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr) return {};
  return info.dli_fname;
}

std::string ResourceFolderBesideObject(std::string_view object_path, std::string_view relative_folder) {
  try {
    if (object_path.empty()) return {};
    const auto slash = object_path.rfind('/');
    // The slash is kept, so "/libx.so" gives "/" and not an empty name; a bare "libx.so" gives
    // ".".
    std::string folder = slash == std::string_view::npos ? std::string(".") : std::string(object_path.substr(0, slash + 1));
    if (!relative_folder.empty()) {
      if (folder.back() != '/') folder += '/';
      folder += relative_folder;
    }
    // With a null buffer realpath allocates the result with malloc, hence the free deleter. It
    // fails when the folder does not exist.
    const std::unique_ptr<char, decltype(&std::free)> absolute(::realpath(folder.c_str(), nullptr), &std::free);
    if (!absolute) return {};
    struct stat st {};
    if (::stat(absolute.get(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
    return absolute.get();
  } catch (...) {
    return {};  // out of memory: no folder
  }
}

}  // namespace tessaloom::platform
