/*
 * The minimum equals the maximum, so the count is fixed at 3, or at 0 when excluded() holds; both
 * must change together.
 */
#include "view/ScoreExtraFactory.h"

#include "view/ScoreExtra.h"

namespace quadrel {

int32_t ScoreExtraFactory::getMaxInstances(int32_t, int32_t) { return excluded() ? 0 : INSTANCES; }

int32_t ScoreExtraFactory::getMinInstances(int32_t, int32_t) { return excluded() ? 0 : INSTANCES; }

std::shared_ptr<IExtra> ScoreExtraFactory::create(int32_t, int32_t) {
    return std::make_shared<ScoreExtra>(*this, record());
}

} // namespace quadrel
