#pragma once
// Power-4 easings (t the progress, b the start, c the change).

namespace quadrel {

class Quart {
public:
    /// c t^4 + b.
    static double easeIn(double t, double b, double c);
    /// b + c - c (1 - t)^4.
    static double easeOut(double t, double b, double c);
    /// easeIn over the first half, easeOut over the second, each covering half the change.
    static double easeInOut(double t, double b, double c);
};

} // namespace quadrel
