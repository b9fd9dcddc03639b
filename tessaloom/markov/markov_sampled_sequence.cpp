/*
 * Keeps a drawn sequence as three parallel lists that grow and shrink together, and defines the
 * orders for sorting draws and whole sequences. The weight order falls back on the sequence order
 * for ties, which in turn compares object by object.
 */
#include "tessaloom/markov/markov_sampled_sequence.h"

#include <algorithm>
#include <cmath>

namespace tessaloom {

bool TMarkovSampledObject::Less(CMarkovObjects const& symbols, TMarkovSampledObject const& a,
                                TMarkovSampledObject const& b) {
  if (a.Symbol == b.Symbol) return markov_internal::DoubleLess(a.Probability, b.Probability);
  return symbols.TotalLess(a.Symbol, b.Symbol);
}

void TMarkovSampledSequence::AppendObject(TMarkovSampledObject const& object) {
  Objects.push_back(object);
  SymbolSequence.push_back(object.Symbol);
  // A probability of 0 is stored as minus infinity.
  LogProbabilities.push_back(std::log(object.Probability));
}

void TMarkovSampledSequence::RemoveLastObject() {
  if (!Objects.empty()) Objects.pop_back();
  if (!SymbolSequence.empty()) SymbolSequence.pop_back();
  if (!LogProbabilities.empty()) LogProbabilities.pop_back();
}

bool TMarkovSampledSequence::AllElementsAreEqual() const {
  // For an empty sequence the lambda never runs, so front() is not called.
  return std::all_of(SymbolSequence.begin(), SymbolSequence.end(),
                     [&](CMarkovObjectHandle h) { return h == SymbolSequence.front(); });
}

bool TMarkovSampledSequence::Less(CMarkovObjects const& symbols, TMarkovSampledSequence const& a,
                                  TMarkovSampledSequence const& b) {
  if (a.Count != b.Count) return a.Count < b.Count;
  if (a.Objects.size() != b.Objects.size()) return a.Objects.size() < b.Objects.size();
  for (std::size_t i = 0; i < a.Objects.size(); ++i) {
    if (TMarkovSampledObject::Less(symbols, a.Objects[i], b.Objects[i])) return true;
    // Both directions are tested, since only a tie may pass on to the next object.
    if (TMarkovSampledObject::Less(symbols, b.Objects[i], a.Objects[i])) return false;
  }
  return false;
}

bool CompareSequencesByWeightAndEntropy::operator()(TMarkovSampledSequence const& a,
                                                    TMarkovSampledSequence const& b) const {
  // A LogWeight below about -745 underflows to weight 0, so such sequences tie and are ordered by
  // their contents.
  const double wa = a.Count * std::exp(a.LogWeight);
  const double wb = b.Count * std::exp(b.LogWeight);
  if (!markov_internal::DoubleEqual(wa, wb)) return markov_internal::DoubleLess(wa, wb);
  return TMarkovSampledSequence::Less(*mSymbols, a, b);
}

}  // namespace tessaloom
