#pragma once
// Waits for work of other threads to reach the main thread's queue.
#include "platform/MainQueue.h"

#include <chrono>
#include <functional>
#include <thread>

namespace platform {

/// Drains queue until done() is true or timeoutMs have passed; returns done().
inline bool drainUntil(MainQueue& queue, const std::function<bool()>& done, int timeoutMs = 5000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        queue.drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace platform
