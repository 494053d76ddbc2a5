#pragma once
// The two roundings of the controls' layout: to the nearest whole pixel with
// halves going upwards (negative values too: R(-2.5) = -2), and to the
// nearest even pixel count.
#include <cmath>

namespace quadrel {

class Rounding {
public:
    /// v rounded to the nearest integer, halves upwards: floor(v + 0.5).
    static double R(double v) { return std::floor(v + 0.5); }
    /// v rounded to the nearest even integer: R(v / 2) * 2.
    static double Even(double v) { return R(v / 2) * 2; }
};

} // namespace quadrel
