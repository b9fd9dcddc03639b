// markov_logloss [CHORD-TEXT-FILE]: the held-out log-loss of the Markov model
// on chord text, a sequence per line (the lead sheets of bench/data by
// default). Ten folds of the lines (line i in fold i mod 10): each fold is
// scored by a model trained on the other nine. Printed: bits per chord for
// histories of 1 to 5 symbols, with the lengths as read and with every length
// set to 1 (the chords' order alone).
//
// A chord's probability is PPM-C over the model's counts: from the longest
// history down to one symbol, the first history whose successors include the
// chord gives count / (n + d), each history passed on the way contributes
// its escape d / (n + d) (n its total count, d its number of successors);
// then the symbol frequencies of the training set the same way, then the
// uniform 1 / (alphabet + 1). The END after each sequence is not scored.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tessaloom/markov/markov_chord_text.h"
#include "tessaloom/markov/variable_length_markov_model.h"
#include "tessaloom/platform/file_read.h"

namespace {

using namespace tessaloom;
using Sequence = std::vector<CMarkovObject>;

constexpr int kFolds = 10;
constexpr std::uint64_t kLongestHistory = 5;

std::vector<Sequence> ReadSequences(std::string const& path) {
  std::vector<Sequence> sequences;
  const platform::FileReadResult read = platform::ReadWholeFile(path);
  if (!read.ok()) return sequences;
  std::istringstream in(read.bytes);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    MarkovObjectsVectorForHarmChords(HarmChordsFromChordString(line), sequences.emplace_back());
  }
  return sequences;
}

// The sequences with every length set to 1: the chords' order alone.
std::vector<Sequence> WithUnitLengths(std::vector<Sequence> sequences) {
  for (Sequence& symbols : sequences) {
    for (CMarkovObject& symbol : symbols) symbol.Chord.mLength = 1.0;
  }
  return sequences;
}

std::uint64_t Total(TMarkovCounts const& counts) {
  std::uint64_t total = 0;
  for (auto const& entry : counts) total += entry.second;
  return total;
}

// The frequencies of the learned symbols (END left out): what followed every
// history of one symbol.
TMarkovCounts SymbolFrequencies(VariableLengthMarkovModel const& model) {
  TMarkovCounts frequencies;
  for (auto const& entry : model.TransitionMap().Entries()) {
    if (entry.History.size() != 1) continue;
    for (auto const& [handle, count] : entry.Counts) {
      if (model.Symbols()[handle].Type != TMarkovObjectType_End) {
        MarkovAddCount(frequencies, model.Symbols(), handle, count);
      }
    }
  }
  return frequencies;
}

// The probability of `symbol` after the model's query window.
double PpmProbability(VariableLengthMarkovModel const& model, CMarkovObject const& symbol, std::uint64_t history,
                      TMarkovCounts const& frequencies, std::size_t alphabet) {
  const CMarkovObjectHandle handle = model.Symbols().FindEquivalent(symbol);
  double escape = 1.0;
  TMarkovCounts counts;
  for (std::uint64_t length = history; length >= 1; --length) {
    model.TransitionFrequenciesForNextSymbol(length, counts);
    if (counts.empty()) continue;
    const double n = static_cast<double>(Total(counts));
    const double d = static_cast<double>(counts.size());
    if (std::uint64_t const* count = counts.Find(model.Symbols(), handle)) return escape * *count / (n + d);
    escape *= d / (n + d);
  }
  const double n = static_cast<double>(Total(frequencies));
  const double d = static_cast<double>(frequencies.size());
  if (n > 0) {
    if (std::uint64_t const* count = frequencies.Find(model.Symbols(), handle)) return escape * *count / (n + d);
    escape *= d / (n + d);
  }
  return escape / static_cast<double>(alphabet + 1);
}

struct Score {
  double bits = 0.0;
  std::uint64_t chords = 0;
};

Score HeldOutScore(std::vector<Sequence> const& sequences, std::uint64_t history) {
  Score score;
  for (int fold = 0; fold < kFolds; ++fold) {
    VariableLengthMarkovModel model(history);
    for (std::size_t i = 0; i < sequences.size(); ++i) {
      if (static_cast<int>(i % kFolds) == fold) continue;
      model.StartSequence();
      for (CMarkovObject const& symbol : sequences[i]) model.LearnAddSymbol(symbol);
      model.EndSequence();
    }
    const TMarkovCounts frequencies = SymbolFrequencies(model);
    std::size_t alphabet = 0;
    for (CMarkovObject const& symbol : model.Symbols().Elements()) {
      if (symbol.Type != TMarkovObjectType_Start && symbol.Type != TMarkovObjectType_End) ++alphabet;
    }
    for (std::size_t i = static_cast<std::size_t>(fold); i < sequences.size(); i += kFolds) {
      model.QueryStartSequence();
      for (CMarkovObject const& symbol : sequences[i]) {
        score.bits -= std::log2(PpmProbability(model, symbol, history, frequencies, alphabet));
        ++score.chords;
        model.QueryAddSymbol(symbol);
      }
    }
  }
  return score;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : TESSALOOM_BENCH_DATA "/openewld_chord_text.txt";
  const std::vector<Sequence> asRead = ReadSequences(path);
  const std::vector<Sequence> unit = WithUnitLengths(asRead);
  if (asRead.empty()) {
    std::fprintf(stderr, "markov_logloss: no chord text in %s\n", path.c_str());
    return 1;
  }
  std::printf("%zu sequences, %d folds, PPM-C; bits per chord\n", asRead.size(), kFolds);
  std::printf("history  lengths as read  all lengths 1\n");
  for (std::uint64_t history = 1; history <= kLongestHistory; ++history) {
    const Score a = HeldOutScore(asRead, history);
    const Score b = HeldOutScore(unit, history);
    std::printf("%7llu  %15.3f  %13.3f\n", static_cast<unsigned long long>(history), a.bits / a.chords,
                b.bits / b.chords);
    if (history == kLongestHistory) std::printf("chords scored: %llu\n", static_cast<unsigned long long>(a.chords));
  }
  return 0;
}
