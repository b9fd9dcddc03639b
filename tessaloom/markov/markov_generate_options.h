// TMarkovGenerateOptions: a request for sampled chord sequences. The given
// sequence holds chords (Type 1) that stay where they stand and gaps (Type 6,
// lengths without chord) that the model fills; its length in beats is the
// length of every sequence produced.
//
//   TMarkovGenerateOptions options;
//   options.GivenSequence = {model.Symbols().getIteratorToObject(gap8)};
//   options.HistoryLength = 3;  options.MinHistoryLength = 1;  ...
//   if (options.Validate(model) && options.IsValid(model)) model.SampleSequenceWithLength(...);
//
// The host fills every field; the defaults below only keep a new record
// defined (they ask for nothing).
#ifndef TESSALOOM_MARKOV_MARKOV_GENERATE_OPTIONS_H_
#define TESSALOOM_MARKOV_MARKOV_GENERATE_OPTIONS_H_

#include <cstdint>
#include <vector>

#include "tessaloom/markov/markov_objects.h"

namespace tessaloom {

class VariableLengthMarkovModel;

struct TMarkovGenerateOptions {
  // Repairs the history lengths against the model: HistoryLength into
  // 1..MaxHistoryLength (above it becomes MaxHistoryLength, 0 becomes 1),
  // MinHistoryLength and EvidenceHistoryLength into 1..HistoryLength. True
  // when GivenSequence is not empty.
  bool Validate(VariableLengthMarkovModel const& model);
  // 1 <= MinHistoryLength <= HistoryLength <= MaxHistoryLength,
  // 1 <= EvidenceHistoryLength <= HistoryLength, every handle of
  // GivenSequence names a symbol of the model, and its length in beats is
  // finite and above 0.
  bool IsValid(VariableLengthMarkovModel const& model) const;

  std::vector<CMarkovObjectHandle> GivenSequence;
  // Longest history used for sampling.
  std::uint64_t HistoryLength = 0;
  // Shortest history the constrained generator backs off to; also the
  // shortest for the closing END term of the plain generator.
  std::uint64_t MinHistoryLength = 0;
  // History length of the evidence score, and the shortest history when a
  // given chord is due.
  std::uint64_t EvidenceHistoryLength = 0;
  // At MinHistoryLength, draw even when the successors' entropy is low.
  bool AcceptLowEntropyAtMinHistory = false;
  // Above MinHistoryLength, draw despite low entropy when a candidate fills
  // the rest of the gap exactly.
  bool AcceptExactFill = false;
  // Minimum entropy, relative to its maximum, for a history to be used.
  double EntropyThreshold = 0.0;
  // Applied (as its logarithm) to the weight of a sequence of one symbol
  // repeated.
  double RepetitionFactor = 1.0;
  // How many accepted sequences the driver collects.
  std::uint64_t NumberOfSamples = 0;
};

}  // namespace tessaloom

#endif  // TESSALOOM_MARKOV_MARKOV_GENERATE_OPTIONS_H_
