// One frame of 500 UI nodes (250 pictures and 250 labels, as a busy HUD or a
// content page of item buttons) drawn by the UI layer's GL renderer at
// 1280 x 720 over an already drawn frame. Goal: 2 ms on the software
// renderer, reported as a part of the 33 ms frame of the stage's 30 frames
// per second.
//
// On the software renderer the CPU rasterises, in worker threads, so the
// time measured is the whole frame until the GPU is done (glFinish), in wall
// time and as the CPU time of all threads (which load on a shared machine
// does not inflate); the CPU time of issuing the frame is reported beside
// them. A plain GL loop drawing the same quads (one texture, the simplest
// program, one draw) gives the floor that rasterising itself sets.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>

#include <epoxy/gl.h>

#include "PlainQuads.h"
#include "gfx/GlDevice.h"
#include "support/GlTestContext.h"
#include "ui/GlRenderer.h"
#include "ui/Group.h"
#include "ui/Image.h"
#include "ui/Label.h"

namespace {

constexpr int WIDTH = 1280, HEIGHT = 720;
constexpr int PICTURES = 250, LABELS = 250;
constexpr double FRAME_MS = 1000.0 / 30;

double cpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

struct Hud {
    gfx::GlTestContext gl{WIDTH, HEIGHT};
    gfx::GlDevice device;
    ui::GlRenderer renderer{device};
    std::shared_ptr<ui::Group> root = std::make_shared<ui::Group>();
    std::vector<std::shared_ptr<ui::Label>> labels;

    Hud() {
        root->setSize(WIDTH, HEIGHT);
        std::vector<std::shared_ptr<const platform::Bitmap>> skins;
        for (int k = 0; k < 8; ++k) {
            auto p = std::make_shared<platform::Bitmap>(96, 96);
            for (int y = 0; y < 96; ++y)
                for (int x = 0; x < 96; ++x)
                    p->setPixel(x, y, uint32_t(x * 2 + k * 20) << 24 | uint32_t(y * 2) << 16 | 0x8000u |
                                          uint32_t((x - 48) * (x - 48) + (y - 48) * (y - 48) < 2304 ? 255 : 0));
            skins.push_back(p);
        }
        // 25 columns by 10 rows of a picture with its caption below it.
        for (int i = 0; i < PICTURES; ++i) {
            const double x = 10 + (i % 25) * 50.8, y = 10 + (i / 25) * 70;
            auto image = std::make_shared<ui::Image>();
            image->setPicture(skins[size_t(i) % skins.size()]);
            image->setPosition(x, y);
            image->setSize(44, 44);
            root->addChild(image);
            auto label = std::make_shared<ui::Label>("Item " + std::to_string(i));
            label->setPosition(x - 4, y + 46);
            label->setSize(52, 18);
            label->setFontSize(12 + i % 3 * 2);
            label->setColor(0xffffff);
            label->setTextAlign(ui::TextAlign::Center);
            if (i % 5 == 0) label->setGlow({0, 1, 2});
            root->addChild(label);
            labels.push_back(label);
        }
    }
    void clear() {
        device.setViewport(WIDTH, HEIGHT);
        device.clear({0.1f, 0.1f, 0.2f, 1});
    }
};

Hud& hud() {
    static Hud h;
    return h;
}

struct Timing {
    double wallMs = 0, allCpuMs = 0, issueCpuMs = 0;
};

// Times one frame drawn by draw, after a cleared frame that the GPU has finished.
template <typename Draw>
void timeFrame(Hud& h, Timing& t, Draw&& draw) {
    const auto w0 = std::chrono::steady_clock::now();
    const double p0 = cpuMs(CLOCK_PROCESS_CPUTIME_ID), c0 = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    draw();
    const double c1 = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    glFinish();
    const double p1 = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    const auto w1 = std::chrono::steady_clock::now();
    t.wallMs += std::chrono::duration<double, std::milli>(w1 - w0).count();
    t.allCpuMs += p1 - p0;
    t.issueCpuMs += c1 - c0;
    (void)h;
}

void report(benchmark::State& state, const Timing& t) {
    const double n = double(state.iterations());
    state.counters["frame_ms"] = t.wallMs / n;
    state.counters["all_threads_cpu_ms"] = t.allCpuMs / n;
    state.counters["issue_cpu_ms"] = t.issueCpuMs / n;
    state.counters["part_of_33ms_frame"] = t.wallMs / n / FRAME_MS;
}

// changing: how many labels get a new text every frame (a HUD's counters and clock).
void run(benchmark::State& state, int changing) {
    Hud& h = hud();
    if (!h.gl.ok()) {
        state.SkipWithError(h.gl.error().c_str());
        return;
    }
    int frame = 0;
    Timing t;
    for (auto _ : state) {
        state.PauseTiming();
        h.clear();
        glFinish();
        for (int i = 0; i < changing; ++i) h.labels[size_t(i)]->setText(std::to_string(frame * 37 + i));
        ++frame;
        state.ResumeTiming();
        timeFrame(h, t, [&] { h.renderer.render(*h.root, WIDTH, HEIGHT); });
    }
    report(state, t);
    state.counters["draws"] = double(h.renderer.stats().draws);
    state.counters["nodes"] = PICTURES + LABELS;
}

void BM_UiFrame500Nodes(benchmark::State& state) { run(state, 0); }
BENCHMARK(BM_UiFrame500Nodes)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_UiFrame500NodesWith20NewTexts(benchmark::State& state) { run(state, 20); }
BENCHMARK(BM_UiFrame500NodesWith20NewTexts)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PlainQuadsFloor(benchmark::State& state) {
    Hud& h = hud();
    if (!h.gl.ok()) {
        state.SkipWithError(h.gl.error().c_str());
        return;
    }
    bench::PlainQuads plain(*h.root, WIDTH, HEIGHT, h.device);
    if (!plain.ok()) {
        state.SkipWithError("the plain program does not build");
        return;
    }
    Timing t;
    for (auto _ : state) {
        state.PauseTiming();
        h.clear();
        glFinish();
        state.ResumeTiming();
        timeFrame(h, t, [&] { plain.draw(); });
    }
    report(state, t);
}
BENCHMARK(BM_PlainQuadsFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
