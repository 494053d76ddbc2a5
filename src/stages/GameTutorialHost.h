#pragma once
// The finger demo's game side in a running game: the game screen's finger
// picture, flip button and tutorial dialog, the background's finger points,
// the 3D view's projection, player 0's held pad and the game view's tutorial
// flags and demo drag.
#include "stages/ITutorialHost.h"

namespace gfx {
class View;
}

namespace quadrel {

class GameScreen;
class Quadrel3D;

class GameTutorialHost final : public ITutorialHost {
public:
    /// The demo's side in the game of comp on screen, drawing in view (all must outlive it).
    GameTutorialHost(gfx::View& view, Quadrel3D& comp, GameScreen& screen);

    glm::dvec2 finger() const override;
    void setFinger(const glm::dvec2& p) override;
    glm::dvec2 fingerFor(const glm::dvec2& s) const override;
    glm::dvec2 restPoint() const override;
    double screenHeight() const override;
    double viewHeight() const override;
    glm::dvec2 screenPosition(const PadObject& pad) const override;
    glm::dvec2 destScreenPosition(const PadObject& pad) const override;
    bool flipVisible() const override;
    glm::dvec2 flipPoint() const override;
    bool dialogVisible() const override;
    std::shared_ptr<PadObject> heldPad() const override;
    uint32_t gameFlags() const override;
    bool finished() const override;
    int32_t addedPads() const override;
    void endTutorial() override;
    void restartTutorial() override;
    void setLastMouse(double x, double y) override;
    void dragPadStart(const std::shared_ptr<PadObject>& pad, double x, double y) override;
    void dragPadEnd(double x, double y) override;
    void flipOrientation() override;

private:
    gfx::View& _view;
    Quadrel3D& _comp;
    GameScreen& _screen;
};

} // namespace quadrel
