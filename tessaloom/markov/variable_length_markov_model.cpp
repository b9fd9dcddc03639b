// Training, the window and model comparison.
#include "tessaloom/markov/variable_length_markov_model.h"

#include <algorithm>

namespace tessaloom {

VariableLengthMarkovModel::VariableLengthMarkovModel(std::uint64_t maxHistoryLength)
    : mMaxHistoryLength(std::min(maxHistoryLength, kMarkovMaxHistoryLength)), mRandom(MarkovSystemRandomSource()) {}

std::uint32_t VariableLengthMarkovModel::NextRandom32() const {
  // A source set to an empty function falls back to the system's.
  return mRandom ? mRandom() : MarkovSystemRandomSource()();
}

void VariableLengthMarkovModel::SlideWindow(TMarkovHandles& window, CMarkovObjectHandle handle) {
  // A window that was not started has nothing to erase. Otherwise the length stays constant: {A,
  // B} becomes {B, C} after C.
  if (window.empty()) return;
  window.erase(window.begin());
  window.push_back(handle);
}

void VariableLengthMarkovModel::StartSequence() {
  mHistory.clear();
  // A model without history needs no padding, so START doesn't enter its symbol list here.
  if (mMaxHistoryLength == 0) return;
  const CMarkovObjectHandle start = mSymbols.insertObjectIfUnique(CMarkovObject::Start());
  mHistory.assign(static_cast<std::size_t>(mMaxHistoryLength), start);
}

void VariableLengthMarkovModel::LearnAddSymbol(CMarkovObject const& symbol) {
  const CMarkovObjectHandle handle = mSymbols.insertObjectIfUnique(symbol);
  if (handle == kNoMarkovObject) return;
  if (mMaxHistoryLength > 0) {
    // Every shorter history is a suffix of the longest one, which is the
    // window itself once a sequence was started.
    TMarkovHandles padded;
    std::span<const CMarkovObjectHandle> longest(mHistory);
    // True when no sequence was started: the window is empty, and the history counted under is
    // padding only.
    if (mHistory.size() < mMaxHistoryLength) {
      Subvector(mMaxHistoryLength, mHistory, padded);
      longest = padded;
    }
    longest = longest.last(static_cast<std::size_t>(mMaxHistoryLength));
    // With a history length of 2 and the window {A, B}, learning C adds one to C under {A, B} and
    // under {B}.
    for (std::size_t length = longest.size(); length >= 1; --length) {
      CMarkovTransitionMap::Entry* entry = mTransitionMap.FindOrInsert(mSymbols, longest.last(length));
      if (entry != nullptr) MarkovAddCount(entry->Counts, mSymbols, handle, 1);
    }
  }
  // Slides only after counting; the other way round the symbol would be counted as its own
  // successor.
  SlideWindow(mHistory, handle);
}

void VariableLengthMarkovModel::EndSequence() {
  // With a history length of 2 and a sequence ending in A, B, the first END is counted after {A,
  // B} and {B}, the second after {B, END} and {END}. Histories that already contain END thus have
  // a successor too.
  for (std::uint64_t i = 0; i < mMaxHistoryLength; ++i) LearnAddSymbol(CMarkovObject::End());
}

void VariableLengthMarkovModel::Subvector(std::uint64_t length, std::span<const CMarkovObjectHandle> source,
                                          TMarkovHandles& result) const {
  // `source` must not be a view of `result`, which is emptied before the source is read.
  result.clear();
  const std::size_t n = source.size();
  if (n >= length) {
    result.assign(source.end() - static_cast<std::ptrdiff_t>(length), source.end());
    return;
  }
  // No history is longer than kMarkovMaxHistoryLength, so longer padding
  // could match nothing either.
  const std::uint64_t padded = std::min<std::uint64_t>(length, std::max<std::uint64_t>(n, kMarkovMaxHistoryLength));
  result.assign(padded - n, StartHandle());
  result.insert(result.end(), source.begin(), source.end());
}

void VariableLengthMarkovModel::MapAddToOrInsert(TMarkovCounts& counts,
                                                 std::pair<CMarkovObjectHandle, std::uint64_t> const& entry) const {
  MarkovAddCount(counts, mSymbols, entry.first, entry.second);
}

void VariableLengthMarkovModel::IteratorSequenceForObjects(std::vector<CMarkovObject> const& objects,
                                                           TMarkovHandles& handles) {
  for (CMarkovObject const& object : objects) handles.push_back(mSymbols.insertObjectIfUnique(object));
}

void VariableLengthMarkovModel::Clear() {
  // Map, window and query hold positions in the symbol list, so they have to go together with it.
  mTransitionMap.clear();
  mHistory.clear();
  mQuerySequence.clear();
  mSymbols.clear();
}

bool VariableLengthMarkovModel::operator==(VariableLengthMarkovModel const& other) const {
  // The window sizes are compared here so that the loop below can index both windows alike.
  if (!(mSymbols == other.mSymbols) || !CompareMaps(other) || mMaxHistoryLength != other.mMaxHistoryLength ||
      mHistory.size() != other.mHistory.size()) {
    return false;
  }
  for (std::size_t i = 0; i < mHistory.size(); ++i) {
    CMarkovObject const* a = mSymbols.Find(mHistory[i]);
    CMarkovObject const* b = other.mSymbols.Find(other.mHistory[i]);
    // Handles number each model's own list, so the symbols are compared. When either one is
    // missing, the windows match at this place only if both are.
    if (a == nullptr || b == nullptr ? a != b : *a != *b) return false;
  }
  return true;
}

bool VariableLengthMarkovModel::CompareMaps(VariableLengthMarkovModel const& other) const {
  // With equal sizes it is enough to look up our histories in the other map; the successor counts
  // are handled in the same way. The order of insertion plays no part.
  if (mTransitionMap.size() != other.mTransitionMap.size()) return false;
  // The other model's handle of the symbol equivalent to one of ours.
  const auto theirs = [&](CMarkovObjectHandle handle) {
    CMarkovObject const* object = mSymbols.Find(handle);
    return object == nullptr ? kNoMarkovObject : other.mSymbols.FindEquivalent(*object);
  };
  TMarkovHandles history;
  for (CMarkovTransitionMap::Entry const& entry : mTransitionMap.Entries()) {
    history.clear();
    for (const CMarkovObjectHandle handle : entry.History) history.push_back(theirs(handle));
    // A symbol the other model lacks leaves a handle that names nothing in the history, for which
    // Find answers null, so the maps differ.
    CMarkovTransitionMap::Entry const* match = other.mTransitionMap.Find(other.mSymbols, history);
    if (match == nullptr || match->Counts.size() != entry.Counts.size()) return false;
    for (auto const& [handle, count] : entry.Counts) {
      std::uint64_t const* theirCount = match->Counts.Find(other.mSymbols, theirs(handle));
      if (theirCount == nullptr || *theirCount != count) return false;
    }
  }
  return true;
}

}  // namespace tessaloom
