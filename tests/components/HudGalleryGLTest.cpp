/*
 * Renders gallery scenes off the screen and compares each frame, pixel by pixel, with a stored
 * picture. The frame is saved before the reference is looked up, so it can be inspected even when
 * the reference is absent. With the update variable set, the frame becomes the new reference and
 * nothing is compared.
 */
#include "gfx/GlDevice.h"
#include "support/TestFiles.h"
#include "support/GlTestContext.h"
#include "support/HudGalleryScene.h"
#include "support/Rgb.h"
#include "support/TestNames.h"
#include "ui/GlRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace quadrel {
namespace {

using platform::Rgb;

// Two of the gallery's stages (right- and left-handed 16:9) rendered through the gallery's own
// scene and compared with their committed reference pictures.
class HudGalleryGL : public testing::TestWithParam<HudGalleryScene::Shot> {};

TEST_P(HudGalleryGL, MatchesItsReference) {
    const auto shot = GetParam();
    const int w = shot.width, h = shot.height;
    // Declared before the device and the renderer, so it is destroyed after them and their
    // clean-up still has a context.
    gfx::GlTestContext gl(w, h);
    ASSERT_TRUE(gl.ok()) << gl.error();
    gfx::GlDevice device;
    ui::GlRenderer renderer(device);
    const HudGalleryScene scene(w, h, shot.leftHand);
    device.setViewport(w, h);
    device.clear({0, 0, 0, 1});
    ASSERT_TRUE(renderer.render(scene.root(), w, h));
    const auto frame = device.readPixels(w, h);
    ASSERT_TRUE(frame.has_value());
    gfx::GlTestContext::save(*frame, shot.name);

    const std::string reference = platform::TestFiles::source("tests/fixtures/hud/" + shot.name + ".png");
    if (std::getenv("QUADREL_UPDATE_REFERENCES")) {
        ASSERT_TRUE(frame->writePng(reference)) << reference;
        // Skipping keeps an update run from being reported as a passed comparison.
        GTEST_SKIP() << "reference written: " << reference;
    }
    const auto want = platform::TestFiles::readPicture(reference);
    ASSERT_TRUE(want.has_value()) << "no reference picture " << reference
                                  << " (QUADREL_UPDATE_REFERENCES=1 writes it)";
    // The sizes must match before the loop, which reads both pictures at the same coordinates.
    ASSERT_EQ(want->width(), w);
    ASSERT_EQ(want->height(), h);
    // Font rasterisers differ a little between versions: a few pixels may be off, none by much on average.
    size_t off = 0;
    double total = 0;
    platform::Bitmap diff(w, h, 0x000000FF);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb a = Rgb::at(*frame, x, y), b = Rgb::at(*want, x, y);
            // The largest channel difference counts: (10, 20, 30) against (10, 80, 30) gives 60,
            // which is over 48 and marks the pixel.
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            total += d;
            if (d > 48) {
                ++off;
                diff.setPixel(x, y, 0xFF0000FF);
            }
        }
    gfx::GlTestContext::save(diff, shot.name + "_diff");
    // In a 1000 by 500 frame, fewer than 1000 pixels may be off.
    EXPECT_LT(double(off) / (double(w) * h), 0.002) << off << " pixels differ by more than 48";
    // This catches small shifts over the whole frame: if every pixel differs by 2, none is counted
    // as off, yet the mean of 2 fails.
    EXPECT_LT(total / (double(w) * h), 1.5) << "mean difference";
}

INSTANTIATE_TEST_SUITE_P(Stages, HudGalleryGL,
                         testing::Values(HudGalleryScene::Shots()[0], HudGalleryScene::Shots()[3]),
                         platform::TestNames::by(&HudGalleryScene::Shot::name));

} // namespace
} // namespace quadrel
