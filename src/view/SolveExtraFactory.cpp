/*
 * Each call builds a new extra tied to this factory, using what record() returns.
 */
#include "view/SolveExtraFactory.h"

#include "view/SolveExtra.h"

namespace quadrel {

std::shared_ptr<IExtra> SolveExtraFactory::create(int32_t, int32_t) {
    return std::make_shared<SolveExtra>(*this, record());
}

} // namespace quadrel
