/*
 * Checks the helpers that produce trace text: a buffer that holds a cut copy of a text, functions
 * that write the frame around a container's elements, and a function that collects stream output
 * as a string. The container functions share nothing but the stream, so the begin call, the
 * elements and the end call must come in that order.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>

#include "tessaloom/platform/container_trace.h"
#include "tessaloom/platform/trace_buffer.h"
#include "tessaloom/platform/trace_text.h"

namespace tessaloom {
namespace {

struct OwnerA {};
struct OwnerB {};

TEST(TraceBuffer, CutsAt1022CharactersAndIsPerClassAndThread) {
  const std::string long_text(5000, 'x');
  const char* a = platform::CopyToTraceBuffer<OwnerA>(long_text);
  EXPECT_EQ(std::string(a).size(), 1022u);
  const char* b = platform::CopyToTraceBuffer<OwnerB>("b");
  EXPECT_NE(a, b);
  EXPECT_STREQ(platform::CopyToTraceBuffer<OwnerA>(""), "");
  const char* other_thread = nullptr;
  // Only the address is compared, since the thread that filled this buffer has ended by then.
  std::thread([&] { other_thread = platform::CopyToTraceBuffer<OwnerA>("t"); }).join();
  EXPECT_NE(other_thread, a);
}

TEST(ContainerTrace, CallsOnlyAppendInTheirOrder) {
  std::ostringstream os;
  os << "before ";
  // The opening ends with a space and the closing adds none, so each element brings its own
  // separator.
  TraceOutContainerBegin(os, "", 2, "", 2);
  os << "1 2 ";
  TraceOutContainerEnd(os);
  EXPECT_EQ(os.str(), "before [2] { 1 2 }");

  std::ostringstream lines;
  TraceOutContainerBeginEndl(lines, "Keywords", 1, "", 2);
  IndentToStream(lines);
  lines << "maj7";
  TraceOutContainerEndl(lines);
  TraceOutContainerEndEndl(lines);
  EXPECT_EQ(lines.str(), "Keywords[1] {\n  maj7\n}\n");

  std::ostringstream safe;
  TraceOutContainerBeginThreadSafe(safe, "", 12, "", 2);
  TraceOutContainerEndThreadSafe(safe);
  EXPECT_EQ(safe.str(), "[12] { }");
}

TEST(TraceText, StreamTextUsesTheClassicLocale) {
  EXPECT_EQ(platform::StreamText([](std::ostream& os) { os << 1234567 << ' ' << 2.5; }), "1234567 2.5");
}

}  // namespace
}  // namespace tessaloom
