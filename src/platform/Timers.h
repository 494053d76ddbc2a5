#pragma once
// One-shot and interval timers run by the main loop. They follow the platform
// clock and keep running while the application is deactivated (unlike the
// tween engine's delayed calls, which are frozen then).
#include "platform/Clock.h"

#include <cstdint>
#include <functional>

namespace platform {

class Timers {
public:
    using Id = uint32_t;   // 0 is never a valid id
    explicit Timers(const Clock& clock);
    ~Timers();
    /// Calls fn once, delayMs from now.
    Id setTimeout(double delayMs, std::function<void()> fn);
    /// Calls fn every periodMs from now until cancelled.
    Id setInterval(double periodMs, std::function<void()> fn);
    /// Stops a timer; unknown or finished ids are ignored. Safe inside a callback.
    void cancel(Id id);
    /// Main loop: runs every timer that is due at the clock's time, earliest first.
    void update();
    /// Timers still waiting.
    size_t active() const;
private:
    struct Impl;
    Impl* _impl;
};

} // namespace platform
