#pragma once
// One-shot and interval timers run by the main loop. They follow the platform
// clock and keep running while the application is deactivated (unlike the
// tween engine's delayed calls, which are frozen then).
#include "platform/Clock.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class Timers {
public:
    using Id = uint32_t;   // 0 is never a valid id
    /// Timers that read the time from clock (which must outlive them).
    explicit Timers(const Clock& clock);
    ~Timers();
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;
    /// Calls fn once, delayMs from now (a negative or NaN delay means now).
    Id setTimeout(double delayMs, std::function<void()> fn);
    /// Calls fn every periodMs from now until cancelled (a period <= 0 fires at every update).
    Id setInterval(double periodMs, std::function<void()> fn);
    /// Stops a timer; unknown or finished ids are ignored. Safe inside a callback.
    void cancel(Id id);
    /// Main loop: runs every timer that is due at the clock's time, earliest first.
    /// Each timer fires at most once per update; timers set during the update wait
    /// for the next one. An interval that fell behind skips the periods it missed.
    void update();
    /// Timers still waiting.
    size_t active() const;
private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace platform
