/*
 * Flies pads from where they are to a cell of the figure or to another band, easing position,
 * rotation and scale. addPad records the start transform, duration and destination; tick moves
 * each pad, then connects those that reached a cell and returns those bound for a band. Five lists
 * share one index, so an entry has to be inserted or erased in all of them at once.
 */
#include "stages/FlyingConveyor.h"

#include "view/IGameView.h"
#include "core/PadFlags.h"
#include "gfx/View.h"
#include "figure/PadObj.h"
#include "figure/PadObject.h"
#include "figure/PaddedObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace quadrel {

namespace {

struct Parts {
    glm::dvec3 translation{0.0};
    glm::dquat rotation{1, 0, 0, 0};
    glm::dvec3 scale{1.0};
};

// Splits an affine transform into translation, rotation and per-axis scale (a mirrored one keeps its mirror in x).
Parts split(const glm::dmat4& m) {
    Parts p;
    p.translation = glm::dvec3(m[3]);
    glm::dvec3 axes[3] = {glm::dvec3(m[0]), glm::dvec3(m[1]), glm::dvec3(m[2])};
    for (int i = 0; i < 3; ++i) p.scale[i] = glm::length(axes[i]);
    // A quaternion cannot hold a mirror, so a negative determinant is moved into the x scale. Axes
    // (-2,0,0), (0,1,0), (0,0,1) give scale (-2,1,1) and no rotation.
    if (glm::dot(glm::cross(axes[0], axes[1]), axes[2]) < 0) p.scale.x = -p.scale.x;
    // An axis of length zero keeps its identity column, which avoids a division by zero.
    glm::dmat3 r(1.0);
    for (int i = 0; i < 3; ++i)
        if (p.scale[i] != 0) r[i] = axes[i] / p.scale[i];
    p.rotation = glm::normalize(glm::quat_cast(r));
    return p;
}

} // namespace

FlyingConveyor::FlyingConveyor(std::shared_ptr<IStageHost> host) : ConveyorBase(std::move(host)) {}

double FlyingConveyor::Ease(double u) {
    if (u < 0.5) return 4 * u * u * u;
    const double v = 1 - u;
    return 1 - 4 * v * v * v;
}

glm::dmat4 FlyingConveyor::Interpolate(const glm::dmat4& from, const glm::dmat4& to, double t) {
    // The parts are blended separately because mixing the matrices directly would shear or shrink
    // a turning pad.
    const Parts a = split(from), b = split(to);
    const glm::dvec3 translation = glm::mix(a.translation, b.translation, t);
    const glm::dvec3 scale = glm::mix(a.scale, b.scale, t);
    const glm::dquat rotation = glm::slerp(a.rotation, b.rotation, t);
    return glm::scale(glm::translate(glm::dmat4(1.0), translation) * glm::mat4_cast(rotation), scale);
}

void FlyingConveyor::addPad(const std::shared_ptr<PadObject>& pad, double duration, PadDestination dest) {
    if (!pad) return;
    // New flights go to the front, so getAllPads lists the newest first.
    _pads.insert(_pads.begin(), pad);
    _transforms.insert(_transforms.begin(), pad->transform());
    _actTimes.insert(_actTimes.begin(), 0.0);
    _durations.insert(_durations.begin(), duration);
    _destinations.insert(_destinations.begin(), dest);
}

PadList FlyingConveyor::addPads(const PadList& pads, int32_t, PadDestination dest) {
    for (const auto& pad : pads) addPad(pad, FLIGHT_TIME, dest);
    return {};
}

PadList FlyingConveyor::getAllPads() const { return _pads; }

bool FlyingConveyor::contains(const std::shared_ptr<PadObject>& pad) const { return IndexOf(_pads, pad).has_value(); }

void FlyingConveyor::pickPad(const std::shared_ptr<PadObject>& pad) {
    if (const auto i = IndexOf(_pads, pad)) EraseAt(*i, _pads, _transforms, _actTimes, _durations, _destinations);
}

PadList FlyingConveyor::tick(int32_t delay, double, bool paused) {
    if (paused || !_host) return {};
    const double dt = delay / 1000.0;
    PadList arrived;
    for (size_t i = 0; i < _pads.size(); ++i) {
        _actTimes[i] += dt;
        // This test comes before the division by the duration below, so a flight of zero length
        // arrives at once. Arrivals are only collected here, since connecting them could change
        // the lists during the loop.
        if (_actTimes[i] >= _durations[i]) {
            arrived.push_back(_pads[i]);
            continue;
        }
        PadObject& pad = *_pads[i];
        // A pad scale below 1 is compensated, 0.5 giving 2, while one above 1 leaves the factor at
        // 1. Flights to a band keep this factor; flights to a cell blend it into the zoom factor.
        const double sourceScale = 1 / std::min(1.0, _host->padScale());
        double destScale = sourceScale;
        // Rotation and target are read anew each tick, so a flight follows a figure that turns
        // meanwhile.
        glm::dmat4 frame = _host->getRotation(true);
        glm::dvec3 at(0.0);
        if (auto* const* band = std::get_if<IConveyor*>(&_destinations[i])) {
            // The band is held as a raw pointer and must outlive the flight. One that is not a
            // ConveyorBase leaves the target at the origin.
            if (const auto* stage = dynamic_cast<const ConveyorBase*>(*band)) at = stage->destPosition();
        } else {
            at = pad.destPosition();
            if (_host->gameFlags() & PadFlags::FLAG_FILL_EMPTY_PADS) at += glm::dvec3(0, FILLED_LIFT, -FILLED_NEARER);
            destScale = _host->zoomFactor();
        }
        frame[3] = glm::dvec4(at, 1.0);
        const double e = Ease(_actTimes[i] / _durations[i]);
        const double s = (1 - e) * sourceScale + e * destScale;
        pad.setTransform(glm::scale(Interpolate(_transforms[i], frame, e), glm::dvec3(s)));
    }

    // Each arrival leaves the lists before its connection, which may start new flights or swap pads.
    PadList toBands;
    for (const auto& pad : arrived) {
        const auto i = IndexOf(_pads, pad);
        // An earlier connection may have removed this pad. If it was swapped instead, the new pad
        // keeps the elapsed time and arrives on the next tick.
        if (!i) continue;
        // The destination has to be read before the erase, which drops it.
        const bool toBand = std::holds_alternative<IConveyor*>(_destinations[*i]);
        EraseAt(*i, _pads, _transforms, _actTimes, _durations, _destinations);
        if (toBand) {
            toBands.push_back(pad);
            continue;
        }
        const auto cell = pad->padObj();
        if (!cell || cell->scores == 0) _host->autoFlipOrientation();
        const glm::dvec3 dest = cell ? cell->destPosition() : pad->position();
        const glm::vec3 screen = _host->view().project(glm::vec3(dest));
        _host->onPadConnected(pad, screen.x, screen.y, false);
    }
    return toBands;
}

void FlyingConveyor::replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) {
    // Only the pointer changes; the new pad continues from the old one's start transform and
    // elapsed time.
    ReplaceIn(_pads, old, pad);
}

void FlyingConveyor::clear() {
    DisposeAll(_pads, true);
    _pads.clear();
    _transforms.clear();
    _actTimes.clear();
    _durations.clear();
    _destinations.clear();
}

void FlyingConveyor::onFinished(bool) {
    if (!_host) return;
    // The pads are shifted in z, but their entries stay in the lists.
    for (const auto& pad : _pads) {
        if (const auto cell = pad->padObj()) _host->removePadBorder(cell);
        pad->setZ(pad->z() + 100 * IGameView::DIST);
    }
}

} // namespace quadrel
