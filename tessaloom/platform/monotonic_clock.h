// The system's monotonic clock for timing measurements: a tick count that
// never goes back, and the number of nanoseconds per tick. Readers convert
// ticks to time with the factor read at each reading, so a clock whose tick
// length changes could take its place.
//
//   const std::uint64_t t0 = MonotonicClockTicks();
//   ...
//   const double seconds = (MonotonicClockTicks() * absTimeToNsFactor() - t0 * f0) * 1e-9;
#ifndef TESSALOOM_PLATFORM_MONOTONIC_CLOCK_H_
#define TESSALOOM_PLATFORM_MONOTONIC_CLOCK_H_

#include <cstdint>

namespace tessaloom::platform {

// Ticks of std::chrono::steady_clock since its epoch (one tick a nanosecond).
std::uint64_t MonotonicClockTicks();

// Nanoseconds per tick of MonotonicClockTicks: 1.0.
double absTimeToNsFactor();

}  // namespace tessaloom::platform

#endif  // TESSALOOM_PLATFORM_MONOTONIC_CLOCK_H_
