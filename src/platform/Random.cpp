#include "platform/Random.h"

#include "platform/World.h"

namespace platform {

static uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

static inline uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

Random::Random(uint64_t s) { seed(s); }

void Random::seed(uint64_t s) {
    // splitmix64 never yields four zero words in a row, so the state is never all zero.
    for (auto& word : _s) word = splitmix64(s);
}

uint64_t Random::nextU64() {
    const uint64_t result = rotl(_s[1] * 5, 7) * 9;
    const uint64_t t = _s[1] << 17;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = rotl(_s[3], 45);
    return result;
}

uint32_t Random::nextU32() { return static_cast<uint32_t>(nextU64() >> 32); }

double Random::next() {
    // The top 53 bits give every double of the form k / 2^53.
    return static_cast<double>(nextU64() >> 11) * 0x1.0p-53;
}

int Random::nextInt(int n) {
    if (n <= 0) return 0;
    // Rejection sampling on the low end keeps every value equally likely.
    const uint32_t bound = static_cast<uint32_t>(n);
    const uint32_t threshold = (0u - bound) % bound;   // 2^32 mod bound
    for (;;) {
        const uint32_t r = nextU32();
        if (r >= threshold) return static_cast<int>(r % bound);
    }
}

Random& Random::Global() { return World::Get<Random>(); }

} // namespace platform
