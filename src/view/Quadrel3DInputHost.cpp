/*
 * Answers the input code's questions by looking up the view's current game screen, players and
 * figure on each call, and keeps no copy of them. Every access goes through two lookups, screen()
 * and player(), which may both give null, so each method tests the result before using it. A
 * missing screen or player turns a command into no action and a question into a neutral answer,
 * which lets input run before a game is set up.
 */
#include "view/Quadrel3DInputHost.h"

#include "view/Quadrel3D.h"
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DSetup.h"
#include "hud/TouchButton.h"
#include "hud/TouchZoom.h"
#include "view/Player.h"
#include "gfx/View.h"
#include "figure/PadObject.h"
#include "figure/PaddedObject.h"
#include "view/GameScreen.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/PointerRouter.h"

namespace quadrel {

namespace {

// Whether the stage point lies within node's box.
bool within(const ui::Node* node, double x, double y) {
    // A null node contains no point, so callers can pass buttons the screen lacks. The box is
    // half-open: at a width of 40, local x from 0 up to but not including 40 counts, so two
    // adjoining boxes never both claim their shared edge.
    if (!node) return false;
    const ui::Point local = node->globalToLocal({x, y});
    return local.x >= 0 && local.x < node->width() && local.y >= 0 && local.y < node->height();
}

} // namespace

// Gives null for an index past the end: with one player, p = 0 finds it and p = 1 gives null. The
// index is unsigned, so the upper bound is the only check needed.
Player* Quadrel3DInputHost::player(uint32_t p) const {
    const auto& players = _view.setup().gamePlayers();
    return p < players.size() ? players[p].get() : nullptr;
}

GameScreen* Quadrel3DInputHost::screen() const { return _view.setup().gameScreen(); }

bool Quadrel3DInputHost::viewOnStage() const { return _view.view() != nullptr; }

bool Quadrel3DInputHost::screenVisible() const { return screen() && screen()->visible(); }

// Without a screen nothing can cover the view, so every point belongs to it. Otherwise the point
// is the view's when the hit test finds nothing or only the screen itself; any other control found
// there takes the point.
bool Quadrel3DInputHost::hitsView(double x, double y) const {
    GameScreen* gs = screen();
    if (!gs) return true;
    const std::shared_ptr<ui::Node> hit = ui::PointerRouter::HitTest(*gs, {x, y});
    return !hit || hit.get() == gs;
}

bool Quadrel3DInputHost::onPauseOrOptionsButton(double x, double y) const {
    GameScreen* gs = screen();
    return gs && (within(gs->hud().pause().get(), x, y) || within(gs->hud().music().get(), x, y));
}

void Quadrel3DInputHost::deselectPauseButton() {
    if (GameScreen* gs = screen(); gs && gs->hud().pause()) gs->hud().pause()->setSelected(false);
}

void Quadrel3DInputHost::clickContinue() {
    if (GameScreen* gs = screen()) gs->onClickContinue(nullptr);
}

bool Quadrel3DInputHost::touchHintHasPicture() const {
    GameScreen* gs = screen();
    return gs && gs->hud().touchHintHasPicture();
}

void Quadrel3DInputHost::showDragHint(DragHint hint) {
    if (GameScreen* gs = screen()) gs->hud().showDragHint(hint);
}

void Quadrel3DInputHost::hideDragHints() {
    if (GameScreen* gs = screen()) gs->hud().hideDragHints();
}

bool Quadrel3DInputHost::helpButtonSelected() const {
    GameScreen* gs = screen();
    return gs && gs->hud().help() && gs->hud().help()->selected();
}

bool Quadrel3DInputHost::zoomSliderVisible() const {
    GameScreen* gs = screen();
    return gs && gs->hud().touchZoom() && gs->hud().touchZoom()->visible();
}

bool Quadrel3DInputHost::zoomSliderConsumes(double x, double y) const {
    GameScreen* gs = screen();
    return gs && gs->hud().touchZoom() && gs->hud().touchZoom()->consumesTouch(x, y);
}

void Quadrel3DInputHost::zoomSliderMove(double x, double y) {
    if (GameScreen* gs = screen(); gs && gs->hud().touchZoom()) gs->hud().touchZoom()->onTouchMove(_view, x, y);
}

void Quadrel3DInputHost::zoomSliderChanged(double zoom) {
    if (GameScreen* gs = screen(); gs && gs->hud().touchZoom()) gs->hud().touchZoom()->onZoomChanged(_view, zoom);
}

// The frame loop returns a raw pointer, which is turned back into a shared one here. Locking the
// weak reference yields null for a node that no shared pointer owns, where shared_from_this would
// throw.
std::shared_ptr<gfx::Node> Quadrel3DInputHost::computeMouseOver(double x, double y) const {
    gfx::Node* node = _view.frameLoop().computeMouseOver(x, y);
    return node ? node->weak_from_this().lock() : nullptr;
}

bool Quadrel3DInputHost::figureUnder(double x, double y) const {
    const auto& figure = _view.setup().paddedObject();
    return figure && _view.view() && figure->getMouseOver(*_view.view(), x, y);
}

int32_t Quadrel3DInputHost::remainingPads() const { return _view.frameLoop().remainingPads(); }

// The null test must come first, as it both guards the call and supplies the answer for a missing
// player.
bool Quadrel3DInputHost::playerFinished(uint32_t p) const {
    const Player* pl = player(p);
    return !pl || pl->finished();
}

std::shared_ptr<PadObject> Quadrel3DInputHost::activePad(uint32_t p) const {
    const Player* pl = player(p);
    return pl ? pl->activePad() : nullptr;
}

void Quadrel3DInputHost::activatePad(uint32_t p, const std::shared_ptr<PadObject>& pad, double x, double y) {
    if (Player* pl = player(p)) pl->activatePad(pad, x, y);
}

std::shared_ptr<PadObject> Quadrel3DInputHost::deactivatePad(uint32_t p, double x, double y, bool ignore) {
    Player* pl = player(p);
    return pl ? pl->deactivatePad(x, y, ignore) : nullptr;
}

void Quadrel3DInputHost::playerClick(uint32_t p, const std::shared_ptr<gfx::Node>& target, double x, double y) {
    if (Player* pl = player(p)) pl->onMouseClick(target, x, y);
}

// The returned pointer is borrowed from the player, so it must not be kept beyond the player's own
// hold on the band. It is null when the player or its band is missing.
IConveyor* Quadrel3DInputHost::band(uint32_t p) {
    const Player* pl = player(p);
    return pl ? pl->band().get() : nullptr;
}

IConveyor* Quadrel3DInputHost::floor(uint32_t p) {
    const Player* pl = player(p);
    return pl ? pl->floor().get() : nullptr;
}

bool Quadrel3DInputHost::isDummy(uint32_t p, const std::shared_ptr<PadObject>& pad) const {
    const Player* pl = player(p);
    return pl && pl->isDummy(pad);
}

void Quadrel3DInputHost::solvePad(uint32_t p, const std::shared_ptr<PadObject>& pad) {
    if (Player* pl = player(p)) pl->solvePad(pad);
}

} // namespace quadrel
