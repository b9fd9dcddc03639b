// The scale-name and key-signature-name parsers and the combined
// chord-and-scale text. One iteration reads one text.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/scale_heavy.h"
#include "tessaloom/theory/scale_parser.h"
#include "tessaloom/theory/sign_key_lite.h"
#include "tessaloom/theory/sign_key_parser.h"

namespace {

using tessaloom::CScaleHeavy;
using tessaloom::CScaleLite;
using tessaloom::CurrentChordNamePrefs;

// The full names of every table scale on every root up to one accidental
// ("E♭ Harmonic Minor"), and names as typed ("D dorian", "Bb hm5", "Am").
const std::vector<std::string>& ScaleNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const tessaloom::TScaleData& row : CScaleHeavy::mScaleData) {
      if (row.type == tessaloom::st_Undef) continue;
      for (tessaloom::CKeyEnh root : tessaloom::CKeyEnh_AllUpToOneAccidental) {
        all.push_back(CScaleHeavy(root, row.type).FullName(CurrentChordNamePrefs));
      }
    }
    for (const char* typed : {"D dorian", "Bb hm5", "Am", "F#   wt", "G mixo b9 b13", "C", "lydian", "xyz"}) {
      all.emplace_back(typed);
    }
    return all;
  }();
  return names;
}

void BM_ScaleNameToCompactScale(benchmark::State& state) {
  const std::vector<std::string>& names = ScaleNames();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(CScaleLite(names[i++ % names.size()], CurrentChordNamePrefs));
}
BENCHMARK(BM_ScaleNameToCompactScale);

void BM_ScaleNameToFullScale(benchmark::State& state) {
  const std::vector<std::string>& names = ScaleNames();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(CScaleHeavy(names[i++ % names.size()], CurrentChordNamePrefs));
}
BENCHMARK(BM_ScaleNameToFullScale);

// The long and short names of the host's thirty key signatures.
void BM_KeySignatureName(benchmark::State& state) {
  std::vector<std::string> names;
  for (const tessaloom::CSignKeyLite& key : tessaloom::CSignKeyLite_AllSignKeysPossibleInTonvik) {
    names.push_back(key.NameLong(CurrentChordNamePrefs));
    names.push_back(key.NameShort(CurrentChordNamePrefs));
  }
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(tessaloom::CSignKeyLite(names[i++ % names.size()]));
}
BENCHMARK(BM_KeySignatureName);

void BM_ChordAndScaleFromString(benchmark::State& state) {
  const std::vector<std::string> texts = {"C7; G Mixolydian", "Dm7/C; C Major", "F#m7b5; E Locrian",
                                          "Bb7(#9)/D; Eb Lydian", "G#o; A Harmonic Minor", "Am7"};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tessaloom::ChordAndScaleFromString(texts[i++ % texts.size()], CurrentChordNamePrefs));
  }
}
BENCHMARK(BM_ChordAndScaleFromString);

}  // namespace
