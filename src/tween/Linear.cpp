/*
 * Moves evenly from b at t = 0 to b + c at t = 1.
 */
#include "tween/Linear.h"

namespace quadrel {

double Linear::easeNone(double t, double b, double c) { return c * t + b; }

} // namespace quadrel
