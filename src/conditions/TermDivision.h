#pragma once
// The term <div>: the first part's value divided by each later part's value in
// order (no parts: 1). A division by 0 gives an infinity or not-a-number.
#include "conditions/CompoundParts.h"
#include "conditions/ICompoundTerm.h"

namespace pugi {
class xml_node;
}

namespace quadrel {

class TermDivision final : public CompoundParts<ICompoundTerm, ITerm, TermDivision> {
public:
    /// No parts yet.
    TermDivision() = default;
    /// Parts parsed from every child element of element, in order.
    explicit TermDivision(const pugi::xml_node& element);
    /// The value of the parts combined.
    double evaluate(const IExperienceSource& results) const override;
};

} // namespace quadrel
