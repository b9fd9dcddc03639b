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
  // Appended piece by piece: a literal joined to a temporary string makes
  // GCC 12's -O3 -Wrestrict see an overlap that cannot happen.
  std::string text = "<";
  text.append(className);
  text += ": ";
  text += GChAddressText(object);
  text += '>';
  return text;
}

std::string GChObjectDescription(std::string_view defaultDescription, std::string_view propertyList) {
  std::string text = "\n";
  text.append(defaultDescription);
  text += " \npropertyList = ";
  text.append(propertyList);
  text += '\n';
  return text;
}

}  // namespace tessaloom
