/*
 * Draws integers from half-open ranges and seeds from StdRandom, and checks their bounds, spread
 * and repeatability. Tests that give a seed make the same draws on every run, while the last one
 * leaves the seed out and needs two instances to differ. Each test builds its own generators, so
 * no state passes between them.
 */
#include "host/services/StdRandom.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

namespace residue {
namespace {

TEST(StdRandom, StaysInRangeAndReachesEveryValue) {
    StdRandom random(7);
    std::vector<int> counts(20, 0);
    for (int i = 0; i < 20000; ++i) {
        const int n = random.Range(0, 20);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 20);
        ++counts[static_cast<std::size_t>(n)];
    }
    // 1000 expected per value; a fair generator stays well within this band.
    for (int count : counts) {
        // 20000 draws over 20 values have a standard deviation near 31, so the band of 150 either
        // way is almost five deviations wide.
        EXPECT_GT(count, 850);
        EXPECT_LT(count, 1150);
    }
}

TEST(StdRandom, NegativeAndExtremeRanges) {
    StdRandom random(11);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int n = random.Range(-3, 2);
        ASSERT_GE(n, -3);
        ASSERT_LT(n, 2);
        seen.insert(n);
    }
    // Equality checks both ends at once: -3 is reached and 2 is not.
    EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1}));

    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    for (int i = 0; i < 1000; ++i) {
        // The width here is 2^32 - 1, which does not fit an int. The lower bound needs no check
        // because no int is below kMin.
        const int n = random.Range(kMin, kMax);
        ASSERT_LT(n, kMax);
    }
    EXPECT_EQ(random.Range(kMax - 1, kMax), kMax - 1);
    EXPECT_EQ(random.Range(0, 1), 0);
}

TEST(StdRandom, EmptyRangeGivesMinimum) {
    StdRandom random(3);
    EXPECT_EQ(random.Range(5, 5), 5);
    // A maximum below the minimum counts as empty too.
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(-4, -9), -4);
}

TEST(StdRandom, SameSeedSameSequence) {
    StdRandom a(42);
    StdRandom b(42);
    StdRandom c(43);
    std::vector<int> fromA, fromB, fromC;
    for (int i = 0; i < 50; ++i) {
        fromA.push_back(a.Range(0, 1000));
        fromB.push_back(b.Range(0, 1000));
        fromC.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);
    // Both generators have made the same 50 draws by now, so their next seeds must agree as well.
    EXPECT_EQ(a.FreshSeed(), b.FreshSeed());
}

TEST(StdRandom, FreshSeedsNeverRepeat) {
    StdRandom random(1);
    std::set<std::uint32_t> seeds;
    for (int i = 0; i < 100000; ++i) seeds.insert(random.FreshSeed());
    // Independent 32-bit draws would collide about once in 100000 (100000² / 2 / 2^32 ≈ 1.2), so a
    // full count asks for more than randomness.
    EXPECT_EQ(seeds.size(), 100000u);
}

TEST(StdRandom, UnseededGeneratorsDiffer) {
    StdRandom a;
    StdRandom b;
    std::vector<int> fromA, fromB;
    for (int i = 0; i < 20; ++i) {
        fromA.push_back(a.Range(0, 1 << 30));
        fromB.push_back(b.Range(0, 1 << 30));
    }
    EXPECT_NE(fromA, fromB);
}

}  // namespace
}  // namespace residue
