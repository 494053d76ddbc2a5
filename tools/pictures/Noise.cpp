/*
 * Builds noise in layers: hash scrambles a lattice point, value blends the four surrounding
 * points, and fractal sums ever finer layers of value.
 */
#include "pictures/Noise.h"

#include <cmath>

namespace quadrel {

uint32_t Noise::hash(int32_t x, int32_t y, uint32_t seed) {
    // Unsigned conversion makes negative coordinates wrap in a defined way.
    uint32_t h = seed * 0x9E3779B9u ^ uint32_t(x) * 0x85EBCA6Bu ^ uint32_t(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

double Noise::value(double x, double y, uint32_t seed) {
    const double fx = std::floor(x), fy = std::floor(y);
    const int32_t ix = int32_t(fx), iy = int32_t(fy);
    double tx = x - fx, ty = y - fy;
    // Easing flattens the slope at lattice lines, so neighbouring cells join without a crease.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const double a = unit(ix, iy, seed), b = unit(ix + 1, iy, seed);
    const double c = unit(ix, iy + 1, seed), d = unit(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

double Noise::fractal(double x, double y, int octaves, uint32_t seed) {
    double sum = 0, weight = 0.5, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += value(x, y, seed + uint32_t(o) * 101u) * weight;
        total += weight;
        x *= 2.03;
        y *= 2.03;
        weight *= 0.5;
    }
    // Dividing by the weights used (0.875 for three octaves) keeps the range; octaves must be at
    // least 1.
    return sum / total;
}

} // namespace quadrel
