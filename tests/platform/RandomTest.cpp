/*
 * Checks a seeded number generator, first its exact output for given seeds, then what next() and
 * nextInt() promise about range and spread. The seeds are fixed, so the statistical checks see the
 * same draws on each run and do not fail now and then by chance.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

using platform::Random;

TEST(Random, SeedPinsTheSequence) {
    // Reference values of xoshiro256** with its state filled by splitmix64 from the seed;
    // a change here breaks every recorded --seed run.
    struct Case { uint64_t seed; uint64_t first[3]; };
    const Case cases[] = {
        {0, {0x99ec5f36cb75f2b4ull, 0xbf6e1f784956452aull, 0x1a5f849d4933e6e0ull}},
        {42, {0x15780b2e0c2ec716ull, 0x6104d9866d113a7eull, 0xae17533239e499a1ull}},
    };
    for (const auto& c : cases) {
        Random r(c.seed);
        for (uint64_t expected : c.first) EXPECT_EQ(r.nextU64(), expected) << "seed " << c.seed;
    }
}

TEST(Random, SameSeedSameSequenceAndReseedRestarts) {
    Random a(1234), b(1234), other(1235);
    std::vector<double> first;
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        double x = a.next();
        first.push_back(x);
        EXPECT_EQ(x, b.next());
        // One differing draw in the thousand is enough; single equal ones would do no harm.
        differs |= x != other.next();
    }
    EXPECT_TRUE(differs) << "neighbouring seeds must not give the same sequence";
    a.seed(1234);
    for (double x : first) EXPECT_EQ(a.next(), x);
}

TEST(Random, NextStaysInUnitInterval) {
    Random r(7);
    double sum = 0;
    const int n = 200000;
    for (int i = 0; i < n; ++i) {
        double x = r.next();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        sum += x;
    }
    // The mean of 200000 uniform draws has a standard deviation of about 0.00065, so 0.01 leaves
    // some fifteen of them.
    EXPECT_NEAR(sum / n, 0.5, 0.01);
}

TEST(Random, NextIntRange) {
    struct Case { int n; int expectMax; };
    // A range of zero or below gives 0; otherwise the top value is n - 1.
    const Case cases[] = {{-5, 0}, {0, 0}, {1, 0}, {2, 1}, {7, 6}, {INT_MAX, INT_MAX - 1}};
    Random r(99);
    for (const auto& c : cases) {
        int seenMax = 0;
        for (int i = 0; i < 5000; ++i) {
            int v = r.nextInt(c.n);
            ASSERT_GE(v, 0) << "n=" << c.n;
            ASSERT_LE(v, c.expectMax) << "n=" << c.n;
            seenMax = std::max(seenMax, v);
        }
        // 5000 draws are sure enough to reach the top of a small range but not that of INT_MAX,
        // which gets the looser check below.
        if (c.n > 1 && c.n < 100) {
            EXPECT_EQ(seenMax, c.expectMax) << "n=" << c.n << " never reaches its top";
        }
        if (c.n == INT_MAX) {
            EXPECT_GT(seenMax, INT_MAX / 2) << "large ranges use the high values too";
        }
    }
}

TEST(Random, NextIntIsUniform) {
    // Chi-square over 10 buckets, 9 degrees of freedom: 27.9 is the 0.1% critical value.
    Random r(2024);
    const int buckets = 10, draws = 100000;
    std::vector<int> count(buckets, 0);
    for (int i = 0; i < draws; ++i) ++count[r.nextInt(buckets)];
    double chi2 = 0, expected = double(draws) / buckets;
    // Each bucket expects 10000 draws, so a count of 10100 adds 100 * 100 / 10000 = 1.
    for (int c : count) chi2 += (c - expected) * (c - expected) / expected;
    EXPECT_LT(chi2, 27.9);
}
