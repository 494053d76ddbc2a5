#pragma once
// The term <val>: a number read once, when the condition is parsed.
#include "conditions/ITerm.h"

namespace pugi {
class xml_node;
}

namespace quadrel {

class TermNumber final : public ITerm {
public:
    /// The number value.
    explicit TermNumber(double value);
    /// The leading real of element's text; not-a-number when the text holds none.
    explicit TermNumber(const pugi::xml_node& element);
    /// The number.
    double value() const { return _value; }
    /// Replaces the number.
    void setValue(double value) { _value = value; }
    /// The number.
    double evaluate(const IExperienceSource& results) const override;

private:
    double _value;
};

} // namespace quadrel
