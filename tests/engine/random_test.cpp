/*
 * Checks the random generator through what callers rely on: a seed and key pick a repeatable
 * stream, ranges stay within their bounds, and integer spans as wide as the type still work.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/random.h"

using engine::Random;

TEST(Random, SameSeedAndKeyGiveTheSameStream) {
  Random a = Random::Stream(42, {1, 7});
  Random b = Random::Stream(42, {1, 7});
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.NextU64(), b.NextU64());
  // Any change of seed or key part gives a different stream.
  std::set<uint64_t> firsts;
  for (auto key : {std::pair{42, 1}, {43, 1}, {42, 2}})
    firsts.insert(Random::Stream(key.first, {static_cast<uint64_t>(key.second), 7}).NextU64());
  EXPECT_EQ(firsts.size(), 3u);
}

TEST(Random, RangesHoldTheirEndsAndCoverEveryValue) {
  Random r(9);
  std::map<int, int> exclusive, inclusive;
  for (int i = 0; i < 20000; ++i) {
    ++exclusive[r.Range(-2, 3)];
    ++inclusive[r.RangeInclusive(1, 4)];
    float f = r.Range(0.5f, 1.5f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LT(f, 1.5f);
  }
  EXPECT_EQ(exclusive.size(), 5u);
  EXPECT_EQ(exclusive.begin()->first, -2);
  EXPECT_EQ(exclusive.rbegin()->first, 2);
  EXPECT_EQ(inclusive.size(), 4u);
  EXPECT_EQ(inclusive.rbegin()->first, 4);
  // The 20000 draws spread over 4 values give about 5000 each; the standard deviation is near 61,
  // so 400 allows for chance but not for a lopsided result.
  for (auto [v, n] : inclusive) EXPECT_NEAR(n, 5000, 400) << v;
  // Empty ranges give their lower end without drawing nonsense.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.RangeInclusive(5, 2), 5);
  EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, ExtremeIntegerRangesDoNotOverflow) {
  Random r(1);
  for (int i = 0; i < 1000; ++i) {
    // This span holds 2^32 values, one more than the largest 32-bit unsigned number.
    int v = r.RangeInclusive(INT32_MIN, INT32_MAX);
    (void)v;
    int w = r.Range(INT32_MIN, INT32_MAX);
    ASSERT_LT(w, INT32_MAX);
  }
}
