#pragma once
// Waits for work of other threads to reach the main thread's queue.
#include "platform/MainQueue.h"
#include "support/HangGuard.h"

#include <chrono>
#include <functional>

namespace platform {

/// Drains queue until done() is true; returns done(). The queue wakes the wait as soon as a task is
/// posted, and done() is also asked again every few milliseconds for what other threads change without
/// posting. The only limit is the hang guard (HANG_GUARD_MS), so the wait can never stand in for "nothing
/// happened within some time".
inline bool drainUntil(MainQueue& queue, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(HANG_GUARD_MS);
    for (;;) {
        queue.drain();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        queue.waitPending(std::chrono::milliseconds(2));
    }
}

} // namespace platform
