#pragma once
// A condition made of a growable sequence of parts (and, or).
#include "core/ICondition.h"

#include <cstdint>
#include <memory>

namespace quadrel {

class ICompoundCondition : public ICondition {
public:
    /// Appends part; a part of this same class is taken apart and its parts appended one by one.
    virtual void add(std::shared_ptr<ICondition> part) = 0;
    /// The number of parts.
    virtual int32_t length() const = 0;
    /// Part i; throws std::out_of_range for an index outside 0..length()-1.
    virtual std::shared_ptr<ICondition> getPart(int32_t i) const = 0;
    /// Replaces part i; throws std::out_of_range for an index outside 0..length()-1.
    virtual void setPart(int32_t i, std::shared_ptr<ICondition> part) = 0;
};

} // namespace quadrel
