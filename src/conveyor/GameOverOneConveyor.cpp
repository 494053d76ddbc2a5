/*
 * A floor row that differs from its base only in the constant RULES, handed to FloorRow by the
 * constructor together with its own arguments, unchanged.
 */
#include "conveyor/GameOverOneConveyor.h"

namespace quadrel {

const FloorRow::Rules GameOverOneConveyor::RULES{30, -5, false, true, -6, "nstars6", true};

GameOverOneConveyor::GameOverOneConveyor(gfx::View& view, gfx::Camera& camera, Quadrel3D& quadrel3D,
                                         const glm::dvec4& dropPosition, const glm::dvec4& conveyorEnd,
                                         Player& player)
    : FloorRow(RULES, view, camera, quadrel3D, dropPosition, conveyorEnd, player) {}

} // namespace quadrel
