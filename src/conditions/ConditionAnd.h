#pragma once
// True when every part is: -1, then the bitwise AND of each part's result in
// order (no parts: -1). Every part is evaluated, in order, with no short cut.
#include "conditions/CompoundParts.h"
#include "conditions/ICompoundCondition.h"

namespace pugi {
class xml_node;
}

namespace quadrel {

class ConditionAnd final : public CompoundParts<ICompoundCondition, ICondition, ConditionAnd> {
public:
    /// No parts yet.
    ConditionAnd() = default;
    /// Parts parsed from every child element of element, in order.
    explicit ConditionAnd(const pugi::xml_node& element);
    /// The combined result of the parts.
    ConditionResult evaluate(const IExperienceSource& results) const override;
};

} // namespace quadrel
