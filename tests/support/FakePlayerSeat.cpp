/*
 * Gives the seat a game player and three separate stages, and logs swaps and ends.
 */
#include "support/FakePlayerSeat.h"

namespace quadrel {

FakePlayerSeat::FakePlayerSeat(IGameMode& mode, Quadrel3D& view, uint32_t index)
    : gamePlayer(std::make_shared<Player>(mode, 0, view, index)), bandStage(std::make_shared<KeepingConveyor>()),
      conveyorStage(std::make_shared<KeepingConveyor>()), floorStage(std::make_shared<KeepingConveyor>()) {}

void FakePlayerSeat::replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) {
    replaced.emplace_back(old, pad);
    // A test may set a stage pointer to null; the swap is recorded above even then.
    for (const auto& stage : {bandStage, conveyorStage, floorStage})
        if (stage) stage->replacePad(old, pad);
}

void FakePlayerSeat::onFinished(bool win) {
    isFinished = true;
    // Keeps every result, so a repeated end shows.
    finishes.push_back(win);
}

} // namespace quadrel
