#pragma once
// The term <add>: 0 plus each part's value in order (no parts: 0).
#include "conditions/CompoundParts.h"
#include "conditions/ICompoundTerm.h"

namespace pugi {
class xml_node;
}

namespace quadrel {

class TermAddition final : public CompoundParts<ICompoundTerm, ITerm, TermAddition> {
public:
    /// No parts yet.
    TermAddition() = default;
    /// Parts parsed from every child element of element, in order.
    explicit TermAddition(const pugi::xml_node& element);
    /// The value of the parts combined.
    double evaluate(const IExperienceSource& results) const override;
};

} // namespace quadrel
