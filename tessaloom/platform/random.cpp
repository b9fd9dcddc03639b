#include "tessaloom/platform/random.h"

#include <random>

namespace tessaloom::platform {
namespace {

// One generator per thread, so that no call waits for another; each is
// seeded from the operating system's entropy source.
std::mt19937& ThreadGenerator() {
  thread_local std::mt19937 generator = [] {
    std::random_device device;
    std::seed_seq seeds{device(), device(), device(), device(),
                        device(), device(), device(), device()};
    return std::mt19937(seeds);
  }();
  return generator;
}

}  // namespace

std::uint32_t Random32() { return static_cast<std::uint32_t>(ThreadGenerator()()); }

std::uint32_t RandomBelow(std::uint32_t bound) {
  if (bound == 0) return 0;
  // Values below `limit` would make the low results more frequent.
  const std::uint32_t limit = static_cast<std::uint32_t>(-bound) % bound;
  for (;;) {
    const std::uint32_t r = Random32();
    if (r >= limit) return r % bound;
  }
}

}  // namespace tessaloom::platform
