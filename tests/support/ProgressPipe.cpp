/*
 * Signals finished steps as single bytes in a pipe; the bytes carry no number, only that something
 * happened.
 */
#include "support/ProgressPipe.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace platform {

ProgressPipe::ProgressPipe() {
    int fds[2];
    // Non-blocking on both ends: a full pipe drops the tick, and an empty one ends the read loop
    // in forget.
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
        _read = fds[0];
        _write = fds[1];
    }
}

ProgressPipe::~ProgressPipe() {
    if (_read >= 0) ::close(_read);
    if (_write >= 0) ::close(_write);
}

void ProgressPipe::tick() {
    const char one = 1;
    // Only an interrupted write is repeated; a full pipe ends the loop.
    while (::write(_write, &one, 1) < 0 && errno == EINTR) {
    }
}

void ProgressPipe::forget() {
    char buffer[4096];
    while (::read(_read, buffer, sizeof buffer) > 0) {
    }
}

bool ProgressPipe::waitTick(int guardMs) {
    pollfd p{_read, POLLIN, 0};
    int ready;
    while ((ready = ::poll(&p, 1, guardMs)) < 0 && errno == EINTR) {
    }
    if (ready <= 0) return false;
    // Several waiting ticks answer a single wait.
    forget();
    return true;
}

} // namespace platform
