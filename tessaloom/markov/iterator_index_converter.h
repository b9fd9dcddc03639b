// CIteratorIndexConverter: between symbol handles and the positions the
// model file writes for them. Writing, a handle's position is its place in
// the model's symbol list; reading, a position is the place in the file's
// symbol array, which may differ from the list once elements that read back
// equal were merged.
//
//   CIteratorIndexConverter writer(model.Symbols());
//   writer.InsertIfUniqueAndReturnIndex(handle);      // 0.. or -1
//   CIteratorIndexConverter reader(symbols, handlesOfArrayElements);
//   reader.InsertIfUniqueAndReturnPointer(3);         // handle or kNoMarkovObject
#ifndef TESSALOOM_MARKOV_ITERATOR_INDEX_CONVERTER_H_
#define TESSALOOM_MARKOV_ITERATOR_INDEX_CONVERTER_H_

#include <cstdint>
#include <utility>
#include <vector>

#include "tessaloom/markov/markov_objects.h"

namespace tessaloom {

class CIteratorIndexConverter {
 public:
  // Positions are the places of the list.
  explicit CIteratorIndexConverter(CMarkovObjects const& symbols) : mSymbols(&symbols) {}
  // Position i is the handle positions[i].
  CIteratorIndexConverter(CMarkovObjects const& symbols, std::vector<CMarkovObjectHandle> positions)
      : mSymbols(&symbols), mPositions(std::move(positions)), mHasPositions(true) {}

  // The position of a handle: its place in the list (with positions given,
  // the first position that maps to it); -1 for a handle that names nothing
  // or whose place does not fit 32 bits.
  std::int32_t InsertIfUniqueAndReturnIndex(CMarkovObjectHandle handle) const;
  // The handle at a position; kNoMarkovObject for a negative position, one
  // at or past the end, or an empty list.
  CMarkovObjectHandle InsertIfUniqueAndReturnPointer(long long position) const;

  CMarkovObjects const& Symbols() const { return *mSymbols; }

 private:
  CMarkovObjects const* mSymbols;
  std::vector<CMarkovObjectHandle> mPositions;
  bool mHasPositions = false;
};

}  // namespace tessaloom

#endif  // TESSALOOM_MARKOV_ITERATOR_INDEX_CONVERTER_H_
