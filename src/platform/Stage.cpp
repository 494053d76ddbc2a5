/*
 * Holds the stage logic that needs no window: it routes events to signals, tracks activation and
 * exit, and runs a frame's work. A derived stage calls invokeOnce(), passes its events to
 * dispatch() and then calls runFrame(). Errors from listeners, timers and the main queue meet in
 * reportError(), which logs them and emits uncaughtError. That signal's own reporter only logs, so
 * a failing error handler does not trigger itself again.
 */
#include "platform/Stage.h"

#include "platform/Guard.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"

#include <cmath>
#include <exception>

namespace platform {

Stage::Stage(const Clock& clock) : _clock(clock), _timers(clock) {}

Stage::~Stage() = default;

std::function<void(const std::string&)> Stage::errorReporter() {
    return [this](const std::string& message) { reportError(message); };
}

std::function<void(const std::string&)> Stage::failedReporter() {
    return [](const std::string& message) { Log::error("uncaught-error handler failed: %s", message.c_str()); };
}

void Stage::reportError(const std::string& message) {
    Log::error("uncaught error: %s", message.c_str());
    uncaughtError.emit(message);
}

void Stage::setFrameRate(double fps) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(fps > 0 && fps <= MAX_FRAME_RATE)) {
        Log::error("frame rate %g refused: it must lie in (0, %g]", fps, MAX_FRAME_RATE);
        return;
    }
    _frameRate = fps;
}

void Stage::exit(int code) {
    if (_exiting) return;   // the first request decides the code
    _exiting = true;
    _exitCode = code;
}

void Stage::dispatch(const StageEvent& event) {
    using Type = StageEvent::Type;
    switch (event.type) {
    case Type::MouseDown: mouseDown.emit(event.mouse); break;
    case Type::MouseUp: mouseUp.emit(event.mouse); break;
    case Type::MouseMove: mouseMove.emit(event.mouse); break;
    case Type::MouseWheel: mouseWheel.emit(event.mouse); break;
    case Type::TouchBegin: touchBegin.emit(event.touch); break;
    case Type::TouchMove: touchMove.emit(event.touch); break;
    case Type::TouchEnd: touchEnd.emit(event.touch); break;
    case Type::KeyDown: keyDown.emit(event.key); break;
    case Type::KeyUp: keyUp.emit(event.key); break;
    case Type::BackKey: backKey.emit(); break;
    case Type::Resize:
        // applySize() comes first, so the emitted values are the stored size, not the event's
        // fields.
        if (applySize(event.width, event.height)) resize.emit(stageWidth(), stageHeight());
        break;
    case Type::Activate:
        // A stage starts active, so an Activate before any Deactivate emits nothing. The flag
        // changes before the signal, so listeners asking active() see the new state.
        if (!_active) {
            _active = true;
            activate.emit();
        }
        break;
    case Type::Deactivate:
        if (_active) {
            _active = false;
            deactivate.emit();
        }
        break;
    case Type::ExitRequest: exitRequest.emit(); break;
    }
}

void Stage::invokeOnce() {
    if (_invoked) return;
    // Set before emitting, so a listener that leads back here cannot cause a second invoke.
    _invoked = true;
    invoke.emit();
}

void Stage::runFrame() {
    try {
        MainQueue::Main().drain();
    } catch (...) {
        reportError("Uncaught error");   // the queue itself contains standard exceptions
    }
    runTimers();
    enterFrame.emit();
}

void Stage::runTimers() {
    // A timer callback that throws ends this update; the timer table is
    // consistent then, and the timers still due run at the next frame.
    guard([this] { _timers.update(); }, [this](std::string_view what) { reportError(std::string(what)); },
          UNCAUGHT_ERROR);
}

} // namespace platform
