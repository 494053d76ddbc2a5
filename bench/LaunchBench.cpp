// The application's launch on the software GL renderer at 1280 x 720: from nothing (no window, no GL
// context) to the first frame drawn, and from the start picture's first frame to the first frame of the
// content browser. The second runs the frames as a real loop would: each takes its 33 ms, or longer when its
// work takes longer; the start picture's own 2 s are part of it. Goals: 0.3 s and 2.5 s.
// The first is also timed on the executable as a process of its own: from its start (loading its libraries,
// SDL, the window and the GL context) to its log line of the first frame drawn, and to its exit.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "shell/AppRuntime.h"
#include "platform/World.h"
#include "support/AppHarness.h"
#include "support/ScratchDir.h"

namespace {

constexpr int WIDTH = 1280, HEIGHT = 720;

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_LaunchToFirstFrame(benchmark::State& state) {
    double total = 0, built = 0;
    for (auto _ : state) {
        platform::World::Scope world;
        const auto t0 = std::chrono::steady_clock::now();
        auto app = std::make_unique<quadrel::AppHarness>(WIDTH, HEIGHT);
        if (!app->ok()) return state.SkipWithError(app->error().c_str());
        built += msSince(t0);
        app->step();  // ended as the stage ends a frame before its swap
        total += msSince(t0);
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
    const double ms = total / double(state.iterations());
    state.counters["launch_ms"] = ms;
    state.counters["built_ms"] = built / double(state.iterations());
    state.counters["goal_ms"] = 300;
}
BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StartPictureToBrowser(benchmark::State& state) {
    double wall = 0, work = 0, frames = 0;
    for (auto _ : state) {
        platform::World::Scope world;
        quadrel::AppHarness app(WIDTH, HEIGHT);
        if (!app.ok()) return state.SkipWithError(app.error().c_str());
        app.step();  // the start picture's first frame
        const double start = app.clock().nowMs();
        double busy = 0;
        int n = 0;
        while (app.screen() != "selection" || n == 0) {
            if (app.clock().nowMs() - start > 20000) return state.SkipWithError(app.errors().c_str());
            const auto t0 = std::chrono::steady_clock::now();
            app.step();
            const double ms = msSince(t0);
            busy += ms;
            ++n;
            // A frame whose work outlasts its 33 ms holds the next one back by the difference.
            app.clock().advance(std::max(0.0, ms - quadrel::AppHarness::FRAME_MS));
        }
        wall += app.clock().nowMs() - start;
        work += busy;
        frames += n;
    }
    const double iterations = double(state.iterations());
    state.counters["start_to_browser_ms"] = wall / iterations;
    state.counters["work_ms"] = work / iterations;
    state.counters["frames"] = frames / iterations;
    state.counters["goal_ms"] = 2500;
}
BENCHMARK(BM_StartPictureToBrowser)->Unit(benchmark::kMillisecond)->Iterations(3);

#ifdef QUADREL_EXECUTABLE
// Starts the executable for one frame; the milliseconds until it reports its first frame drawn (on its
// log, read through a pipe) and until it has ended. False when it could not start or did not end well.
bool runExecutable(char* const* argv, double& firstFrameMs, double& exitMs) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    firstFrameMs = -1;
    std::string log;
    char buffer[4096];
    ssize_t n = 0;
    while (started && (n = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
        log.append(buffer, size_t(n));
        if (firstFrameMs < 0 && log.find("first frame drawn") != std::string::npos) firstFrameMs = msSince(t0);
    }
    close(pipeFds[0]);
    if (!started) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    exitMs = msSince(t0);
    return firstFrameMs >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_ExecutableToFirstFrame(benchmark::State& state) {
    platform::ScratchDir data;
    std::vector<std::string> args = {QUADREL_EXECUTABLE, "--frames", "1", "--size", "1280x720",
                                     "--data-dir", data.path()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // No display and no sound device: the offscreen video driver and the dummy audio driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    double first = 0, whole = 0;
    for (auto _ : state) {
        double firstMs = 0, exitMs = 0;
        if (!runExecutable(argv.data(), firstMs, exitMs))
            return state.SkipWithError("the executable did not draw its first frame and end well");
        first += firstMs;
        whole += exitMs;
    }
    state.counters["launch_ms"] = first / double(state.iterations());
    state.counters["with_exit_ms"] = whole / double(state.iterations());
    state.counters["goal_ms"] = 300;
}
BENCHMARK(BM_ExecutableToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
#endif

}  // namespace
