#pragma once
// A condition text that cannot be evaluated as a whole: a comparison without two
// terms, a not without a part, or nesting deeper than the parser takes. The text
// that holds it counts as the always-true condition.
#include <stdexcept>
#include <string>

namespace quadrel {

class ConditionError : public std::runtime_error {
public:
    /// A fault described by what.
    explicit ConditionError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace quadrel
