// One frame of a running game on the null device (goal: well under the 33 ms of a frame at 30 per second),
// split into its logic and its render: the whole frame, the frame with the graphics context lost (the game
// logic goes on, the render is skipped) and the render alone.
#include "components/Quadrel3D.h"
#include "gfx/View.h"
#include "support/GameViewHarness.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

/// A one-player game of a 6 x 6 x 6 figure, set up and playing.
std::unique_ptr<quadrel::GameViewHarness> playingGame() {
    auto h = std::make_unique<quadrel::GameViewHarness>(1280, 720);
    h->desc = std::make_shared<quadrel::ScriptedPadDesc>("bench", 6, 6, 6);
    if (!h->start()) return nullptr;
    return h;
}

void BM_GameFrameWhole(benchmark::State& state) {
    auto h = playingGame();
    if (!h) return state.SkipWithError("the game did not start");
    for (auto _ : state) h->frame(33);
}
BENCHMARK(BM_GameFrameWhole)->Unit(benchmark::kMicrosecond);

void BM_GameFrameLogic(benchmark::State& state) {
    auto h = playingGame();
    if (!h) return state.SkipWithError("the game did not start");
    h->device.forceContextLoss();
    for (auto _ : state) h->frame(33);
}
BENCHMARK(BM_GameFrameLogic)->Unit(benchmark::kMicrosecond);

void BM_GameFrameRender(benchmark::State& state) {
    auto h = playingGame();
    if (!h) return state.SkipWithError("the game did not start");
    h->frame(33);
    for (auto _ : state) benchmark::DoNotOptimize(h->view.view()->render());
}
BENCHMARK(BM_GameFrameRender)->Unit(benchmark::kMicrosecond);

} // namespace
