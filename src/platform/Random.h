#pragma once
// The game's one source of randomness: seedable so tests and --seed runs repeat.
#include <cstdint>

namespace platform {

class Random {
public:
    explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull);
    void seed(uint64_t seed);
    /// Uniform in [0, 1).
    double next();
    /// Uniform integer in [0, n); 0 when n <= 0.
    int nextInt(int n);
    uint32_t nextU32();
    /// The process-wide source (seeded by --seed).
    static Random& Global();
private:
    uint64_t _s[4];
};

} // namespace platform
