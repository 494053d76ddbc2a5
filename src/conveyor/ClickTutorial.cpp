/*
 * Runs a looping demo in which a finger travels from its rest point to the pad that _correct
 * names, presses it and hands it to _tap, with a second demo that presses the flip button.
 * tutorial() starts a cycle or sends the finger away, advance() feeds frame time to the clock and
 * lets onTutorial() take one step, and searchTime() calls the finger back. The steps share a state
 * number, a clock of seconds and a stored finger point, from which the finger slides out on
 * leaving. Without a host these calls change nothing.
 */
#include "conveyor/ClickTutorial.h"

#include "PadFlags.h"
#include "conveyor/ITutorialHost.h"
#include "pads/PadObject.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quadrel {

namespace {

// 1 to 7 are the tap demo, 13 to 17 the flip demo, 18 to 20 leaving and coming back; 8 to 12 have
// no state here.
constexpr int32_t IDLE = 0, WAIT = 1, TO_PAD = 2, PRESS = 3, TAP = 4, HOLD = 5, BACK = 6, END = 7, FLIP_BACK = 13,
                  FLIP_RELEASE = 14, FLIP_PRESS = 15, TO_FLIP = 16, FLIP_WAIT = 17, LEAVE = 18, AWAY = 19,
                  COME_BACK = 20;
constexpr double HEAD_START = 1.5;   // a new cycle's clock starts at a random point of [0, HEAD_START)
constexpr double WAIT_TIME = 3.2;    // the wait ends when the clock reaches it
constexpr double TO_PAD_TIME = 1.2;  // from rest to the pad
constexpr double PRESS_TIME = 0.2;   // a press: there and back
constexpr double PRESS_DEEPEST = 0.1;
constexpr double HOLD_TIME = 0.5;    // counted from the tap's start
constexpr double WAY_TIME = 0.8;     // the ways home, to the flip button, off and back on the screen
constexpr double FLIP_WAIT_TIME = 1.8;
// At a screen height of 1000 the press moves the finger by (-4, 15).
constexpr double PRESS_DX = -0.004, PRESS_DY = 0.015;  // shares of the screen height
constexpr int32_t FLIP_STEP = 3, FLIP_SPREAD = 4;

double cubicOut(double v) { return 1 - std::pow(1 - v, 3); }
double quadOut(double v) { return 1 - std::pow(1 - v, 2); }
// Capped at 1, so a late frame lands exactly on the target instead of running past it.
double progress(double time, double duration) { return std::min(time / duration, 1.0); }

// The two axes take their own curves, which bends the path: halfway through the time, cubicOut has
// covered 0.875 of x and quadOut 0.75 of y.
glm::dvec2 ease(const glm::dvec2& a, const glm::dvec2& b, double time, double duration, double (*ex)(double),
                double (*ey)(double)) {
    const double v = progress(time, duration);
    return {a.x + (b.x - a.x) * ex(v), a.y + (b.y - a.y) * ey(v)};
}

} // namespace

ClickTutorial::ClickTutorial(CorrectPad correct, AtRest atRest, Tap tap, platform::Random& random)
    : _correct(std::move(correct)), _atRest(std::move(atRest)), _tap(std::move(tap)), _random(random) {}

// Read from the host on first use and kept from then on; later changes come only from assignments
// through this reference.
glm::dvec2& ClickTutorial::fingerPoint() {
    if (!_tutorialFingerPoint) _tutorialFingerPoint = _host ? _host->finger() : glm::dvec2(0);
    return *_tutorialFingerPoint;
}

// Half a sine wave over PRESS_TIME: at 0.1 s the finger is at to, at 0.2 s it is back at from.
void ClickTutorial::press(const glm::dvec2& from, const glm::dvec2& to) {
    const double s = std::sin(std::numbers::pi * progress(_tutorialTime, PRESS_TIME));
    _host->setFinger(from + s * (to - from));
}

void ClickTutorial::nextFlipPad() {
    // Adds 3 to 6 to the count: a draw of 0.6 gives floor(2.4) = 2, so the next flip demo comes 5
    // pads later.
    _tutorialFlipPads += FLIP_STEP + int32_t(std::floor(_random.next() * FLIP_SPREAD));
}

void ClickTutorial::tutorial() {
    if (!_host) return;
    if (_host->gameFlags() & PadFlags::FLAG_TUTORIAL_DEACTIVATE) {
        setStateNow(LEAVE);
        // LEAVE slides from this point, so it must hold where the finger is now, even in
        // mid-travel.
        fingerPoint() = _host->finger();
        _host->endTutorial();
        return;
    }
    if (_tutorialRunning != IDLE || !_atRest() || _host->finished() || _host->dialogVisible()) return;
    _tutorialRunning = WAIT;
    // The head start shortens the wait before the tap demo to between 1.7 and 3.2 seconds.
    _tutorialTime = _random.next() * HEAD_START;
}

void ClickTutorial::advance(double seconds) {
    if (_tutorialRunning == IDLE || !_host) return;
    _tutorialTime += seconds;
    onTutorial();
}

void ClickTutorial::searchTime(double seconds) {
    if (!_host || _tutorialRunning != AWAY || seconds < RETURN_TIME) return;
    if (_host->gameFlags() & PadFlags::FLAG_TUTORIAL) setStateNow(COME_BACK);
}

void ClickTutorial::onTutorial() {
    if (!_host) return;
    ITutorialHost& host = *_host;
    const double h = host.screenHeight();
    const glm::dvec2 offset{PRESS_DX * h, PRESS_DY * h};
    const int32_t s = _tutorialRunning;
    // Asked anew at each step, so the finger follows a pad that moves. The last three states take
    // no pad, because it would overwrite the finger point they rely on.
    const std::shared_ptr<PadObject> pad = (s == LEAVE || s == AWAY || s == COME_BACK) ? nullptr : _correct();
    // With no pad, both points stay at the last known finger point and a press leaves the finger
    // still.
    glm::dvec2 p = fingerPoint(), c = p;
    if (pad) {
        const glm::dvec2 at = host.screenPosition(*pad);
        p = host.fingerFor(at);
        c = host.fingerFor(at + offset);
        fingerPoint() = p;
    }
    const glm::dvec2 o = host.restPoint();
    const glm::dvec2 m = host.flipPoint();
    const glm::dvec2 n = m + offset;
    const double t = _tutorialTime;

    switch (s) {
    case WAIT:
        // Checked before the wait's end, so a due flip demo goes ahead of the next tap.
        if (host.flipVisible() && host.addedPads() == _tutorialFlipPads) {
            _tutorialRunning = FLIP_WAIT;  // the clock runs on
            break;
        }
        if (t >= WAIT_TIME) setStateNow(TO_PAD);
        break;
    case TO_PAD:
        if (!pad) return setStateNow(IDLE);
        host.setFinger(ease(o, p, t, TO_PAD_TIME, cubicOut, quadOut));
        if (t >= TO_PAD_TIME) setStateNow(PRESS);
        break;
    case PRESS:
        press(p, c);
        if (t >= PRESS_TIME) setStateNow(TAP);
        break;
    case TAP:
        if (!pad) return setStateNow(IDLE);
        _tap(pad);
        _tutorialRunning = HOLD;  // the clock runs on
        break;
    case HOLD:
        if (t >= HOLD_TIME) setStateNow(BACK);
        break;
    case BACK:
        host.setFinger(ease(p, o, t, WAY_TIME, quadOut, cubicOut));
        if (t >= WAY_TIME) setStateNow(END);
        break;
    case END: setStateNow(IDLE); break;
    case FLIP_BACK:
        host.setFinger(ease(m, o, t, WAY_TIME, quadOut, cubicOut));
        if (t >= WAY_TIME) setStateNow(IDLE);
        break;
    case FLIP_RELEASE:
        press(m, n);
        if (t >= PRESS_TIME) setStateNow(FLIP_BACK);
        break;
    case FLIP_PRESS:
        press(m, n);
        // The flip happens at the deepest point; the release then plays the second half of the
        // same sine.
        if (t >= PRESS_DEEPEST) {
            host.flipOrientation();
            _tutorialRunning = FLIP_RELEASE;  // the clock runs on
        }
        break;
    case TO_FLIP:
        host.setFinger(ease(o, m, t, WAY_TIME, cubicOut, quadOut));
        if (t >= WAY_TIME) setStateNow(FLIP_PRESS);
        break;
    case FLIP_WAIT:
        if (t >= FLIP_WAIT_TIME) {
            // Moves the count on before the demo runs, or the same number of added pads would
            // start it again in the next WAIT.
            nextFlipPad();
            setStateNow(TO_FLIP);
        }
        break;
    case LEAVE:
        host.setFinger(ease(fingerPoint(), {o.x, host.viewHeight()}, t, WAY_TIME, quadOut, cubicOut));
        if (t >= WAY_TIME) {
            fingerPoint() = host.finger();
            setStateNow(AWAY);
        }
        break;
    case COME_BACK:
        host.setFinger({o.x, host.viewHeight() + (o.y - host.viewHeight()) * cubicOut(progress(t, WAY_TIME))});
        if (t >= WAY_TIME) {
            // Idle is set before the host is called, since tutorial() starts a cycle from IDLE
            // only.
            setStateNow(IDLE);
            host.restartTutorial();
        }
        break;
    default: break;
    }
}

} // namespace quadrel
