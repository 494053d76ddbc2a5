/*
 * Parses child elements into parts and folds their results into one bit mask.
 */
#include "conditions/ConditionAnd.h"

#include "conditions/Conditions.h"

#include <pugixml.hpp>

namespace quadrel {

ConditionAnd::ConditionAnd(const pugi::xml_node& element) {
    for (pugi::xml_node child : element.children())
        if (child.type() == pugi::node_element) _parts.push_back(Conditions::Parse(child));
}

ConditionResult ConditionAnd::evaluate(const IExperienceSource& results) const {
    // All bits set is neutral for AND: -1 & -1 & 0 gives 0.
    ConditionResult result = -1;
    for (const auto& part : _parts) result &= part->evaluate(results);
    return result;
}

} // namespace quadrel
