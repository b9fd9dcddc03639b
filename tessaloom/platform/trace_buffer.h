// The buffer behind every `TraceStr()` of the library.
#ifndef TESSALOOM_PLATFORM_TRACE_BUFFER_H_
#define TESSALOOM_PLATFORM_TRACE_BUFFER_H_

#include <cstddef>
#include <cstring>
#include <string_view>

namespace tessaloom::platform {

inline constexpr std::size_t kTraceBufferSize = 1024;
inline constexpr std::size_t kTraceBufferMaxChars = 1022;

// Copies at most the first 1022 characters of `text` into a 1024-byte buffer
// owned by `Owner` and returns it, zero-terminated. Each thread has its own
// buffer, so concurrent traces cannot tear each other's text; the next call of
// the same class on the same thread overwrites it.
template <class Owner>
const char* CopyToTraceBuffer(std::string_view text) {
  thread_local char buffer[kTraceBufferSize];
  const std::size_t n = text.size() < kTraceBufferMaxChars ? text.size() : kTraceBufferMaxChars;
  if (n != 0) std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return buffer;
}

}  // namespace tessaloom::platform

#endif  // TESSALOOM_PLATFORM_TRACE_BUFFER_H_
