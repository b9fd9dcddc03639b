/*
 * Finds and stores histories through three vectors that must change together: the entries in
 * insertion order, their hashes at the same indices, and a slot table holding entry indices.
 * Lookup and insertion hash the symbol classes, then walk the slots until they meet the key or an
 * empty slot. Entries are not removed singly, so an empty slot proves a key absent. Entry pointers
 * hold only until the next insertion, which may move the vector.
 */
#include "tessaloom/markov/markov_transition_map.h"

#include <algorithm>

namespace tessaloom {

bool CompareCMarkovObjectsIteratorSequence(CMarkovObjects const& symbols, std::span<const CMarkovObjectHandle> a,
                                           std::span<const CMarkovObjectHandle> b) {
  if (a.size() != b.size()) return a.size() < b.size();
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (symbols.Less(a[i], b[i])) return true;
    if (symbols.Less(b[i], a[i])) return false;
  }
  // Equal sequences answer false, as std::sort requires of its comparison.
  return false;
}

void CMarkovTransitionMap::clear() {
  mEntries.clear();
  mHashes.clear();
  mSlots.clear();
}

bool CMarkovTransitionMap::KeyHash(CMarkovObjects const& symbols, std::span<const CMarkovObjectHandle> history,
                                   std::uint64_t& hash) {
  std::uint64_t h = 0xCBF29CE484222325ull ^ history.size();
  for (const CMarkovObjectHandle handle : history) {
    // Hashing the class and not the handle makes equivalent histories land on the same slot.
    const CMarkovObjectHandle cls = symbols.ClassOf(handle);
    if (cls == kNoMarkovObject) return false;
    h = (h ^ cls) * 0x100000001B3ull;
    // Slots are chosen by the low bits alone, so the high bits are folded down into them.
    h ^= h >> 29;
  }
  h *= 0xBF58476D1CE4E5B9ull;
  hash = h ^ (h >> 31);
  return true;
}

std::size_t CMarkovTransitionMap::SlotOf(CMarkovObjects const& symbols, std::span<const CMarkovObjectHandle> history,
                                         std::uint64_t hash) const {
  // Masking replaces a modulo only because the capacity is a power of two; the table must not be
  // empty.
  const std::size_t mask = mSlots.size() - 1;
  // The walk wraps at the end and stops because FindOrInsert keeps at least half the slots empty.
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t index = mSlots[slot];
    if (index == kEmptySlot) return slot;
    // The stored hash spares most symbol comparisons; the full one below is still needed, as
    // different histories can share a hash.
    if (mHashes[index] != hash) continue;
    TMarkovHandles const& stored = mEntries[index].History;
    if (stored.size() == history.size() &&
        std::equal(stored.begin(), stored.end(), history.begin(), [&](CMarkovObjectHandle a, CMarkovObjectHandle b) {
          return symbols.ClassOf(a) == symbols.ClassOf(b);
        })) {
      return slot;
    }
  }
}

void CMarkovTransitionMap::Grow() {
  const std::size_t capacity = mSlots.empty() ? 64 : mSlots.size() * 2;
  mSlots.assign(capacity, kEmptySlot);
  const std::size_t mask = capacity - 1;
  for (std::uint32_t i = 0; i < mEntries.size(); ++i) {
    // The entries are known to be distinct, so the stored hash and the first free slot suffice,
    // without comparing symbols.
    std::size_t slot = mHashes[i] & mask;
    while (mSlots[slot] != kEmptySlot) slot = (slot + 1) & mask;
    mSlots[slot] = i;
  }
}

CMarkovTransitionMap::Entry const* CMarkovTransitionMap::Find(CMarkovObjects const& symbols,
                                                              std::span<const CMarkovObjectHandle> history) const {
  std::uint64_t hash = 0;
  if (history.empty() || mSlots.empty() || !KeyHash(symbols, history, hash)) return nullptr;
  const std::uint32_t index = mSlots[SlotOf(symbols, history, hash)];
  return index == kEmptySlot ? nullptr : &mEntries[index];
}

CMarkovTransitionMap::Entry* CMarkovTransitionMap::FindOrInsert(CMarkovObjects const& symbols,
                                                                std::span<const CMarkovObjectHandle> history) {
  std::uint64_t hash = 0;
  if (history.empty() || !KeyHash(symbols, history, hash)) return nullptr;
  // At most half the slots in use keeps the probe runs short.
  if ((mEntries.size() + 1) * 2 > mSlots.size()) Grow();
  const std::size_t slot = SlotOf(symbols, history, hash);
  if (mSlots[slot] != kEmptySlot) return &mEntries[mSlots[slot]];
  // The size before the push is the index the new entry will get.
  mSlots[slot] = static_cast<std::uint32_t>(mEntries.size());
  mHashes.push_back(hash);
  mEntries.push_back(Entry{TMarkovHandles(history.begin(), history.end()), {}});
  return &mEntries.back();
}

std::vector<CMarkovTransitionMap::Entry const*> CMarkovTransitionMap::InKeyOrder(CMarkovObjects const& symbols) const {
  std::vector<Entry const*> order;
  order.reserve(mEntries.size());
  for (Entry const& entry : mEntries) order.push_back(&entry);
  std::sort(order.begin(), order.end(), [&](Entry const* a, Entry const* b) {
    return CompareCMarkovObjectsIteratorSequence(symbols, a->History, b->History);
  });
  return order;
}

}  // namespace tessaloom
