/*
 * Converts between handles and positions by lookup alone; despite the method names nothing is
 * inserted, and without a position table handle and position are the same number.
 */
#include "tessaloom/markov/iterator_index_converter.h"

#include <algorithm>
#include <climits>

namespace tessaloom {

std::int32_t CIteratorIndexConverter::InsertIfUniqueAndReturnIndex(CMarkovObjectHandle handle) const {
  if (!mSymbols->Contains(handle)) return -1;
  if (!mHasPositions) {
    return handle > static_cast<CMarkovObjectHandle>(INT32_MAX) ? -1 : static_cast<std::int32_t>(handle);
  }
  // With positions {4, 7, 4}, handle 4 gives 0, while positions 0 and 2 both give handle 4.
  const auto it = std::find(mPositions.begin(), mPositions.end(), handle);
  if (it == mPositions.end() || it - mPositions.begin() > INT32_MAX) return -1;
  return static_cast<std::int32_t>(it - mPositions.begin());
}

CMarkovObjectHandle CIteratorIndexConverter::InsertIfUniqueAndReturnPointer(long long position) const {
  if (position < 0) return kNoMarkovObject;
  const auto index = static_cast<unsigned long long>(position);
  if (mHasPositions) return index < mPositions.size() ? mPositions[index] : kNoMarkovObject;
  return index < mSymbols->size() ? static_cast<CMarkovObjectHandle>(index) : kNoMarkovObject;
}

}  // namespace tessaloom
