// The default description of a chord-grid object, "<GChTuning: 0x5581...>",
// with which the longer descriptions begin.
#ifndef TESSALOOM_CHORDGRID_GCH_DESCRIPTION_H_
#define TESSALOOM_CHORDGRID_GCH_DESCRIPTION_H_

#include <string>
#include <string_view>

namespace tessaloom {

std::string GChDefaultDescription(std::string_view className, const void* object);

// "\n<default description> \npropertyList = <property list>\n".
std::string GChObjectDescription(std::string_view defaultDescription, std::string_view propertyList);

// "0x" and the address in lower-case hexadecimal.
std::string GChAddressText(const void* object);

}  // namespace tessaloom

#endif  // TESSALOOM_CHORDGRID_GCH_DESCRIPTION_H_
