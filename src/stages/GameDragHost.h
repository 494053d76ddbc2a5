#pragma once
// What the drag stages ask of a running game beyond the stage host, answered
// by the game view, the game screen and the player of the stages.
#include "stages/IDragHost.h"

namespace gfx {
class View;
}

namespace quadrel {

class GameScreen;
class Player;
class Quadrel3D;

class GameDragHost final : public IDragHost {
public:
    /// The host of player's drag stages in the game of comp on screen (may be null), drawing in view (all must outlive it).
    GameDragHost(gfx::View& view, Quadrel3D& comp, GameScreen* screen, Player& player);

    bool leftHand() const override;
    double timeSinceLastConnect() const override;
    void setAutoFlipIgnoreDefaultTime(double seconds) override;
    bool tutorialDialogVisible() const override;
    double now() const override;
    int32_t remainingPads() const override;
    int32_t neighbouredPads() const override;
    void setPadDroppedFixed(bool fixed) override;
    IPadHolder* conveyor() const override;
    void playLandingSound() override;
    void addMouseControl(IMouseControl* ctrl) override;
    void removeMouseControl(IMouseControl* ctrl) override;
    void viewClick(gfx::Node* target, double viewX, double viewY, bool altKey, bool ctrlKey,
                   bool shiftKey) override;
    std::shared_ptr<ITutorialHost> tutorialHost() const override;

private:
    gfx::View& _view;
    Quadrel3D& _comp;
    GameScreen* _screen;
    Player& _player;
    std::shared_ptr<ITutorialHost> _tutorial;
};

} // namespace quadrel
