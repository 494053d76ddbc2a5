/*
 * Keeps a row of pads in seven parallel vectors, newest pad at index 0, so an insert or removal
 * has to touch all of them. addPads puts a batch at the front with waiting times at or below zero.
 * tick advances the clocks, reveals pads, draws each at its base position plus time times band
 * speed, and hands back those past the end. Spacing is kept by giving a pad a new target and
 * easing its base there; base and easeVelocity give the place and speed on that curve.
 */
#include "stages/BandConveyor.h"

#include "view/IGameView.h"
#include "core/PadFlags.h"
#include "gfx/View.h"
#include "figure/PadObject.h"

#include <cmath>

namespace quadrel {

BandConveyor::BandConveyor(std::shared_ptr<IStageHost> host) : ConveyorBase(std::move(host)) { layout(); }

BandConveyor::~BandConveyor() = default;

void BandConveyor::reposition(const glm::dvec4&, const glm::dvec4&) { layout(); }

void BandConveyor::layout() {
    const glm::dvec3 end = screenPointAt(-SCREEN_RIGHT, SCREEN_TOP, Anchor{.top = true, .right = true},
                                         IGameView::DIST);
    _start = end - glm::dvec3(MAX_DISTANCE, 0, 0);
}

double BandConveyor::defaultSpeed() const {
    return _host && (_host->gameFlags() & PadFlags::FLAG_PAD_MOVEMENT_DISABLED) ? 0 : DEFAULT_SPEED;
}

glm::dvec3 BandConveyor::towardsCamera(const glm::dvec3& p, double f) const {
    const glm::dvec3 camera = _host ? _host->cameraPosition() : glm::dvec3(0.0);
    return p + (camera - p) * f;
}

glm::dvec3 BandConveyor::destPosition() const { return towardsCamera(_start, APPEAR_DISTANCE); }

PadList BandConveyor::addPads(const PadList& pads, int32_t scores, PadDestination dest) {
    const uint32_t flags = _host ? _host->gameFlags() : 0;
    if (flags & PadFlags::FLAG_SHOW_ALL_PADS) return pads;
    const size_t n = pads.size();
    const double speed = defaultSpeed();
    const double spacing = PAD_DISTANCE * std::max(1.0, _host ? _host->padScale() : 1.0);
    // While pad k + 1 waits, pad k already drifts, so the starting gap is shorter by that drift.
    // At scale 1 and speed 12 the step is 30 - 0.25 * 12 = 27: three pads start at offsets 54, 27
    // and 0 and stand at 60, 30 and 0 when the last appears after 0.5 s.
    const double step = spacing - PAD_DELAY * speed;
    const bool fresh = std::holds_alternative<std::monostate>(dest);
    for (size_t k = 0; k < n; ++k) {
        const std::shared_ptr<PadObject>& pad = pads[k];
        if (!pad) continue;
        const double x = _start.x + double(n - 1 - k) * step;
        _pads.insert(_pads.begin(), pad);
        _speed.insert(_speed.begin(), 0);
        _time.insert(_time.begin(), -PAD_DELAY * double(k));
        _posX.insert(_posX.begin(), x);
        _destX.insert(_destX.begin(), x);
        // An ease clock already at ACCEL_TIME means that no ease runs, so base returns _destX.
        _destTime.insert(_destTime.begin(), ACCEL_TIME);
        _score.insert(_score.begin(), k == 0 ? scores : 0);
        pad->setPosition(towardsCamera({x, _start.y, _start.z}, APPEAR_DISTANCE));
        pad->setVisible(true);
        if (fresh) pad->setInvisible(true);
        if (scores == 0 && (flags & PadFlags::FLAG_OUTLINE_NEW_PADS)) pad->setTutorial(true);
    }
    return {};
}

PadList BandConveyor::getAllPads() const { return _pads; }

std::shared_ptr<PadObject> BandConveyor::choosePad(bool pick, bool ignoreExtra) {
    if (!_host) return nullptr;
    std::shared_ptr<PadObject> pad = ChooseRandom(_pads, ignoreExtra, _host->random());
    if (pad && pick) pickPad(pad);
    return pad;
}

bool BandConveyor::contains(const std::shared_ptr<PadObject>& pad) const { return IndexOf(_pads, pad).has_value(); }

void BandConveyor::pickPad(const std::shared_ptr<PadObject>& pad) {
    for (const auto& p : _pads) p->setTutorial(false);
    if (const std::optional<size_t> i = IndexOf(_pads, pad)) removeAt(*i);
}

void BandConveyor::removeAt(size_t i) { EraseAt(i, _pads, _speed, _time, _posX, _destX, _destTime, _score); }

double BandConveyor::base(size_t i) const {
    constexpr double T = ACCEL_TIME;
    const double e = _destTime[i];
    if (e >= T) return _destX[i];
    // From _posX at velocity _speed to _destX at e = T, its first five derivatives zero there.
    const double d = _destX[i] - _posX[i];
    const double a = 6 * d - T * _speed[i];
    const double c = T * d;
    // At e = 0 the fraction comes to d, which leaves _posX; at e = T the power is 0, which leaves
    // _destX. The drift of the band is not included.
    return _destX[i] - std::pow(e - T, 6) * (a * e + c) / std::pow(T, 7);
}

// The derivative of the polynomial in base, so the two must change together. It starts at _speed,
// which lets a new ease take over from a running one without a jerk.
double BandConveyor::easeVelocity(size_t i) const {
    constexpr double T = ACCEL_TIME;
    const double e = _destTime[i];
    if (e >= T) return 0;
    const double d = _destX[i] - _posX[i];
    const double a = 6 * d - T * _speed[i];
    const double c = T * d;
    return -(6 * std::pow(e - T, 5) * (a * e + c) + std::pow(e - T, 6) * a) / std::pow(T, 7);
}

void BandConveyor::advanceEase(size_t i, double dt) {
    _destTime[i] += dt;
    if (_destTime[i] >= ACCEL_TIME) {
        _posX[i] = _destX[i];
        _speed[i] = 0;
    }
}

std::optional<double> BandConveyor::bandX(const std::shared_ptr<PadObject>& pad) const {
    const std::optional<size_t> i = IndexOf(_pads, pad);
    if (!i) return std::nullopt;
    // A waiting pad has negative time, held at 0 here so that it reports its starting x.
    return base(*i) + std::max(_time[*i], 0.0) * defaultSpeed();
}

PadList BandConveyor::tick(int32_t delay, double, bool paused) {
    if (paused) return {};
    const double dt = double(delay) / 1000;
    const double speed = defaultSpeed();
    const double spacing = PAD_DISTANCE * std::max(1.0, _host ? _host->padScale() : 1.0);
    const glm::dmat4 rotation = _host ? _host->getRotation(false) : glm::dmat4(1.0);
    double minX = _start.x;
    // Waiting pads keep minus infinity, so the removal loop below does not take them.
    std::vector<double> drawnX(_pads.size(), -INFINITY);
    for (size_t i = 0; i < _pads.size(); ++i) {
        const std::shared_ptr<PadObject>& pad = _pads[i];
        pad->setOrientation(rotation);
        const double before = _time[i];
        _time[i] += dt;
        // Skipped before minX changes: a waiting pad pushes no older pad yet.
        if (_time[i] <= 0) continue;
        double easeDt = dt;
        if (before <= 0) {
            // The pad comes into view now: it fades in and shows its bonus; its ease clock runs from here.
            pad->setInvisible(false);
            if (_host) _host->addScore3D(_score[i], pad->position());
            easeDt = _time[i];
        }
        advanceEase(i, easeDt);
        const double t = _time[i];
        const double x = t * speed + base(i);
        drawnX[i] = x;
        const glm::dvec3 onBand(x, _start.y, _start.z);
        if (t < APPEAR_ANIMATION) {
            // The pull fades with the square of the time left: at t = 0.4 s, u is 0.5 and the pull
            // 0.05 instead of 0.2.
            const double u = 1 - t / APPEAR_ANIMATION;
            pad->setPosition(towardsCamera(onBand, APPEAR_DISTANCE * u * u));
        } else {
            pad->setPosition(onBand);
        }
        // Keep the spacing: a target left of the minimum moves to it with a new ease from where the pad is.
        double target = _destX[i] + t * speed;
        if (target < minX) {
            // easeVelocity reads the fields overwritten below, so it comes first. The drift t *
            // speed is taken off both ends because base leaves it out, and the pad stays at the
            // same x as the ease changes.
            const double velocity = easeVelocity(i);
            _posX[i] = x - t * speed;
            _speed[i] = velocity;
            _destX[i] = minX - t * speed;
            _destTime[i] = 0;
            target = minX;
        }
        // Counted from where this pad is heading, not from where it is drawn, so the older pads
        // get their final targets in the same tick.
        minX = target + spacing;
    }
    PadList leaving;
    // Going from the back keeps drawnX in step with the vectors, since a removal shifts only
    // entries already visited.
    for (size_t i = _pads.size(); i-- > 0;) {
        if (drawnX[i] > _start.x + MAX_DISTANCE) {
            leaving.push_back(_pads[i]);
            removeAt(i);
        }
    }
    return leaving;
}

void BandConveyor::replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) {
    // Only the pad in the slot changes; clocks, ease and bonus carry on for the new one.
    ReplaceIn(_pads, old, pad);
}

void BandConveyor::clear() {
    DisposeAll(_pads, false);
    _pads.clear();
    _speed.clear();
    _time.clear();
    _posX.clear();
    _destX.clear();
    _destTime.clear();
    _score.clear();
}

void BandConveyor::addClipPlanes(Rectangle& clip, Rectangle& center) {
    if (!_host || (_host->gameFlags() & PadFlags::FLAG_SHOW_ALL_PADS)) return;
    // The band's lower edge on the screen: everything is compared in screen pixels.
    const glm::vec3 edge = _host->view().project(glm::vec3(_start - glm::dvec3(0, LOWER_EDGE, 0)));
    for (Rectangle* r : {&clip, &center}) {
        // The bottom stays fixed: y 0 and height 600 with an edge at 150 become y 150 and height
        // 450.
        const double bottom = r->y + r->height;
        if (edge.y > r->y && edge.y < bottom) {
            r->height = bottom - edge.y;
            r->y = edge.y;
        }
    }
}

} // namespace quadrel
