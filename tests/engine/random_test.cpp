/*
 * Drives the static platform::Random through seed and range: integer ranges leave out the upper
 * bound, float ranges include both ends, and a seed fixes the sequence. Every test seeds first,
 * because the generator is shared state.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/random.h"

namespace {

using platform::Random;

TEST(RandomTest, IntegerRangesNeverReachTheUpperBound) {
    Random::seed(7);
    std::set<int> seen;
    for (int i = 0; i < 10000; ++i) {
        const int v = Random::range(2, 6);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 6);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
    EXPECT_EQ(Random::range(3, 3), 3);  // empty range
    // Bounds the wrong way round count as empty too: the first argument comes back, 5 here.
    EXPECT_EQ(Random::range(5, 1), 5);
}

TEST(RandomTest, FloatRangesReachBothEnds) {
    Random::seed(11);
    bool low = false, high = false;
    // 2^24 + 1 equally likely steps: both ends show up within a few tens of millions of draws.
    for (long i = 0; i < 80'000'000 && !(low && high); ++i) {
        const float v = Random::range(0.9f, 1.11f);
        ASSERT_GE(v, 0.9f);
        ASSERT_LE(v, 1.11f);
        low |= v == 0.9f;
        high |= v == 1.11f;
    }
    EXPECT_TRUE(low);
    EXPECT_TRUE(high);
}

TEST(RandomTest, SameSeedSameSequence) {
    auto draw = [](std::uint64_t seed) {
        Random::seed(seed);
        std::vector<float> out;
        // Each entry mixes a float draw and an integer draw, so both overloads must repeat.
        for (int i = 0; i < 100; ++i) out.push_back(Random::range(-1.0f, 1.0f) + Random::range(0, 1000));
        return out;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

}  // namespace
