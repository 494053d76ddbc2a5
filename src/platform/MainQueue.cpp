#include "platform/MainQueue.h"

#include "platform/Log.h"

#include <exception>

namespace platform {

void MainQueue::post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(_mutex);
    _tasks.push_back(std::move(task));
}

size_t MainQueue::drain() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        tasks.swap(_tasks);
    }
    for (auto& task : tasks) {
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

MainQueue& MainQueue::Main() {
    static MainQueue queue;
    return queue;
}

} // namespace platform
