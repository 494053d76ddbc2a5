#pragma once
// A named pipe through which a program started by the code under test tells the test a line
// ("started", its process id...), so the test waits for the program instead of for time.
#include "support/HangGuard.h"

#include <optional>
#include <string>

namespace platform {

class FifoLine {
public:
    /// Makes the pipe at path (which must not exist yet).
    explicit FifoLine(std::string path);
    /// Removes the pipe.
    ~FifoLine();
    FifoLine(const FifoLine&) = delete;
    FifoLine& operator=(const FifoLine&) = delete;

    const std::string& path() const { return _path; }
    /// Waits for a program to write a line into the pipe and gives it without its line feed;
    /// nothing when the hang guard (HANG_GUARD_MS) passed first.
    std::optional<std::string> read() const { return readWithin(HANG_GUARD_MS); }

private:
    std::optional<std::string> readWithin(int guardMs) const;

    std::string _path;
};

} // namespace platform
