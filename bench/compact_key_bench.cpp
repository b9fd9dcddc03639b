// Speed of the compact scales and key signatures where the harmonic analysis
// and the host use them often: respelling a centre's root, the relative key
// signature, the one-byte codes, the order of key signatures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/scale_lite.h"
#include "tessaloom/theory/sign_key_code.h"
#include "tessaloom/theory/sign_key_lite.h"

namespace {

using tessaloom::CKeyEnh;
using tessaloom::CScaleLite;
using tessaloom::CSemitones;
using tessaloom::CSignKeyLite;
using tessaloom::TEnh_Undef;
using tessaloom::TSignKeyType;

// The twelve keys unspelled, as a centre computed from a chord root comes.
void BM_ScaleLite_SetRootKeyEnhWithLeastSigns(benchmark::State& state) {
  const CSemitones masks[2] = {CSemitones(0xAB5), CSemitones(0x5AD)};
  int i = 0;
  for (auto _ : state) {
    CScaleLite scale(CKeyEnh{i % 12, TEnh_Undef}, masks[i & 1]);
    scale.SetRootKeyEnhWithLeastSigns();
    benchmark::DoNotOptimize(scale);
    ++i;
  }
}
BENCHMARK(BM_ScaleLite_SetRootKeyEnhWithLeastSigns);

void BM_SignKeyLite_ParallelSignKey(benchmark::State& state) {
  const auto& all = tessaloom::CSignKeyLite_AllSignKeysPossibleInTonvik;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(all[i % all.size()].ParallelSignKey());
    ++i;
  }
}
BENCHMARK(BM_SignKeyLite_ParallelSignKey);

// Spelled roots of the list, found in the code table directly.
void BM_ToSignKeyInEv_Spelled(benchmark::State& state) {
  const auto& all = tessaloom::CSignKeyLite_AllSignKeysPossibleInTonvik;
  std::size_t i = 0;
  for (auto _ : state) {
    const CSignKeyLite& key = all[i % all.size()];
    benchmark::DoNotOptimize(tessaloom::ToSignKeyInEv(key.mRootKeyEnh, key.mSignKeyType));
    ++i;
  }
}
BENCHMARK(BM_ToSignKeyInEv_Spelled);

// Unspelled roots: the spelling with the fewest accidentals is found first.
void BM_ToSignKeyInEv_Unspelled(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tessaloom::ToSignKeyInEv(CKeyEnh{i % 12, TEnh_Undef},
                                                      (i & 1) != 0 ? TSignKeyType::Minor : TSignKeyType::Major));
    ++i;
  }
}
BENCHMARK(BM_ToSignKeyInEv_Unspelled);

void BM_ToSignKeyLite(benchmark::State& state) {
  unsigned char code = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tessaloom::ToSignKeyLite(code));
    code = static_cast<unsigned char>((code + 1) % 31);
  }
}
BENCHMARK(BM_ToSignKeyLite);

// The thirty key signatures sorted from reverse order, as a candidate table.
void BM_SortSignKeys(benchmark::State& state) {
  const auto& all = tessaloom::CSignKeyLite_AllSignKeysPossibleInTonvik;
  std::vector<CSignKeyLite> keys(all.rbegin(), all.rend());
  for (auto _ : state) {
    std::vector<CSignKeyLite> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    benchmark::DoNotOptimize(sorted.data());
  }
}
BENCHMARK(BM_SortSignKeys);

}  // namespace
