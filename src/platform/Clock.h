#pragma once
// Wall-clock time for the whole game. Nothing reads the system time directly:
// the main loop owns one Clock, and tests or --fixed-step runs swap in a
// ManualClock that only moves when told to.
#include <cstdint>

namespace platform {

/// Source of wall-clock milliseconds since an arbitrary start.
class Clock {
public:
    virtual ~Clock() = default;
    /// Milliseconds since the clock started (monotonic, never goes back).
    virtual double nowMs() const = 0;
    /// Whole milliseconds, as the game's timers and stages use them.
    int64_t millis() const { return static_cast<int64_t>(nowMs()); }
};

/// The real clock: steady_clock, starting at 0 when constructed.
class SystemClock : public Clock {
public:
    SystemClock();
    double nowMs() const override;
private:
    double _startMs;
};

/// A clock that moves only by advance(); used by tests and --fixed-step.
class ManualClock : public Clock {
public:
    explicit ManualClock(double startMs = 0) : _now(startMs) {}
    double nowMs() const override { return _now; }
    void advance(double ms) { _now += ms; }
    void set(double ms) { _now = ms; }
private:
    double _now;
};

} // namespace platform
