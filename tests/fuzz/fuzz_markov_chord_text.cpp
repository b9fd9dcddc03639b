// Reads arbitrary bytes as Markov chord text: every chord has a finite
// length, becomes a chord or a gap symbol, and a model learns and samples the
// sequence without fault.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "tessaloom/markov/markov_chord_text.h"
#include "tessaloom/markov/variable_length_markov_model.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using namespace tessaloom;

using fuzz_support::Check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const CHarmAnlsChordsWithLength chords = HarmChordsFromChordString(text);
  // Every item needs a comma.
  Check(chords.size() <= size / 2 + 1);
  for (auto const& chord : chords) {
    Check(std::isfinite(chord.mLength));
    Check(chord.mRootDistToHarmCenter >= -1 && chord.mRootDistToHarmCenter <= 15);
    Check(chord.mBassDistToHarmCenter >= -1 && chord.mBassDistToHarmCenter <= 11);
  }
  std::vector<CMarkovObject> symbols;
  MarkovObjectsVectorForHarmChords(chords, symbols);
  Check(symbols.size() == chords.size());
  for (CMarkovObject const& symbol : symbols) {
    Check(symbol.Type == TMarkovObjectType_ChordWithLength || symbol.Type == TMarkovObjectType_LengthWithoutChord);
  }

  VariableLengthMarkovModel model(2);
  model.SetRandomSource(MarkovSeededRandomSource(static_cast<std::uint32_t>(size)));
  model.StartSequence();
  for (CMarkovObject const& symbol : symbols) model.LearnAddSymbol(symbol);
  model.EndSequence();
  Check(model.Symbols().size() <= symbols.size() + 2);

  // The sequence itself as the given sequence, when it is short.
  if (symbols.size() > 16) return 0;
  TMarkovGenerateOptions options;
  model.IteratorSequenceForObjects(symbols, options.GivenSequence);
  options.HistoryLength = 2;
  options.MinHistoryLength = 1;
  options.EvidenceHistoryLength = 1;
  options.AcceptLowEntropyAtMinHistory = true;
  options.AcceptExactFill = true;
  options.NumberOfSamples = 2;
  if (!options.IsValid(model) || model.TMarkovSequenceLengthInBeats(options.GivenSequence) > 64) return 0;
  TMarkovSampledSequence best;
  std::vector<TMarkovSampledSequence> results;
  model.SampleSequenceWithLength(best, results, true, options);
  for (const CMarkovObjectHandle h : best.SymbolSequence) Check(model.Symbols().Contains(h));
  // One plain run: its driver keeps drawing while any draw is possible.
  TMarkovSampledSequence plain;
  model.GenerateSequenceWithFixedLength(plain, options);
  Check(plain.SymbolSequence.size() <= kMarkovMaxSampledSymbols);
  (void)model.FillGapInSequence(options.GivenSequence);
  return 0;
}
