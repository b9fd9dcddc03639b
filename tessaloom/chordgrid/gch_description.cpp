#include "tessaloom/chordgrid/gch_description.h"

#include <cstdint>
#include <cstdio>

namespace tessaloom {

std::string GChAddressText(const void* object) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%llx",
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(object)));
  return text;
}

std::string GChDefaultDescription(std::string_view className, const void* object) {
  return "<" + std::string(className) + ": " + GChAddressText(object) + ">";
}

}  // namespace tessaloom
