#include "physics/Physics.h"

#include "core/TraceSink.h"
#include "physics/Energy.h"
#include "physics/IElement.h"
#include "physics/OBB.h"
#include "physics/PlaneXY.h"
#include "physics/PlaneXZ.h"
#include "physics/PlaneYZ.h"

#include <algorithm>
#include <cmath>

namespace quadrel {

template <class P>
std::shared_ptr<Plane> Physics::makePlane(const glm::dvec3& n, const glm::dvec3& p) {
    auto plane = std::make_shared<P>(n, p);
    addCollidable(plane);
    return plane;
}

std::shared_ptr<Plane> Physics::addPlane(const glm::dvec3& n, const glm::dvec3& p) { return makePlane<Plane>(n, p); }
std::shared_ptr<Plane> Physics::addPlaneXZ(const glm::dvec3& n, const glm::dvec3& p) { return makePlane<PlaneXZ>(n, p); }
std::shared_ptr<Plane> Physics::addPlaneYZ(const glm::dvec3& n, const glm::dvec3& p) { return makePlane<PlaneYZ>(n, p); }
std::shared_ptr<Plane> Physics::addPlaneXY(const glm::dvec3& n, const glm::dvec3& p) { return makePlane<PlaneXY>(n, p); }

void Physics::addCollidable(std::shared_ptr<const ICollidable> c) {
    if (!c) return;
    _obstacles.add(*c);
    _kept.push_back(std::move(c));
}

void Physics::removeCollidable(const ICollidable* c) {
    if (!_obstacles.remove(c)) return;
    const auto kept = std::find_if(_kept.begin(), _kept.end(), [c](const auto& k) { return k.get() == c; });
    if (kept != _kept.end()) _kept.erase(kept);
}

void Physics::dropExpired() {
    for (auto it = _elements.begin(); it != _elements.end();) {
        if (it->ref.expired()) {
            // Only the address is compared: the box went with its element.
            _obstacles.remove(it->box);
            it = _elements.erase(it);
            _elementsChanged = true;
        } else {
            ++it;
        }
    }
}

bool Physics::hasElement(const IElement* e) const {
    return std::any_of(_elements.begin(), _elements.end(),
                       [e](const Member& m) { return m.element == e && !m.ref.expired(); });
}

size_t Physics::elementCount() const {
    return static_cast<size_t>(std::count_if(_elements.begin(), _elements.end(),
                                             [](const Member& m) { return !m.ref.expired(); }));
}

Physics::~Physics() {
    for (const Member& m : _elements)
        if (const auto element = m.ref.lock()) element->onWorldEnded();
}

void Physics::addElement(const std::shared_ptr<IElement>& e) {
    if (!e) return;
    dropExpired();
    if (hasElement(e.get())) return;
    OBB& box = e->box();
    _elements.push_back(Member{e, e.get(), &box});
    _obstacles.addBox(box);
    _elementsChanged = true;
    // Joined during a step: kept alive to its end, so its box stays valid for the elements still to move.
    if (_inStep) _stepping.push_back(e);
}

void Physics::removeElement(const IElement* e) {
    dropExpired();
    const auto at = std::find_if(_elements.begin(), _elements.end(), [e](const Member& m) { return m.element == e; });
    if (at == _elements.end()) return;
    if (const auto element = at->ref.lock()) element->energy().clear();
    _obstacles.remove(at->box);
    _elements.erase(at);
    _elementsChanged = true;
}

void Physics::update(double dt) {
    if (!std::isfinite(dt)) {
        TraceSink::Write("physics step skipped: the elapsed time " + std::to_string(dt) + " is not finite");
        return;
    }
    // A step started from inside a collision callback would move the elements of the running step twice.
    if (_inStep) return;
    dropExpired();
    // The elements of this step are held for its length, so a callback that removes or adds elements frees
    // none whose box is still an obstacle; one that joins moves from the next step on.
    _stepping.clear();
    for (const Member& m : _elements)
        if (auto e = m.ref.lock()) _stepping.push_back(std::move(e));
    _elementsChanged = false;
    _inStep = true;
    const size_t count = _stepping.size();
    for (size_t i = 0; i < count; ++i) {
        IElement* const e = _stepping[i].get();
        if (_elementsChanged && !hasElement(e)) continue;
        OBB& box = e->box();
        const glm::dvec3 p0 = box.position();
        if (e->energy().update(dt, _obstacles)) e->onCollision(box.position() - p0);
    }
    _inStep = false;
    _stepping.clear();
}

} // namespace quadrel
