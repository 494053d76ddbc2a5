#pragma once
// A floor stage that judges drag placements: the floor rows of the stack and
// search modes. The game view asks its player's floor stage for this face
// after a placement and lets it add the star tiers, the four-star chain and
// the counters; the floor rows implement it.
#include <cstdint>
#include <memory>

namespace quadrel {

class IPlayer;
class PadObject;

class IFloorRow {
public:
    virtual ~IFloorRow() = default;
    /// Judges a placement of player's pad with the drag time score t (0 to 100); solvedByUser is false for
    /// automatic placements. Returns the extra points of the placement (0 without solvedByUser).
    virtual int32_t addAchivements(bool solvedByUser, int32_t t, IPlayer& player,
                                   const std::shared_ptr<PadObject>& pad) = 0;
};

} // namespace quadrel
