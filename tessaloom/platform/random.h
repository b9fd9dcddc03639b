// The library's source of random numbers: uniformly distributed, seeded from
// the operating system, safe to call from several threads at once.
#ifndef TESSALOOM_PLATFORM_RANDOM_H_
#define TESSALOOM_PLATFORM_RANDOM_H_

#include <cstdint>

namespace tessaloom::platform {

// A uniformly distributed 32-bit random number.
std::uint32_t Random32();

// A uniformly distributed random number in 0 .. bound - 1 (without the bias of
// a plain remainder); 0 when `bound` is 0.
std::uint32_t RandomBelow(std::uint32_t bound);

}  // namespace tessaloom::platform

#endif  // TESSALOOM_PLATFORM_RANDOM_H_
