// CMarkovObjects: the list of distinct symbols a model has met, in order of
// first insertion, and the handles by which everything else in the model
// refers to them.
//
//   CMarkovObjects symbols;
//   CMarkovObjectHandle c = symbols.insertObjectIfUnique(chordC);   // 0
//   symbols.insertObjectIfUnique(chordC);                            // 0 again
//   symbols.getIteratorToObject(CMarkovObject::End());               // kNoMarkovObject
//   symbols[c].Chord.mLength;
//
// A handle is a position in the list. The list only grows (until clear()), so
// a handle stays valid as long as the list holds its element, and a copy of
// the list, or of a model, keeps every handle meaningful. kNoMarkovObject is
// the one handle that names no symbol.
//
// Lookups by value and by symbol order go through hash indexes, so inserting
// and finding cost the same whatever the list's size.
#ifndef TESSALOOM_MARKOV_MARKOV_OBJECTS_H_
#define TESSALOOM_MARKOV_MARKOV_OBJECTS_H_

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tessaloom/markov/markov_object.h"

namespace tessaloom {

namespace platform {
class JsonValue;
}  // namespace platform

using CMarkovObjectHandle = std::uint32_t;
inline constexpr CMarkovObjectHandle kNoMarkovObject = 0xFFFFFFFFu;

inline constexpr std::string_view CMarkovObjectsJSONKey_CMarkovObjects = "CMarkovObjects";

class CMarkovObjects {
 public:
  // The handle of the element equal to `object`, appending a copy when there
  // is none. kNoMarkovObject only when the list holds 2^32 - 1 elements.
  CMarkovObjectHandle insertObjectIfUnique(CMarkovObject const& object);
  // The handle of the element equal to `object`, or kNoMarkovObject.
  CMarkovObjectHandle getIteratorToObject(CMarkovObject const& object) const;
  // The first element equivalent to `object` in the symbol order (the one
  // every symbol-ordered container keys its equivalents by), or
  // kNoMarkovObject.
  CMarkovObjectHandle FindEquivalent(CMarkovObject const& object) const;

  // The answer that there is no such symbol.
  CMarkovObjectHandle end() const { return kNoMarkovObject; }
  bool Contains(CMarkovObjectHandle handle) const { return handle < mObjects.size(); }
  // The element of a handle; the handle must name one.
  CMarkovObject const& operator[](CMarkovObjectHandle handle) const { return mObjects[handle]; }
  // The element of a handle, or null for a handle that names none.
  CMarkovObject const* Find(CMarkovObjectHandle handle) const { return Contains(handle) ? &mObjects[handle] : nullptr; }
  std::size_t size() const { return mObjects.size(); }
  bool empty() const { return mObjects.empty(); }
  std::vector<CMarkovObject> const& Elements() const { return mObjects; }
  void clear();

  // The first element equivalent to the handle's; kNoMarkovObject for a
  // handle that names nothing. Two handles are equivalent exactly when their
  // classes are equal.
  CMarkovObjectHandle ClassOf(CMarkovObjectHandle handle) const {
    return Contains(handle) ? mClasses[handle] : kNoMarkovObject;
  }
  bool Equivalent(CMarkovObjectHandle a, CMarkovObjectHandle b) const {
    return Contains(a) && ClassOf(a) == ClassOf(b);
  }
  // The symbol order of the designated elements; a handle that names
  // nothing comes after every symbol.
  bool Less(CMarkovObjectHandle a, CMarkovObjectHandle b) const;
  // The same with MarkovObjectTotalLess: only equal symbols are equivalent.
  bool TotalLess(CMarkovObjectHandle a, CMarkovObjectHandle b) const;

  // Orders handles by the symbols they designate in one list.
  class CompareIterator {
   public:
    explicit CompareIterator(CMarkovObjects const& symbols) : mSymbols(&symbols) {}
    bool operator()(CMarkovObjectHandle a, CMarkovObjectHandle b) const { return mSymbols->Less(a, b); }

   private:
    CMarkovObjects const* mSymbols;
  };

  // "[", the symbols in list order separated by ",\n", "]\n".
  std::ostream& AppendJSONString(std::ostream& os) const;

  class JSONDeserialization_Helper {
   public:
    // Each element of the array through
    // CMarkovObject::JSONDeserialization_Helper::CMarkovObjectFromJSONDictionary,
    // inserted with insertObjectIfUnique, so elements that read back equal
    // become one.
    static CMarkovObjects CMarkovObjectsFromJSONDictionary(platform::JsonValue const& array);
  };

  // Equal sizes and pairwise equal elements in list order.
  friend bool operator==(CMarkovObjects const& a, CMarkovObjects const& b) { return a.mObjects == b.mObjects; }

 private:
  CMarkovObjectHandle FindInIndex(std::unordered_multimap<std::size_t, CMarkovObjectHandle> const& index,
                                  std::size_t hash, CMarkovObject const& object, bool byOrder) const;

  std::vector<CMarkovObject> mObjects;
  std::vector<CMarkovObjectHandle> mClasses;
  // Hash of the fields equality compares -> element.
  std::unordered_multimap<std::size_t, CMarkovObjectHandle> mByValue;
  // Hash of the fields the order compares -> first element of its class.
  std::unordered_multimap<std::size_t, CMarkovObjectHandle> mByOrder;
};

}  // namespace tessaloom

#endif  // TESSALOOM_MARKOV_MARKOV_OBJECTS_H_
