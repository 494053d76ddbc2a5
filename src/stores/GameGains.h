#pragma once
// What one finished game added to the stored results, as the results screen tallies it.
#include <cstdint>

namespace quadrel {

struct GameGains {
    /// Stars beyond the item's best before (0 to 3).
    int32_t experience = 0;
    /// 1 for the item's first three-star finish, else 0.
    int32_t goldExperience = 0;
    /// Points beyond the best score before.
    int32_t score = 0;
    /// Four-star placements and gold stars beyond the bests before.
    int32_t stars4 = 0;
    int32_t goldStars = 0;
    /// The score beats the best stored before.
    bool record = false;
};

} // namespace quadrel
