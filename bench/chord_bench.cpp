// Chords from note numbers, root detection by the scoring rules and by the
// network, and basic-chord classification, on a corpus of a few hundred
// voicings of the chord-type table. One iteration handles one chord.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "tessaloom/theory/chord_heavy.h"
#include "tessaloom/theory/chord_types.h"

namespace {

using tessaloom::CChordHeavy;
using NoteNrs = tessaloom::CMySet<unsigned char>;

// Every type of the table in every inversion, close (within an octave above
// a bass in 48..59) and spread (bass an octave lower, the upper tones over
// two octaves), on a root that moves on with each voicing.
const std::vector<NoteNrs>& Corpus() {
  static const std::vector<NoteNrs> corpus = [] {
    std::vector<NoteNrs> voicings;
    int root = 0;
    for (const tessaloom::CChordType& row : tessaloom::s_chordTypes.mBuiltIn) {
      const std::vector<int> iv(row.mIntvlSet.begin(), row.mIntvlSet.end());
      for (std::size_t inversion = 0; inversion < iv.size(); ++inversion) {
        for (int spread = 0; spread < 2; ++spread) {
          root = (root + 7) % 12;
          NoteNrs notes;
          const int bass = (spread ? 36 : 48) + (root + iv[inversion]) % 12;
          notes.insert(static_cast<unsigned char>(bass));
          for (std::size_t j = 1; j < iv.size(); ++j) {
            const int key = (root + iv[(inversion + j) % iv.size()]) % 12;
            int n = bass + (key - bass % 12 + 12) % 12;
            if (spread) n += (j % 2 == 0) ? 24 : 12;
            notes.insert(static_cast<unsigned char>(n));
          }
          voicings.push_back(notes);
        }
      }
    }
    return voicings;
  }();
  return corpus;
}

void BM_ChordFromNoteNrs(benchmark::State& state) {
  const std::vector<NoteNrs>& corpus = Corpus();
  std::size_t i = 0;
  for (auto _ : state) {
    CChordHeavy chord;
    chord.SetFromNoteNrSet(corpus[i]);
    benchmark::DoNotOptimize(chord);
    if (++i == corpus.size()) i = 0;
  }
  state.counters["voicings"] = static_cast<double>(corpus.size());
}
BENCHMARK(BM_ChordFromNoteNrs);

// From note numbers to the spelled root, as a host asks for every chord it
// shows; the chord's construction is included.
void RootDetection(benchmark::State& state, tessaloom::TSingleChordAnalysisAlgo algo) {
  const std::vector<NoteNrs>& corpus = Corpus();
  std::size_t i = 0;
  for (auto _ : state) {
    CChordHeavy chord;
    chord.SetFromNoteNrSet(corpus[i]);
    chord.SetRootNoteAndEnh_ToLikeliestRegardingNoteSet(algo);
    benchmark::DoNotOptimize(chord);
    if (++i == corpus.size()) i = 0;
  }
}

void BM_ChordRootByRules(benchmark::State& state) { RootDetection(state, tessaloom::TSingleChordAnalysisAlgo_Scoring); }
BENCHMARK(BM_ChordRootByRules);

void BM_ChordRootByNetwork(benchmark::State& state) {
  RootDetection(state, tessaloom::TSingleChordAnalysisAlgo_NeuronalNet);
}
BENCHMARK(BM_ChordRootByNetwork);

std::vector<CChordHeavy> CorpusChords() {
  std::vector<CChordHeavy> chords;
  for (const NoteNrs& notes : Corpus()) {
    CChordHeavy chord;
    chord.SetFromNoteNrSet(notes);
    chords.push_back(chord);
  }
  return chords;
}

// The classification alone, on an up-to-date interval cache.
void BM_BasicChord(benchmark::State& state) {
  const std::vector<CChordHeavy> chords = CorpusChords();
  for (const CChordHeavy& chord : chords) chord.UpdateIntvlSetAndBassNoteHasIntvlAlone();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(chords[i].BasicChord());
    if (++i == chords.size()) i = 0;
  }
}
BENCHMARK(BM_BasicChord);

// The classification after a change of the notes: the cache is rebuilt first.
void BM_BasicChordWithCacheRebuild(benchmark::State& state) {
  const std::vector<CChordHeavy> chords = CorpusChords();
  std::size_t i = 0;
  for (auto _ : state) {
    chords[i].UpdateIntvlSetAndBassNoteHasIntvlAlone();
    benchmark::DoNotOptimize(chords[i].BasicChord());
    if (++i == chords.size()) i = 0;
  }
}
BENCHMARK(BM_BasicChordWithCacheRebuild);

}  // namespace
