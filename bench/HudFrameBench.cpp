// One HUD frame of the game screen with every component live (star scale,
// info panel, clock, star, floor gauges, zoom slider, buttons of the three
// skins, sliders, score numbers and stars in flight, fireworks bursting), the
// gallery's 16:9 scene drawn by the UI layer's GL renderer at 1280 x 720.
// Goal: 3 ms on the software renderer, reported as a part of the 33 ms frame
// of the stage's 30 frames per second. The scene's own frame (tweens, timers)
// runs untimed before each drawn frame, and a new round of overlays and
// fireworks is launched every second so that they never run out. Its floor
// draws the same frame's quads with a plain program in one draw; the goal is
// at most 1.5 times that floor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>

#include <epoxy/gl.h>

#include "PlainQuads.h"
#include "gfx/GlDevice.h"
#include "support/GlTestContext.h"
#include "support/HudGalleryScene.h"
#include "ui/GlRenderer.h"

namespace {

constexpr int WIDTH = 1280, HEIGHT = 720;
constexpr double FRAME_MS = 1000.0 / 30;

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// Runs the scene as a game does and times drawFrame(scene) over a cleared frame; prepare(scene) runs untimed
// before each drawn frame.
template <typename Prepare, typename Draw>
void runFrames(benchmark::State& state, gfx::GlDevice& device, quadrel::HudGalleryScene& scene, Prepare&& prepare,
               Draw&& drawFrame) {
    double wallMs = 0, sceneMs = 0, cpuMs = 0;
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto s0 = std::chrono::steady_clock::now();
        if (++frame % 30 == 0) scene.launch();
        scene.frame(33);
        sceneMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - s0).count();
        prepare(scene);
        device.setViewport(WIDTH, HEIGHT);
        device.clear({0, 0, 0, 1});
        glFinish();
        state.ResumeTiming();
        const auto w0 = std::chrono::steady_clock::now();
        const double c0 = processCpuMs();
        drawFrame(scene);
        glFinish();
        cpuMs += processCpuMs() - c0;
        wallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - w0).count();
    }
    const double n = double(state.iterations());
    state.counters["frame_ms"] = wallMs / n;
    state.counters["part_of_33ms_frame"] = wallMs / n / FRAME_MS;
    state.counters["scene_step_ms"] = sceneMs / n;
    // The CPU time of every thread (the software renderer's too), which load on a shared machine does not inflate.
    state.counters["all_threads_cpu_ms"] = cpuMs / n;
}

void BM_HudFrameAllLive(benchmark::State& state) {
    gfx::GlTestContext gl(WIDTH, HEIGHT);
    if (!gl.ok()) {
        state.SkipWithError(gl.error().c_str());
        return;
    }
    gfx::GlDevice device;
    ui::GlRenderer renderer(device);
    quadrel::HudGalleryScene scene(WIDTH, HEIGHT, false);
    runFrames(
        state, device, scene, [](quadrel::HudGalleryScene&) {},
        [&](quadrel::HudGalleryScene& s) { renderer.render(s.root(), WIDTH, HEIGHT); });
    state.counters["draws"] = double(renderer.stats().draws);
}
BENCHMARK(BM_HudFrameAllLive)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The floor of the HUD frame: the same scene, its frame's item rectangles drawn as plain quads in one draw
// (taken anew, untimed, before each frame, so that they follow the overlays and fireworks in flight).
void BM_HudPlainQuadsFloor(benchmark::State& state) {
    gfx::GlTestContext gl(WIDTH, HEIGHT);
    if (!gl.ok()) {
        state.SkipWithError(gl.error().c_str());
        return;
    }
    gfx::GlDevice device;
    quadrel::HudGalleryScene scene(WIDTH, HEIGHT, false);
    bench::PlainQuads plain(scene.root(), WIDTH, HEIGHT, device);
    if (!plain.ok()) {
        state.SkipWithError("the plain program does not build");
        return;
    }
    runFrames(
        state, device, scene, [&](quadrel::HudGalleryScene& s) { plain.setQuads(s.root()); },
        [&](quadrel::HudGalleryScene&) { plain.draw(); });
    state.counters["quads"] = double(plain.quads());
}
BENCHMARK(BM_HudPlainQuadsFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
