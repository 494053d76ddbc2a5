// One HUD frame of the game screen with every component live (star scale,
// info panel, clock, star, floor gauges, zoom slider, buttons of the three
// skins, sliders, score numbers and stars in flight, fireworks bursting), the
// gallery's 16:9 scene drawn by the UI layer's GL renderer at 1280 x 720.
// Goal: 3 ms on the software renderer, reported as a part of the 33 ms frame
// of the stage's 30 frames per second. The scene's own frame (tweens, timers)
// runs untimed before each drawn frame, and a new round of overlays and
// fireworks is launched every second so that they never run out.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include <epoxy/gl.h>

#include "gfx/GlDevice.h"
#include "support/GlTestContext.h"
#include "support/HudGalleryScene.h"
#include "ui/GlRenderer.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr double kFrameMs = 1000.0 / 30;

void BM_HudFrameAllLive(benchmark::State& state) {
    gfx::GlTestContext gl(kWidth, kHeight);
    if (!gl.ok()) {
        state.SkipWithError(gl.error().c_str());
        return;
    }
    gfx::GlDevice device;
    ui::GlRenderer renderer(device);
    quadrel::HudGalleryScene scene(kWidth, kHeight, false);
    double wallMs = 0, sceneMs = 0;
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto s0 = std::chrono::steady_clock::now();
        if (++frame % 30 == 0) scene.launch();
        scene.frame(33);
        sceneMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - s0).count();
        device.setViewport(kWidth, kHeight);
        device.clear({0, 0, 0, 1});
        glFinish();
        state.ResumeTiming();
        const auto w0 = std::chrono::steady_clock::now();
        renderer.render(scene.root(), kWidth, kHeight);
        glFinish();
        wallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - w0).count();
    }
    const double n = double(state.iterations());
    state.counters["frame_ms"] = wallMs / n;
    state.counters["part_of_33ms_frame"] = wallMs / n / kFrameMs;
    state.counters["scene_step_ms"] = sceneMs / n;
    state.counters["draws"] = double(renderer.stats().draws);
}
BENCHMARK(BM_HudFrameAllLive)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
