#pragma once
// A game mode for tests of the players: its kinds hand out the fake stages it
// holds (band, conveyor, floor, flying, and the table for a flat figure that
// shows all pads) and record what they were given; a stage left null makes
// its kind empty. The counters are kept per player and key.
#include "figure/IGameMode.h"
#include "support/FakeConveyor.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quadrel {

class FakeGameMode : public IGameMode {
public:
    /// A mode whose stages write to one shared journal.
    FakeGameMode();

    std::string id() const override { return modeId; }
    std::string name() const override { return modeId; }
    std::string toString() const override { return modeId; }
    uint32_t players() const override { return playerCount; }
    bool redrop() const override { return redropFlag; }
    BandKind band() const override;
    ConveyorKind conveyor() const override;
    FloorKind floor() const override;
    FlyingKind flying() const override;
    FloorKind flatShowAllFloor() const override;
    LayoutKind layout() const override { return {}; }
    uint32_t orFlags() const override { return 0; }
    uint32_t andFlags() const override { return ~0u; }
    bool pause() const override { return true; }
    IConveyor* getTutorialMaster() override { return nullptr; }
    void achieve(uint32_t player, const std::string& key, int32_t value) override { counters[{player, key}] += value; }
    int32_t actAchievement(uint32_t player, const std::string& key) override { return counters[{player, key}]; }
    void resetAchievements() override { counters.clear(); }
    void finalizeAchievements() override {}
    void showAchievements(IAchievementScreen&) override {}
    std::vector<std::string> getAchievements() override { return {}; }
    int32_t computeEndScore(double, int32_t, int32_t, uint32_t) override { return 0; }
    double computePadScale(uint32_t, double actScale, double) override { return actScale; }

    /// Fresh stages (for a second player), named with suffix ("band1", ...), writing to the same journal.
    void renewStages(const std::string& suffix = "");

    std::string modeId = "fake";
    uint32_t playerCount = 1;
    bool redropFlag = false;
    std::shared_ptr<FakeConveyor::Journal> journal = std::make_shared<FakeConveyor::Journal>();
    std::shared_ptr<FakeConveyor> bandStage, conveyorStage, floorStage, flyingStage, tableStage;
    std::map<std::pair<uint32_t, std::string>, int32_t> counters;

    // What the kinds were given.
    mutable std::vector<bool> redropSeen;
    mutable std::vector<std::pair<glm::dvec4, glm::dvec4>> conveyorPoints, floorPoints;
    mutable std::vector<Player*> playersSeen;
};

} // namespace quadrel
