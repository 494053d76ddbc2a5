/*
 * Sums the terms that Terms::Parse builds from the child elements; Parse calls this constructor in
 * turn, so sums nest as deep as NestingGuard allows.
 */
#include "conditions/TermAddition.h"

#include "conditions/Terms.h"

#include <pugixml.hpp>

namespace quadrel {

TermAddition::TermAddition(const pugi::xml_node& element) {
    for (pugi::xml_node child : element.children())
        if (child.type() == pugi::node_element) _parts.push_back(Terms::Parse(child));
}

double TermAddition::evaluate(const IExperienceSource& results) const {
    double value = 0;
    for (const auto& part : _parts) value += part->evaluate(results);
    return value;
}

} // namespace quadrel
