#include "stages/DragTutorial.h"

#include "core/PadFlags.h"
#include "stages/ITutorialHost.h"
#include "platform/Random.h"

#include <cmath>

namespace quadrel {

namespace {

// The drag demo's own states.
constexpr int32_t TO_PAD = 2, PRESS = 3, GRAB = 4, HOLD = 5, DRAG = 6, LIFT = 7, DROP = 8, SETTLE = 9, TO_REST = 10,
                  LOOP = 11;

// Seconds of the motions.
constexpr double HEAD_START = 0.5;   // the random head start of a new demo lies in [0, HEAD_START)
constexpr double WAIT_TIME = 1.7;    // until the pad is chosen
constexpr double TO_PAD_TIME = 1.2;  // the way from rest to the pad
constexpr double HOLD_TIME = 0.5;    // after the grab, counted from its start
constexpr double DRAG_TIME = 1.8;    // the way from the pad to its cell
constexpr double SETTLE_TIME = 0.5;  // after the drop, counted from its start

} // namespace

DragTutorial::DragTutorial(PadPool pool, Holds holds)
    : FingerDemo(HEAD_START, nullptr), _pool(std::move(pool)), _holds(std::move(holds)) {}

void DragTutorial::abort() {
    fingerPoint() = _host->finger();
    setStateNow(TO_REST);
}

void DragTutorial::tutorial() {
    if (!_host) return;
    const bool holding = _host->heldPad() != nullptr;
    const int32_t s = _tutorialRunning;
    if ((_host->gameFlags() & PadFlags::FLAG_TUTORIAL_DEACTIVATE) && !holding &&
        (s == IDLE || s == WAIT || s == TO_REST || s == COME_BACK)) {
        _tutorialPad = nullptr;
        leave();
        return;
    }
    if (_tutorialRunning == AWAY) {
        if (holding) _tutorialTime = 0;
        if (_tutorialTime >= RETURN_IDLE && !_pool().empty()) setStateNow(COME_BACK);
    }
    if (_tutorialRunning == IDLE && !_host->finished() && !_host->dialogVisible()) startCycle();
}

void DragTutorial::onTutorial() {
    if (!_host) return;
    ITutorialHost& host = *_host;

    glm::dvec2 p, c;
    if (_tutorialPad && _holds(_tutorialPad)) {
        const glm::dvec2 s = host.screenPosition(*_tutorialPad);
        p = host.fingerFor(s);
        c = host.fingerFor(s + pressOffset());
        fingerPoint() = p;
    } else {
        _tutorialPad = nullptr;
        p = fingerPoint();
    }
    const std::shared_ptr<PadObject> held = host.heldPad();
    const glm::dvec2 d = held ? host.destScreenPosition(*held) : glm::dvec2(0);
    const glm::dvec2 r = host.restPoint();
    const double t = _tutorialTime;

    switch (_tutorialRunning) {
    case WAIT: {
        if (flipDue()) {
            setStateNow(FLIP_WAIT);
            break;
        }
        if (t < WAIT_TIME) break;
        const PadList pool = _pool();
        if (pool.empty()) {
            setStateNow(IDLE);
            break;
        }
        const auto draw = int64_t(std::floor(random().next() * PAD_DRAW));
        _tutorialPad = pool[size_t(draw % int64_t(pool.size()))];
        setStateNow(TO_PAD);
        break;
    }
    case TO_PAD:
        if (!_tutorialPad) return abort();
        host.setFinger(Ease(r, p, t, TO_PAD_TIME, CubicOut, QuadOut));
        if (t >= TO_PAD_TIME) setStateNow(PRESS);
        break;
    case PRESS:
        if (!_tutorialPad) return abort();
        press(p, c);
        if (t >= PRESS_DEEPEST) setStateNow(GRAB);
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
        const glm::dvec2 f = Ease(fingerPoint(), d, t, DRAG_TIME, CubicOut, QuadOut);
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
        press(d, d - pressOffset());
        if (t >= PRESS_DEEPEST) setStateNow(DROP);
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
        host.setFinger(Ease(fingerPoint(), r, t, WAY_TIME, QuadOut, CubicOut));
        if (t >= WAY_TIME) setStateNow(LOOP);
        break;
    case LOOP:
        _tutorialRunning = IDLE;
        break;
    case COME_BACK:
        // The player took a pad while the finger came back: it must not restart the demo under that pad, so
        // it slides off again and waits for the player to be idle.
        if (held) {
            fingerPoint() = host.finger();
            setStateNow(LEAVE);
            break;
        }
        sharedStep(r);
        break;
    default: sharedStep(r); break;
    }
}

} // namespace quadrel
