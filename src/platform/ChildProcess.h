#pragma once
// A helper program started without a shell (posix_spawn): the argument list
// goes to the program as it is, so no outside text is ever parsed as a
// command. The child runs in its own process group, reads /dev/null as its
// input and can hand its output back through a pipe.
#include <sys/types.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class ChildProcess {
public:
    /// The full path of an executable file called name in one of the ':'-separated folders of searchPath; empty when none.
    static std::string FindExecutable(const std::string& name, const std::string& searchPath);
    /// Starts argv[0] (a path) with argv and this process's environment; with captureStdout its output
    /// can be read with readStdout(). Nothing (and a log line) when it could not be started.
    static std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& argv, bool captureStdout);

    /// Closes the pipe; a child not yet waited for is reaped by a background thread when it ends.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// The child's process id.
    pid_t pid() const { return _pid; }
    /// Blocks until the child closes its output; returns at most maxBytes of it (the rest is read and dropped).
    std::string readStdout(size_t maxBytes);
    /// Blocks until the child ends; its exit code, or -1 when a signal ended it.
    int wait();
    /// Sends SIGTERM to the child's process group unless the child was already waited for. Thread-safe with wait().
    void terminate();

private:
    ChildProcess(pid_t pid, int stdoutFd) : _pid(pid), _stdoutFd(stdoutFd) {}

    pid_t _pid;
    int _stdoutFd;
    std::mutex _mutex;  // guards _reaped against terminate()
    bool _reaped = false;
    int _exitCode = -1;
};

} // namespace platform
