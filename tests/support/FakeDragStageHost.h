#pragma once
// The running game as the drag stages see it, for their tests: the stage
// host fake (real 3D view, recorded stars, counters, solves, ...) plus what
// the pipe bands and floor rows ask beyond it: the hand, the connect clock,
// the cell counts, the player's conveyor stage and floor counter, the wall
// clock, the landing splash, the pointer chain, the view's own clicks and the
// finger demo's game side.
#include "stages/IDragHost.h"
#include "support/FakeStageHost.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace quadrel {

class FakeDragStageHost : public FakeStageHost, public IDragHost {
public:
    using FakeStageHost::FakeStageHost;

    bool leftHand() const override { return left; }
    double timeSinceLastConnect() const override { return sinceConnect; }
    void setAutoFlipIgnoreDefaultTime(double seconds) override { autoFlipIgnore = seconds; }
    bool tutorialDialogVisible() const override { return dialog; }
    double now() const override { return clock; }
    int32_t remainingPads() const override { return remaining; }
    int32_t neighbouredPads() const override { return neighboured; }
    void setPadDroppedFixed(bool fixed) override { droppedFixed = fixed; }
    IPadHolder* conveyor() const override { return conveyorStage; }
    void playLandingSound() override { ++splashes; }
    void addMouseControl(IMouseControl* ctrl) override { chain.push_back(ctrl); }
    void removeMouseControl(IMouseControl* ctrl) override { std::erase(chain, ctrl); }
    void viewClick(gfx::Node*, double x, double y, bool, bool, bool) override { viewClicks.emplace_back(x, y); }
    std::shared_ptr<ITutorialHost> tutorialHost() const override { return tutorial; }

    bool left = false;
    double sinceConnect = 100;
    double autoFlipIgnore = 0;
    bool dialog = false;
    double clock = 1000;
    int32_t remaining = 100, neighboured = 5;
    bool droppedFixed = false;
    IConveyor* conveyorStage = nullptr;
    std::shared_ptr<ITutorialHost> tutorial;
    int32_t splashes = 0;
    std::vector<IMouseControl*> chain;
    std::vector<std::pair<double, double>> viewClicks;
};

} // namespace quadrel
