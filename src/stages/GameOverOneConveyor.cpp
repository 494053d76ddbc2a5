/*
 * Differs from the other floor row only in the RULES handed to FloorRow.
 */
#include "stages/GameOverOneConveyor.h"

namespace quadrel {

GameOverOneConveyor::GameOverOneConveyor(std::shared_ptr<IStageHost> host, std::shared_ptr<IDragHost> drag,
                                         const glm::dvec4& dropPosition)
    : FloorRow(RULES, std::move(host), std::move(drag), dropPosition) {}

} // namespace quadrel
