// Naming a key in every convention. One call per iteration, cycling through
// all keys and spellings so that no name is computed once and reused.
#include <benchmark/benchmark.h>

#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/note_names.h"

namespace tessaloom {
namespace {

// TEnh_Undef sits among the real spellings, so one call in six asks for a name with no spelling
// chosen.
constexpr TEnh kSpellings[] = {TEnh_bb, TEnh_b, TEnh_n, TEnh_s, TEnh_ss, TEnh_Undef};
constexpr int kSpellingCount = sizeof(kSpellings) / sizeof(kSpellings[0]);

// Fields not assigned here keep the defaults of CChordNamePrefs. The last two arguments default to
// false, so a benchmark passes them only when it measures them.
CChordNamePrefs Prefs(bool german, bool solfege, int ascii, bool germanHB = false, bool localize = false) {
  CChordNamePrefs p;
  p.mGermanAccidentals = german;
  p.mSolfege = solfege;
  p.mAsciiAccidentals = ascii;
  // One argument drives both flags, so no benchmark here times one of them without the other.
  p.mGermanH = p.mGermanB = germanHB;
  p.mLocalizeSolfege = localize;
  return p;
}

void NameEveryKey(benchmark::State& state, const CChordNamePrefs& prefs) {
  int key = 0, spelling = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(KeyNrAndEnhToName(key, kSpellings[spelling], prefs));
    // The key turns fastest: keys 0 to 11 pass with one spelling before the next begins, and the
    // 72 combinations repeat from call 72 on. Call 12, counted from 0, is key 0 with TEnh_b.
    if (++key == 12) {
      key = 0;
      if (++spelling == kSpellingCount) spelling = 0;
    }
  }
  // Each iteration makes one name, so the reported item rate is names per second.
  state.SetItemsProcessed(state.iterations());
}

void BM_KeyNrAndEnhToName_EnglishAscii(benchmark::State& s) { NameEveryKey(s, Prefs(false, false, 1)); }
void BM_KeyNrAndEnhToName_EnglishUtf8(benchmark::State& s) { NameEveryKey(s, Prefs(false, false, 0)); }
void BM_KeyNrAndEnhToName_EnglishGermanHB(benchmark::State& s) { NameEveryKey(s, Prefs(false, false, 0, true)); }
void BM_KeyNrAndEnhToName_German(benchmark::State& s) { NameEveryKey(s, Prefs(true, false, 1)); }
// Differs from the German run in two settings, the H/B flags and the accidental style, so the gap
// between their times is not due to the flags alone.
void BM_KeyNrAndEnhToName_GermanHB(benchmark::State& s) { NameEveryKey(s, Prefs(true, false, 0, true)); }
void BM_KeyNrAndEnhToName_SolfegeAscii(benchmark::State& s) { NameEveryKey(s, Prefs(false, true, 1)); }
void BM_KeyNrAndEnhToName_SolfegeUtf8(benchmark::State& s) { NameEveryKey(s, Prefs(false, true, 0)); }
// Looks every syllable up in the library's bundle.
void BM_KeyNrAndEnhToName_SolfegeLocalized(benchmark::State& s) {
  NameEveryKey(s, Prefs(false, true, 0, false, true));
}
// English names hold no syllable: the localization flag must cost nothing.
void BM_KeyNrAndEnhToName_EnglishLocalizeFlag(benchmark::State& s) {
  // Only the last flag differs from the EnglishUtf8 run, which makes that run the baseline for
  // this one.
  NameEveryKey(s, Prefs(false, false, 0, false, true));
}
// The arguments are fixed, and key 15 lies outside the 0 to 11 that the other runs cycle through.
// The preferences are the shared current ones, not a set built here.
void BM_KeyNrAndEnhToName_Undef(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(KeyNrAndEnhToName(15, TEnh_Undef, CurrentChordNamePrefs));
}

BENCHMARK(BM_KeyNrAndEnhToName_EnglishAscii);
BENCHMARK(BM_KeyNrAndEnhToName_EnglishUtf8);
BENCHMARK(BM_KeyNrAndEnhToName_EnglishGermanHB);
BENCHMARK(BM_KeyNrAndEnhToName_German);
BENCHMARK(BM_KeyNrAndEnhToName_GermanHB);
BENCHMARK(BM_KeyNrAndEnhToName_SolfegeAscii);
BENCHMARK(BM_KeyNrAndEnhToName_SolfegeUtf8);
BENCHMARK(BM_KeyNrAndEnhToName_SolfegeLocalized);
BENCHMARK(BM_KeyNrAndEnhToName_EnglishLocalizeFlag);
BENCHMARK(BM_KeyNrAndEnhToName_Undef);

}  // namespace
}  // namespace tessaloom
