// The sampled sequences of a model: each drawn symbol with the statistics of
// its draw (TMarkovSampledObject), a whole drawn sequence with its weight
// (TMarkovSampledSequence), and the orders the sampling driver sorts them by.
//
//   TMarkovSampledSequence seq;
//   seq.AppendObject({0.5, 1.0, std::log(2.0), 2, g7});
//   seq.SymbolSequence;        // {g7}
//   std::sort(results.begin(), results.end(),
//             CompareSequencesByWeightAndEntropy(model.Symbols()));
//
// A sampled symbol is a handle into its model's symbol list, so the orders
// take that list. Within one list equal symbols have equal handles.
#ifndef TESSALOOM_MARKOV_MARKOV_SAMPLED_SEQUENCE_H_
#define TESSALOOM_MARKOV_MARKOV_SAMPLED_SEQUENCE_H_

#include <cstdint>
#include <utility>
#include <vector>

#include "tessaloom/markov/markov_objects.h"

namespace tessaloom {

struct TMarkovSampledObject {
  // The symbol type first; equal symbols by Probability; unequal symbols by
  // the symbol order, ties between unequal symbols of one order class
  // broken by the fields equality compares (MarkovObjectTotalLess).
  static bool Less(CMarkovObjects const& symbols, TMarkovSampledObject const& a, TMarkovSampledObject const& b);

  // The probability the symbol had when it was drawn.
  double Probability = 0.0;
  // The entropy of the successors divided by its maximum; 0 below two
  // successors.
  double NormalizedEntropy = 0.0;
  // ln of the number of successors before any were removed.
  double MaxEntropy = 0.0;
  // Length of the history the symbol was drawn after.
  std::uint64_t HistoryLength = 0;
  CMarkovObjectHandle Symbol = kNoMarkovObject;
};

struct TMarkovSampledSequence {
  // Appends the object, its symbol and ln of its probability; LogWeight
  // stays.
  void AppendObject(TMarkovSampledObject const& object);
  // Takes the last object back (from Objects, SymbolSequence and
  // LogProbabilities); nothing for an empty sequence.
  void RemoveLastObject();
  // True for an empty sequence and for one symbol repeated.
  bool AllElementsAreEqual() const;
  // Count ascending, then the number of objects, then the objects one by
  // one by TMarkovSampledObject::Less.
  static bool Less(CMarkovObjects const& symbols, TMarkovSampledSequence const& a, TMarkovSampledSequence const& b);

  std::vector<double> LogProbabilities;
  std::vector<TMarkovSampledObject> Objects;
  std::vector<CMarkovObjectHandle> SymbolSequence;
  // The sequence's weight as a natural logarithm.
  double LogWeight = 0.0;
  // How often the driver drew this sequence.
  std::int32_t Count = 1;
};

// Sequences with their weights, in the order they were drawn.
using TMarkovWeightedSequences = std::vector<std::pair<TMarkovSampledSequence, double>>;

// Ascending weight Count * exp(LogWeight); equal weights by
// TMarkovSampledSequence::Less. A strict weak order for std::sort (a NaN
// weight counts as the largest).
class CompareSequencesByWeightAndEntropy {
 public:
  explicit CompareSequencesByWeightAndEntropy(CMarkovObjects const& symbols) : mSymbols(&symbols) {}
  bool operator()(TMarkovSampledSequence const& a, TMarkovSampledSequence const& b) const;

 private:
  CMarkovObjects const* mSymbols;
};

}  // namespace tessaloom

#endif  // TESSALOOM_MARKOV_MARKOV_SAMPLED_SEQUENCE_H_
