/*
 * Keeps pads on a table area between the corners _box1 and _box2 and flies returning pads back to
 * their places. A first batch without places is laid out at once; otherwise addPads records
 * flights that tick carries through. _retour, _times and _oldPositions are parallel lists with one
 * entry per flight, and a flying pad is in _pads too, so contains and getAllPads see it from the
 * start.
 */
#include "stages/TableConveyor.h"

#include "core/Rectangle.h"
#include "stages/PhysicsConveyor.h"
#include "stages/TableLayout.h"
#include "gfx/View.h"
#include "figure/PadObj.h"
#include "figure/PadObject.h"
#include "platform/Random.h"

#include <glm/mat4x4.hpp>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace quadrel {

TableConveyor::TableConveyor(std::shared_ptr<IStageHost> host, const glm::dvec4& dropPosition,
                             const glm::dvec4& conveyorEnd)
    : ConveyorBase(std::move(host)) {
    std::tie(_box1, _box2) = PhysicsConveyor::BoxOf(*this, dropPosition, conveyorEnd);
}

// Lay is not called again here; the new box serves later layouts, random positions and the clip
// edge.
void TableConveyor::reposition(const glm::dvec4& dropPosition, const glm::dvec4& conveyorEnd) {
    std::tie(_box1, _box2) = PhysicsConveyor::BoxOf(*this, dropPosition, conveyorEnd);
}

PadList TableConveyor::addPads(const PadList& pads, int32_t, PadDestination) {
    const bool wasEmpty = _pads.empty();
    PadList given;
    for (const auto& pad : pads) {
        if (!pad) continue;
        _pads.push_back(pad);
        pad->onCollision(glm::dvec3(0.0));
        given.push_back(pad);
    }
    const std::shared_ptr<PadObj> first = given.empty() ? nullptr : given.front()->padObj();
    // The first pad's cell decides for the whole batch, and wasEmpty had to be read before the
    // loop filled _pads.
    if (wasEmpty && first && !first->tablePos) {
        TableLayout::Lay(_pads, _box1, _box2, _host->random(), true);
        return {};
    }
    for (const auto& pad : given) {
        const std::optional<size_t> i = IndexOf(_retour, pad);
        if (i) {
            // A pad already in flight starts over from where it is now; a second entry would have
            // two flights moving it.
            _times[*i] = 0;
            _oldPositions[*i] = pad->position();
        } else {
            _retour.push_back(pad);
            _times.push_back(0);
            _oldPositions.push_back(pad->position());
        }
    }
    return {};
}

PadList TableConveyor::getAllPads() const { return _pads; }

std::shared_ptr<PadObject> TableConveyor::choosePad(bool pick, bool ignoreExtra) {
    std::shared_ptr<PadObject> pad = ChooseRandom(_pads, ignoreExtra, _host->random());
    if (pad && pick) pickPad(pad);
    return pad;
}

bool TableConveyor::contains(const std::shared_ptr<PadObject>& pad) const { return IndexOf(_pads, pad).has_value(); }

void TableConveyor::pickPad(const std::shared_ptr<PadObject>& pad) {
    const std::optional<size_t> i = IndexOf(_pads, pad);
    if (!i) {
        padNotFound();
        return;
    }
    _pads.erase(_pads.begin() + std::ptrdiff_t(*i));
    // The flight has to go as well, or tick would keep moving a pad that has left the table.
    if (const std::optional<size_t> f = IndexOf(_retour, pad)) EraseAt(*f, _retour, _times, _oldPositions);
}

PadList TableConveyor::tick(int32_t delay, double now, bool paused) {
    if (paused) return {};
    const glm::dmat4 rotation = _host->getRotation(false);
    for (const auto& pad : _pads) {
        pad->unzoom(now);
        pad->setOrientation(rotation);
    }
    const double dt = double(delay) * 0.001;
    std::vector<size_t> done;
    for (size_t i = 0; i < _retour.size(); ++i) {
        _times[i] += dt;
        const double u = std::min(1.0, _times[i] / ANIM_TIME) * 2;
        // Cubic ease in and out with u from 0 to 2: a quarter of the time gives 0.0625, half gives
        // 0.5, three quarters 0.9375, and the end exactly 1, which the test for finished flights
        // relies on.
        const double e = u < 1 ? u * u * u / 2 : (u - 2) * (u - 2) * (u - 2) / 2 + 1;
        const std::shared_ptr<PadObj> cell = _retour[i]->padObj();
        // Looked up on each tick, so a changed tablePos redirects the flight; a pad without one is
        // held at its start position until the time is up.
        const glm::dvec3 place = cell && cell->tablePos ? *cell->tablePos : _oldPositions[i];
        _retour[i]->setPosition(_oldPositions[i] * (1 - e) + place * e);
        if (e >= 1) done.push_back(i);
    }
    // Highest index first: with 1 and 3 done, erasing 1 first would shift 3 down to 2 and the next
    // erase would miss it.
    for (auto it = done.rbegin(); it != done.rend(); ++it) EraseAt(*it, _retour, _times, _oldPositions);
    return {};
}

void TableConveyor::replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) {
    ReplaceIn(_pads, old, pad);
    // Time and start position are left alone, so the new pad carries on the old one's flight.
    ReplaceIn(_retour, old, pad);
}

void TableConveyor::clear() {
    DisposeAll(_pads, false);
    _pads.clear();
    _retour.clear();
    _times.clear();
    _oldPositions.clear();
}

// Leaves a tenth of the box free at each end in x and z and stays low in y: a box from 0 to 10
// gives y from 1 to 3.
glm::dvec4 TableConveyor::getRandomPosition() const {
    platform::Random& random = _host->random();
    const glm::dvec3 size = _box2 - _box1;
    return {_box1.x + size.x * (0.1 + 0.8 * random.next()), _box1.y + size.y * (0.1 + 0.2 * random.next()),
            _box1.z + size.z * (0.1 + 0.8 * random.next()), 1};
}

void TableConveyor::addClipPlanes(Rectangle& clip, Rectangle&) {
    const double far = _host->view().project(glm::vec3(0.0f, float(_box1.y), float(_box2.z))).y;
    const double height = std::max(0.0, far - clip.y);
    // The clip can only shrink: with clip.y 100 and height 600, far 450 gives 350, far 800 leaves
    // 600 and far 50 gives 0.
    if (height < clip.height) clip.height = height;
}

} // namespace quadrel
