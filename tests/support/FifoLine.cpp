#include "support/FifoLine.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

FifoLine::FifoLine(std::string path) : _path(std::move(path)) { ::mkfifo(_path.c_str(), 0600); }

FifoLine::~FifoLine() { ::unlink(_path.c_str()); }

std::optional<std::string> FifoLine::readWithin(int guardMs) const {
    // Open without waiting for a writer; a reader that has never seen one is not woken by its absence.
    const int fd = ::open(_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(guardMs);
    std::string line;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, int(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char c;
        const ssize_t n = ::read(fd, &c, 1);
        if (n == 1 && c == '\n') {
            ::close(fd);
            return line;
        }
        if (n == 1) {
            line += c;
        } else if (n == 0 && !line.empty()) {   // the writer closed after a line without its feed
            ::close(fd);
            return line;
        } else if (n == 0) {   // a writer came and went without a word: wait for the next one
            ::close(fd);
            return readWithin(int(left.count()));
        }
    }
    ::close(fd);
    return std::nullopt;
}

} // namespace platform
