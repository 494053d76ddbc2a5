/*
 * Follows one cosine period: b = 1 and extremeValue = 3 give 2 at t = 0.25.
 */
#include "tween/Bump.h"

#include <cmath>
#include <numbers>

namespace quadrel {

EaseFunction Bump::GetBump(double extremeValue) {
    return [extremeValue](double t, double b, double /*c*/) {
        return b + (extremeValue - b) * (1 - std::cos(2 * std::numbers::pi * t)) / 2;
    };
}

} // namespace quadrel
