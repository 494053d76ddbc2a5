// The application's launch on the software GL renderer at 1280 x 720: from nothing (no window, no GL
// context) to the first frame drawn, and from the start picture's first frame to the first frame of the
// content browser. The second runs the frames as a real loop would: each takes its 33 ms, or longer when its
// work takes longer; the start picture's own 2 s are part of it. Goals: 0.3 s and 2.5 s.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "AppRuntime.h"
#include "platform/World.h"
#include "support/AppHarness.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_LaunchToFirstFrame(benchmark::State& state) {
    double total = 0, built = 0;
    for (auto _ : state) {
        platform::World::Scope world;
        const auto t0 = std::chrono::steady_clock::now();
        auto app = std::make_unique<quadrel::AppHarness>(kWidth, kHeight);
        if (!app->ok()) return state.SkipWithError(app->error().c_str());
        built += msSince(t0);
        app->step();
        glFinish();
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
        quadrel::AppHarness app(kWidth, kHeight);
        if (!app.ok()) return state.SkipWithError(app.error().c_str());
        app.step();  // the start picture's first frame
        const double start = app.clock().nowMs();
        double busy = 0;
        int n = 0;
        while (app.screen() != "selection" || n == 0) {
            if (app.clock().nowMs() - start > 20000) return state.SkipWithError(app.errors().c_str());
            const auto t0 = std::chrono::steady_clock::now();
            app.step();
            glFinish();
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

}  // namespace
