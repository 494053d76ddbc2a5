#include "stages/GameOverOneConveyor.h"

namespace quadrel {

GameOverOneConveyor::GameOverOneConveyor(gfx::View& view, gfx::Camera&, Quadrel3D& quadrel3D,
                                         const glm::dvec4& dropPosition, const glm::dvec4&, Player& player)
    : FloorRow(RULES, view, quadrel3D, dropPosition, player) {}

GameOverOneConveyor::GameOverOneConveyor(std::shared_ptr<IStageHost> host, std::shared_ptr<IDragHost> drag,
                                         const glm::dvec4& dropPosition)
    : FloorRow(RULES, std::move(host), std::move(drag), dropPosition) {}

} // namespace quadrel
