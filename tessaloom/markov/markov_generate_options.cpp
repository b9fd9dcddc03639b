/*
 * Brings a sampling request into the ranges a model can serve and checks it. Validate changes the
 * three history lengths, while IsValid only reads them and also looks at the given sequence, so
 * calling Validate first lets lengths that are out of range pass.
 */
#include "tessaloom/markov/markov_generate_options.h"

#include <algorithm>
#include <cmath>

#include "tessaloom/markov/variable_length_markov_model.h"

namespace tessaloom {

bool TMarkovGenerateOptions::Validate(VariableLengthMarkovModel const& model) {
  // The lower bound of 1 is applied last, so HistoryLength is at least 1 even if the model's
  // maximum is 0; std::clamp below needs that, since its upper bound must not lie under its lower
  // one. Against a maximum of 4, a request of 9 becomes 4.
  HistoryLength = std::max<std::uint64_t>(std::min(HistoryLength, model.MaxHistoryLength()), 1);
  MinHistoryLength = std::clamp<std::uint64_t>(MinHistoryLength, 1, HistoryLength);
  EvidenceHistoryLength = std::clamp<std::uint64_t>(EvidenceHistoryLength, 1, HistoryLength);
  return !GivenSequence.empty();
}

bool TMarkovGenerateOptions::IsValid(VariableLengthMarkovModel const& model) const {
  if (HistoryLength < 1 || HistoryLength > model.MaxHistoryLength()) return false;
  if (MinHistoryLength < 1 || MinHistoryLength > HistoryLength) return false;
  if (EvidenceHistoryLength < 1 || EvidenceHistoryLength > HistoryLength) return false;
  if (!std::all_of(GivenSequence.begin(), GivenSequence.end(),
                   [&](CMarkovObjectHandle h) { return model.Symbols().Contains(h); })) {
    return false;
  }
  const double target = model.TMarkovSequenceLengthInBeats(GivenSequence);
  return std::isfinite(target) && target > 0;
}

}  // namespace tessaloom
