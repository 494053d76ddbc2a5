/*
 * Times drawing one bitmap into a 2048 x 1024 target through an affine map, once stretched and
 * once rotated. Sources and target are built before the timed loop, so only the draw is measured,
 * and the target is not cleared between iterations: each draw lands on the last one's result.
 */
#include "platform/Bitmap.h"

#include <benchmark/benchmark.h>

using platform::Affine;
using platform::Bitmap;

namespace {

// Packs x, y, 0x80 and alpha from the top byte down, x and y wrapping every 256 pixels: (300, 2)
// with alpha 200 gives 0x2C0280C8.
Bitmap pattern(int w, int h, uint8_t alpha) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.setPixel(x, y, uint32_t(x & 0xFF) << 24 | uint32_t(y & 0xFF) << 16 | 0x8000 | alpha);
    return b;
}

// Baking a background: a picture stretched over the whole 2048 x 1024 target.
void BM_DrawFull2048x1024(benchmark::State& state) {
    const bool smooth = state.range(0) != 0;
    const Bitmap src = pattern(1000, 750, uint8_t(state.range(1)));
    Bitmap dst(2048, 1024, 0x000000FF);
    const Affine m = Affine::scaling(2048.0 / 1000, 1024.0 / 750);
    for (auto _ : state) {
        dst.draw(src, m, std::nullopt, smooth);
        benchmark::DoNotOptimize(dst.data());
    }
}
BENCHMARK(BM_DrawFull2048x1024)->ArgNames({"smooth", "alpha"})->Args({1, 255})->Args({1, 128})->Args({0, 255})
    ->Unit(benchmark::kMillisecond);

// A rotated layer covering about half of the target.
void BM_DrawRotated(benchmark::State& state) {
    const Bitmap src = pattern(1024, 1024, 200);
    Bitmap dst(2048, 1024, 0x000000FF);
    // Takes the source's centre (512, 512) to the origin, turns it there, then moves it to the
    // target's centre (1024, 512).
    const Affine m = Affine::translation(-512, -512).then(Affine::rotation(0.3)).then(Affine::translation(1024, 512));
    for (auto _ : state) {
        dst.draw(src, m, std::nullopt, true);
        benchmark::DoNotOptimize(dst.data());
    }
}
BENCHMARK(BM_DrawRotated)->Unit(benchmark::kMillisecond);

} // namespace
