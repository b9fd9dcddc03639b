// The fuzz targets' check: a broken invariant aborts, which libFuzzer
// reports as a crash with the input that caused it.
#ifndef TESSALOOM_TESTS_FUZZ_FUZZ_CHECK_H_
#define TESSALOOM_TESTS_FUZZ_FUZZ_CHECK_H_

#include <cstdlib>

namespace fuzz_support {

inline void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace fuzz_support

#endif  // TESSALOOM_TESTS_FUZZ_FUZZ_CHECK_H_
