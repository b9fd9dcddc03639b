/*
 * Writes the copy records and lists of them as trace text. These types have a single form, so the
 * brief members return or print the same text as the full ones, and operator<< writes it too.
 */
#include "tessaloom/harmony/harm_copy.h"

#include <ostream>

#include "tessaloom/harmony/trace_listing.h"
#include "tessaloom/platform/trace_buffer.h"
#include "tessaloom/platform/trace_text.h"

namespace tessaloom {

void TraceStream(std::ostream& os, CHarmCopy const& copy) {
  // The stream's own number forms, but never its locale's separators.
  os << platform::StreamText([&copy](std::ostream& text) {
    // Built as a separate string first, then inserted whole, so the numbers are formatted before
    // the caller's stream sees them.
    text << "CHarmCopy: TargetPos " << copy.mTargetPos << " Source OffsetBars " << copy.mSourceOffsetBars
         << " Chords " << copy.mSourceOffsetChords << ", Length Bars " << copy.mLengthBars << " Chords "
         << copy.mLengthChords;
  });
}

std::ostream& operator<<(std::ostream& os, CHarmCopy const& copy) {
  TraceStream(os, copy);
  return os;
}

std::string CHarmCopy::TraceString() const {
  return platform::StreamText([this](std::ostream& os) { TraceStream(os, *this); });
}
std::string CHarmCopy::TraceBriefString() const { return TraceString(); }
void CHarmCopy::Trace() const { platform::WriteToStdout(TraceString()); }
void CHarmCopy::TraceBrief() const { platform::WriteToStdout(TraceString()); }
// Copied because the string is a temporary that ends with this statement.
const char* CHarmCopy::TraceStr() const { return platform::CopyToTraceBuffer<CHarmCopy>(TraceString()); }

void TraceStream(std::ostream& os, CHarmCopies const& copies) {
  // The empty title leaves the list without a name of its own; each element still starts with
  // "CHarmCopy: ".
  harmony_internal::TraceListing(os, "", copies, harmony_internal::kStreamElement);
}

std::ostream& operator<<(std::ostream& os, CHarmCopies const& copies) {
  TraceStream(os, copies);
  return os;
}

std::string CHarmCopies::TraceString() const {
  return platform::StreamText([this](std::ostream& os) { TraceStream(os, *this); });
}
// Same text as TraceString, as for the single record.
std::string CHarmCopies::TraceBriefString() const { return TraceString(); }
void CHarmCopies::Trace() const { platform::WriteToStdout(TraceString()); }
void CHarmCopies::TraceBrief() const { platform::WriteToStdout(TraceString()); }
const char* CHarmCopies::TraceStr() const { return platform::CopyToTraceBuffer<CHarmCopies>(TraceString()); }

}  // namespace tessaloom
