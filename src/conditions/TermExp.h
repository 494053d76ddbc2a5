#pragma once
// The term <exp>: the summed experience of the finished stored items whose
// name starts with the prefix, -1 when there is none. Asked of the stored
// results anew at each evaluation.
#include "conditions/ITerm.h"

#include <string>

namespace pugi {
class xml_node;
}

namespace quadrel {

class TermExp final : public ITerm {
public:
    /// The term over the names starting with prefix.
    explicit TermExp(std::string prefix);
    /// The term over the names starting with element's text.
    explicit TermExp(const pugi::xml_node& element);
    /// The name prefix.
    const std::string& prefix() const { return _prefix; }
    /// sumExperiences of the stored results with the prefix.
    double evaluate(const IExperienceSource& results) const override;

private:
    std::string _prefix;
};

} // namespace quadrel
