/*
 * Steps a finger through a scripted tap on the correct pad, one state per phase, on the clock and
 * finger point kept by the base class. A cycle starts only from IDLE and returns there at its end
 * or when the pad is gone. States not handled here, such as the flip demo and leaving, go to
 * sharedStep.
 */
#include "stages/ClickTutorial.h"

#include "core/PadFlags.h"
#include "stages/ITutorialHost.h"
#include "figure/PadObject.h"

namespace quadrel {

namespace {

constexpr int32_t TO_PAD = 2, PRESS = 3, TAP = 4, HOLD = 5, BACK = 6, END = 7;
constexpr double HEAD_START = 1.5;   // a new cycle's clock starts at a random point of [0, HEAD_START)
constexpr double WAIT_TIME = 3.2;    // the wait ends when the clock reaches it
constexpr double TO_PAD_TIME = 1.2;  // from rest to the pad
constexpr double HOLD_TIME = 0.5;    // counted from the tap's start

} // namespace

ClickTutorial::ClickTutorial(CorrectPad correct, AtRest atRest, Tap tap, platform::Random& random)
    : FingerDemo(HEAD_START, &random), _correct(std::move(correct)), _atRest(std::move(atRest)),
      _tap(std::move(tap)) {}

void ClickTutorial::tutorial() {
    if (!_host) return;
    if (_host->gameFlags() & PadFlags::FLAG_TUTORIAL_DEACTIVATE) return leave();
    if (_tutorialRunning != IDLE || !_atRest() || _host->finished() || _host->dialogVisible()) return;
    startCycle();
}

void ClickTutorial::searchTime(double seconds) {
    // Acts only while the finger is away, so a long search cannot disturb a running cycle.
    if (!_host || _tutorialRunning != AWAY || seconds < RETURN_TIME) return;
    if (_host->gameFlags() & PadFlags::FLAG_TUTORIAL) setStateNow(COME_BACK);
}

void ClickTutorial::onTutorial() {
    if (!_host) return;
    ITutorialHost& host = *_host;
    const int32_t s = _tutorialRunning;
    // Looked up anew at each step, because the pad can move or vanish in mid-cycle; the leaving
    // and returning states do without it.
    const std::shared_ptr<PadObject> pad = (s == LEAVE || s == AWAY || s == COME_BACK) ? nullptr : _correct();
    glm::dvec2 p = fingerPoint(), c = p;
    if (pad) {
        const glm::dvec2 at = host.screenPosition(*pad);
        p = host.fingerFor(at);
        c = host.fingerFor(at + pressOffset());
        // Remembered so that the way back can start from the last known place once the tapped pad
        // has left the pipes.
        fingerPoint() = p;
    }
    const glm::dvec2 o = host.restPoint();
    const double t = _tutorialTime;

    switch (s) {
    case WAIT:
        if (flipDue()) {
            _tutorialRunning = FLIP_WAIT;  // the clock runs on
            break;
        }
        if (t >= WAIT_TIME) setStateNow(TO_PAD);
        break;
    case TO_PAD:
        if (!pad) return setStateNow(IDLE);
        host.setFinger(Ease(o, p, t, TO_PAD_TIME, CubicOut, QuadOut));
        if (t >= TO_PAD_TIME) setStateNow(PRESS);
        break;
    case PRESS:
        // Without a pad p and c are the same point; the cycle is then given up in TAP.
        press(p, c);
        if (t >= PRESS_TIME) setStateNow(TAP);
        break;
    case TAP:
        if (!pad) return setStateNow(IDLE);
        _tap(pad);
        // HOLD therefore ends 0.5 s after TAP began, not 0.5 s after this step.
        _tutorialRunning = HOLD;  // the clock runs on
        break;
    case HOLD:
        if (t >= HOLD_TIME) setStateNow(BACK);
        break;
    case BACK:
        host.setFinger(Ease(p, o, t, WAY_TIME, QuadOut, CubicOut));
        if (t >= WAY_TIME) setStateNow(END);
        break;
    case END: setStateNow(IDLE); break;
    default: sharedStep(o); break;
    }
}

} // namespace quadrel
