#include "support/FakeGameMode.h"

namespace quadrel {

FakeGameMode::FakeGameMode() { renewStages(); }

void FakeGameMode::renewStages(const std::string& suffix) {
    bandStage = std::make_shared<FakeConveyor>("band" + suffix, journal);
    conveyorStage = std::make_shared<FakeConveyor>("conveyor" + suffix, journal);
    floorStage = std::make_shared<FakeConveyor>("floor" + suffix, journal);
    flyingStage = std::make_shared<FakeConveyor>("flying" + suffix, journal);
    tableStage = std::make_shared<FakeConveyor>("table" + suffix, journal);
}

BandKind FakeGameMode::band() const {
    if (!bandStage) return {};
    return [this, stage = bandStage](gfx::View&, GameScreen&, Quadrel3D&, bool redrop, Player& player) {
        redropSeen.push_back(redrop);
        playersSeen.push_back(&player);
        return std::shared_ptr<IConveyor>(stage);
    };
}

ConveyorKind FakeGameMode::conveyor() const {
    if (!conveyorStage) return {};
    return [this, stage = conveyorStage](Quadrel3D&, gfx::View&, gfx::Camera&, const glm::dvec4& start,
                                         const glm::dvec4& end, Player&) {
        conveyorPoints.emplace_back(start, end);
        return std::shared_ptr<IConveyor>(stage);
    };
}

FloorKind FakeGameMode::floor() const {
    if (!floorStage) return {};
    return [this, stage = floorStage](gfx::View&, gfx::Camera&, Quadrel3D&, const glm::dvec4& drop,
                                      const glm::dvec4& end, Player&) {
        floorPoints.emplace_back(drop, end);
        return std::shared_ptr<IConveyor>(stage);
    };
}

FlyingKind FakeGameMode::flying() const {
    if (!flyingStage) return {};
    return [stage = flyingStage](gfx::View&, GameScreen&, Quadrel3D&, Player&) {
        return std::shared_ptr<IConveyor>(stage);
    };
}

FloorKind FakeGameMode::flatShowAllFloor() const {
    if (!tableStage) return {};
    return [this, stage = tableStage](gfx::View&, gfx::Camera&, Quadrel3D&, const glm::dvec4& drop,
                                      const glm::dvec4& end, Player&) {
        floorPoints.emplace_back(drop, end);
        return std::shared_ptr<IConveyor>(stage);
    };
}

} // namespace quadrel
