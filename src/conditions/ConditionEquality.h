#pragma once
// A comparison of two terms (l, le, g, ge, e, ne): -1 when it holds, else 0.
// Every comparison with not-a-number is false, except "not equal", which is true.
#include "core/ICondition.h"
#include "conditions/ITerm.h"

#include <memory>

namespace pugi {
class xml_node;
}

namespace quadrel {

class ConditionEquality final : public ICondition {
public:
    /// The comparison, named after its element.
    enum class Comparison { Less, LessOrEqual, Greater, GreaterOrEqual, Equal, NotEqual };

    /// left compared with right (neither null).
    ConditionEquality(Comparison comparison, std::shared_ptr<ITerm> left, std::shared_ptr<ITerm> right);
    /// The first two child elements of element as left and right terms (further children are
    /// ignored); throws ConditionError when element has fewer than two child elements.
    ConditionEquality(Comparison comparison, const pugi::xml_node& element);

    /// The comparison chosen at parse time.
    Comparison comparison() const { return _comparison; }
    /// -1 when the comparison of the two terms' values holds, else 0.
    ConditionResult evaluate(const IExperienceSource& results) const override;

private:
    std::shared_ptr<ITerm> _left;
    std::shared_ptr<ITerm> _right;
    Comparison _comparison;
};

} // namespace quadrel
