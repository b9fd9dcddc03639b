// Speed of making key signatures: from a signs count (as files give them)
// and from a root and a kind.
#include <benchmark/benchmark.h>

#include <climits>

#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/sign_key_heavy.h"
#include "tessaloom/theory/sign_key_type.h"

namespace {

using tessaloom::CKeyEnh;
using tessaloom::CSignKeyHeavy;
using tessaloom::TSignKeyType;
using tessaloom::TSignKeyTypeNoUndef;

// Same kind each time: only the root and the spellings change.
void BM_SetFromSignsCountAndType(benchmark::State& state, int count) {
  // The object outlives the iterations, so each call after the first starts from the state the
  // previous one left.
  CSignKeyHeavy key;
  for (auto _ : state) {
    key.SetFromSignsCountAndType(count, TSignKeyTypeNoUndef::Major);
    benchmark::DoNotOptimize(key);
  }
}
BENCHMARK_CAPTURE(BM_SetFromSignsCountAndType, three_flats, -3);
BENCHMARK_CAPTURE(BM_SetFromSignsCountAndType, seven_sharps, 7);
// The two extremes lie far outside the -7 to 7 used in the alternating run and time how such
// counts are handled.
BENCHMARK_CAPTURE(BM_SetFromSignsCountAndType, int_min, INT_MIN);
BENCHMARK_CAPTURE(BM_SetFromSignsCountAndType, int_max, INT_MAX);

// Alternating kinds: the scale data is reloaded on every call.
void BM_SetFromSignsCountAndType_AlternatingKinds(benchmark::State& state) {
  CSignKeyHeavy key;
  int i = 0;
  for (auto _ : state) {
    // Counts run from -7 to 7 while the kind flips on each call. As 15 is odd, a count meets the
    // other kind on its next turn: i = 0 gives -7 major, i = 15 gives -7 minor, and the pattern
    // repeats after 30 calls.
    key.SetFromSignsCountAndType(
        i % 15 - 7, (i & 1) != 0 ? TSignKeyTypeNoUndef::Minor : TSignKeyTypeNoUndef::Major);
    benchmark::DoNotOptimize(key);
    ++i;
  }
}
BENCHMARK(BM_SetFromSignsCountAndType_AlternatingKinds);

// Unlike the runs above, this one builds a new object in each iteration, so construction is part
// of the time.
void BM_ConstructFromRootAndType(benchmark::State& state) {
  const CKeyEnh roots[4] = {tessaloom::CKeyEnh_Eb, tessaloom::CKeyEnh_Fis, tessaloom::CKeyEnh_A,
                            tessaloom::CKeyEnh_Db};
  int i = 0;
  for (auto _ : state) {
    // Both selectors come from the low bits of i, so a root keeps its kind: Eb and A are always
    // major, Fis and Db always minor.
    const CSignKeyHeavy key(roots[i & 3],
                            (i & 1) != 0 ? TSignKeyTypeNoUndef::Minor : TSignKeyTypeNoUndef::Major);
    benchmark::DoNotOptimize(key);
    ++i;
  }
}
BENCHMARK(BM_ConstructFromRootAndType);

// Times the count alone, without building a CSignKeyHeavy. Bxs, always asked as major here, takes
// the place A has in the construction run.
void BM_SignsCountForSignKeyWithKeyEnhAndSignKeyType(benchmark::State& state) {
  const CKeyEnh roots[4] = {tessaloom::CKeyEnh_Eb, tessaloom::CKeyEnh_Fis, tessaloom::CKeyEnh_Bxs,
                            tessaloom::CKeyEnh_Db};
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tessaloom::SignsCountForSignKeyWithKeyEnhAndSignKeyType(
        roots[i & 3], (i & 1) != 0 ? TSignKeyType::Minor : TSignKeyType::Major));
    ++i;
  }
}
BENCHMARK(BM_SignsCountForSignKeyWithKeyEnhAndSignKeyType);

}  // namespace
