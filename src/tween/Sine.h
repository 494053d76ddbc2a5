#pragma once
// Sine easings (t the progress, b the start, c the change).

namespace quadrel {

class Sine {
public:
    /// b + c - c cos(t pi / 2).
    static double easeIn(double t, double b, double c);
    /// b + c sin(t pi / 2).
    static double easeOut(double t, double b, double c);
    /// b - c (cos(pi t) - 1) / 2.
    static double easeInOut(double t, double b, double c);
};

} // namespace quadrel
