// CMarkovHandleMap: a map from symbol handles to values, ordered by the
// symbols the handles designate, with one entry for all equivalent symbols
// (the entry made first keeps its handle). The successor counts, the
// probabilities and the forbidden sets of the model are such maps.
//
//   TMarkovProbabilities probabilities;
//   probabilities.Insert(model.Symbols(), g7, 0.5);
//   probabilities.Find(model.Symbols(), g7);    // 0.5
//   for (auto const& [handle, p] : probabilities) ...   // in symbol order
//
// The map holds handles, not a list: every operation that orders or finds
// takes the symbol list its handles point into, so maps copy freely with the
// model that owns the list. Entries lie in a sorted vector: iteration is in
// symbol order, lookups are binary searches.
#ifndef TESSALOOM_MARKOV_MARKOV_HANDLE_MAP_H_
#define TESSALOOM_MARKOV_MARKOV_HANDLE_MAP_H_

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "tessaloom/markov/markov_objects.h"

namespace tessaloom {

template <class V>
class CMarkovHandleMap {
 public:
  using Entry = std::pair<CMarkovObjectHandle, V>;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  const_iterator begin() const { return mEntries.begin(); }
  const_iterator end() const { return mEntries.end(); }
  std::size_t size() const { return mEntries.size(); }
  bool empty() const { return mEntries.empty(); }
  void clear() { mEntries.clear(); }
  Entry const& operator[](std::size_t i) const { return mEntries[i]; }

  // The value of the entry equivalent to `handle`; null when there is none
  // or the handle names no symbol of `symbols`.
  V const* Find(CMarkovObjects const& symbols, CMarkovObjectHandle handle) const {
    const std::size_t i = LowerBound(symbols, handle);
    return i < mEntries.size() && symbols.Equivalent(mEntries[i].first, handle) ? &mEntries[i].second : nullptr;
  }
  V* Find(CMarkovObjects const& symbols, CMarkovObjectHandle handle) {
    return const_cast<V*>(static_cast<CMarkovHandleMap const&>(*this).Find(symbols, handle));
  }

  // The value of the entry equivalent to `handle`, inserting (handle, value)
  // when there is none; null when the handle names no symbol.
  V* FindOrInsert(CMarkovObjects const& symbols, CMarkovObjectHandle handle, V value = V()) {
    if (!symbols.Contains(handle)) return nullptr;
    const std::size_t i = LowerBound(symbols, handle);
    if (i < mEntries.size() && symbols.Equivalent(mEntries[i].first, handle)) return &mEntries[i].second;
    return &mEntries.insert(mEntries.begin() + static_cast<std::ptrdiff_t>(i), Entry(handle, std::move(value)))->second;
  }
  // Inserts (handle, value) unless an equivalent entry exists or the handle
  // names nothing; true when inserted.
  bool Insert(CMarkovObjects const& symbols, CMarkovObjectHandle handle, V value = V()) {
    const std::size_t before = mEntries.size();
    FindOrInsert(symbols, handle, std::move(value));
    return mEntries.size() != before;
  }
  // Appends an entry whose symbol comes after every entry's; the caller
  // keeps the order (a copy of another map's entries in their order).
  void AppendInOrder(CMarkovObjectHandle handle, V value) { mEntries.emplace_back(handle, std::move(value)); }

  // Removes the entry equivalent to `handle`; true when there was one.
  bool Erase(CMarkovObjects const& symbols, CMarkovObjectHandle handle) {
    const std::size_t i = LowerBound(symbols, handle);
    if (i >= mEntries.size() || !symbols.Equivalent(mEntries[i].first, handle)) return false;
    mEntries.erase(mEntries.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
  }
  // Removes every entry for which `predicate(entry)` holds.
  template <class Predicate>
  void EraseIf(Predicate predicate) {
    std::erase_if(mEntries, predicate);
  }

  // The same handles with the same values in the same order.
  friend bool operator==(CMarkovHandleMap const& a, CMarkovHandleMap const& b) { return a.mEntries == b.mEntries; }

 private:
  std::size_t LowerBound(CMarkovObjects const& symbols, CMarkovObjectHandle handle) const {
    std::size_t low = 0;
    std::size_t high = mEntries.size();
    while (low < high) {
      const std::size_t mid = low + (high - low) / 2;
      if (symbols.Less(mEntries[mid].first, handle)) {
        low = mid + 1;
      } else {
        high = mid;
      }
    }
    return low;
  }

  std::vector<Entry> mEntries;
};

// Successor counts of one history.
using TMarkovCounts = CMarkovHandleMap<std::uint64_t>;
// Successor probabilities (or any weights) of one history.
using TMarkovProbabilities = CMarkovHandleMap<double>;
// A set of symbols (the value is not read).
using TMarkovHandleSet = CMarkovHandleMap<bool>;

// Adds `count` to the entry equivalent to `handle`, inserting it when there
// is none; the sum saturates at 2^64 - 1. False when the handle names no
// symbol.
inline bool MarkovAddCount(TMarkovCounts& counts, CMarkovObjects const& symbols, CMarkovObjectHandle handle,
                           std::uint64_t count) {
  std::uint64_t* value = counts.FindOrInsert(symbols, handle, 0);
  if (value == nullptr) return false;
  *value = *value > UINT64_MAX - count ? UINT64_MAX : *value + count;
  return true;
}

}  // namespace tessaloom

#endif  // TESSALOOM_MARKOV_MARKOV_HANDLE_MAP_H_
