/*
 * Serves one player's drag stages by passing their requests to the game view's frame loop, setup
 * and pointer, to the player and to the screen's HUD. The one object it creates is the tutorial
 * host, built in the constructor and shared with the stages through tutorialHost.
 */
#include "stages/GameDragHost.h"

#include "view/IConveyor.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DSetup.h"
#include "view/Quadrel3DPointer.h"
#include "stages/GameTutorialHost.h"
#include "view/Player.h"
#include "platform/Clock.h"
#include "view/GameScreen.h"
#include "sound/Sounds.h"
#include "ui/Group.h"

namespace quadrel {

// The tutorial host needs a real screen, so without one it stays null for the life of this object;
// a screen that appears later is not picked up.
GameDragHost::GameDragHost(gfx::View& view, Quadrel3D& comp, GameScreen* screen, Player& player)
    : _view(view), _comp(comp), _screen(screen), _player(player),
      _tutorial(screen ? std::make_shared<GameTutorialHost>(view, comp, *screen) : nullptr) {}

bool GameDragHost::leftHand() const { return _comp.setup().leftHand(); }

double GameDragHost::timeSinceLastConnect() const { return _comp.frameLoop().timeSinceLastConnect(); }

// The automatic flip of the figure is switched off in this game, so the time it would wait changes nothing.
void GameDragHost::setAutoFlipIgnoreDefaultTime(double) {}

bool GameDragHost::tutorialDialogVisible() const {
    return _screen && _screen->hud().tutorialDialogVisible();
}

// Milliseconds from the game's clock. Without a clock the time stands at 0, so differences between
// two calls are 0 as well.
double GameDragHost::now() const {
    const platform::Clock* clock = _comp.clock();
    return clock ? clock->nowMs() : 0.0;
}

int32_t GameDragHost::remainingPads() const { return _comp.frameLoop().remainingPads(); }

int32_t GameDragHost::neighbouredPads() const { return _comp.frameLoop().neighbouredPads(); }

void GameDragHost::setPadDroppedFixed(bool fixed) { _player.setPadDroppedFixed(fixed); }

// A borrowed pointer that the player's own holder keeps alive; null when the player has no
// conveyor.
IPadHolder* GameDragHost::conveyor() const { return _player.conveyor().get(); }

void GameDragHost::playLandingSound() { if (const Sounds::Entry& splash = Sounds::PadWater()) splash->playSndOnce(); }

// Only the raw pointer is passed on and no ownership is taken here, so the caller remains
// responsible for the control's lifetime and for removing it.
void GameDragHost::addMouseControl(IMouseControl* ctrl) { _comp.pointer().addMouseControl(ctrl); }

void GameDragHost::removeMouseControl(IMouseControl* ctrl) { _comp.pointer().removeMouseControl(ctrl); }

// Feeds the click into the pointer's onClick, the same entry that GameStageHost::onViewClick uses.
void GameDragHost::viewClick(gfx::Node* target, double viewX, double viewY, bool altKey, bool ctrlKey,
                             bool shiftKey) {
    _comp.pointer().onClick(target, viewX, viewY, altKey, ctrlKey, shiftKey);
}

// Returns the same shared object at each call, or null when the host was built without a screen.
std::shared_ptr<ITutorialHost> GameDragHost::tutorialHost() const { return _tutorial; }

} // namespace quadrel
