/*
 * Answers the demo from public fields that a test can set, and logs its actions by name in calls.
 * A drag start puts the pad in held and a drag end empties it, so heldPad() follows the demo's own
 * drag. Ending or restarting the tutorial changes the bits that gameFlags() reports, so the demo
 * meets its own effect at the next query. Finger and mouse moves are stored but not logged.
 */
#pragma once
// A game side for the drag tutorial's finger demo: a finger picture, a fixed
// screen, pads at screen points of the test's choice, a held pad that the
// demo's drag takes and lets go, and a record of the calls the demo makes.
#include "stages/ITutorialHost.h"
#include "core/PadFlags.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quadrel {

class FakeTutorialHost : public ITutorialHost {
public:
    glm::dvec2 finger() const override { return fingerAt; }
    void setFinger(const glm::dvec2& p) override { fingerAt = p; }
    // The finger sits at a fixed offset from the point it shows: for (400, 300) it is placed at
    // (370, 210).
    glm::dvec2 fingerFor(const glm::dvec2& s) const override { return s + glm::dvec2(-30, -90); }
    glm::dvec2 restPoint() const override { return rest; }
    double screenHeight() const override { return height; }
    double viewHeight() const override { return height; }
    glm::dvec2 screenPosition(const PadObject& pad) const override {
        // Pads are found by address; one without an entry counts as being at the origin.
        const auto it = padPoints.find(&pad);
        return it == padPoints.end() ? glm::dvec2(0) : it->second;
    }
    glm::dvec2 destScreenPosition(const PadObject&) const override { return cell; }
    bool flipVisible() const override { return flipShown; }
    glm::dvec2 flipPoint() const override { return flip; }
    bool dialogVisible() const override { return dialogShown; }
    std::shared_ptr<PadObject> heldPad() const override { return held; }
    uint32_t gameFlags() const override { return flags; }
    bool finished() const override { return gameFinished; }
    int32_t addedPads() const override { return added; }
    void endTutorial() override {
        // Clears both bits at once and leaves the others, whereas restartTutorial() sets only the
        // active one.
        flags &= ~(PadFlags::FLAG_TUTORIAL_ACTIVE | PadFlags::FLAG_TUTORIAL_DEACTIVATE);
        calls.push_back("endTutorial");
    }
    void restartTutorial() override {
        flags |= PadFlags::FLAG_TUTORIAL_ACTIVE;
        calls.push_back("restartTutorial");
    }
    void setLastMouse(double x, double y) override { lastMouse = {x, y}; }
    void dragPadStart(const std::shared_ptr<PadObject>& pad, double x, double y) override {
        held = pad;
        grabbedAt = {x, y};
        // Runs once held and grabbedAt are set but before the log entry, so whatever the hook logs
        // comes ahead of "dragPadStart".
        if (onGrab) onGrab(pad);
        calls.push_back("dragPadStart");
    }
    void dragPadEnd(double x, double y) override {
        held = nullptr;
        droppedAt = {x, y};
        calls.push_back("dragPadEnd");
    }
    void flipOrientation() override { calls.push_back("flipOrientation"); }

    glm::dvec2 fingerAt{1000, 700};
    glm::dvec2 rest{1000, 700};
    double height = 800;
    glm::dvec2 cell{400, 300};
    glm::dvec2 flip{100, 50};
    bool flipShown = false;
    bool dialogShown = false;
    bool gameFinished = false;
    int32_t added = 0;
    uint32_t flags = PadFlags::FLAG_TUTORIAL | PadFlags::FLAG_TUTORIAL_ACTIVE;
    std::shared_ptr<PadObject> held;
    std::map<const PadObject*, glm::dvec2> padPoints;
    std::function<void(const std::shared_ptr<PadObject>&)> onGrab; // the band gives the pad up
    glm::dvec2 lastMouse{0}, grabbedAt{0}, droppedAt{0};
    std::vector<std::string> calls;
};

} // namespace quadrel
