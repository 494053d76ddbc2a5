#pragma once
// Power-3 easings (t the progress, b the start, c the change).

namespace quadrel {

class Cubic {
public:
    /// c t^3 + b.
    static double easeIn(double t, double b, double c);
    /// b + c - c (1 - t)^3.
    static double easeOut(double t, double b, double c);
    /// easeIn over the first half, easeOut over the second, each covering half the change.
    static double easeInOut(double t, double b, double c);
};

} // namespace quadrel
