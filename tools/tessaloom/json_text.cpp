/*
 * Builds a JSON string in one pass over a shrinking view: the first byte selects an escape, a
 * plain copy or a UTF-8 read, and the bytes used are then cut off. ASCII bytes share the cut at
 * the end of the loop, while the UTF-8 branch cuts its own length and continues.
 */
#include "tools/tessaloom/json_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "tessaloom/platform/utf16.h"

namespace tessaloom_cli {

void AppendJsonString(std::string& out, std::string_view s) {
  out += '"';
  while (!s.empty()) {
    const unsigned char c = static_cast<unsigned char>(s[0]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else if (c >= 0x80) {
      std::size_t n = 0;
      std::uint32_t code_point = 0;
      if (!tessaloom::platform::ReadUtf8CodePoint(s, n, code_point)) {
        out += "\\ufffd";  // a byte that is no UTF-8
        // Dropping just one byte lets reading resume at the next, which may start a valid
        // character.
        s.remove_prefix(1);
        continue;
      }
      out.append(s.substr(0, n));
      s.remove_prefix(n);
      continue;
    } else {
      out += static_cast<char>(c);
    }
    s.remove_prefix(1);
  }
  out += '"';
}

}  // namespace tessaloom_cli
