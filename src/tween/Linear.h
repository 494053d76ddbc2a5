#pragma once
// The linear easing.

namespace quadrel {

class Linear {
public:
    /// c t + b.
    static double easeNone(double t, double b, double c);
};

} // namespace quadrel
