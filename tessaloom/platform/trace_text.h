// Helpers behind the trace family of the value classes (Trace, TraceBrief,
// TraceString, TraceBriefString, TraceStr): each class writes its text once,
// into a stream, and these turn that writer into the other forms.
#ifndef TESSALOOM_PLATFORM_TRACE_TEXT_H_
#define TESSALOOM_PLATFORM_TRACE_TEXT_H_

#include <locale>
#include <sstream>
#include <string>
#include <string_view>

namespace tessaloom::platform {

// The text that `write(std::ostream&)` writes, in the classic locale so that
// numbers never depend on the process locale.
template <class Writer>
std::string StreamText(Writer&& write) {
  std::ostringstream os;
  os.imbue(std::locale::classic());
  write(os);
  return std::move(os).str();
}

// Writes the text to standard output without a line end.
void WriteToStdout(std::string_view text);

}  // namespace tessaloom::platform

#endif  // TESSALOOM_PLATFORM_TRACE_TEXT_H_
