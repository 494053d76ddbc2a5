#include "conditions/ConditionTrue.h"

namespace quadrel {

ConditionResult ConditionTrue::evaluate() { return -1; }

} // namespace quadrel
