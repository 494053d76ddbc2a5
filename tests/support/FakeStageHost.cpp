/*
 * Answers a stage's questions from the game and view it was given, and turns the stage's reports
 * into public lists. Without a game the rotation is the identity, zoom and pad scale are 1, and
 * there is no figure to clone from. Methods with a hook record first and run it afterwards, so a
 * hook finds its own call already listed.
 */
#include "support/FakeStageHost.h"

#include "view/Quadrel3D.h"
#include "view/Quadrel3DSetup.h"
#include "gfx/View.h"
#include "figure/PadObj.h"
#include "figure/PadObject.h"
#include "figure/PaddedObject.h"

#include <algorithm>

namespace quadrel {

FakeStageHost::FakeStageHost(gfx::View& view, Quadrel3D* game, IPlayer* owner)
    : _view(view), _game(game), _owner(owner) {}

bool FakeStageHost::isDummy(const std::shared_ptr<PadObject>& pad) const {
    return std::find(dummies.begin(), dummies.end(), pad) != dummies.end();
}

std::shared_ptr<PadObject> FakeStageHost::cloneDummyFrom(const std::shared_ptr<PadObj>& cell) {
    if (!_game || !_game->setup().paddedObject() || !cell) return nullptr;
    auto dummy = PadObject::CloneDummyFrom(_game->setup().paddedObject(), cell, _owner);
    // A failed clone is not listed, so it adds no null entry that isDummy() would match.
    if (dummy) dummies.push_back(dummy);
    return dummy;
}

void FakeStageHost::solvePad(const std::shared_ptr<PadObject>& pad) {
    solved.push_back(pad);
    if (solveHook) solveHook(pad);
}

void FakeStageHost::rethrowPad(const std::shared_ptr<PadObject>& pad) {
    rethrown.push_back(pad);
    if (rethrowHook) rethrowHook(pad);
}

PaddedObject* FakeStageHost::paddedObject() const { return _game ? _game->setup().paddedObject().get() : nullptr; }

glm::dmat4 FakeStageHost::getRotation(bool withPadScale) const {
    return _game ? _game->getRotation(withPadScale) : glm::dmat4(1.0);
}

double FakeStageHost::zoomFactor() const { return _game ? _game->zoomFactor() : 1.0; }

double FakeStageHost::padScale() const { return _game ? _game->padScale() : 1.0; }

int32_t FakeStageHost::addScala3D(int32_t n, const glm::dvec3& pos) {
    // Zero stars leave no record and do not reach the hook.
    if (n == 0) return 0;
    stars.push_back({n, pos});
    return scalaHook ? scalaHook(n, pos) : 0;
}

void FakeStageHost::onPadConnected(const std::shared_ptr<PadObject>& pad, double viewX, double viewY,
                                   bool solvedByUser) {
    connections.push_back({pad, viewX, viewY, solvedByUser});
    if (connectHook) connectHook(connections.back());
}

glm::dvec3 FakeStageHost::unproject(double x, double y, const Anchor& anchor) const {
    const double w = _view.width(), h = _view.height();
    // An axis anchored at both ends counts from the middle, one anchored only right or bottom from
    // the far edge, otherwise from 0. In a view 800 wide, x = -30 with only right set means 770.
    const double ax = anchor.left && anchor.right ? w / 2 : anchor.right ? w : 0;
    const double ay = anchor.top && anchor.bottom ? h / 2 : anchor.bottom ? h : 0;
    return glm::dvec3(_view.unproject(float(x + ax), float(y + ay)));
}

glm::dvec3 FakeStageHost::cameraPosition() const { return glm::dvec3(_view.camera().scenePosition()); }

int32_t FakeStageHost::counter(const std::string& key) const {
    // Looking up with find() keeps a query from adding the key.
    const auto it = counters.find(key);
    return it == counters.end() ? 0 : it->second;
}

int32_t FakeStageHost::starSum() const {
    int32_t sum = 0;
    for (const auto& s : stars) sum += s.stars;
    return sum;
}

} // namespace quadrel
