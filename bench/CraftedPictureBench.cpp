// The crafted pictures that cost a decoder most before it gives up: a header for a huge
// picture over a few bytes of data, and a progression of hundreds of scans. Each should be
// refused in a few milliseconds; the decoder tests check what they answer, this measures how
// long they take.
#include "platform/Bitmap.h"
#include "support/JpegBytes.h"
#include "support/PngBytes.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using platform::Bitmap;
using platform::JpegBytes;
using platform::PngBytes;

namespace {

std::vector<uint8_t> hugeJpegHeader() {
    JpegBytes j;
    j.soi().quantTable(0, 1).frame(0xC0, 8192, 8192, 1).blockTables().scan(1).blocks(10, false).flushBits().eoi();
    return j.bytes();
}

std::vector<uint8_t> runawayDc() {
    JpegBytes j;
    j.soi().quantTable(0, 65535, true).frame(0xC1, 64, 64, 1).blockTables().scan(1);
    return j.blocks(64, true).flushBits().eoi().bytes();
}

std::vector<uint8_t> hugePngHeader() {
    PngBytes b;
    b.header(8000, 8000, 8, PngBytes::RGBA);
    return b.data({0, 1, 2, 3, 4}).end().bytes();
}

void decode(benchmark::State& state, const std::vector<uint8_t>& bytes) {
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(Bitmap::decode(bytes, Bitmap::DEFAULT_MAX_PIXELS, true, &error));
    }
}

void BM_CraftedJpegHugeHeader(benchmark::State& state) { decode(state, hugeJpegHeader()); }
BENCHMARK(BM_CraftedJpegHugeHeader)->Unit(benchmark::kMillisecond);

void BM_CraftedJpeg896Scans(benchmark::State& state) { decode(state, JpegBytes::ManyScans()); }
BENCHMARK(BM_CraftedJpeg896Scans)->Unit(benchmark::kMillisecond);

void BM_CraftedJpegRunawayDc(benchmark::State& state) { decode(state, runawayDc()); }
BENCHMARK(BM_CraftedJpegRunawayDc)->Unit(benchmark::kMillisecond);

void BM_CraftedPngHugeHeader(benchmark::State& state) { decode(state, hugePngHeader()); }
BENCHMARK(BM_CraftedPngHugeHeader)->Unit(benchmark::kMillisecond);

} // namespace
