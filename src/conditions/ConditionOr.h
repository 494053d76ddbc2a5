#pragma once
// True when any part is: 0, then the bitwise OR of each part's result in order
// (no parts: 0). Every part is evaluated, in order, with no short cut.
#include "conditions/CompoundParts.h"
#include "conditions/ICompoundCondition.h"

namespace pugi {
class xml_node;
}

namespace quadrel {

class ConditionOr final : public CompoundParts<ICompoundCondition, ICondition, ConditionOr> {
public:
    /// No parts yet.
    ConditionOr() = default;
    /// Parts parsed from every child element of element, in order.
    explicit ConditionOr(const pugi::xml_node& element);
    /// The combined result of the parts.
    ConditionResult evaluate(const IExperienceSource& results) const override;
};

} // namespace quadrel
