// Framing of traced container listings. The callers write the elements
// between an opening and a closing call; these functions only append text.
//
// Single-line listings: TraceOutContainerBegin, elements, TraceOutContainerEnd
// (or the ThreadSafe pair). One element per line: TraceOutContainerBeginEndl,
// then per element IndentToStream, the element, TraceOutContainerEndl, and
// last TraceOutContainerEndEndl.
#ifndef TESSALOOM_PLATFORM_CONTAINER_TRACE_H_
#define TESSALOOM_PLATFORM_CONTAINER_TRACE_H_

#include <ostream>
#include <string>

namespace tessaloom {

// Writes `title` (when not empty), the element count in brackets and an
// opening brace: `title[3] { `. `text` is written after the count when not
// empty; `n` is accepted for the callers' sake and not used.
void TraceOutContainerBegin(std::ostream& os, const std::string& title, int count,
                            const std::string& text, int n);
// Writes the closing brace: `}`.
void TraceOutContainerEnd(std::ostream& os);

// The same pair; safe to call from several threads at once (each call writes
// its text with a single stream insertion and keeps no state).
void TraceOutContainerBeginThreadSafe(std::ostream& os, const std::string& title, int count,
                                      const std::string& text, int n);
void TraceOutContainerEndThreadSafe(std::ostream& os);

// Opening of a one-element-per-line listing; ends its line.
void TraceOutContainerBeginEndl(std::ostream& os, const std::string& title, int count,
                                const std::string& text, int n);
// Lead-in of one element line (an indentation of two blanks).
void IndentToStream(std::ostream& os);
// End of one element line.
void TraceOutContainerEndl(std::ostream& os);
// Closing of the listing, on a line of its own.
void TraceOutContainerEndEndl(std::ostream& os);

}  // namespace tessaloom

#endif  // TESSALOOM_PLATFORM_CONTAINER_TRACE_H_
