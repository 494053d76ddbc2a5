#pragma once
// The star tally of a mode whose owner handed it none: it counts nothing.
#include "stores/IStarTally.h"

namespace quadrel {

class NoStarTally final : public IStarTally {
public:
    void inc4Stars() override {}
    void incGoldStars() override {}
};

} // namespace quadrel
