// The inner loops of the harmonic analysis: every chord against every one of
// the 24 candidate keys (twelve roots, major and minor), for the fit of a
// chord to a centre, key membership and closeness. The chords are the rows of
// the chord-type table on every root, some over a bass. One iteration handles
// one chord against all 24 keys.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tessaloom/theory/chord_heavy.h"
#include "tessaloom/theory/chord_lite.h"
#include "tessaloom/theory/chord_types.h"
#include "tessaloom/theory/harm_center_lite.h"
#include "tessaloom/theory/key_numbers.h"
#include "tessaloom/theory/scale_lite.h"
#include "tessaloom/theory/sign_key_heavy.h"
#include "tessaloom/theory/sign_key_lite.h"

namespace {

using tessaloom::CChordHeavy;
using tessaloom::CChordLite;
using tessaloom::CHarmCenterLite;
using tessaloom::CKeyEnh;
using tessaloom::CSignKeyHeavy;
using tessaloom::CSignKeyLite;
using tessaloom::TEnh_b;
using tessaloom::TEnh_n;
using tessaloom::TSignKeyType;

constexpr int kKeys = 24;

// The candidates as centre weighting spells them: flats on the black keys.
const std::vector<CSignKeyLite>& Keys() {
  static const std::vector<CSignKeyLite> keys = [] {
    std::vector<CSignKeyLite> all;
    for (TSignKeyType type : {TSignKeyType::Major, TSignKeyType::Minor}) {
      for (int k = 0; k < 12; ++k) all.emplace_back(CKeyEnh(k, tessaloom::IsBlackKey(k) ? TEnh_b : TEnh_n), type);
    }
    return all;
  }();
  return keys;
}

std::vector<CSignKeyHeavy> FullKeys() {
  std::vector<CSignKeyHeavy> keys;
  for (CSignKeyLite const& key : Keys()) keys.push_back(key.ToSignKeyHeavy());
  return keys;
}

std::vector<CHarmCenterLite> Centres() {
  std::vector<CHarmCenterLite> centres;
  for (CSignKeyLite const& key : Keys()) centres.push_back(key.ToHarmCenter());
  return centres;
}

// Every table chord on every root; every third one over the key a third
// below its root.
const std::vector<CChordLite>& Chords() {
  static const std::vector<CChordLite> chords = [] {
    std::vector<CChordLite> all;
    for (const auto& row : tessaloom::s_chordTypes.mBuiltIn) {
      for (int k = 0; k < 12; ++k) {
        const CKeyEnh root(k, tessaloom::IsBlackKey(k) ? TEnh_b : TEnh_n);
        const CKeyEnh bass = all.size() % 3 == 0 ? root.Add(-4) : tessaloom::CKeyEnh_Undef;
        CChordLite chord;
        chord.SetFromChordHeavy(CChordHeavy(root, row.mIntvlSet, bass, CChordHeavy::DefaultWrapIntvl));
        all.push_back(chord);
      }
    }
    return all;
  }();
  return chords;
}

// The full chords with their caches current, as a caller holds them.
std::vector<CChordHeavy> FullChords() {
  std::vector<CChordHeavy> chords;
  for (CChordLite const& chord : Chords()) {
    chords.push_back(chord.ToChordHeavy(CChordHeavy::DefaultWrapIntvl));
    chords.back().UpdateIntvlSetAndBassNoteHasIntvlAlone();
  }
  return chords;
}

// One chord against every key per iteration, cycling through the chords;
// `test` gives a number to sum.
template <class Chord, class Key, class Test>
void AgainstEveryKey(benchmark::State& state, std::vector<Chord> const& chords, std::vector<Key> const& keys,
                     Test test) {
  std::size_t i = 0;
  for (auto _ : state) {
    const Chord& chord = chords[i++ % chords.size()];
    int sum = 0;
    for (Key const& key : keys) sum += test(chord, key);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
}

void BM_ChordIsCompatibleWithScale_24Centres(benchmark::State& state) {
  AgainstEveryKey(state, Chords(), Centres(), [](CChordLite const& chord, CHarmCenterLite const& centre) {
    return tessaloom::ScaleLite::ChordIsCompatibleWithScale(chord, centre);
  });
}
BENCHMARK(BM_ChordIsCompatibleWithScale_24Centres);

// The same answers through the full forms, for comparison.
void BM_ChordIsCompatibleWithScale_24Centres_ThroughFullForms(benchmark::State& state) {
  AgainstEveryKey(state, Chords(), Centres(), [](CChordLite const& chord, CHarmCenterLite const& centre) {
    return tessaloom::scale_lite_internal::ChordIsCompatibleWithScaleThroughFullForms(chord, centre);
  });
}
BENCHMARK(BM_ChordIsCompatibleWithScale_24Centres_ThroughFullForms);

void BM_ChordHeavy_IsInSignKeyRegardlessOfEnh_24Keys(benchmark::State& state) {
  AgainstEveryKey(state, FullChords(), FullKeys(), [](CChordHeavy const& chord, CSignKeyHeavy const& key) {
    return chord.IsInSignKeyRegardlessOfEnh(key);
  });
}
BENCHMARK(BM_ChordHeavy_IsInSignKeyRegardlessOfEnh_24Keys);

void BM_ChordHeavy_ClosenessToSignKey_24Keys(benchmark::State& state) {
  AgainstEveryKey(state, FullChords(), FullKeys(), [](CChordHeavy const& chord, CSignKeyHeavy const& key) {
    return chord.ClosenessToSignKey(key);
  });
}
BENCHMARK(BM_ChordHeavy_ClosenessToSignKey_24Keys);

// The compact chord in the compact key signatures.
void BM_ChordLite_IsInSignKeyRegardlessOfEnh_24Keys(benchmark::State& state) {
  AgainstEveryKey(state, Chords(), Keys(), [](CChordLite const& chord, CSignKeyLite const& key) {
    return chord.IsInSignKeyRegardlessOfEnh(key);
  });
}
BENCHMARK(BM_ChordLite_IsInSignKeyRegardlessOfEnh_24Keys);

// Centre weighting's road: the compact chord made full once, a full key
// signature built for every candidate.
void BM_CentreWeighting_ChordAgainst24Keys(benchmark::State& state) {
  const std::vector<CChordLite>& chords = Chords();
  const std::vector<CSignKeyLite>& keys = Keys();
  std::size_t i = 0;
  for (auto _ : state) {
    const CChordHeavy chord = chords[i++ % chords.size()].ToChordHeavy(CChordHeavy::DefaultWrapIntvl);
    int in = 0;
    for (CSignKeyLite const& key : keys) in += chord.IsInSignKeyRegardlessOfEnh(key.ToSignKeyHeavy());
    benchmark::DoNotOptimize(in);
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_CentreWeighting_ChordAgainst24Keys);

}  // namespace
