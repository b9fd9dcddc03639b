/*
 * Checks the range and spread of the random numbers, and that threads do not share one sequence.
 */
#include "tessaloom/platform/random.h"

#include <array>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace tessaloom {
namespace {

TEST(RandomTest, BelowStaysBelowAndCoversTheRange) {
  // A bound of 0 gives 0, so it needs no special care from callers.
  EXPECT_EQ(platform::RandomBelow(0), 0u);
  EXPECT_EQ(platform::RandomBelow(1), 0u);
  std::array<int, 7> seen{};
  for (int i = 0; i < 7000; ++i) {
    const std::uint32_t r = platform::RandomBelow(7);
    ASSERT_LT(r, 7u);
    ++seen[r];
  }
  for (int count : seen) {
    // About 1000 hits are expected per value, with a standard deviation near 29.
    EXPECT_GT(count, 800);
    EXPECT_LT(count, 1200);
  }
  // The top of the 32-bit range is reachable for a large bound.
  bool high = false;
  // Each draw lands in the upper half with probability 7/15, so 100 misses in a row practically
  // never happen.
  for (int i = 0; i < 100 && !high; ++i) high = platform::RandomBelow(0xF0000000u) >= 0x80000000u;
  EXPECT_TRUE(high);
}

TEST(RandomTest, ThreadsGetDifferentNumbers) {
  std::vector<std::uint32_t> first(4);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &first] {
      std::uint32_t x = 0;
      for (int i = 0; i < 1000; ++i) x ^= platform::Random32();
      // Each thread writes only its own element, and the joins come before the reads, so no lock
      // is needed.
      first[static_cast<std::size_t>(t)] = platform::Random32() ^ x;
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_NE(first[0], first[1]);
  EXPECT_NE(first[2], first[3]);
}

}  // namespace
}  // namespace tessaloom
