/*
 * A floor row set apart only by its constant RULES, which the constructor passes to FloorRow along
 * with its own arguments unchanged.
 */
#include "conveyor/GameOverConveyor.h"

namespace quadrel {

const FloorRow::Rules GameOverConveyor::RULES{0, 25, true, false, -3, "nstars3", false};

GameOverConveyor::GameOverConveyor(gfx::View& view, gfx::Camera& camera, Quadrel3D& quadrel3D,
                                   const glm::dvec4& dropPosition, const glm::dvec4& conveyorEnd, Player& player)
    : FloorRow(RULES, view, camera, quadrel3D, dropPosition, conveyorEnd, player) {}

} // namespace quadrel
