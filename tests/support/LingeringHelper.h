#pragma once
// The body of a fake helper program (a file dialog) that never answers: it starts a sleep of
// many minutes that holds the helper's output open and tells the test its process id. Code
// that closes the helper must end the helper's whole process group, or it waits for the sleep.
#include "support/FifoLine.h"

#include <functional>
#include <string>
#include <sys/types.h>

namespace platform {

class LingeringHelper {
public:
    /// The named pipe for the process id goes into folder dir.
    explicit LingeringHelper(const std::string& dir);
    /// Ends the sleep if it still runs (a test that failed).
    ~LingeringHelper();
    LingeringHelper(const LingeringHelper&) = delete;
    LingeringHelper& operator=(const LingeringHelper&) = delete;

    /// Shell lines for the fake program.
    std::string body() const;
    /// Waits until the helper runs; false when it did not start within the hang guard.
    bool started();
    /// Runs close, which should end the helper, on a thread; true when it returned within the hang
    /// guard. When it did not, the sleep is ended so that close can return.
    bool closes(const std::function<void()>& close);
    /// Waits until the sleep has ended (it may not have been reaped yet); false when it still ran
    /// after the hang guard.
    bool sleepEnded();

private:
    bool ended(int waitMs);

    FifoLine _fifo;
    pid_t _sleep = 0;
    int _pidfd = -1;
};

} // namespace platform
