// CMySet: the library's ordered set of distinct values in ascending order.
//
// A thin template over std::set that adds nothing to it: construction from a
// list or a range, insert, erase, find, lower_bound, ascending iteration, size,
// clear, copying and element-wise equality (==) are the standard ones. It is a
// named type so that key-number sets (CMySet<int>), note-number sets
// (CMySet<unsigned char>) and note sets (CMySet<CNote>) read the same
// everywhere and can be forward-declared.
#ifndef TESSALOOM_THEORY_MY_SET_H_
#define TESSALOOM_THEORY_MY_SET_H_

#include <set>

namespace tessaloom {

template <class T>
class CMySet : public std::set<T> {
 public:
  using std::set<T>::set;
};

}  // namespace tessaloom

#endif  // TESSALOOM_THEORY_MY_SET_H_
