#pragma once
// The always-true condition: an empty or faulty condition text, or <true/>.
// The content browser tells unconditioned entries by this class.
#include "core/ICondition.h"

namespace quadrel {

class ConditionTrue final : public ICondition {
public:
    /// Always -1.
    ConditionResult evaluate(const IExperienceSource& results) const override;
};

} // namespace quadrel
