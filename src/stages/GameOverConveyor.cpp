/*
 * Passes this row's RULES to FloorRow, which supplies all of its behaviour.
 */
#include "stages/GameOverConveyor.h"

namespace quadrel {

GameOverConveyor::GameOverConveyor(std::shared_ptr<IStageHost> host, std::shared_ptr<IDragHost> drag,
                                   const glm::dvec4& dropPosition)
    : FloorRow(RULES, std::move(host), std::move(drag), dropPosition) {}

} // namespace quadrel
