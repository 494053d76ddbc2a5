// Frames of a two-player (Dual Search) and a one-player (Relaxed Search) game of the largest figure of the built-in catalogue (the one with the most
// pads) at 1280 x 720, the game moving on between frames: pads come down the players' stages and the players
// tap their shown pads through stage mouse events, so cells open and points fly. A finished game starts again,
// untimed. Logic: a stage frame (events, timers, the view's frame handler) with drawing skipped on a lost
// context. Whole frame: the same stage frame drawing the 3D scene on the software GL renderer, then the HUD,
// ended as the stage ends a frame before its swap. Each time is reported as a part of the 33 ms frame (goals: logic 1 ms, whole frame
// 16 ms), with the process's peak resident size in megabytes (goal 200 MB; a run over it says so loudly on
// stderr and in its label) and how often pictures whose pixels were let go had to be made again.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include <epoxy/gl.h>

#include "LargestFigureGame.h"
#include "gfx/GlDevice.h"
#include "modes/DualSearchMode.h"
#include "modes/RelaxedSearchMode.h"
#include "support/GlTestContext.h"
#include "ui/GlRenderer.h"
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DSetup.h"

namespace {

constexpr int WIDTH = 1280, HEIGHT = 720;
constexpr double FRAME_MS = 1000.0 / 30;
constexpr double LOGIC_GOAL_MS = 1, FRAME_GOAL_MS = 16, RESIDENT_GOAL_MB = 200;

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// The figure's counters and the time per frame of total (ms over the benchmark's iterations) against goal.
void report(benchmark::State& state, const quadrel::LargestFigureGame& g, const char* name, double totalMs,
            double goalMs) {
    const double ms = totalMs / double(state.iterations());
    state.counters[std::string(name) + "_ms"] = ms;
    state.counters[std::string(name) + "_part_of_33ms"] = ms / FRAME_MS;
    state.counters[std::string(name) + "_goal_part_of_33ms"] = goalMs / FRAME_MS;
    state.counters["figure_pads"] = g.figurePads();
    state.counters["players"] = double(g.game.view.setup().gamePlayers().size());
    state.counters["peak_rss_mb"] = quadrel::LargestFigureGame::PeakResidentMB();
    state.counters["peak_rss_goal_mb"] = RESIDENT_GOAL_MB;
    state.counters["pictures_made_again"] = double(platform::Bitmap::RestoredCount());
    const double peak = quadrel::LargestFigureGame::PeakResidentMB();
    if (peak > RESIDENT_GOAL_MB) {
        std::fprintf(stderr, "\n*** %s: peak resident size %.1f MB is over the %.0f MB goal ***\n\n", name, peak,
                     RESIDENT_GOAL_MB);
        state.SetLabel(g.figure() + " PEAK RESIDENT SIZE OVER THE GOAL: " + std::to_string(int(peak)) + " MB");
        return;
    }
    state.SetLabel(g.figure());
}

// Starts the game again when it has ended; false (and the benchmark skipped) when it does not start.
bool keepPlaying(benchmark::State& state, quadrel::LargestFigureGame& g, quadrel::IGameMode& mode, int& games) {
    if (games > 0 && !g.game.view.frameLoop().finished()) return true;
    ++games;
    if (g.start(mode)) return true;
    state.SkipWithError(("the game of " + g.figure() + " did not start: " + g.errors()).c_str());
    return false;
}

template <class Mode>
void BM_GameFrameLogic(benchmark::State& state) {
    quadrel::LargestFigureGame g(WIDTH, HEIGHT);
    Mode mode;
    int games = 0;
    int32_t placed = 0;
    double ms = 0;
    for (auto _ : state) {
        if (!keepPlaying(state, g, mode, games)) return;
        if (!g.game.device.contextLost()) g.game.device.forceContextLoss();  // the figure is built: draw nothing
        g.act();
        const auto t0 = Clock::now();
        g.step();
        const double frame = msSince(t0);
        ms += frame;
        state.SetIterationTime(frame * 0.001);
        placed = std::max(placed, g.addedPads());
    }
    report(state, g, "logic", ms, LOGIC_GOAL_MS);
    state.counters["games"] = games;
    state.counters["pads_placed"] = placed;
}
BENCHMARK_TEMPLATE(BM_GameFrameLogic, quadrel::DualSearchMode)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(3.0);
BENCHMARK_TEMPLATE(BM_GameFrameLogic, quadrel::RelaxedSearchMode)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(3.0);

template <class Mode>
void BM_GameFrameWhole(benchmark::State& state) {
    gfx::GlTestContext gl(WIDTH, HEIGHT);
    if (!gl.ok()) return state.SkipWithError(gl.error().c_str());
    gfx::GlDevice device;
    quadrel::LargestFigureGame g(WIDTH, HEIGHT, &device);
    Mode mode;
    ui::GlRenderer hud(device);
    int games = 0;
    int32_t placed = 0;
    double stepMs = 0, wholeMs = 0;
    for (auto _ : state) {
        if (!keepPlaying(state, g, mode, games)) return;
        g.act();
        gl.bind();
        const auto t0 = Clock::now();
        g.step();  // the game's frame with the 3D scene drawn
        stepMs += msSince(t0);
        hud.render(*g.game.root, WIDTH, HEIGHT);
        // The stage's frame end: it waits for the frame before this one, so the frames timed one after
        // the other add up to the drawing of all of them.
        gl.endFrame();
        const double frame = msSince(t0);
        wholeMs += frame;
        state.SetIterationTime(frame * 0.001);
        placed = std::max(placed, g.addedPads());
    }
    report(state, g, "frame", wholeMs, FRAME_GOAL_MS);
    state.counters["step_ms"] = stepMs / double(state.iterations());
    state.counters["games"] = games;
    state.counters["pads_placed"] = placed;
    state.counters["hud_draws"] = double(hud.stats().draws);
}
BENCHMARK_TEMPLATE(BM_GameFrameWhole, quadrel::DualSearchMode)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK_TEMPLATE(BM_GameFrameWhole, quadrel::RelaxedSearchMode)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

} // namespace
