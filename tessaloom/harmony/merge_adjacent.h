// The walk that joins runs of equal neighbours in a list into the first of
// each run, shared by the centre and key-signature merges. One pass that
// moves every kept element once, however many are joined. And the merge of
// one element into another.
#ifndef TESSALOOM_HARMONY_MERGE_ADJACENT_H_
#define TESSALOOM_HARMONY_MERGE_ADJACENT_H_

#include <cstddef>
#include <utility>

namespace tessaloom::harmony_internal {

// For each element equal by `same` to the kept element before it,
// `join(kept, element)` takes over its content and the element is dropped;
// the kept elements keep their order.
template <class List, class Same, class Join>
void MergeAdjacent(List& list, Same same, Join join) {
  if (list.size() < 2) return;
  std::size_t kept = 0;
  for (std::size_t i = 1; i < list.size(); ++i) {
    if (same(list[kept], list[i])) {
      join(list[kept], list[i]);
    } else if (++kept != i) {
      list[kept] = std::move(list[i]);
    }
  }
  list.resize(kept + 1);
}

// `join(list[first], list[second])`, then list[second] is erased; returns
// `second`. Nothing for an index past the list or equal indices.
template <class List, class Join>
std::size_t MergeAndEraseSecond(List& list, std::size_t first, std::size_t second, Join join) {
  if (first >= list.size() || second >= list.size() || first == second) return second;
  join(list[first], list[second]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(second));
  return second;
}

}  // namespace tessaloom::harmony_internal

#endif  // TESSALOOM_HARMONY_MERGE_ADJACENT_H_
