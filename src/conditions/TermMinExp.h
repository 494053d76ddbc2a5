#pragma once
// The term <minexp>: the smallest experience of the catalogue objects whose
// complete name starts with the prefix (-1 once one was never finished),
// 2147483647 when none matches. Asked of the stored results anew at each
// evaluation.
#include "conditions/ITerm.h"

#include <string>

namespace pugi {
class xml_node;
}

namespace quadrel {

class TermMinExp final : public ITerm {
public:
    /// The term over the names starting with prefix.
    explicit TermMinExp(std::string prefix);
    /// The term over the names starting with element's text.
    explicit TermMinExp(const pugi::xml_node& element);
    /// The name prefix.
    const std::string& prefix() const { return _prefix; }
    /// minExperiences of the stored results with the prefix.
    double evaluate(const IExperienceSource& results) const override;

private:
    std::string _prefix;
};

} // namespace quadrel
