#pragma once
// An unlock or visibility condition of the catalogue.
#include "core/IExperienceSource.h"

#include <cstdint>

namespace quadrel {

/// -1 (all bits set) for true, 0 for false; parts combine bitwise, readers test bit 0.
using ConditionResult = int32_t;

class ICondition {
public:
    virtual ~ICondition() = default;
    /// Evaluates anew against the stored results it is handed: -1 or 0.
    virtual ConditionResult evaluate(const IExperienceSource& results) const = 0;
};

} // namespace quadrel
