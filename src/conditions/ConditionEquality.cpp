/*
 * Reads two terms from an element, or takes them ready-made, and compares their values on each
 * evaluation. The result is a full bit mask, so the and, or and not conditions can combine it
 * bitwise.
 */
#include "conditions/ConditionEquality.h"

#include "conditions/ConditionError.h"
#include "conditions/Terms.h"

#include <pugixml.hpp>

#include <string>

namespace quadrel {

ConditionEquality::ConditionEquality(Comparison comparison, std::shared_ptr<ITerm> left, std::shared_ptr<ITerm> right)
    : _left(std::move(left)), _right(std::move(right)), _comparison(comparison) {}

ConditionEquality::ConditionEquality(Comparison comparison, const pugi::xml_node& element) : _comparison(comparison) {
    for (pugi::xml_node child : element.children()) {
        // Text between the elements, such as white space, is not a term.
        if (child.type() != pugi::node_element) continue;
        if (!_left)
            _left = Terms::Parse(child);
        else {
            _right = Terms::Parse(child);
            // Leaving at the second term means the throw below is reached only with one term or
            // none.
            return;
        }
    }
    throw ConditionError("<" + std::string(element.name()) + "> needs two terms, has " + (_left ? "one" : "none"));
}

ConditionResult ConditionEquality::evaluate(const IExperienceSource& results) const {
    const double left = _left->evaluate(results);
    const double right = _right->evaluate(results);
    bool holds = false;
    switch (_comparison) {
    case Comparison::Less: holds = left < right; break;
    case Comparison::LessOrEqual: holds = left <= right; break;
    case Comparison::Greater: holds = left > right; break;
    case Comparison::GreaterOrEqual: holds = left >= right; break;
    case Comparison::Equal: holds = left == right; break;
    case Comparison::NotEqual: holds = left != right; break;
    }
    // For Less, terms 2 and 3 give -1, while 3 and 3 give 0.
    return holds ? -1 : 0;
}

} // namespace quadrel
