// Speed of reading key names and note names.
#include <benchmark/benchmark.h>

#include <string>

#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/note.h"

namespace {

using tessaloom::CKeyEnh;
using tessaloom::CNote;
using tessaloom::CurrentChordNamePrefs;

// The std::string is built before the loop, so the timing covers parsing and not the conversion
// from const char*.
void BM_CKeyEnhSetFromString(benchmark::State& state, const char* text) {
  const std::string input = text;
  CKeyEnh key;
  int index = 0;
  for (auto _ : state) {
    key.SetFromString(input, &index, CurrentChordNamePrefs);
    // Makes the compiler treat the parsed key as used; without it the work could be dropped and
    // the loop would time nothing.
    benchmark::DoNotOptimize(key);
    benchmark::DoNotOptimize(index);
  }
}
BENCHMARK_CAPTURE(BM_CKeyEnhSetFromString, ascii, "F#m7");
BENCHMARK_CAPTURE(BM_CKeyEnhSetFromString, unicode, "E\xE2\x99\xAD" "maj7");
BENCHMARK_CAPTURE(BM_CKeyEnhSetFromString, blanks, "   Cis");
BENCHMARK_CAPTURE(BM_CKeyEnhSetFromString, no_key, "N.C.");

void BM_CNoteSetFromString(benchmark::State& state, const char* text) {
  const std::string input = text;
  CNote note;
  for (auto _ : state) {
    benchmark::DoNotOptimize(note.SetFromString(input, CurrentChordNamePrefs));
    benchmark::DoNotOptimize(note);
  }
}
BENCHMARK_CAPTURE(BM_CNoteSetFromString, ascii, "F#-1");
// The literal is in two pieces because a hex escape takes in every hex digit after it: \xAD
// directly followed by 4 would be read as one longer escape.
BENCHMARK_CAPTURE(BM_CNoteSetFromString, unicode, "E\xE2\x99\xAD" "4");

}  // namespace
