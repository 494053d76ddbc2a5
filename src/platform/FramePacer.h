#pragma once
// Frame pacing of the main loop, as pure logic on a clock. Each frame's
// planned start lies exactly one interval (1000 / fps ms) after the last one's,
// so the average rate never drifts however long each frame took; the loop
// sleeps until that start. A loop that falls more than MAX_LAG_FRAMES behind
// (a stall, a debugger, a slow machine) starts the schedule again from now
// instead of bursting through the missed frames.
//
// In fixed-step mode every frame advances a manual clock by exactly
// FIXED_STEP_MS and nothing ever sleeps, so a run repeats exactly.
#include "platform/Clock.h"

namespace platform {

class FramePacer {
public:
    static constexpr double FIXED_STEP_MS = 1000.0 / 30.0;
    /// Where a fixed-step run's clock starts. A replay must read the clock of the run it repeats to the last bit
    /// (a timer falls due in the same frame only when the sums of steps round alike), so the executable and the
    /// test harness both start here.
    static constexpr double FIXED_STEP_START_MS = 1000;
    static constexpr int MAX_LAG_FRAMES = 3;

    /// Paces frames at fps against clock (which must outlive the pacer).
    explicit FramePacer(const Clock& clock, double fps = 30);
    /// Fixed-step pacing: each frame advances clock by FIXED_STEP_MS.
    explicit FramePacer(ManualClock& clock);

    /// Sets the frame rate (fps > 0); the schedule goes on from the current frame.
    void setFrameRate(double fps);
    /// Milliseconds from one planned frame start to the next.
    double frameIntervalMs() const { return _intervalMs; }
    /// Whether frames advance a manual clock instead of sleeping.
    bool fixedStep() const { return _manual != nullptr; }

    /// Marks the start of the first frame; endFrame() calls it when it was not.
    void start();
    /// Called at the end of each frame: returns how many milliseconds to sleep
    /// before the next frame starts (0 when it is already due). Fixed-step
    /// advances the clock instead and returns 0.
    double endFrame();
    /// How often the schedule was started again after falling behind.
    int resyncCount() const { return _resyncs; }

private:
    const Clock& _clock;
    ManualClock* _manual = nullptr;
    double _intervalMs;
    double _frameStartMs = 0;   // planned start of the current frame
    bool _started = false;
    int _resyncs = 0;
};

} // namespace platform
