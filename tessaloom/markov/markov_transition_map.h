// CMarkovTransitionMap: a model's successor counts per history. A history is
// a run of 1 to MaxHistoryLength symbol handles, oldest first; histories whose
// symbols are pairwise equivalent are one key, and the history stored with a
// key is the first one inserted.
//
//   CMarkovTransitionMap map;
//   CMarkovTransitionMap::Entry& entry = *map.FindOrInsert(symbols, history);
//   entry.Counts.FindOrInsert(symbols, next);        // and add to it
//   map.Find(symbols, history);                      // null when unknown
//   for (auto const* entry : map.InKeyOrder(symbols)) ...
//
// Keys are found through a hash index over the symbols' classes, so a lookup
// costs the same whatever the number of histories; the key order
// (CompareCMarkovObjectsIteratorSequence) is built when it is asked for.
#ifndef TESSALOOM_MARKOV_MARKOV_TRANSITION_MAP_H_
#define TESSALOOM_MARKOV_MARKOV_TRANSITION_MAP_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "tessaloom/markov/markov_handle_map.h"
#include "tessaloom/markov/markov_objects.h"

namespace tessaloom {

using TMarkovHandles = std::vector<CMarkovObjectHandle>;

// The key order of histories: a shorter history first; histories of one
// length symbol by symbol from the oldest, by the symbol order.
bool CompareCMarkovObjectsIteratorSequence(CMarkovObjects const& symbols, std::span<const CMarkovObjectHandle> a,
                                           std::span<const CMarkovObjectHandle> b);

class CMarkovTransitionMap {
 public:
  struct Entry {
    TMarkovHandles History;
    TMarkovCounts Counts;
  };

  std::size_t size() const { return mEntries.size(); }
  bool empty() const { return mEntries.empty(); }
  void clear();

  // The entry of the history equivalent to `history`; null when there is
  // none, for the empty history and for a history with a handle that names
  // no symbol.
  Entry const* Find(CMarkovObjects const& symbols, std::span<const CMarkovObjectHandle> history) const;
  // The same, inserting an entry with no counts when there is none; null
  // where Find answers null for another reason than a missing entry.
  Entry* FindOrInsert(CMarkovObjects const& symbols, std::span<const CMarkovObjectHandle> history);

  // The entries in order of insertion.
  std::vector<Entry> const& Entries() const { return mEntries; }
  // The entries in key order.
  std::vector<Entry const*> InKeyOrder(CMarkovObjects const& symbols) const;

 private:
  static constexpr std::uint32_t kEmptySlot = 0xFFFFFFFFu;

  // The hash of the history's classes; false when a handle names nothing.
  static bool KeyHash(CMarkovObjects const& symbols, std::span<const CMarkovObjectHandle> history, std::uint64_t& hash);
  std::size_t SlotOf(CMarkovObjects const& symbols, std::span<const CMarkovObjectHandle> history,
                     std::uint64_t hash) const;
  void Grow();

  std::vector<Entry> mEntries;
  std::vector<std::uint64_t> mHashes;  // per entry
  std::vector<std::uint32_t> mSlots;   // open addressing: entry index or kEmptySlot
};

}  // namespace tessaloom

#endif  // TESSALOOM_MARKOV_MARKOV_TRANSITION_MAP_H_
