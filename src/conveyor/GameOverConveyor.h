#pragma once
// The floor row of Multi Stack (and of the search modes, where no pad reaches
// it): a pad lies where it lands, and a pad still on the row 12 seconds of
// play after it first entered it is placed automatically at a cost of 3 stars.
#include "conveyor/FloorRow.h"

namespace quadrel {

class GameOverConveyor final : public FloorRow {
public:
    /// The rules of this row.
    static const Rules RULES;
    /// A row of view and game view for player, laid out from the drop position.
    GameOverConveyor(gfx::View& view, gfx::Camera& camera, Quadrel3D& quadrel3D, const glm::dvec4& dropPosition,
                     const glm::dvec4& conveyorEnd, Player& player);
};

} // namespace quadrel
