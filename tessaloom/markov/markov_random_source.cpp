/*
 * Builds both sources as closures: one calls the platform generator, the other owns its generator
 * and advances it with each call.
 */
#include "tessaloom/markov/markov_random_source.h"

#include <random>

#include "tessaloom/platform/random.h"

namespace tessaloom {

TMarkovRandomSource MarkovSystemRandomSource() {
  return [] { return platform::Random32(); };
}

TMarkovRandomSource MarkovSeededRandomSource(std::uint32_t seed) {
  return [generator = std::mt19937(seed)]() mutable { return static_cast<std::uint32_t>(generator()); };
}

}  // namespace tessaloom
