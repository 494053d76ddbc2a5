#pragma once
// The terms of the condition language: arithmetic over numbers and the
// experience read from the stored results.
#include "conditions/ITerm.h"

#include <memory>
#include <string>

namespace pugi {
class xml_node;
}

namespace quadrel {

class Terms {
public:
    /// The term of element: an unknown name is logged and counts 0. Throws ConditionError
    /// for too deep a nesting.
    static std::shared_ptr<ITerm> Parse(const pugi::xml_node& element);
    /// The text of element (a val, exp or minexp): its text children joined, white space
    /// cut from both ends.
    static std::string text(const pugi::xml_node& element);
};

} // namespace quadrel
