// Mask quantization: every semitone, direction and wrap mode on a few masks.
// Each iteration makes 96 calls; the "per_call" counter is the time per call.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "tessaloom/theory/semitones.h"

namespace {

using tessaloom::CSemitones;
using tessaloom::TQuantizeDirection;
using tessaloom::TWrapAtOctave;

constexpr std::uint64_t kMasks[] = {0x091, 0xAB5, 0x001, 0x491, 0xFFF};
constexpr TQuantizeDirection kDirections[] = {
    tessaloom::TQuantizeDirection_ClosestPreferRight, tessaloom::TQuantizeDirection_ClosestPreferLeft,
    tessaloom::TQuantizeDirection_Right, tessaloom::TQuantizeDirection_Left};
constexpr TWrapAtOctave kWraps[] = {tessaloom::TWrapAtOctave_Yes, tessaloom::TWrapAtOctave_No};

// Seconds per call, shown with an SI prefix ("2.1n" is 2.1 ns).
void SetPerCall(benchmark::State& state, int callsPerIteration) {
  state.counters["per_call"] = benchmark::Counter(
      callsPerIteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_QuantizeAsIntvl(benchmark::State& state) {
  const CSemitones mask(kMasks[state.range(0)]);
  for (auto _ : state) {
    for (unsigned long ix = 0; ix < 12; ++ix) {
      for (TQuantizeDirection dir : kDirections) {
        for (TWrapAtOctave wrap : kWraps) {
          benchmark::DoNotOptimize(mask.QuantizeToActiveSemitonesAsIntvl(ix, {dir, wrap}));
        }
      }
    }
  }
  SetPerCall(state, 12 * 4 * 2);
}
BENCHMARK(BM_QuantizeAsIntvl)->DenseRange(0, 4);

void BM_QuantizeAsIndex(benchmark::State& state) {
  const CSemitones mask(kMasks[state.range(0)]);
  for (auto _ : state) {
    for (unsigned long ix = 0; ix < 12; ++ix) {
      for (TQuantizeDirection dir : kDirections) {
        benchmark::DoNotOptimize(mask.QuantizeToActiveSemitonwAsIndex(ix, dir));
      }
    }
  }
  SetPerCall(state, 12 * 4);
}
BENCHMARK(BM_QuantizeAsIndex)->DenseRange(0, 4);

}  // namespace
