#pragma once
// The bump easing: rises from the start value to an extreme at half time and
// returns to the start at the end of the pass, whatever the change.
#include "tween/EaseFunction.h"

namespace quadrel {

class Bump {
public:
    /// b + (extremeValue - b)(1 - cos(2 pi t)) / 2.
    static EaseFunction GetBump(double extremeValue);
};

} // namespace quadrel
