// Building the cut figure: LoadFrom of a synthetic 20 x 20 x 20 grid of cubes
// (8,000 cells, 192,000 vertices, 48,000 face groups) and of the largest
// catalogue solid, over the null device (the CPU work of the build) and over
// GL (with every buffer uploaded). The record is made afresh outside the
// timed part, since the build scales it in place.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

#include "gfx/GlDevice.h"
#include "content/MeshTextReader.h"
#include "figure/PaddedObject.h"
#include "support/BoxGridMesh.h"
#include "support/FigureHarness.h"
#include "support/GlTestContext.h"
#include "support/HostOf.h"
#include "gfx/NullDevice.h"
#include "view/Quadrel3DSetup.h"

namespace {

using namespace quadrel;

// Reads the file once and keeps its text in a static, but parses it anew on each call, because the
// caller needs a record that no earlier build has scaled. A missing or empty file leaves the text
// empty, so the result is null and the next call tries the file again; a parse failure also gives
// null.
std::shared_ptr<MeshData> largestSolid() {
    static std::string text;
    if (text.empty()) {
        std::ifstream in(std::string(QUADREL_SOURCE_DIR) + "/assets/Object_/solids/bell.txt", std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    auto m = std::make_shared<MeshData>();
    std::string error;
    if (text.empty() || !MeshTextReader::read(text, *m, error)) return nullptr;
    return m;
}

// Times LoadFrom alone: making the record and disposing the figure both happen with the clock
// paused. The picture is made once and shared by all iterations, while make must hand out a fresh
// record each time, or null to end the run with an error.
template <typename MakeRecord>
void runLoad(benchmark::State& state, gfx::GpuDevice& device, MakeRecord make) {
    FigureHarness h(device);
    h.game().setup().setBoxObject(true);
    h.game().setup().setGamePadColors(12);
    auto picture = std::make_shared<platform::Bitmap>(512, 512, 0x808080FF);
    for (auto _ : state) {
        state.PauseTiming();
        auto record = make();
        if (!record) {
            state.SkipWithError("no record");
            return;
        }
        state.ResumeTiming();
        std::shared_ptr<PaddedObject> figure;
        // The callback stores the figure in the local captured by reference. The figure is used
        // straight after the call, so this relies on the callback having run before LoadFrom
        // returns.
        PaddedObject::LoadFrom(HostOf(h.game()), record, {"M"}, {picture}, 1, false, [&](auto f) { figure = f; });
        benchmark::DoNotOptimize(figure);
        state.PauseTiming();
        // Each figure is disposed and let go before the next build, so figures don't pile up over
        // the iterations.
        figure->dispose(true);
        figure.reset();
        state.ResumeTiming();
    }
}

void BM_LoadFrom8000Cells(benchmark::State& state) {
    gfx::NullDevice device;
    runLoad(state, device, [] { return BoxGridMesh::Make(20, 20, 20); });
}
BENCHMARK(BM_LoadFrom8000Cells)->Unit(benchmark::kMillisecond);

void BM_LoadFromLargestSolid(benchmark::State& state) {
    gfx::NullDevice device;
    // The file is read inside the first call of largestSolid, which runLoad makes while the clock
    // is paused.
    runLoad(state, device, largestSolid);
}
BENCHMARK(BM_LoadFromLargestSolid)->Unit(benchmark::kMillisecond);

void BM_LoadFrom8000CellsGL(benchmark::State& state) {
    // Declared before the device, so the context exists when the device is made and, by reverse
    // destruction order, is still there when the device goes.
    gfx::GlTestContext gl(64, 64);
    if (!gl.ok()) {
        state.SkipWithError("no GL context");
        return;
    }
    gfx::GlDevice device;
    runLoad(state, device, [] { return BoxGridMesh::Make(20, 20, 20); });
}
BENCHMARK(BM_LoadFrom8000CellsGL)->Unit(benchmark::kMillisecond);

void BM_LoadFromLargestSolidGL(benchmark::State& state) {
    gfx::GlTestContext gl(64, 64);
    if (!gl.ok()) {
        state.SkipWithError("no GL context");
        return;
    }
    gfx::GlDevice device;
    runLoad(state, device, largestSolid);
}
BENCHMARK(BM_LoadFromLargestSolidGL)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// Disposing the 8,000-cell figure at the end of a game.
void BM_Dispose8000Cells(benchmark::State& state) {
    gfx::NullDevice device;
    FigureHarness h(device);
    h.game().setup().setBoxObject(true);
    auto picture = std::make_shared<platform::Bitmap>(64, 64, 0x808080FF);
    for (auto _ : state) {
        state.PauseTiming();
        std::shared_ptr<PaddedObject> figure;
        // The build is untimed here, the reverse of runLoad. The figure is a local of the loop
        // body, so letting go of it at the closing brace happens with the clock running and counts
        // along with dispose.
        PaddedObject::LoadFrom(HostOf(h.game()), BoxGridMesh::Make(20, 20, 20), {"M"}, {picture}, 1, false,
                               [&](auto f) { figure = f; });
        state.ResumeTiming();
        figure->dispose(true);
        benchmark::DoNotOptimize(figure);
    }
}
BENCHMARK(BM_Dispose8000Cells)->Unit(benchmark::kMillisecond);

} // namespace
