/*
 * Builds the framing text of a traced listing and appends it to the caller's stream. Both styles
 * of opening share OpeningText and differ only in their last character, and the ThreadSafe pair
 * forwards to the plain one. No state is kept between calls, so pairing an opening with its
 * closing is up to the caller.
 */
#include "tessaloom/platform/container_trace.h"

#include "tessaloom/platform/number_text.h"

namespace tessaloom {
namespace {

// Title "ids", count 3 and text "x" give "ids[3] x { "; without text the result is "ids[3] { ".
// TraceOutContainerBeginEndl relies on the final blank.
std::string OpeningText(const std::string& title, int count, const std::string& text) {
  std::string s = title;
  s += '[';
  s += platform::IntText(count);
  s += ']';
  if (!text.empty()) {
    s += ' ';
    s += text;
  }
  s += " { ";
  return s;
}

}  // namespace

void TraceOutContainerBegin(std::ostream& os, const std::string& title, int count,
                            const std::string& text, int /*n*/) {
  os << OpeningText(title, count, text);
}

void TraceOutContainerEnd(std::ostream& os) { os << '}'; }

void TraceOutContainerBeginThreadSafe(std::ostream& os, const std::string& title, int count,
                                      const std::string& text, int n) {
  TraceOutContainerBegin(os, title, count, text, n);
}

void TraceOutContainerEndThreadSafe(std::ostream& os) { TraceOutContainerEnd(os); }

void TraceOutContainerBeginEndl(std::ostream& os, const std::string& title, int count,
                                const std::string& text, int /*n*/) {
  std::string s = OpeningText(title, count, text);
  s.back() = '\n';  // "{ " becomes "{\n"
  os << s;
}

void IndentToStream(std::ostream& os) { os << "  "; }

void TraceOutContainerEndl(std::ostream& os) { os << '\n'; }

void TraceOutContainerEndEndl(std::ostream& os) { os << "}\n"; }

}  // namespace tessaloom
