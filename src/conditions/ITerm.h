#pragma once
// A numeric term of a condition's comparison.
#include "core/IExperienceSource.h"

namespace quadrel {

class ITerm {
public:
    virtual ~ITerm() = default;
    /// The term's value, read anew at every call (of the stored results it is handed, too).
    virtual double evaluate(const IExperienceSource& results) const = 0;
};

} // namespace quadrel
