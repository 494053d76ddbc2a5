#pragma once
// A star tally that counts the four-star placements and gold stars it is told of.
#include "stores/IStarTally.h"

namespace quadrel {

class CountingStarTally final : public IStarTally {
public:
    void inc4Stars() override { ++fourStars; }
    void incGoldStars() override { ++goldStars; }

    int fourStars = 0;
    int goldStars = 0;
};

} // namespace quadrel
