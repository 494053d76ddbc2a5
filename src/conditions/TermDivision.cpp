/*
 * Divides from left to right: parts 24, 4 and 2 give 24 / 4 = 6, then 6 / 2 = 3.
 */
#include "conditions/TermDivision.h"

#include "conditions/Terms.h"

#include <pugixml.hpp>

namespace quadrel {

TermDivision::TermDivision(const pugi::xml_node& element) {
    for (pugi::xml_node child : element.children())
        if (child.type() == pugi::node_element) _parts.push_back(Terms::Parse(child));
}

double TermDivision::evaluate(const IExperienceSource& results) const {
    // front() below must not meet an empty list.
    if (_parts.empty()) return 1;
    double value = _parts.front()->evaluate(results);
    for (size_t i = 1; i < _parts.size(); ++i) value /= _parts[i]->evaluate(results);
    return value;
}

} // namespace quadrel
