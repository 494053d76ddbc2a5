#pragma once
// The floor row of Single Stack: the row slides towards its end at 30 units
// per second, a pad reaching the end is placed automatically at a cost of 6
// stars, and a pad taken from the row and dropped back far upstream costs 1.
#include "conveyor/FloorRow.h"

namespace quadrel {

class GameOverOneConveyor final : public FloorRow {
public:
    /// The rules of this row.
    static const Rules RULES;
    /// A row of view and game view for player, laid out from the drop position.
    GameOverOneConveyor(gfx::View& view, gfx::Camera& camera, Quadrel3D& quadrel3D, const glm::dvec4& dropPosition,
                        const glm::dvec4& conveyorEnd, Player& player);
};

} // namespace quadrel
