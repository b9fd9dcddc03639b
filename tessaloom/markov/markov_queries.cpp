// What may follow a history: counts, probabilities, entropies, and the
// query walk through the model.
#include <algorithm>
#include <cmath>

#include "tessaloom/markov/variable_length_markov_model.h"

namespace tessaloom {

namespace {

// The entropy in nats of the values normalised by their sum; values of 0
// (and anything not above 0) add nothing, and a map without a positive
// value has entropy 0.
double EntropyOfValues(TMarkovProbabilities const& probabilities) {
  double sum = 0.0;
  for (auto const& entry : probabilities) {
    if (entry.second > 0) sum += entry.second;
  }
  // Dividing by the sum matters because a map need not add up to 1: values 0.5 and 0.25 become 2/3
  // and 1/3, with an entropy of about 0.637.
  if (!(sum > 0)) return 0.0;
  double entropy = 0.0;
  for (auto const& entry : probabilities) {
    if (!(entry.second > 0)) continue;
    const double q = entry.second / sum;
    entropy -= q * std::log(q);
  }
  return entropy;
}

// The sum of a history's counts, saturated at 2^64 - 1.
std::uint64_t TotalCount(TMarkovCounts const& counts) {
  std::uint64_t total = 0;
  // The test compares against the room left before adding, so the sum cannot wrap, and once at the
  // top it stays there.
  for (auto const& entry : counts) total = total > UINT64_MAX - entry.second ? UINT64_MAX : total + entry.second;
  return total;
}

}  // namespace

void VariableLengthMarkovModel::ValidateHistoryLength(std::uint64_t& length) const {
  if (length > mMaxHistoryLength) length = mMaxHistoryLength;
  // The lower bound comes last, so even a maximum history length of 0 yields 1.
  if (length == 0) length = 1;
}

void VariableLengthMarkovModel::HistorySubvector(std::uint64_t length, TMarkovHandles& result) const {
  ValidateHistoryLength(length);
  Subvector(length, mHistory, result);
}

void VariableLengthMarkovModel::TransitionFrequenciesForNextSymbol(std::uint64_t length, TMarkovCounts& counts) const {
  // Clearing first means a history the model does not hold leaves an empty map, not the caller's
  // old counts.
  counts.clear();
  TMarkovHandles key;
  HistorySubvector(length, key);
  if (CMarkovTransitionMap::Entry const* entry = mTransitionMap.Find(mSymbols, key)) counts = entry->Counts;
}

void VariableLengthMarkovModel::TransitionFrequenciesForNextSymbol(TMarkovCounts& counts) const {
  TransitionFrequenciesForNextSymbol(mMaxHistoryLength, counts);
}

void VariableLengthMarkovModel::ProbabilitiesForNextSymbol(std::span<const CMarkovObjectHandle> history,
                                                           TMarkovProbabilities& probabilities) const {
  probabilities.clear();
  CMarkovTransitionMap::Entry const* entry = mTransitionMap.Find(mSymbols, history);
  if (entry == nullptr) return;
  // The total includes START successors although they are skipped below, so the results can add up
  // to less than 1. Counts of 1 for START and 3 for a chord give the chord 0.75 and nothing else.
  const double total = static_cast<double>(TotalCount(entry->Counts));
  for (auto const& [handle, count] : entry->Counts) {
    if (mSymbols[handle].Type == TMarkovObjectType_Start) continue;
    probabilities.AppendInOrder(handle, static_cast<double>(count) / total);
  }
}

void VariableLengthMarkovModel::ProbabilitiesForNextSymbol(std::uint64_t length,
                                                           TMarkovProbabilities& probabilities) const {
  TMarkovHandles key;
  HistorySubvector(length, key);
  ProbabilitiesForNextSymbol(key, probabilities);
}

void VariableLengthMarkovModel::ProbabilitiesForNextSymbol(TMarkovProbabilities& probabilities) const {
  ProbabilitiesForNextSymbol(std::span<const CMarkovObjectHandle>(mHistory), probabilities);
}

// Answers for one successor without building the whole probability map, dividing by the same total
// as ProbabilitiesForNextSymbol. On false, probability is left untouched. anySuccessor separates
// the two failures: it is true when the history has a successor other than START, even if next is
// not among them.
bool VariableLengthMarkovModel::ProbabilityAfter(std::span<const CMarkovObjectHandle> history, CMarkovObjectHandle next,
                                                 double& probability, bool* anySuccessor) const {
  if (anySuccessor != nullptr) *anySuccessor = false;
  CMarkovTransitionMap::Entry const* entry = mTransitionMap.Find(mSymbols, history);
  if (entry == nullptr) return false;
  if (anySuccessor != nullptr) {
    for (auto const& e : entry->Counts) {
      if (mSymbols[e.first].Type != TMarkovObjectType_Start) *anySuccessor = true;
    }
  }
  std::uint64_t const* count = entry->Counts.Find(mSymbols, next);
  // The null test must come first, so that mSymbols is indexed by next only after the counts have
  // matched it.
  if (count == nullptr || mSymbols[next].Type == TMarkovObjectType_Start) return false;
  probability = static_cast<double>(*count) / static_cast<double>(TotalCount(entry->Counts));
  return true;
}

void VariableLengthMarkovModel::RemoveNonFittingSymbolsFromProbabilities(TMarkovProbabilities& probabilities,
                                                                         double maxLength) const {
  // END goes whatever maxLength is. A chord of exactly maxLength stays, and gaps stay at any
  // length because only Type 1 is measured.
  probabilities.EraseIf([&](TMarkovProbabilities::Entry const& entry) {
    CMarkovObject const& symbol = mSymbols[entry.first];
    return symbol.Type == TMarkovObjectType_End ||
           (symbol.Type == TMarkovObjectType_ChordWithLength && symbol.Chord.mLength > maxLength);
  });
}

void VariableLengthMarkovModel::RemoveItemsFromProbabilities(TMarkovProbabilities& probabilities,
                                                             TMarkovHandleSet const& items) const {
  for (auto const& item : items) probabilities.Erase(mSymbols, item.first);
}

std::uint64_t VariableLengthMarkovModel::GetMaxLengthFromProbabilities(
    TMarkovProbabilities const& probabilities) const {
  std::uint64_t longest = 0;
  for (auto const& entry : probabilities) {
    // The length field is read for every kind, so END, built with length 1.0, counts as 1 here
    // while MarkovObjectBeatLength gives it 0. A chord of 2.75 beats counts as 2.
    longest = std::max(longest, MarkovWholeBeats(mSymbols[entry.first].Chord.mLength));
  }
  return longest;
}

double VariableLengthMarkovModel::SumProbabilities(TMarkovProbabilities const& probabilities) const {
  double sum = 0.0;
  for (auto const& entry : probabilities) sum += entry.second;
  return sum;
}

double VariableLengthMarkovModel::CalculateEntropy(TMarkovProbabilities const& probabilities) const {
  return EntropyOfValues(probabilities);
}

void VariableLengthMarkovModel::CalculateAllEntropies(TMarkovEntropyList& list) const {
  list.clear();
  TMarkovProbabilities probabilities;
  for (CMarkovTransitionMap::Entry const* entry : mTransitionMap.InKeyOrder(mSymbols)) {
    ProbabilitiesForNextSymbol(entry->History, probabilities);
    const std::size_t successors = entry->Counts.size();
    // The maximum counts all successors, START included, while the entropy beside it leaves START
    // out. A single successor gives ln 1 = 0.
    const double maximum = successors > 0 ? std::log(static_cast<double>(successors)) : 0.0;
    list.push_back({{EntropyOfValues(probabilities), maximum}, entry->History});
  }
}

void VariableLengthMarkovModel::QueryStartSequence() {
  StartSequence();
  // The query begins as a copy of the window, so the starting handles are part of it.
  mQuerySequence = mHistory;
}

void VariableLengthMarkovModel::QueryAddHandle(CMarkovObjectHandle handle) {
  // The full query keeps the handles that slide out of the window, and QueryRemoveLastItem needs
  // them to rebuild it.
  SlideWindow(mHistory, handle);
  mQuerySequence.push_back(handle);
}

void VariableLengthMarkovModel::QueryAddSymbol(CMarkovObject const& symbol) {
  // A symbol the model has not met is appended to its symbol list, so a query can make that list
  // grow.
  QueryAddHandle(mSymbols.insertObjectIfUnique(symbol));
}

bool VariableLengthMarkovModel::QueryRemoveLastItem() {
  // This also guarantees that at least mMaxHistoryLength handles remain after the pop, as last()
  // requires. With a maximum of 2, removing d from a b c d leaves a b c and the window b c.
  if (mQuerySequence.size() <= mMaxHistoryLength) return false;
  mQuerySequence.pop_back();
  // The window is again the query's last MaxHistoryLength handles.
  const auto window =
      std::span<const CMarkovObjectHandle>(mQuerySequence).last(static_cast<std::size_t>(mMaxHistoryLength));
  mHistory.assign(window.begin(), window.end());
  return true;
}

}  // namespace tessaloom
