#include "stages/GameOverConveyor.h"

namespace quadrel {

GameOverConveyor::GameOverConveyor(gfx::View& view, gfx::Camera&, Quadrel3D& quadrel3D,
                                   const glm::dvec4& dropPosition, const glm::dvec4&, Player& player)
    : FloorRow(RULES, view, quadrel3D, dropPosition, player) {}

GameOverConveyor::GameOverConveyor(std::shared_ptr<IStageHost> host, std::shared_ptr<IDragHost> drag,
                                   const glm::dvec4& dropPosition)
    : FloorRow(RULES, std::move(host), std::move(drag), dropPosition) {}

} // namespace quadrel
