/*
 * Writes by explicit length, so the view needs no terminating zero.
 */
#include "tessaloom/platform/trace_text.h"

#include <iostream>

namespace tessaloom::platform {

void WriteToStdout(std::string_view text) { std::cout.write(text.data(), static_cast<std::streamsize>(text.size())); }

}  // namespace tessaloom::platform
