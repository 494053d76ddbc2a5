/*
 * Carries tasks from posting threads to the thread that drains them, with one mutex guarding the
 * list and a condition variable waking waiters.
 */
#include "platform/MainQueue.h"

#include "platform/Log.h"

#include <exception>

namespace platform {

void MainQueue::post(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _tasks.push_back(std::move(task));
    }
    _posted.notify_all();
}

size_t MainQueue::drain() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Emptying the list under the lock and running outside it lets a task call post without
        // deadlocking; its new task waits for the next drain.
        tasks.swap(_tasks);
    }
    for (auto& task : tasks) {
        // A task that throws a std::exception is still counted, and those after it run.
        try {
            task();
        } catch (const std::exception& e) {
            Log::error("main queue task failed: %s", e.what());
        }
    }
    return tasks.size();
}

size_t MainQueue::pending() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _tasks.size();
}

bool MainQueue::waitPending(std::chrono::milliseconds limit) const {
    std::unique_lock<std::mutex> lock(_mutex);
    return _posted.wait_for(lock, limit, [this] { return !_tasks.empty(); });
}

MainQueue& MainQueue::Main() {
    static MainQueue queue;
    return queue;
}

} // namespace platform
