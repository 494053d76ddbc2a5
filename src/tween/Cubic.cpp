/*
 * Computes cubic easings, easeInOut by rescaling the other two.
 */
#include "tween/Cubic.h"

namespace quadrel {

double Cubic::easeIn(double t, double b, double c) { return c * t * t * t + b; }

double Cubic::easeOut(double t, double b, double c) {
    double u = 1 - t;
    return b + c - c * u * u * u;
}

double Cubic::easeInOut(double t, double b, double c) {
    // With b = 0, c = 8, t = 0.75: easeOut(0.5, 4, 4) = 7.5.
    double u = 2 * t, h = c / 2;
    return u < 1 ? easeIn(u, b, h) : easeOut(u - 1, b + h, h);
}

} // namespace quadrel
