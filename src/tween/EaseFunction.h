#pragma once
// An easing: (linear progress t of the pass 0..1, start value b, change c) -> value.
#include <functional>

namespace quadrel {

using EaseFunction = std::function<double(double t, double b, double c)>;

} // namespace quadrel
