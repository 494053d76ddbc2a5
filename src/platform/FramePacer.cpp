/*
 * Turns clock readings into sleep times by moving a planned frame start on by one interval a
 * frame, or steps a manual clock and asks for no sleep.
 */
#include "platform/FramePacer.h"

#include "platform/Log.h"

namespace platform {

FramePacer::FramePacer(const Clock& clock, double fps) : _clock(clock), _intervalMs(1000.0 / 30.0) {
    setFrameRate(fps);
}

FramePacer::FramePacer(ManualClock& clock) : _clock(clock), _manual(&clock), _intervalMs(FIXED_STEP_MS) {}

void FramePacer::setFrameRate(double fps) {
    // Written as a negation so that NaN is refused too; the interval in use stays.
    if (!(fps > 0)) {
        Log::error("frame pacer: frame rate %g refused", fps);
        return;
    }
    if (_manual) return;   // fixed-step keeps its step
    _intervalMs = 1000.0 / fps;
}

void FramePacer::start() {
    _frameStartMs = _clock.nowMs();
    _started = true;
}

double FramePacer::endFrame() {
    if (_manual) {
        _manual->advance(FIXED_STEP_MS);
        return 0;
    }
    if (!_started) start();
    const double now = _clock.nowMs();
    double next = _frameStartMs + _intervalMs;
    // At 30 fps a loop 90 ms late keeps its schedule and returns 0 until it has caught up; past
    // 100 ms the plan restarts at now.
    if (now - next > MAX_LAG_FRAMES * _intervalMs) {
        next = now;
        ++_resyncs;
    }
    _frameStartMs = next;
    return next > now ? next - now : 0;
}

} // namespace platform
