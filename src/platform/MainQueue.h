#pragma once
// The main thread's queue of work posted by other threads (HTTP worker, audio
// callbacks). The main loop drains it before each frame; nothing posted here
// runs anywhere but on the main thread.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class MainQueue {
public:
    /// Thread-safe: queues a task for the main thread.
    void post(std::function<void()> task);
    /// Main thread only: runs every task queued so far, in order. Tasks that
    /// post new tasks see them run on the next drain. Returns the count run.
    size_t drain();
    /// Number of tasks waiting.
    size_t pending() const;
    /// Blocks until a task is waiting or limit has passed; true when one is waiting. For loops
    /// that have nothing else to do until other threads post (tools and tests).
    bool waitPending(std::chrono::milliseconds limit) const;
    /// The process-wide queue used by the real platform.
    static MainQueue& Main();
private:
    mutable std::mutex _mutex;
    mutable std::condition_variable _posted;
    std::vector<std::function<void()>> _tasks;
};

} // namespace platform
