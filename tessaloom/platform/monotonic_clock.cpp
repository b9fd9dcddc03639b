/*
 * Reads std::chrono::steady_clock as a count of nanoseconds, which is why the factor from ticks to
 * nanoseconds is a constant 1.0.
 */
#include "tessaloom/platform/monotonic_clock.h"

#include <chrono>

namespace tessaloom::platform {

std::uint64_t MonotonicClockTicks() {
  const auto since_epoch = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count());
}

double absTimeToNsFactor() { return 1.0; }

}  // namespace tessaloom::platform
