#pragma once
// The scoring face of the drag modes' floor rows: the game view hands every
// connection of a pad in a mode whose floor is a floor row to the player's
// floor stage through this interface (find it with dynamic_cast on the floor
// stage) and adds the points it returns to the placement's points.
#include <cstdint>
#include <memory>

namespace quadrel {

class PadObject;
class Player;

class IFloorRow {
public:
    virtual ~IFloorRow() = default;
    /// Judges a connection of pad with the drag time score timeScore: star tier, four-star chain and
    /// counters for a placement by the player, a chain reset for an automatic one; returns the bonus points
    /// (gold stars, chain points, pad points; 0 for an automatic placement).
    virtual int32_t addAchivements(bool solvedByUser, int32_t timeScore, Player& player,
                                   const std::shared_ptr<PadObject>& pad) = 0;
};

} // namespace quadrel
