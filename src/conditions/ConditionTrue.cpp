/*
 * Gives the all-bits-set result without reading the stored results.
 */
#include "conditions/ConditionTrue.h"

namespace quadrel {

ConditionResult ConditionTrue::evaluate(const IExperienceSource&) const { return -1; }

} // namespace quadrel
