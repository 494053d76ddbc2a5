/*
 * Answers the finger demo by forwarding to three borrowed objects: the screen's hud for finger
 * picture, flip button and dialog, the game view's parts for flags, drag and rotation, and the 3D
 * view for projections. It stores no results, so an answer holds only for the moment of the call.
 * Where the picture, the button or the application is absent, points come back as (0, 0), which a
 * caller can't tell from a real corner position.
 */
#include "stages/GameTutorialHost.h"

#include "view/IApplication.h"
#include "figure/IPlayer.h"
#include "core/PadFlags.h"
#include "hud/Background.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DSetup.h"
#include "view/Quadrel3DPointer.h"
#include "view/Quadrel3DRotation.h"
#include "hud/TouchButton.h"
#include "hud/TutorialFingerPlace.h"
#include "gfx/View.h"
#include "figure/PadObject.h"
#include "view/GameScreen.h"
#include "ui/Group.h"
#include "ui/Image.h"

#include <cmath>

namespace quadrel {

namespace {
// Null while the screen has no application; both finger point methods test for that before they
// build a TutorialFingerPlace from the reference.
Background* coordinates(GameScreen& screen) {
    IApplication* app = screen.quadrel();
    return app ? &app->background() : nullptr;
}
} // namespace

GameTutorialHost::GameTutorialHost(gfx::View& view, Quadrel3D& comp, GameScreen& screen)
    : _view(view), _comp(comp), _screen(screen) {}

glm::dvec2 GameTutorialHost::finger() const {
    const auto& f = _screen.hud().tutorialFinger();
    return f ? glm::dvec2(f->x(), f->y()) : glm::dvec2(0);
}

// Without a finger picture the move is dropped, and finger() goes on giving (0, 0).
void GameTutorialHost::setFinger(const glm::dvec2& p) {
    if (const auto& f = _screen.hud().tutorialFinger()) {
        f->setX(p.x);
        f->setY(p.y);
    }
}

// The hand setting goes into x only; y is the same for both hands.
glm::dvec2 GameTutorialHost::fingerFor(const glm::dvec2& s) const {
    const Background* bg = coordinates(_screen);
    if (!bg) return glm::dvec2(0);
    const TutorialFingerPlace finger(*bg);
    return {finger.transformTutorialFingerX(s.x, _comp.setup().leftHand()), finger.transformTutorialFingerY(s.y)};
}

glm::dvec2 GameTutorialHost::restPoint() const {
    const Background* bg = coordinates(_screen);
    if (!bg) return glm::dvec2(0);
    const TutorialFingerPlace finger(*bg);
    return {finger.originalTutorialFingerX(_comp.setup().leftHand()), finger.originalTutorialFingerY()};
}

double GameTutorialHost::screenHeight() const { return _screen.height(); }

double GameTutorialHost::viewHeight() const { return _view.height(); }

glm::dvec2 GameTutorialHost::screenPosition(const PadObject& pad) const {
    return glm::dvec2(pad.screenPosition(_view));
}

// Projects the pad's destination rather than where it is now, so the result differs from
// screenPosition until the pad has arrived.
glm::dvec2 GameTutorialHost::destScreenPosition(const PadObject& pad) const {
    return glm::dvec2(_view.project(glm::vec3(pad.destPosition())));
}

bool GameTutorialHost::flipVisible() const { return _screen.hud().flip() && _screen.hud().flip()->visible(); }

glm::dvec2 GameTutorialHost::flipPoint() const {
    const auto& b = _screen.hud().flip();
    // Half the width is added to x only: a button at (100, 20) that is 40 wide gives (120, 20).
    return b ? glm::dvec2(b->x() + b->width() / 2, b->y()) : glm::dvec2(0);
}

bool GameTutorialHost::dialogVisible() const { return _screen.hud().tutorialDialogVisible(); }

std::shared_ptr<PadObject> GameTutorialHost::heldPad() const {
    const std::vector<IPlayer*> players = _comp.players();
    // An empty player list and a null first entry both count as no held pad.
    return players.empty() || !players[0] ? nullptr : players[0]->activePad();
}

uint32_t GameTutorialHost::gameFlags() const { return _comp.gameFlags(); }

bool GameTutorialHost::finished() const { return _comp.frameLoop().finished(); }

int32_t GameTutorialHost::addedPads() const { return _comp.frameLoop().addedPads(); }

void GameTutorialHost::endTutorial() { _comp.pointer().endTutorial(); }

void GameTutorialHost::restartTutorial() { _comp.pointer().restartTutorial(); }

void GameTutorialHost::setLastMouse(double x, double y) {
    // The pointer takes whole pixels; lround rounds halves away from zero, so 10.5 becomes 11 and
    // -2.5 becomes -3.
    _comp.pointer().setLastMouse(int32_t(std::lround(x)), int32_t(std::lround(y)));
}

void GameTutorialHost::dragPadStart(const std::shared_ptr<PadObject>& pad, double x, double y) {
    _comp.pointer().dragPadStart(pad, x, y);
}

void GameTutorialHost::dragPadEnd(double x, double y) { _comp.pointer().dragPadEnd(x, y); }

void GameTutorialHost::flipOrientation() { _comp.rotation().flipOrientation(); }

} // namespace quadrel
