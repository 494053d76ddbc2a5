#pragma once
// The term <sub>: the first part's value minus each later part's value in order
// (no parts: 0).
#include "conditions/CompoundParts.h"
#include "conditions/ICompoundTerm.h"

namespace pugi {
class xml_node;
}

namespace quadrel {

class TermSubtraction final : public CompoundParts<ICompoundTerm, ITerm, TermSubtraction> {
public:
    /// No parts yet.
    TermSubtraction() = default;
    /// Parts parsed from every child element of element, in order.
    explicit TermSubtraction(const pugi::xml_node& element);
    /// The value of the parts combined.
    double evaluate(const IExperienceSource& results) const override;
};

} // namespace quadrel
