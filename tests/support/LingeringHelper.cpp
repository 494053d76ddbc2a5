/*
 * Follows a background sleep from its start to its end. The shell lines of body() write the
 * sleep's process id to the pipe, started() reads it and opens a pidfd, and ended() polls that
 * descriptor. Until started() has succeeded, sleepEnded() reports false.
 */
#include "support/LingeringHelper.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <future>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

LingeringHelper::LingeringHelper(const std::string& dir) : _fifo(dir + "/lingering-helper.pid") {}

LingeringHelper::~LingeringHelper() {
    if (_pidfd >= 0) {
        // Polls without waiting first: once the sleep has ended, its id may belong to another
        // process.
        if (!ended(0)) ::kill(_sleep, SIGKILL);
        ::close(_pidfd);
    }
}

std::string LingeringHelper::body() const {
    return "/bin/sleep 1000 &\necho $! > '" + _fifo.path() + "'\nwait";
}

bool LingeringHelper::started() {
    const auto line = _fifo.read();
    if (!line) return false;
    try {
        _sleep = static_cast<pid_t>(std::stol(*line));
    } catch (const std::exception&) {
        return false;
    }
    _pidfd = static_cast<int>(::syscall(SYS_pidfd_open, _sleep, 0));
    return _pidfd >= 0;
}

bool LingeringHelper::closes(const std::function<void()>& close) {
    auto done = std::async(std::launch::async, close);
    if (done.wait_for(std::chrono::milliseconds(HANG_GUARD_MS)) == std::future_status::ready) return true;
    if (_sleep > 0) ::kill(_sleep, SIGKILL);
    // The thread still uses close and what it captured, so it must finish before this returns.
    done.wait();
    return false;
}

bool LingeringHelper::sleepEnded() { return ended(HANG_GUARD_MS); }

bool LingeringHelper::ended(int waitMs) {
    if (_pidfd < 0) return false;
    pollfd p{_pidfd, POLLIN, 0};
    int ready;
    // A pidfd becomes readable when its process exits. A signal that interrupts the poll restarts
    // it with the full wait.
    while ((ready = ::poll(&p, 1, waitMs)) < 0 && errno == EINTR) {
    }
    return ready > 0;
}

} // namespace platform
