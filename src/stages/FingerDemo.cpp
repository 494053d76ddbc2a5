/*
 * Moves the finger picture through the shared flip, leave and come-back motions. The band's frame
 * enters at advance, which adds to the clock and calls onTutorial; a derived demo passes the
 * states it does not run itself to sharedStep. Each motion is computed afresh from the clock, so
 * setStateNow, which zeroes it, also starts the next motion at its beginning. The host must be set
 * before the helpers that move the finger are used.
 */
#include "stages/FingerDemo.h"

#include "stages/ITutorialHost.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quadrel {

namespace {
constexpr double FLIP_WAIT_TIME = 1.8;
// The next flip demo comes this many set cells later, plus a random 0 to FLIP_SPREAD - 1.
constexpr int32_t FLIP_STEP = 3, FLIP_SPREAD = 4;
} // namespace

FingerDemo::FingerDemo(double headStart, platform::Random* random) : _headStart(headStart), _random(random) {}

platform::Random& FingerDemo::random() const { return _random ? *_random : platform::Random::Global(); }

double FingerDemo::CubicOut(double v) { return 1 - std::pow(1 - v, 3); }

double FingerDemo::QuadOut(double v) { return 1 - std::pow(1 - v, 2); }

double FingerDemo::Progress(double time, double duration) { return std::min(time / duration, 1.0); }

glm::dvec2 FingerDemo::Ease(const glm::dvec2& a, const glm::dvec2& b, double time, double duration,
                            double (*ex)(double), double (*ey)(double)) {
    const double v = Progress(time, duration);
    return {a.x + (b.x - a.x) * ex(v), a.y + (b.y - a.y) * ey(v)};
}

glm::dvec2& FingerDemo::fingerPoint() {
    if (!_tutorialFingerPoint) _tutorialFingerPoint = _host ? _host->finger() : glm::dvec2(0);
    return *_tutorialFingerPoint;
}

void FingerDemo::press(const glm::dvec2& from, const glm::dvec2& to) {
    // Half a sine wave: 0 at the start, 1 after 0.1 s, when the finger is at `to`, and 0 again
    // after 0.2 s, back at `from`.
    const double s = std::sin(std::numbers::pi * Progress(_tutorialTime, PRESS_TIME));
    _host->setFinger(from + s * (to - from));
}

glm::dvec2 FingerDemo::pressOffset() const {
    const double h = _host->screenHeight();
    return {PRESS_DX * h, PRESS_DY * h};
}

void FingerDemo::advance(double seconds) {
    if (_tutorialRunning == IDLE || !_host) return;
    _tutorialTime += seconds;
    onTutorial();
}

void FingerDemo::nextFlipPad() {
    // Added to the old mark, not to the current count: a mark of 5 becomes 8 to 11.
    _tutorialFlipPads += FLIP_STEP + int32_t(std::floor(random().next() * FLIP_SPREAD));
}

void FingerDemo::startCycle() {
    _tutorialRunning = WAIT;
    _tutorialTime = random().next() * _headStart;
}

void FingerDemo::leave() {
    setStateNow(LEAVE);
    // The leave motion starts from this stored point, so it must be the finger's real position or
    // the picture would jump.
    fingerPoint() = _host->finger();
    _host->endTutorial();
}

// The count must equal the mark, so a higher count does not make the demo due.
bool FingerDemo::flipDue() const { return _host->flipVisible() && _host->addedPads() == _tutorialFlipPads; }

bool FingerDemo::sharedStep(const glm::dvec2& o) {
    ITutorialHost& host = *_host;
    const glm::dvec2 m = host.flipPoint();
    const glm::dvec2 n = m + pressOffset();
    const double t = _tutorialTime;
    switch (_tutorialRunning) {
    case FLIP_BACK:
        host.setFinger(Ease(m, o, t, WAY_TIME, QuadOut, CubicOut));
        if (t >= WAY_TIME) setStateNow(IDLE);
        return true;
    case FLIP_RELEASE:
        press(m, n);
        if (t >= PRESS_TIME) setStateNow(FLIP_BACK);
        return true;
    case FLIP_PRESS:
        press(m, n);
        if (t >= PRESS_DEEPEST) {
            host.flipOrientation();
            // Release follows the same sine from 0.1 s to 0.2 s; with a zeroed clock the finger
            // would press down a second time.
            _tutorialRunning = FLIP_RELEASE;  // the clock runs on
        }
        return true;
    case TO_FLIP:
        host.setFinger(Ease(o, m, t, WAY_TIME, CubicOut, QuadOut));
        if (t >= WAY_TIME) setStateNow(FLIP_PRESS);
        return true;
    case FLIP_WAIT:
        if (t >= FLIP_WAIT_TIME) {
            // The mark moves on before the demo runs, so the next wait at the same count does not
            // start another flip.
            nextFlipPad();
            setStateNow(TO_FLIP);
        }
        return true;
    case LEAVE:
        host.setFinger(Ease(fingerPoint(), {o.x, host.viewHeight()}, t, WAY_TIME, QuadOut, CubicOut));
        if (t >= WAY_TIME) {
            fingerPoint() = host.finger();
            setStateNow(AWAY);
        }
        return true;
    case AWAY: return true;
    case COME_BACK:
        // Only y is eased; x stays at the rest point, so the finger rises straight up from the
        // bottom edge.
        host.setFinger({o.x, host.viewHeight() + (o.y - host.viewHeight()) * CubicOut(Progress(t, WAY_TIME))});
        if (t >= WAY_TIME) {
            setStateNow(IDLE);
            host.restartTutorial();
        }
        return true;
    default: return false;
    }
}

} // namespace quadrel
