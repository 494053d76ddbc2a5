#pragma once
// The fake stage host with what the belt and the tray ask beyond the other
// stages: the player's floor stage, a physics world (its own, or the one a
// test names, such as the game view's, which pads join), the clip
// set-ups requested, the object the pointer finds, and the drags and clicks
// handed to the game view.
#include "physics/Physics.h"
#include "stages/IBeltHost.h"
#include "stages/ITrayHost.h"
#include "support/FakeStageHost.h"

#include <memory>
#include <vector>

namespace quadrel {

class FakeTrayStageHost : public FakeStageHost, public IBeltHost, public ITrayHost {
public:
    using FakeStageHost::FakeStageHost;

    struct Drag {
        std::shared_ptr<PadObject> pad;  // null for the end of a drag
        double viewX, viewY;
    };

    IDropArea* floor() const override { return floorStage; }
    void onNewClipPlanes() override { ++clipSetUps; }
    Physics* physics() const override { return sharedWorld ? sharedWorld : world.get(); }
    gfx::Node* computeMouseOver(double, double) const override { return underPointer; }
    void dragPadStart(const std::shared_ptr<PadObject>& pad, double viewX, double viewY) override {
        drags.push_back({pad, viewX, viewY});
        dragging = true;
    }
    void dragPadEnd(double viewX, double viewY) override {
        drags.push_back({nullptr, viewX, viewY});
        dragging = false;
    }
    bool isPadDragged() const override { return dragging; }
    void onViewClick(gfx::Node*, double, double, bool, bool, bool) override { ++viewClicks; }

    IConveyor* floorStage = nullptr;
    int clipSetUps = 0;
    std::unique_ptr<Physics> world = std::make_unique<Physics>();
    Physics* sharedWorld = nullptr;  // answered instead of world when set
    gfx::Node* underPointer = nullptr;
    std::vector<Drag> drags;
    bool dragging = false;
    int viewClicks = 0;
};

} // namespace quadrel
