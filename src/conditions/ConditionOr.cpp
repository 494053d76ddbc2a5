/*
 * Parses child elements into parts and merges their results into one bit mask.
 */
#include "conditions/ConditionOr.h"

#include "conditions/Conditions.h"

#include <pugixml.hpp>

namespace quadrel {

ConditionOr::ConditionOr(const pugi::xml_node& element) {
    for (pugi::xml_node child : element.children())
        if (child.type() == pugi::node_element) _parts.push_back(Conditions::Parse(child));
}

ConditionResult ConditionOr::evaluate(const IExperienceSource& results) const {
    // No bits set is neutral for OR: 0 | 0 | -1 gives -1.
    ConditionResult result = 0;
    for (const auto& part : _parts) result |= part->evaluate(results);
    return result;
}

} // namespace quadrel
