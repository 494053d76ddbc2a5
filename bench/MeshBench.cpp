// Reading and validating mesh texts, and cutting discs.
#include "content/MeshTextReader.h"
#include "descriptors/PadGenerated2DDesc.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

using quadrel::MeshData;

// A mesh text of side³ cells with 50 vertices each: per cell an outer group and
// a neighbour group of 24 triangles each, and a wire polyline through 17 vertices.
std::string makeMeshText(int side) {
    constexpr int perCell = 50;
    const int cells = side * side * side;
    std::string text = std::to_string(side) + "," + std::to_string(side) + "," + std::to_string(side) + "\r\n";
    text += std::to_string(cells * perCell) + "\r\n";
    char line[160];
    for (int i = 0; i < cells * perCell; ++i) {
        std::snprintf(line, sizeof line, "%.6f,%.6f,%.6f,%.4f,%.4f,%.4f,%.5f,%.5f\r\n", i * 0.001, -i * 0.002, 3.25 + i % 7,
                      0.5773, -0.5773, 0.5773, (i % 100) / 100.0, (i % 37) / 37.0);
        text += line;
    }
    for (int c = 0; c < cells; ++c) {
        const int base = c * perCell;
        for (int g = 0; g < 2; ++g) {
            if (g == 0) text += "M0:";
            else text += "0_0_" + std::to_string((c + 1) % side) + ":";
            for (int t = 0; t < 24; ++t) {
                const int a = base + g * 25 + t;
                text += std::to_string(a) + "," + std::to_string(a + 1) + "," + std::to_string(base + (a + 2) % perCell);
                text += t + 1 < 24 ? ";" : "\r\n";
            }
        }
        text += ":w:";
        for (int k = 0; k <= 16; ++k) text += std::to_string(base + k * 3) + (k < 16 ? "," : "\r\n");
        text += c + 1 < cells ? "-\r\n" : "-";
    }
    return text;
}

const std::string& meshText(int side) {
    static std::map<int, std::string> texts;
    auto it = texts.find(side);
    if (it == texts.end()) it = texts.emplace(side, makeMeshText(side)).first;
    return it->second;
}

void ReadMeshText(benchmark::State& state) {
    const std::string& text = meshText(int(state.range(0)));
    for (auto _ : state) {
        auto m = std::make_unique<MeshData>();
        std::string error;
        if (!quadrel::MeshTextReader::read(text, *m, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(m->partition);
        // Freeing the record belongs to the end of a game, not to reading.
        state.PauseTiming();
        m.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["cells"] = double(state.range(0) * state.range(0) * state.range(0));
    state.counters["text_MB"] = double(text.size()) / 1e6;
}
// A large text is read on several threads: the time is wall time, the CPU time that of all threads.
BENCHMARK(ReadMeshText)->Arg(10)->Arg(15)->Arg(20)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void CutDisc(benchmark::State& state) {
    const double thickness = state.range(1) ? 0.2 : 0.1;
    uint32_t vertices = 0;
    for (auto _ : state) {
        MeshData m;
        quadrel::PadGenerated2DDesc::CreateTxtCircle(m, uint32_t(state.range(0)), thickness);
        vertices = m.partition[3];
        benchmark::DoNotOptimize(m);
    }
    state.counters["vertices"] = vertices;
}
BENCHMARK(CutDisc)->Args({5, 1})->Args({10, 0})->Args({10, 1})->Unit(benchmark::kMillisecond);

} // namespace
