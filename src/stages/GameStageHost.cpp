/*
 * Connects one player's stages to the running game: calls about pads go to the player, scores,
 * stars and connections to the placement, drags and clicks to the pointer, and screen geometry to
 * the view. Where the game view needs to know whose stage is asking, the host adds its player to
 * the call, so stages need not name it. It stores only references, and the pointers it hands out
 * remain owned by the game.
 */
#include "stages/GameStageHost.h"

#include "view/IConveyor.h"
#include "view/IApplication.h"
#include "hud/Background.h"
#include "core/TraceSink.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DClipPlanes.h"
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DPlacement.h"
#include "view/Quadrel3DSetup.h"
#include "view/Quadrel3DPointer.h"
#include "view/Player.h"
#include "stores/IStarTally.h"
#include "gfx/View.h"
#include "figure/PadObject.h"
#include "figure/PaddedObject.h"
#include "platform/Random.h"
#include "view/GameScreen.h"

namespace quadrel {

// All four arguments are kept as references, so they have to outlive this host.
GameStageHost::GameStageHost(gfx::View& view, Quadrel3D& comp, Player& player, IStarTally& stars)
    : _view(view), _comp(comp), _player(player), _stars(stars) {}

uint32_t GameStageHost::playerIndex() const { return _player.index(); }

std::shared_ptr<PadObject> GameStageHost::activePad() const { return _player.activePad(); }

bool GameStageHost::isDummy(const std::shared_ptr<PadObject>& pad) const { return _player.isDummy(pad); }

std::shared_ptr<PadObject> GameStageHost::cloneDummyFrom(const std::shared_ptr<PadObj>& cell) {
    return _player.cloneDummyFrom(cell);
}

void GameStageHost::solvePad(const std::shared_ptr<PadObject>& pad) { _player.solvePad(pad); }

void GameStageHost::rethrowPad(const std::shared_ptr<PadObject>& pad) { _player.rethrowPad(pad); }

// Null when the player has no band; the stage borrows the pointer and must not delete it.
IPadHolder* GameStageHost::band() const { return _player.band().get(); }

uint32_t GameStageHost::gameFlags() const { return _comp.gameFlags(); }

// Read from the setup at each call, so a stage should ask again instead of keeping the pointer
// across a change of figure.
PaddedObject* GameStageHost::paddedObject() const { return _comp.setup().paddedObject().get(); }

glm::dmat4 GameStageHost::getRotation(bool withPadScale) const { return _comp.getRotation(withPadScale); }

double GameStageHost::zoomFactor() const { return _comp.zoomFactor(); }

double GameStageHost::padScale() const { return _comp.padScale(); }

uint32_t GameStageHost::playerCount() const { return _comp.playerCount(); }

bool GameStageHost::defaultSettings() const { return _comp.defaultSettings(); }

// The player is added so that the stars are booked for the owner of this stage; the result is the
// placement's own return value.
int32_t GameStageHost::addScala3D(int32_t stars, const glm::dvec3& pos) {
    return _comp.placement().addScala3D(stars, pos, _player);
}

void GameStageHost::addScore3D(int32_t points, const glm::dvec3& pos) { _comp.placement().addScore3D(points, pos, _player); }

void GameStageHost::add4Stars(bool chain) { _comp.placement().add4Stars(_player, chain); }

void GameStageHost::progress4Stars(double progress) { _comp.placement().progress4Stars(_player, progress); }

// Unlike the two calls above, this one names no player.
void GameStageHost::hide4Stars() { _comp.placement().hide4Stars(); }

// Credits the achievement to this host's player by index.
void GameStageHost::achieve(const std::string& key, int32_t value) { _comp.achieve(playerIndex(), key, value); }

// Goes to the star tally, while the other 4-star calls go to the placement.
void GameStageHost::inc4Stars() { _stars.inc4Stars(); }

void GameStageHost::notPerfect() { _comp.frameLoop().notPerfect(); }

// The player is inserted before solvedByUser, so the argument order differs between the two calls.
void GameStageHost::onPadConnected(const std::shared_ptr<PadObject>& pad, double viewX, double viewY,
                                   bool solvedByUser) {
    _comp.placement().onPadConnected(pad, viewX, viewY, _player, solvedByUser);
}

// Does nothing in this host, so a stage may call it without any effect on the figure.
void GameStageHost::autoFlipOrientation() {}

// The null test has to come first because the placement takes the cell by reference.
void GameStageHost::removePadBorder(const std::shared_ptr<PadObj>& cell) {
    if (cell) _comp.placement().removePadBorder(*cell);
}

void GameStageHost::trace(const std::string& msg) { TraceSink::Write(msg); }

// The background that does the conversion is reached through the screen and its application. When
// either is absent the result is the origin, which a caller cannot tell from a real point, so a
// layout computed that early has to be repeated once the screen exists.
glm::dvec3 GameStageHost::unproject(double x, double y, const Anchor& anchor) const {
    GameScreen* screen = _comp.setup().gameScreen();
    IApplication* app = screen ? screen->quadrel() : nullptr;
    if (!app) return glm::dvec3(0.0);
    return glm::dvec3(app->background().unproject(_view, x, y, anchor.left, anchor.top, anchor.right, anchor.bottom));
}

// Taken from the view's camera at each call and widened to double for the stages' arithmetic.
glm::dvec3 GameStageHost::cameraPosition() const { return glm::dvec3(_view.camera().scenePosition()); }

// The global generator is shared with its other users, so each draw by a stage also shifts the
// sequence they see.
platform::Random& GameStageHost::random() const { return platform::Random::Global(); }

// Null when the player has no floor stage; FreeConveyor::addPads tests for that before it asks for
// a position.
IDropArea* GameStageHost::floor() const { return _player.floor().get(); }

void GameStageHost::onNewClipPlanes() { _comp.clipPlaneArea().onNewClipPlanes(); }

Physics* GameStageHost::physics() const { return _comp.physics(); }

gfx::Node* GameStageHost::computeMouseOver(double viewX, double viewY) const { return _comp.frameLoop().computeMouseOver(viewX, viewY); }

// Drag state lives in the pointer, not in the stage or this host: start, end and the isPadDragged
// query all go there and so agree with each other.
void GameStageHost::dragPadStart(const std::shared_ptr<PadObject>& pad, double viewX, double viewY) {
    _comp.pointer().dragPadStart(pad, viewX, viewY);
}

void GameStageHost::dragPadEnd(double viewX, double viewY) { _comp.pointer().dragPadEnd(viewX, viewY); }

bool GameStageHost::isPadDragged() const { return _comp.pointer().isPadDragged(); }

// Passes the click to the pointer with its target, view position and modifier keys unchanged.
void GameStageHost::onViewClick(gfx::Node* target, double viewX, double viewY, bool altKey, bool ctrlKey,
                                bool shiftKey) {
    _comp.pointer().onClick(target, viewX, viewY, altKey, ctrlKey, shiftKey);
}

} // namespace quadrel
