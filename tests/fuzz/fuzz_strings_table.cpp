// Feeds arbitrary bytes to the strings-table reader and the format check.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tessaloom/platform/strings_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto table = tessaloom::platform::StringsTable::Parse(text);
  // Every entry takes at least the four quotes, '=' and ';'.
  if (table.size() > size / 6 + 1) std::abort();
  const std::size_t half = size / 2;
  (void)tessaloom::platform::HasSameFormatConversions(text.substr(0, half), text.substr(half));
  return 0;
}
