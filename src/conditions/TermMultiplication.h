#pragma once
// The term <mul>: 1 times each part's value in order (no parts: 1).
#include "conditions/CompoundParts.h"
#include "conditions/ICompoundTerm.h"

namespace pugi {
class xml_node;
}

namespace quadrel {

class TermMultiplication final : public CompoundParts<ICompoundTerm, ITerm, TermMultiplication> {
public:
    /// No parts yet.
    TermMultiplication() = default;
    /// Parts parsed from every child element of element, in order.
    explicit TermMultiplication(const pugi::xml_node& element);
    /// The value of the parts combined.
    double evaluate(const IExperienceSource& results) const override;
};

} // namespace quadrel
