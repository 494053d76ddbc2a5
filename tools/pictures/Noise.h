#pragma once
// Deterministic value noise and hashing for the picture generators: the same
// coordinates and seed always give the same values, on every machine.
#include <cstdint>

namespace quadrel {

class Noise {
public:
    /// A well-mixed 32-bit hash of three integers.
    static uint32_t hash(int32_t x, int32_t y, uint32_t seed);
    /// Uniform value in [0, 1) from the hash.
    static double unit(int32_t x, int32_t y, uint32_t seed) { return hash(x, y, seed) / 4294967296.0; }
    /// Smooth value noise in [0, 1) at (x, y), features of size 1.
    static double value(double x, double y, uint32_t seed);
    /// Sum of `octaves` layers of value noise, each of half the size and weight, in [0, 1).
    static double fractal(double x, double y, int octaves, uint32_t seed);
};

} // namespace quadrel
