/*
 * Stores distinct symbols in one growing vector and finds them through two hash multimaps, one
 * hashed over the fields equality compares, the other over the fields the symbol order compares.
 * Insertion first looks for an equal symbol, then for the first symbol of the same order class,
 * whose handle it records beside the new element. A hash only narrows the search and a symbol
 * comparison decides. So neither hash may read a field its comparison ignores, or matching symbols
 * would hash apart and be missed.
 */
#include "tessaloom/markov/markov_objects.h"

#include <bit>
#include <cmath>
#include <ostream>

#include "tessaloom/platform/json.h"

namespace tessaloom {

namespace {

std::size_t Mix(std::size_t seed, std::uint64_t value) {
  // The 64-bit finalizer of MurmurHash3 over the running value.
  std::uint64_t h = static_cast<std::uint64_t>(seed) ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 33;
  return static_cast<std::size_t>(h);
}

// A double's bits, with -0.0 as 0.0 and every NaN alike, so that values the
// symbol comparisons take as equal hash alike.
std::uint64_t DoubleBits(double value) {
  if (value == 0.0) return 0;
  if (std::isnan(value)) return 0x7FF8000000000000ull;
  return std::bit_cast<std::uint64_t>(value);
}

// Going through uint32_t zero-extends the value, so an Index of -1 enters the hash as 0xFFFFFFFF.
std::uint64_t Unsigned(std::int32_t value) { return static_cast<std::uint32_t>(value); }

std::size_t ValueHash(CMarkovObject const& o) {
  std::size_t h = Mix(0, Unsigned(o.Type));
  h = Mix(h, Unsigned(o.Index));
  h = Mix(h, DoubleBits(o.Chord.mLength));
  h = Mix(h, Unsigned(o.Chord.mRootDistToHarmCenter));
  h = Mix(h, Unsigned(o.Chord.mBassDistToHarmCenter));
  h = Mix(h, o.Chord.mSemitones.Word());
  h = Mix(h, DoubleBits(o.DoubleKey));
  return Mix(h, Unsigned(o.IntKey));
}

// Only the fields operator< reads for the symbol's type.
std::size_t OrderHash(CMarkovObject const& o) {
  std::size_t h = Mix(1, Unsigned(o.Type));
  switch (o.Type) {
    case TMarkovObjectType_ChordWithLength:
      h = Mix(h, Unsigned(o.Chord.mRootDistToHarmCenter));
      h = Mix(h, DoubleBits(o.Chord.mLength));
      h = Mix(h, Unsigned(o.Chord.mBassDistToHarmCenter));
      return Mix(h, o.Chord.mSemitones.Word());
    case TMarkovObjectType_IntKey:
      return Mix(h, Unsigned(o.IntKey));
    case TMarkovObjectType_DoubleKey:
      return Mix(h, DoubleBits(o.DoubleKey));
    case TMarkovObjectType_BareIndex:
      return Mix(h, Unsigned(o.Index));
    default:
      // START, END, gaps and unlisted types hash by type alone, so gaps of 2.0 and 4.0 beats meet
      // under one hash.
      return h;
  }
}

}  // namespace

CMarkovObjectHandle CMarkovObjects::FindInIndex(std::unordered_multimap<std::size_t, CMarkovObjectHandle> const& index,
                                                std::size_t hash, CMarkovObject const& object, bool byOrder) const {
  // Unequal symbols can share a hash, so every entry under it is compared until one matches.
  const auto [first, last] = index.equal_range(hash);
  for (auto it = first; it != last; ++it) {
    CMarkovObject const& candidate = mObjects[it->second];
    if (byOrder ? MarkovObjectsEquivalent(candidate, object) : candidate == object) return it->second;
  }
  return kNoMarkovObject;
}

CMarkovObjectHandle CMarkovObjects::insertObjectIfUnique(CMarkovObject const& object) {
  const std::size_t valueHash = ValueHash(object);
  const CMarkovObjectHandle found = FindInIndex(mByValue, valueHash, object, false);
  if (found != kNoMarkovObject) return found;
  // The next handle equals the size, so at 0xFFFFFFFF elements it would coincide with
  // kNoMarkovObject.
  if (mObjects.size() >= kNoMarkovObject) return kNoMarkovObject;
  const auto handle = static_cast<CMarkovObjectHandle>(mObjects.size());
  const std::size_t orderHash = OrderHash(object);
  // With a gap of 4.0 stored as handle 0, a gap of 2.0 gets handle 1 but class 0, and mByOrder
  // keeps only handle 0.
  CMarkovObjectHandle cls = FindInIndex(mByOrder, orderHash, object, true);
  if (cls == kNoMarkovObject) {
    cls = handle;
    mByOrder.emplace(orderHash, handle);
  }
  // Both vectors grow together, because ClassOf checks a handle against mObjects and then indexes
  // mClasses.
  mObjects.push_back(object);
  mClasses.push_back(cls);
  mByValue.emplace(valueHash, handle);
  return handle;
}

CMarkovObjectHandle CMarkovObjects::getIteratorToObject(CMarkovObject const& object) const {
  return FindInIndex(mByValue, ValueHash(object), object, false);
}

CMarkovObjectHandle CMarkovObjects::FindEquivalent(CMarkovObject const& object) const {
  return FindInIndex(mByOrder, OrderHash(object), object, true);
}

void CMarkovObjects::clear() {
  mObjects.clear();
  mClasses.clear();
  mByValue.clear();
  mByOrder.clear();
}

bool CMarkovObjects::Less(CMarkovObjectHandle a, CMarkovObjectHandle b) const {
  // Two handles that both name nothing tie here, which keeps the order strict.
  if (!Contains(b)) return Contains(a);
  if (!Contains(a)) return false;
  return mObjects[a] < mObjects[b];
}

bool CMarkovObjects::TotalLess(CMarkovObjectHandle a, CMarkovObjectHandle b) const {
  if (!Contains(b)) return Contains(a);
  if (!Contains(a)) return false;
  return MarkovObjectTotalLess(mObjects[a], mObjects[b]);
}

std::ostream& CMarkovObjects::AppendJSONString(std::ostream& os) const {
  os << '[';
  for (std::size_t i = 0; i < mObjects.size(); ++i) {
    if (i > 0) os << ",\n";
    mObjects[i].AppendJSONString(os);
  }
  return os << "]\n";
}

CMarkovObjects CMarkovObjects::JSONDeserialization_Helper::CMarkovObjectsFromJSONDictionary(
    platform::JsonValue const& array) {
  CMarkovObjects objects;
  for (std::size_t i = 0; i < array.size() && array.IsArray(); ++i) {
    // An element equal to an earlier one adds nothing, so later handles then lag behind their
    // array positions.
    objects.insertObjectIfUnique(CMarkovObject::JSONDeserialization_Helper::CMarkovObjectFromJSONDictionary(array[i]));
  }
  return objects;
}

}  // namespace tessaloom
