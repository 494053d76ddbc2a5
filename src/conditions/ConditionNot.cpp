/*
 * Holds one condition and inverts its result bit by bit.
 */
#include "conditions/ConditionNot.h"

#include "conditions/ConditionError.h"
#include "conditions/Conditions.h"

#include <pugixml.hpp>

namespace quadrel {

ConditionNot::ConditionNot(std::shared_ptr<ICondition> part) : _part(std::move(part)) {}

ConditionNot::ConditionNot(const pugi::xml_node& element) {
    const pugi::xml_node first = element.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    if (!first) throw ConditionError("<not> holds no condition");
    _part = Conditions::Parse(first);
}

void ConditionNot::add(std::shared_ptr<ICondition> part) { _part = std::move(part); }

// XOR with -1 flips every bit, so -1 becomes 0 and 0 becomes -1. A part returning 1 would give -2,
// still non-zero, so parts should return only 0 or -1.
ConditionResult ConditionNot::evaluate(const IExperienceSource& results) const { return _part->evaluate(results) ^ -1; }

} // namespace quadrel
