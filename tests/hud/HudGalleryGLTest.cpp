/*
 * Renders the HUD gallery scene with the real GL device in a test context, reads the pixels back
 * and compares them with a stored picture, once per chosen stage.
 */
#include "gfx/GlDevice.h"
#include "support/GlTestContext.h"
#include "support/HudGalleryScene.h"
#include "support/ReferencePicture.h"
#include "support/TestNames.h"
#include "ui/GlRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace quadrel {
namespace {

// Two of the gallery's stages (right- and left-handed 16:9) rendered through the gallery's own
// scene and compared with their committed reference pictures.
class HudGalleryGL : public testing::TestWithParam<HudGalleryScene::Shot> {};

TEST_P(HudGalleryGL, MatchesItsReference) {
    const auto shot = GetParam();
    const int w = shot.width, h = shot.height;
    // The context comes before the device and renderer, so it is destroyed after them and is still
    // there while they release their GL objects.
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
    // Saved before the comparison, so the rendered picture can be looked at when the comparison
    // fails.
    gfx::GlTestContext::save(*frame, shot.name);

    platform::ReferencePicture::Expect(*frame, "tests/fixtures/hud/" + shot.name + ".png", shot.name);
}

INSTANTIATE_TEST_SUITE_P(Stages, HudGalleryGL,
                         testing::Values(HudGalleryScene::Shots()[0], HudGalleryScene::Shots()[3]),
                         platform::TestNames::by(&HudGalleryScene::Shot::name));

} // namespace
} // namespace quadrel
