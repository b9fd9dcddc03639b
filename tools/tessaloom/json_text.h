// JSON string text for the commands that print JSON lines.
#ifndef TESSALOOM_TOOLS_TESSALOOM_JSON_TEXT_H_
#define TESSALOOM_TOOLS_TESSALOOM_JSON_TEXT_H_

#include <string>
#include <string_view>

namespace tessaloom_cli {

// Appends `s` as a JSON string in double quotes: quote and backslash
// escaped, control characters as \n, \t, \r or \u00XX, valid UTF-8 kept as
// it is and every byte that is no valid UTF-8 as \ufffd.
void AppendJsonString(std::string& out, std::string_view s);

}  // namespace tessaloom_cli

#endif  // TESSALOOM_TOOLS_TESSALOOM_JSON_TEXT_H_
