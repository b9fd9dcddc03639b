// The random numbers of a model's draws: a function that gives one uniformly
// distributed 32-bit number per call. Every model holds one; by default it
// is the system's source, and tests and hosts that want repeatable draws
// replace it.
//
//   model.SetRandomSource(MarkovSeededRandomSource(42));   // std::mt19937(42)
//   model.SetRandomSource([] { return 0xFFFFFFFFu; });      // always the top
#ifndef TESSALOOM_MARKOV_MARKOV_RANDOM_SOURCE_H_
#define TESSALOOM_MARKOV_MARKOV_RANDOM_SOURCE_H_

#include <cstdint>
#include <functional>

namespace tessaloom {

using TMarkovRandomSource = std::function<std::uint32_t()>;

// platform::Random32: seeded from the operating system, safe from any thread.
TMarkovRandomSource MarkovSystemRandomSource();

// One output of a std::mt19937 seeded with `seed` per call. A copy of the
// source continues from the same state as the original.
TMarkovRandomSource MarkovSeededRandomSource(std::uint32_t seed);

}  // namespace tessaloom

#endif  // TESSALOOM_MARKOV_MARKOV_RANDOM_SOURCE_H_
