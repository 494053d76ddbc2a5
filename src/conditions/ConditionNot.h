#pragma once
// The negation of one part: the part's result XOR -1.
#include "core/ICondition.h"

#include <memory>

namespace pugi {
class xml_node;
}

namespace quadrel {

class ConditionNot final : public ICondition {
public:
    /// The negation of part, which must not be null.
    explicit ConditionNot(std::shared_ptr<ICondition> part);
    /// The negation of element's first child element (further children are ignored);
    /// throws ConditionError when element has no child element.
    explicit ConditionNot(const pugi::xml_node& element);
    /// Replaces the part (not null).
    void add(std::shared_ptr<ICondition> part);
    /// The negated part.
    const std::shared_ptr<ICondition>& part() const { return _part; }
    /// The part's result XOR -1.
    ConditionResult evaluate(const IExperienceSource& results) const override;

private:
    std::shared_ptr<ICondition> _part;
};

} // namespace quadrel
