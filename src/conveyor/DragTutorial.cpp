#include "conveyor/DragTutorial.h"

#include "PadFlags.h"
#include "conveyor/ITutorialHost.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quadrel {

namespace {

// States of the machine.
constexpr int32_t IDLE = 0, WAIT = 1, TO_PAD = 2, PRESS = 3, GRAB = 4, HOLD = 5, DRAG = 6, LIFT = 7, DROP = 8,
                  SETTLE = 9, TO_REST = 10, LOOP = 11, FLIP_BACK = 13, FLIP_RELEASE = 14, FLIP_PRESS = 15,
                  TO_FLIP = 16, FLIP_WAIT = 17, LEAVE = 18, AWAY = 19, COME_BACK = 20;

// Seconds of the motions.
constexpr double HEAD_START = 0.5;   // the random head start of a new demo lies in [0, HEAD_START)
constexpr double WAIT_TIME = 1.7;    // until the pad is chosen
constexpr double TO_PAD_TIME = 1.2;  // the way from rest to the pad
constexpr double BUMP_TIME = 0.2;    // a press or lift: there and back
constexpr double BUMP_DEEPEST = 0.1; // the bump's deepest point
constexpr double HOLD_TIME = 0.5;    // after the grab, counted from its start
constexpr double DRAG_TIME = 1.8;    // the way from the pad to its cell
constexpr double SETTLE_TIME = 0.5;  // after the drop, counted from its start
constexpr double REST_TIME = 0.8;    // the ways to and from the rest point, off and back on the screen
constexpr double FLIP_WAIT_TIME = 1.8;
// The press point lies this share of the screen height left of and below the point pressed.
constexpr double PRESS_DX = -0.004, PRESS_DY = 0.015;
// The next flip demo comes this many placed pads later, plus a random 0 to FLIP_SPREAD - 1.
constexpr int32_t FLIP_STEP = 3, FLIP_SPREAD = 4;

double cubicOut(double t) { return 1 - std::pow(1 - t, 3); }
double quadOut(double t) { return 1 - std::pow(1 - t, 2); }
double progress(double time, double duration) { return std::min(time / duration, 1.0); }

// The finger from a to b at time of duration: x eased by ex, y by ey.
glm::dvec2 ease(const glm::dvec2& a, const glm::dvec2& b, double time, double duration, double (*ex)(double),
                double (*ey)(double)) {
    const double t = progress(time, duration);
    return {a.x + (b.x - a.x) * ex(t), a.y + (b.y - a.y) * ey(t)};
}

} // namespace

DragTutorial::DragTutorial(PadPool pool, Holds holds) : _pool(std::move(pool)), _holds(std::move(holds)) {}

glm::dvec2& DragTutorial::fingerPoint() {
    if (!_tutorialFingerPoint) _tutorialFingerPoint = _host ? _host->finger() : glm::dvec2(0);
    return *_tutorialFingerPoint;
}

void DragTutorial::abort() {
    fingerPoint() = _host->finger();
    setStateNow(TO_REST);
}

void DragTutorial::bump(const glm::dvec2& from, const glm::dvec2& to) {
    const double s = std::sin(std::numbers::pi * progress(_tutorialTime, BUMP_TIME));
    _host->setFinger(from + s * (to - from));
}

void DragTutorial::tutorial() {
    if (!_host) return;
    const bool holding = _host->heldPad() != nullptr;
    const int32_t s = _tutorialRunning;
    if ((_host->gameFlags() & PadFlags::FLAG_TUTORIAL_DEACTIVATE) && !holding &&
        (s == IDLE || s == WAIT || s == TO_REST || s == COME_BACK)) {
        setStateNow(LEAVE);
        _tutorialPad = nullptr;
        fingerPoint() = _host->finger();
        _host->endTutorial();
        return;
    }
    if (_tutorialRunning == AWAY) {
        if (holding) _tutorialTime = 0;
        if (_tutorialTime >= RETURN_IDLE && !_pool().empty()) setStateNow(COME_BACK);
    }
    if (_tutorialRunning == IDLE && !_host->finished() && !_host->dialogVisible()) {
        _tutorialRunning = WAIT;
        _tutorialTime = platform::Random::Global().next() * HEAD_START;
    }
}

void DragTutorial::advance(double seconds) {
    if (_tutorialRunning == IDLE || !_host) return;
    _tutorialTime += seconds;
    onTutorial();
}

void DragTutorial::nextFlipPad() {
    _tutorialFlipPads += FLIP_STEP + int32_t(std::floor(platform::Random::Global().next() * FLIP_SPREAD));
}

void DragTutorial::onTutorial() {
    if (!_host) return;
    ITutorialHost& host = *_host;
    const double h = host.screenHeight();
    const glm::dvec2 pressOffset{PRESS_DX * h, PRESS_DY * h};

    glm::dvec2 p, c;
    if (_tutorialPad && _holds(_tutorialPad)) {
        const glm::dvec2 s = host.screenPosition(*_tutorialPad);
        p = host.fingerFor(s);
        c = host.fingerFor(s + pressOffset);
        fingerPoint() = p;
    } else {
        _tutorialPad = nullptr;
        p = fingerPoint();
    }
    const std::shared_ptr<PadObject> held = host.heldPad();
    const glm::dvec2 d = held ? host.destScreenPosition(*held) : glm::dvec2(0);
    const glm::dvec2 r = host.restPoint();
    const glm::dvec2 b = host.flipPoint();
    const glm::dvec2 bc = b + pressOffset;
    const double t = _tutorialTime;

    switch (_tutorialRunning) {
    case WAIT: {
        if (host.flipVisible() && host.addedPads() == _tutorialFlipPads) {
            setStateNow(FLIP_WAIT);
            break;
        }
        if (t < WAIT_TIME) break;
        const PadList pool = _pool();
        if (pool.empty()) {
            setStateNow(IDLE);
            break;
        }
        const auto draw = int64_t(std::floor(platform::Random::Global().next() * PAD_DRAW));
        _tutorialPad = pool[size_t(draw % int64_t(pool.size()))];
        setStateNow(TO_PAD);
        break;
    }
    case TO_PAD:
        if (!_tutorialPad) return abort();
        host.setFinger(ease(r, p, t, TO_PAD_TIME, cubicOut, quadOut));
        if (t >= TO_PAD_TIME) setStateNow(PRESS);
        break;
    case PRESS:
        if (!_tutorialPad) return abort();
        bump(p, c);
        if (t >= BUMP_DEEPEST) setStateNow(GRAB);
        break;
    case GRAB: {
        fingerPoint() = host.finger();
        if (!_tutorialPad) return abort();
        const glm::dvec2 f = fingerPoint();
        host.setLastMouse(f.x, f.y);
        host.dragPadStart(_tutorialPad, f.x, f.y);
        _tutorialRunning = HOLD;
        break;
    }
    case HOLD:
        if (!held) return abort();
        if (t >= HOLD_TIME) setStateNow(DRAG);
        break;
    case DRAG: {
        if (!held) return abort();
        const glm::dvec2 f = ease(fingerPoint(), d, t, DRAG_TIME, cubicOut, quadOut);
        host.setFinger(f);
        host.setLastMouse(f.x, f.y);
        if (t >= DRAG_TIME) {
            fingerPoint() = host.finger();
            setStateNow(LIFT);
        }
        break;
    }
    case LIFT:
        if (!held) return abort();
        bump(d, d - pressOffset);
        if (t >= BUMP_DEEPEST) setStateNow(DROP);
        break;
    case DROP:
        if (!held) return abort();
        host.dragPadEnd(d.x, d.y);
        _tutorialRunning = SETTLE;
        break;
    case SETTLE:
        if (t >= SETTLE_TIME) setStateNow(TO_REST);
        break;
    case TO_REST:
        host.setFinger(ease(fingerPoint(), r, t, REST_TIME, quadOut, cubicOut));
        if (t >= REST_TIME) setStateNow(LOOP);
        break;
    case LOOP:
        _tutorialRunning = IDLE;
        break;
    case FLIP_BACK:
        host.setFinger(ease(b, r, t, REST_TIME, quadOut, cubicOut));
        if (t >= REST_TIME) setStateNow(IDLE);
        break;
    case FLIP_RELEASE:
        bump(b, bc);
        if (t >= BUMP_TIME) setStateNow(FLIP_BACK);
        break;
    case FLIP_PRESS:
        bump(b, bc);
        if (t >= BUMP_DEEPEST) {
            _tutorialRunning = FLIP_RELEASE;
            host.flipOrientation();
        }
        break;
    case TO_FLIP:
        host.setFinger(ease(r, b, t, REST_TIME, cubicOut, quadOut));
        if (t >= REST_TIME) setStateNow(FLIP_PRESS);
        break;
    case FLIP_WAIT:
        if (t >= FLIP_WAIT_TIME) {
            nextFlipPad();
            setStateNow(TO_FLIP);
        }
        break;
    case LEAVE:
        host.setFinger(ease(fingerPoint(), {r.x, host.viewHeight()}, t, REST_TIME, quadOut, cubicOut));
        if (t >= REST_TIME) {
            fingerPoint() = host.finger();
            setStateNow(AWAY);
        }
        break;
    case COME_BACK:
        // The player took a pad while the finger came back: it must not restart the demo under that pad, so
        // it slides off again and waits for the player to be idle.
        if (held) {
            fingerPoint() = host.finger();
            setStateNow(LEAVE);
            break;
        }
        host.setFinger({r.x, host.viewHeight() + (r.y - host.viewHeight()) * cubicOut(progress(t, REST_TIME))});
        if (t >= REST_TIME) {
            setStateNow(IDLE);
            host.restartTutorial();
        }
        break;
    default: break;
    }
}

} // namespace quadrel
