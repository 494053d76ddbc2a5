/*
 * Each call builds a new extra tied to this factory, using what record() returns.
 */
#include "view/RedropExtraFactory.h"

#include "view/RedropExtra.h"

namespace quadrel {

std::shared_ptr<IExtra> RedropExtraFactory::create(int32_t, int32_t) {
    return std::make_shared<RedropExtra>(*this, record());
}

} // namespace quadrel
