// Reads arbitrary bytes as a Markov model file. A refused text must leave the
// model alone; a read model must be whole (every handle names a symbol, every
// history and the window of the model's length) and must come back equal
// from its own saved text, and equal again from that one's.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "tessaloom/markov/variable_length_markov_model.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using namespace tessaloom;
using Helper = VariableLengthMarkovModel::JSONDeserialization_Helper;

using fuzz_support::Check;

std::string Text(VariableLengthMarkovModel const& model) {
  std::ostringstream os;
  model.AppendJSONString(os);
  return os.str();
}

void CheckWhole(VariableLengthMarkovModel const& model) {
  CMarkovObjects const& symbols = model.Symbols();
  Check(model.MaxHistoryLength() <= kMarkovMaxHistoryLength);
  Check(model.History().empty() || model.History().size() == model.MaxHistoryLength());
  for (const CMarkovObjectHandle h : model.History()) Check(symbols.Contains(h));
  for (auto const& entry : model.TransitionMap().Entries()) {
    Check(!entry.History.empty() && entry.History.size() <= model.MaxHistoryLength());
    for (const CMarkovObjectHandle h : entry.History) Check(symbols.Contains(h));
    for (auto const& [h, count] : entry.Counts) Check(symbols.Contains(h) && count >= 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  VariableLengthMarkovModel model(2);
  const VariableLengthMarkovModel empty = model;
  if (!Helper::VariableLengthMarkovModelFromJSONString(text, model)) {
    Check(model == empty);
    return 0;
  }
  CheckWhole(model);

  // Lengths are saved with two decimals: the first save may round, the
  // second saves exactly what the first read.
  VariableLengthMarkovModel once;
  Check(Helper::VariableLengthMarkovModelFromJSONString(Text(model), once));
  CheckWhole(once);
  VariableLengthMarkovModel twice;
  const std::string onceText = Text(once);
  Check(Helper::VariableLengthMarkovModelFromJSONString(onceText, twice));
  Check(twice == once);
  Check(Text(twice) == onceText);

  // What a host asks of a model it read.
  TMarkovEntropyList entropies;
  model.CalculateAllEntropies(entropies);
  Check(entropies.size() == model.TransitionMap().size());
  model.QueryStartSequence();
  TMarkovProbabilities next;
  model.ProbabilitiesForNextSymbol(next);
  for (auto const& entry : next) Check(entry.second > 0 && entry.second <= 1);
  (void)model.CalculateEntropy(next);
  return 0;
}
