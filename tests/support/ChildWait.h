#pragma once
// Waits for a child process without polling: a blocking wait for its end (or its stop, with
// WUNTRACED), beside a watchdog that kills it should the hang guard pass first. The guard only
// ends a wait that would never end; no verdict rests on how long the wait took.
#include "support/HangGuard.h"

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>

namespace platform {

struct ChildWait {
    pid_t got = -1;         ///< what wait4 returned
    int status = 0;
    rusage usage{};
    bool guardFired = false;  ///< the child was killed by the hang guard
};

/// Waits for pid as wait4 with options (0 or WUNTRACED) does; kills it with SIGKILL if guardMs pass first.
inline ChildWait waitForChild(pid_t pid, int options, int guardMs = HANG_GUARD_MS) {
    ChildWait result;
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (!done.wait_for(lock, std::chrono::milliseconds(guardMs), [&] { return finished; })) {
            result.guardFired = true;
            ::kill(pid, SIGKILL);
        }
    });
    result.got = ::wait4(pid, &result.status, options, &result.usage);
    {
        std::lock_guard<std::mutex> lock(mutex);
        finished = true;
    }
    done.notify_one();
    watchdog.join();
    return result;
}

} // namespace platform
