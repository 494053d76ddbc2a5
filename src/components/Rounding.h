#pragma once
// The HUD's rounding: R(v) = floor(v + 0.5), the nearest whole number with
// halves going up, negative values too (R(2.5) = 3, R(-2.5) = -2).
#include <cmath>

namespace quadrel {

class Rounding {
public:
    /// floor(v + 0.5).
    static double R(double v) { return std::floor(v + 0.5); }
};

} // namespace quadrel
