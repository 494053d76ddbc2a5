/*
 * Spawns a helper program and follows it to its end. Start keeps the read end of the output pipe,
 * readStdout drains it and wait collects the exit code. wait, terminate and the destructor share
 * _reaped under _mutex, so that a signal goes out only while the process id still belongs to this
 * child. Captured output has to be read before wait, because a child blocked on a full pipe does
 * not end.
 */
#include "platform/ChildProcess.h"

#include "platform/Log.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace platform {

std::string ChildProcess::FindExecutable(const std::string& name, const std::string& searchPath) {
    if (name.empty() || name.find('/') != std::string::npos) return {};
    size_t start = 0;
    while (start <= searchPath.size()) {
        size_t end = searchPath.find(':', start);
        if (end == std::string::npos) end = searchPath.size();
        std::string folder = searchPath.substr(start, end - start);
        start = end + 1;
        if (folder.empty() || folder[0] != '/') continue;  // relative entries would depend on the working folder
        std::string candidate = folder + "/" + name;
        struct stat info;
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

std::unique_ptr<ChildProcess> ChildProcess::Start(const std::vector<std::string>& argv, bool captureStdout) {
    if (argv.empty() || argv[0].empty()) return nullptr;
    int pipeFds[2] = {-1, -1};
    // O_CLOEXEC keeps both pipe ends out of spawned programs; the copy that adddup2 puts on
    // descriptor 1 does not carry the flag, so the child still gets its output.
    if (captureStdout && ::pipe2(pipeFds, O_CLOEXEC) != 0) {
        Log::error("process: no pipe for %s: %s", argv[0].c_str(), std::strerror(errno));
        return nullptr;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (captureStdout) posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child the leader of a new group whose id is its own process id, which is
    // what lets terminate signal -_pid.
    posix_spawnattr_setpgroup(&attr, 0);

    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_t pid = -1;
    int rc = ::posix_spawn(&pid, argv[0].c_str(), &actions, &attr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // The parent's write end must be closed, or readStdout would never see the end of the output.
    if (captureStdout) ::close(pipeFds[1]);
    if (rc != 0) {
        Log::error("process: could not start %s: %s", argv[0].c_str(), std::strerror(rc));
        if (captureStdout) ::close(pipeFds[0]);
        return nullptr;
    }
    return std::unique_ptr<ChildProcess>(new ChildProcess(pid, captureStdout ? pipeFds[0] : -1));
}

ChildProcess::~ChildProcess() {
    if (_stdoutFd >= 0) ::close(_stdoutFd);
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_reaped) {
        pid_t pid = _pid;
        // The thread takes the process id by value because this object is gone by the time the
        // child ends; without the waitpid the child would stay a zombie.
        std::thread([pid] {
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    }
}

std::string ChildProcess::readStdout(size_t maxBytes) {
    std::string out;
    if (_stdoutFd < 0) return out;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(_stdoutFd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // Room falls to 0 at the cap but reading goes on, so the child can still finish writing.
        // With maxBytes 5000, a first read of 4096 leaves room for 904.
        size_t room = maxBytes - std::min(maxBytes, out.size());
        out.append(buffer, std::min(room, static_cast<size_t>(n)));
    }
    return out;
}

int ChildProcess::wait() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_reaped) return _exitCode;
    }
    // Wait without reaping, so the process id cannot be reused while terminate() may still signal it.
    siginfo_t info{};
    // The lock is not held here, so terminate can still get in and end a child that would
    // otherwise run on.
    while (::waitid(P_PID, static_cast<id_t>(_pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    std::lock_guard<std::mutex> lock(_mutex);
    int status = 0;
    pid_t r;
    // The child has already ended, so this returns without a long wait under the lock, and _reaped
    // changes together with the release of the process id.
    while ((r = ::waitpid(_pid, &status, 0)) < 0 && errno == EINTR) {
    }
    _reaped = true;
    _exitCode = (r == _pid && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
    return _exitCode;
}

void ChildProcess::terminate() {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_reaped) ::kill(-_pid, SIGTERM);
}

} // namespace platform
