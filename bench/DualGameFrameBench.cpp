// One frame of a two-player search game at 1280 x 720 on the software GL renderer, split into its logic
// (a stage frame: events, timers and the view's frame handler, drawing skipped on a lost context) and its render (the 3D scene and the
// HUD drawn by GL, finished with glFinish). Figure: the largest of the test catalogue. Each figure is
// reported as a part of the 33 ms frame; goals: logic 1 ms, whole frame 16 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include <epoxy/gl.h>

#include "gfx/GlDevice.h"
#include "gfx/View.h"
#include "modes/DualSearchMode.h"
#include "support/GlTestContext.h"
#include "support/PlayedGame.h"
#include "ui/GlRenderer.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr double kFrameMs = 1000.0 / 30;
const char* const kFigure = "Fixture+Flat+ring-4-4-1-12";

void report(benchmark::State& state, double totalMs, double goalMs) {
    const double ms = totalMs / double(state.iterations());
    state.counters["frame_ms"] = ms;
    state.counters["part_of_33ms_frame"] = ms / kFrameMs;
    state.counters["goal_part_of_33ms"] = goalMs / kFrameMs;
}

void BM_DualGameFrameLogic(benchmark::State& state) {
    quadrel::PlayedGame g(kWidth, kHeight);
    quadrel::DualSearchMode mode;
    if (!g.start(kFigure, mode)) return state.SkipWithError(g.errors().c_str());
    g.device.forceContextLoss();
    double ms = 0;
    int restarts = 0;
    for (auto _ : state) {
        if (g.view.finished()) {  // time only frames of play: a finished game starts again, untimed
            state.PauseTiming();
            ++restarts;
            if (!g.start(kFigure, mode)) return state.SkipWithError(g.errors().c_str());
            state.ResumeTiming();
        }
        const auto t0 = std::chrono::steady_clock::now();
        g.step();
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    report(state, ms, 1.0);
    state.counters["players"] = double(g.view.players().size());
    state.counters["restarts"] = restarts;
}
BENCHMARK(BM_DualGameFrameLogic)->Unit(benchmark::kMicrosecond);

void BM_DualGameFrameRender(benchmark::State& state) {
    gfx::GlTestContext gl(kWidth, kHeight);
    if (!gl.ok()) return state.SkipWithError(gl.error().c_str());
    gfx::GlDevice device;
    quadrel::PlayedGame g(kWidth, kHeight, &device);
    quadrel::DualSearchMode mode;
    if (!g.start(kFigure, mode)) return state.SkipWithError(g.errors().c_str());
    ui::GlRenderer hud(device);
    double ms = 0;
    for (auto _ : state) {
        gl.bind();
        glFinish();
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(g.view.view()->render());
        hud.render(*g.root, kWidth, kHeight);
        glFinish();
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    report(state, ms, 16.0);
    state.counters["players"] = double(g.view.players().size());
    state.counters["hud_draws"] = double(hud.stats().draws);
}
BENCHMARK(BM_DualGameFrameRender)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
