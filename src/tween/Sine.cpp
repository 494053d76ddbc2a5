/*
 * Maps progress 0 to b and progress 1 to b + c along a quarter wave, or a half wave for easeInOut.
 */
#include "tween/Sine.h"

#include <cmath>
#include <numbers>

namespace quadrel {

using std::numbers::pi;

double Sine::easeIn(double t, double b, double c) { return b + c - c * std::cos(t * pi / 2); }

double Sine::easeOut(double t, double b, double c) { return b + c * std::sin(t * pi / 2); }

double Sine::easeInOut(double t, double b, double c) { return b - c * (std::cos(pi * t) - 1) / 2; }

} // namespace quadrel
