// Reader of localized strings tables: UTF-8 text of entries
//   "key" = "value";
// with /* */ and // comments. Escapes \" \\ \n \t \r and \UXXXX are read; a
// high and a low surrogate escape in a row are one character, a surrogate on
// its own is U+FFFD.
#ifndef TESSALOOM_PLATFORM_STRINGS_TABLE_H_
#define TESSALOOM_PLATFORM_STRINGS_TABLE_H_

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tessaloom::platform {

class StringsTable {
 public:
  // Largest table file that is read; a larger file counts as absent.
  static constexpr std::size_t kMaxFileSize = 4u << 20;

  // Reads every well-formed entry of `text`; a malformed entry is skipped to
  // the end of the line it starts on, so the entry on the next line is read.
  // A key that appears twice keeps its last value.
  static StringsTable Parse(std::string_view text);
  // Reads the table file at `path`; no value when it is no regular file,
  // cannot be read whole or is larger than kMaxFileSize. Never throws.
  static std::optional<StringsTable> Load(const std::string& path);

  // The value for `key`, or no value.
  std::optional<std::string_view> Find(std::string_view key) const;
  std::size_t size() const { return entries_.size(); }

 private:
  std::map<std::string, std::string, std::less<>> entries_;
};

// True when `translation` reads the same printf arguments as `key`: the same
// conversions in the same order (or for the same argument positions), a '*'
// width or precision counting as an int argument of its own, so that a
// translated format text can stand in for the key without changing what it
// reads. False for a format that mixes positional and other arguments.
bool HasSameFormatConversions(std::string_view key, std::string_view translation);

}  // namespace tessaloom::platform

#endif  // TESSALOOM_PLATFORM_STRINGS_TABLE_H_
