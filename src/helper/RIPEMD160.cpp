/*
 * Computes a RIPEMD-160 digest as hex text. hash() resets the chaining value, feeds whole 64-byte
 * blocks to compress(), then one or two padded blocks built from the remaining bytes, and prints
 * the five words. compress() runs two independent lines of 80 steps over the same block and folds
 * both into the chaining value. That value lives in the object, so one object can serve one hash()
 * call at a time.
 */
#include "helper/RIPEMD160.h"

#include <cstring>

namespace quadrel {

namespace {

// Word order, rotation amounts and constants of the two lines, per step.
constexpr uint8_t R[80] = {0, 1, 2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 7,  4,  13, 1,
                            10, 6, 15, 3,  12, 0,  9,  5,  2,  14, 11, 8,  3,  10, 14, 4,  9,  15, 8,  1,
                            2, 7, 0,  6,  13, 11, 5,  12, 1,  9,  11, 10, 0,  8,  12, 4,  13, 3,  7,  15,
                            14, 5, 6,  2,  4,  0,  5,  9,  7,  12, 2,  10, 14, 1,  3,  8,  11, 6,  15, 13};
constexpr uint8_t RR[80] = {5, 14, 7,  0,  9, 2,  11, 4,  13, 6,  15, 8,  1,  10, 3,  12, 6,  11, 3, 7,
                             0, 13, 5,  10, 14, 15, 8,  12, 4,  9,  1,  2,  15, 5,  1,  3,  7,  14, 6, 9,
                             11, 8, 12, 2,  10, 0,  4,  13, 8,  6,  4,  1,  3,  11, 15, 0,  5,  12, 2, 13,
                             9, 7,  10, 14, 12, 15, 10, 4,  1,  5,  8,  7,  6,  2,  13, 14, 0,  3,  9, 11};
// The amounts in S and SS lie between 5 and 15, so rol() never shifts by 0 or 32, which its right
// shift could not handle.
constexpr uint8_t S[80] = {11, 14, 15, 12, 5,  8,  7,  9,  11, 13, 14, 15, 6,  7,  9,  8,  7,  6,  8,  13,
                            11, 9,  7,  15, 7,  12, 15, 9,  11, 7,  13, 12, 11, 13, 6,  7,  14, 9,  13, 15,
                            14, 8,  13, 6,  5,  12, 7,  5,  11, 12, 14, 15, 14, 15, 9,  8,  9,  14, 5,  6,
                            8,  6,  5,  12, 9,  15, 5,  11, 6,  8,  13, 12, 5,  12, 13, 14, 11, 8,  5,  6};
constexpr uint8_t SS[80] = {8,  9,  9,  11, 13, 15, 15, 5,  7,  7,  8,  11, 14, 14, 12, 6,  9,  13, 15, 7,
                             12, 8,  9,  11, 7,  7,  12, 7,  6,  15, 13, 11, 9,  7,  15, 11, 8,  6,  6,  14,
                             12, 13, 5,  14, 13, 13, 7,  5,  15, 5,  8,  11, 14, 14, 6,  14, 6,  9,  12, 9,
                             12, 5,  15, 8,  8,  5,  12, 9,  12, 5,  14, 6,  8,  13, 6,  5,  15, 13, 11, 11};
// One constant per round of sixteen steps, K for the left line and KK for the right.
constexpr uint32_t K[5] = {0x00000000u, 0x5A827999u, 0x6ED9EBA1u, 0x8F1BBCDCu, 0xA953FD4Eu};
constexpr uint32_t KK[5] = {0x50A28BE6u, 0x5C4DD124u, 0x6D703EF3u, 0x7A6D76E9u, 0x00000000u};
constexpr uint32_t INIT[5] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u};

inline uint32_t rol(uint32_t x, unsigned n) { return (x << n) | (x >> (32 - n)); }

// The five boolean functions; the left line uses them in order 0..4, the right one 4..0.
template <int F>
inline uint32_t f(uint32_t x, uint32_t y, uint32_t z) {
    if constexpr (F == 0) return x ^ y ^ z;
    else if constexpr (F == 1) return (x & y) | (~x & z);
    else if constexpr (F == 2) return (x | ~y) ^ z;
    else if constexpr (F == 3) return (x & z) | (y & ~z);
    else return x ^ (y | ~z);
}

// Assembled byte by byte, so neither the alignment of p nor the byte order of the machine matters.
inline uint32_t loadLE(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Sixteen steps of one round on both lines.
template <int Round>
inline void round16(const uint32_t* x, uint32_t* l, uint32_t* r) {
#pragma GCC unroll 16
    for (int i = 0; i < 16; ++i) {
        // Step 2 of round 1 gives j = 18, so the left line takes word R[18] = 13 and rotates by
        // S[18] = 8.
        const int j = Round * 16 + i;
        // t needs the old values of all five words, so it is computed before they move along by
        // one place.
        uint32_t t = rol(l[0] + f<Round>(l[1], l[2], l[3]) + x[R[j]] + K[Round], S[j]) + l[4];
        l[0] = l[4];
        l[4] = l[3];
        l[3] = rol(l[2], 10);
        l[2] = l[1];
        l[1] = t;
        // The right line does the same with its own tables and the boolean functions in reverse:
        // round 0 uses f<4>.
        t = rol(r[0] + f<4 - Round>(r[1], r[2], r[3]) + x[RR[j]] + KK[Round], SS[j]) + r[4];
        r[0] = r[4];
        r[4] = r[3];
        r[3] = rol(r[2], 10);
        r[2] = r[1];
        r[1] = t;
    }
}

} // namespace

void RIPEMD160::compress(const uint8_t* block) {
    uint32_t x[16];
    for (int i = 0; i < 16; ++i) x[i] = loadLE(block + 4 * i);
    uint32_t l[5], r[5];
    // Both lines start from the same chaining value; _hash itself stays untouched until they are
    // combined below.
    for (int i = 0; i < 5; ++i) l[i] = r[i] = _hash[i];
    round16<0>(x, l, r);
    round16<1>(x, l, r);
    round16<2>(x, l, r);
    round16<3>(x, l, r);
    round16<4>(x, l, r);
    for (int i = 0; i < 5; ++i) {
        _hashA[i] = l[i];
        _hashB[i] = r[i];
    }
    // Each word is overwritten only after its last use. The new first word waits in t because the
    // old _hash[0] is still needed for _hash[4].
    uint32_t t = _hash[1] + l[2] + r[3];
    _hash[1] = _hash[2] + l[3] + r[4];
    _hash[2] = _hash[3] + l[4] + r[0];
    _hash[3] = _hash[4] + l[0] + r[1];
    _hash[4] = _hash[0] + l[1] + r[2];
    _hash[0] = t;
}

std::string RIPEMD160::hash(std::string_view message) {
    for (int i = 0; i < 5; ++i) _hash[i] = INIT[i];
    const auto* bytes = reinterpret_cast<const uint8_t*>(message.data());
    const size_t n = message.size();
    size_t done = 0;
    for (; n - done >= 64; done += 64) compress(bytes + done);

    // The last block: the remaining bytes, 0x80, zeros, and the length in bits
    // (64-bit little-endian) in words 14 and 15; a second block when it does not fit.
    uint8_t tail[128] = {};
    const size_t rest = n - done;
    std::memcpy(tail, bytes + done, rest);
    // rest is at most 63, so the marker byte fits in the first block.
    tail[rest] = 0x80;
    // The marker and the length take 9 bytes: 55 remaining bytes fill exactly 64, while 56 need a
    // second block.
    const size_t tailLen = rest > 55 ? 128 : 64;
    const uint64_t bits = static_cast<uint64_t>(n) * 8;
    for (int i = 0; i < 8; ++i) tail[tailLen - 8 + i] = static_cast<uint8_t>(bits >> (8 * i));
    compress(tail);
    if (tailLen == 128) compress(tail + 64);

    static const char* hex = "0123456789abcdef";
    std::string out(40, '0');
    for (int w = 0; w < 5; ++w) {
        for (int b = 0; b < 4; ++b) {
            // The low byte of a word is printed first: 0x67452301 would read "01234567".
            uint8_t byte = static_cast<uint8_t>(_hash[w] >> (8 * b));
            out[w * 8 + b * 2] = hex[byte >> 4];
            out[w * 8 + b * 2 + 1] = hex[byte & 15];
        }
    }
    return out;
}

} // namespace quadrel
