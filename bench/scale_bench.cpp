// Building full scales, quantizing notes to a scale and moving by degrees.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/scale_heavy.h"

namespace {

using tessaloom::CKeyEnh;
using tessaloom::CNote;
using tessaloom::CScaleHeavy;
using tessaloom::TScaleType;

std::vector<TScaleType> TableTypes() {
  std::vector<TScaleType> types;
  for (int i = 0; i < CScaleHeavy::NumAvailableScales(); ++i) types.push_back(CScaleHeavy::GetTypeForScaleAtIndex(i));
  return types;
}

// One scale per call, cycling through the 21 simplest roots and every table
// type.
void BM_BuildScaleFromRootAndType(benchmark::State& state) {
  const std::vector<CKeyEnh>& roots = tessaloom::CKeyEnh_AllUpToOneAccidental;
  const std::vector<TScaleType> types = TableTypes();
  std::size_t r = 0, t = 0;
  for (auto _ : state) {
    CScaleHeavy scale(roots[r], types[t]);
    benchmark::DoNotOptimize(scale);
    if (++r == roots.size()) {
      r = 0;
      if (++t == types.size()) t = 0;
    }
  }
}
BENCHMARK(BM_BuildScaleFromRootAndType);

// The form harmonic analysis uses for its centres: a root and a mask.
void BM_BuildScaleFromRootAndMask(benchmark::State& state) {
  const std::vector<CKeyEnh>& roots = tessaloom::CKeyEnh_AllUpToOneAccidental;
  const tessaloom::CSemitones masks[] = {tessaloom::CSemitones(0xAB5), tessaloom::CSemitones(0x5AD),
                                         tessaloom::CSemitones(0x6AD), tessaloom::CSemitones(0x091)};
  std::size_t r = 0, m = 0;
  for (auto _ : state) {
    CScaleHeavy scale(roots[r], masks[m]);
    benchmark::DoNotOptimize(scale);
    if (++r == roots.size()) {
      r = 0;
      m = (m + 1) % 4;
    }
  }
}
BENCHMARK(BM_BuildScaleFromRootAndMask);

// All 128 note numbers quantized to D dorian: one iteration is 128 calls.
void BM_Quantize128NotesToScale(benchmark::State& state) {
  const CScaleHeavy scale(tessaloom::CKeyEnh_D, tessaloom::st_dorian);
  for (auto _ : state) {
    for (long n = 0; n < 128; ++n) {
      benchmark::DoNotOptimize(scale.NoteQuantizeToScaleNote(CNote(n, tessaloom::TEnh_Undef),
                                                             CScaleHeavy::QuantizeToScaleUp));
    }
  }
  state.SetItemsProcessed(state.iterations() * 128);
}
BENCHMARK(BM_Quantize128NotesToScale);

// The MusicXML use: a step letter and an octave on C major, and longer moves
// on a key signature's scale.
void BM_MoveInScale(benchmark::State& state) {
  const CScaleHeavy cMajor(0, tessaloom::st_maj);
  const CScaleHeavy eFlatMajor(tessaloom::CKeyEnh_Eb, tessaloom::st_maj);
  int steps = 0;
  long note = 12;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cMajor.MoveInScale(note, steps % 7, true));
    benchmark::DoNotOptimize(eFlatMajor.MoveInScale(note + 1, steps - 10, true));
    steps = (steps + 1) % 21;
    note = note == 120 ? 12 : note + 12;
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_MoveInScale);

}  // namespace
