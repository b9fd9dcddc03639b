// A traced listing with one element per line, through the container trace
// functions: the opening line with the title and the element count, each
// element indented on its own line, and the closing line.
#ifndef TESSALOOM_HARMONY_TRACE_LISTING_H_
#define TESSALOOM_HARMONY_TRACE_LISTING_H_

#include <ostream>
#include <string>

#include "tessaloom/platform/container_trace.h"

namespace tessaloom::harmony_internal {

// `write(os, element)` writes one element's text.
template <class List, class Write>
void TraceListing(std::ostream& os, std::string const& title, List const& list, Write write) {
  TraceOutContainerBeginEndl(os, title, static_cast<int>(list.size()), "", 2);
  for (auto const& element : list) {
    IndentToStream(os);
    write(os, element);
    TraceOutContainerEndl(os);
  }
  TraceOutContainerEndEndl(os);
}

// The element's operator<< text.
inline constexpr auto kStreamElement = [](std::ostream& os, auto const& element) { os << element; };

}  // namespace tessaloom::harmony_internal

#endif  // TESSALOOM_HARMONY_TRACE_LISTING_H_
