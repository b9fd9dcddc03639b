// Helpers of the Markov model tests: models trained on chord text, symbols
// by their item text, and scripted random draws.
#ifndef TESSALOOM_TESTS_MARKOV_MARKOV_TEST_UTIL_H_
#define TESSALOOM_TESTS_MARKOV_MARKOV_TEST_UTIL_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tessaloom/markov/markov_chord_text.h"
#include "tessaloom/markov/variable_length_markov_model.h"

namespace markov_test {

using namespace tessaloom;

// The symbols of a chord text.
inline std::vector<CMarkovObject> Symbols(std::string_view text) {
  std::vector<CMarkovObject> symbols;
  MarkovObjectsVectorForHarmChords(HarmChordsFromChordString(text), symbols);
  return symbols;
}

// The one symbol of a chord-text item ("2,C", "4,U").
inline CMarkovObject Symbol(std::string_view item) {
  const std::vector<CMarkovObject> symbols = Symbols(item);
  EXPECT_EQ(symbols.size(), 1u) << item;
  return symbols.empty() ? CMarkovObject() : symbols.front();
}

// Learns one sequence per text, each between StartSequence and EndSequence.
inline void Train(VariableLengthMarkovModel& model, std::vector<std::string_view> const& sequences) {
  for (std::string_view text : sequences) {
    model.StartSequence();
    for (CMarkovObject const& symbol : Symbols(text)) model.LearnAddSymbol(symbol);
    model.EndSequence();
  }
}

inline VariableLengthMarkovModel Trained(std::uint64_t maxHistoryLength,
                                         std::vector<std::string_view> const& sequences) {
  VariableLengthMarkovModel model(maxHistoryLength);
  Train(model, sequences);
  return model;
}

// The handle of an item's symbol, or of START/END, in the model (which must
// hold it).
inline CMarkovObjectHandle Handle(VariableLengthMarkovModel const& model, std::string_view item) {
  CMarkovObject symbol;
  if (item == "START") {
    symbol = CMarkovObject::Start();
  } else if (item == "END") {
    symbol = CMarkovObject::End();
  } else {
    symbol = Symbol(item);
  }
  const CMarkovObjectHandle handle = model.Symbols().getIteratorToObject(symbol);
  EXPECT_NE(handle, kNoMarkovObject) << item;
  return handle;
}

inline TMarkovHandles Handles(VariableLengthMarkovModel const& model, std::vector<std::string_view> const& items) {
  TMarkovHandles handles;
  for (std::string_view item : items) handles.push_back(Handle(model, item));
  return handles;
}

// The entries of a map in map order.
template <class V>
std::vector<std::pair<CMarkovObjectHandle, V>> Entries(CMarkovHandleMap<V> const& map) {
  return {map.begin(), map.end()};
}

// Expected entries: items (as Handle takes them) with their values.
template <class V>
std::vector<std::pair<CMarkovObjectHandle, V>> Expected(VariableLengthMarkovModel const& model,
                                                        std::vector<std::pair<std::string_view, V>> const& items) {
  std::vector<std::pair<CMarkovObjectHandle, V>> entries;
  for (auto const& [item, value] : items) entries.emplace_back(Handle(model, item), value);
  return entries;
}

// Draws from a fixed list of numbers, the last one repeated; counts them.
struct ScriptedRandom {
  std::vector<std::uint32_t> values;
  std::shared_ptr<std::size_t> calls = std::make_shared<std::size_t>(0);

  TMarkovRandomSource Source() const {
    return [values = values, calls = calls] {
      const std::size_t i = (*calls)++;
      return values.empty() ? 0u : values[i < values.size() ? i : values.size() - 1];
    };
  }
};

// Options of a constrained request with the model's full history and the
// host's defaults: back-off to one symbol, threshold 0, every acceptance.
inline TMarkovGenerateOptions Options(VariableLengthMarkovModel const& model, TMarkovHandles given,
                                      std::uint64_t samples = 1) {
  TMarkovGenerateOptions options;
  options.GivenSequence = std::move(given);
  options.HistoryLength = model.MaxHistoryLength();
  options.MinHistoryLength = 1;
  options.EvidenceHistoryLength = 1;
  options.AcceptLowEntropyAtMinHistory = true;
  options.AcceptExactFill = true;
  options.EntropyThreshold = 0.0;
  options.RepetitionFactor = 1.0;
  options.NumberOfSamples = samples;
  return options;
}

}  // namespace markov_test

#endif  // TESSALOOM_TESTS_MARKOV_MARKOV_TEST_UTIL_H_
