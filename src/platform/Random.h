#pragma once
// The game's one source of randomness: seedable so tests and --seed runs repeat.
// xoshiro256** with its state filled from the seed by splitmix64.
#include <cstdint>

namespace platform {

class Random {
public:
    /// A source seeded with seed (the default seed gives a fixed sequence too).
    explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull);
    /// Restarts the sequence from seed; the same seed always gives the same sequence.
    void seed(uint64_t seed);
    /// Uniform in [0, 1).
    double next();
    /// Uniform integer in [0, n); 0 when n <= 0.
    int nextInt(int n);
    /// Uniform over all 32-bit values.
    uint32_t nextU32();
    /// Uniform over all 64-bit values.
    uint64_t nextU64();
    /// The process-wide source (seeded by --seed).
    static Random& Global();
private:
    uint64_t _s[4];
};

} // namespace platform
