#pragma once
// One player of a running game as the game view's placement and end of game
// see it, for tests: a game player of the view for its number (its own
// stages and groups stay unused), three fake stages (replaceable), the pads
// that joined its conveyor group, the swaps and ends it was told of, and the
// points credited to it when flying scores land.
#include "view/IPlayerSeat.h"
#include "hud/IScoreReceiver.h"
#include "support/KeepingConveyor.h"
#include "view/Player.h"

#include <memory>
#include <utility>
#include <vector>

namespace quadrel {

/// Adds up the points that land.
class ScoreTally : public IScoreReceiver {
public:
    void updateScore(int32_t points) override {
        total += points;
        landings.push_back(points);
    }
    int32_t total = 0;
    std::vector<int32_t> landings;
};

class FakePlayerSeat : public IPlayerSeat {
public:
    /// Player index of view's game in mode, with a band, conveyor and floor that keep nothing.
    FakePlayerSeat(IGameMode& mode, Quadrel3D& view, uint32_t index);

    IPlayer& player() override { return *gamePlayer; }
    bool finished() const override { return isFinished; }
    IConveyor* band() const override { return bandStage.get(); }
    IConveyor* conveyor() const override { return conveyorStage.get(); }
    IConveyor* floor() const override { return floorStage.get(); }
    void addConveyorPad(const std::shared_ptr<PadObject>& pad) override { conveyorGroup.push_back(pad); }
    void replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) override;
    void onFinished(bool win) override;
    std::shared_ptr<IScoreReceiver> scoreReceiver() override { return score; }

    std::shared_ptr<Player> gamePlayer;
    bool isFinished = false;
    std::shared_ptr<KeepingConveyor> bandStage, conveyorStage, floorStage;
    PadList conveyorGroup;
    std::vector<std::pair<std::shared_ptr<PadObject>, std::shared_ptr<PadObject>>> replaced;
    std::vector<bool> finishes;
    std::shared_ptr<ScoreTally> score = std::make_shared<ScoreTally>();
};

} // namespace quadrel
