// Mask quantization: every semitone, direction and wrap mode on a few masks.
// Each iteration makes 96 calls; the "per_call" counter is the time per call.
// Also the exact interval-list tests that chord root detection runs per rule.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "tessaloom/theory/intvl_set.h"
#include "tessaloom/theory/semitones.h"

namespace {

using tessaloom::CIntvlSet;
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

// A dominant ninth against a matching list, a list one value short, a list
// naming a value twice and a list with a value the set lacks.
void BM_HasExactTheseIntvls(benchmark::State& state) {
  const CIntvlSet ninth(0, 4, 7, 10, 14, -1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ninth.HasExactTheseIntvls(0, 4, 7, 10, 14, -1));
    benchmark::DoNotOptimize(ninth.HasExactTheseIntvls(0, 4, 7, 10, -1));
    benchmark::DoNotOptimize(ninth.HasExactTheseIntvls(0, 4, 7, 10, 10, -1));
    benchmark::DoNotOptimize(ninth.HasExactTheseIntvls(0, 3, 7, 10, 14, -1));
  }
  SetPerCall(state, 4);
}
BENCHMARK(BM_HasExactTheseIntvls);

void BM_HasExactlyTheseIntvlsInAnyOctave(benchmark::State& state) {
  const CIntvlSet ninth(0, 4, 7, 10, 14, -1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ninth.HasExactlyTheseIntvlsInAnyOctave(0, 4, 7, 10, 2, -1));
    benchmark::DoNotOptimize(ninth.HasExactlyTheseIntvlsInAnyOctave(0, 4, 7, 10, -1));
  }
  SetPerCall(state, 2);
}
BENCHMARK(BM_HasExactlyTheseIntvlsInAnyOctave);

}  // namespace
