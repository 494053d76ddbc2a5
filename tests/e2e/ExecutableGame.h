#pragma once
// The game's executable started by a test as a player's computer starts it: its own process, SDL's
// offscreen video and dummy audio drivers, the debug log going to a file. The test waits for it to end or
// to stop itself (--stop-at-frame, --stop-at-write), kills it, and reads its exit code, its log and the
// peak of its resident memory.
#include "support/ChildWait.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace quadrel::e2e {

/// The whole text of a file (empty when it cannot be read).
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ExecutableGame {
    pid_t pid = -1;
    std::string log;
    /// The largest resident size the process reached, in kilobytes; known once a wait saw it end.
    long peakResidentKb = 0;

    /// How a wait ended.
    enum class End { Exited, Stopped, Killed, HangGuard };

    /// Starts the executable with args. With nullGpu it draws nothing (--null-gpu): the stores, not the
    /// pictures, are looked at, and a frame's logic is the same (a replay still wins its recorded game).
    /// renderThreads: the software renderer's threads (one suits several games at once in small windows).
    static ExecutableGame start(std::vector<std::string> args, const std::string& log, bool nullGpu,
                                int renderThreads = 1) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("QUADREL_LOG", "info", 1);
        setenv("LP_NUM_THREADS", std::to_string(renderThreads).c_str(), 1);
        if (nullGpu) args.push_back("--null-gpu");
        std::vector<std::string> all{QUADREL_EXECUTABLE};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ExecutableGame game;
        game.log = log;
        if (posix_spawn(&game.pid, all[0].c_str(), &actions, nullptr, argv.data(), environ) != 0) game.pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        return game;
    }

    /// Waits until the game exits or stops itself (SIGSTOP); after seconds of wall time (a hang guard, never a
    /// measure) it is killed. The exit code when it exited.
    End wait(double seconds, int* exitCode = nullptr) {
        const platform::ChildWait w = platform::waitForChild(pid, WUNTRACED, int(seconds * 1000));
        if (w.guardFired) {
            if (w.got == pid && WIFSTOPPED(w.status)) kill();
            else pid = -1;
            return End::HangGuard;
        }
        if (w.got == pid && WIFSTOPPED(w.status)) return End::Stopped;
        peakResidentKb = w.usage.ru_maxrss;
        pid = -1;
        if (w.got > 0 && WIFEXITED(w.status)) {
            if (exitCode) *exitCode = WEXITSTATUS(w.status);
            return End::Exited;
        }
        return End::Killed;
    }

    /// Waits for the game to end on its own; its exit code, -1 when it did not end so within seconds.
    int exitCode(double seconds) {
        int code = -1;
        return wait(seconds, &code) == End::Exited ? code : -1;
    }

    /// SIGKILL, stopped or running; whether the kill ended it.
    bool kill() {
        if (pid <= 0) return false;
        ::kill(pid, SIGKILL);
        int status = 0;
        rusage usage{};
        const bool killed = ::wait4(pid, &status, 0, &usage) == pid && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        peakResidentKb = usage.ru_maxrss;
        pid = -1;
        return killed;
    }
};

} // namespace quadrel::e2e
