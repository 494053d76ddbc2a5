// The game screen's HUD with every component live, drawn by the GL renderer on
// a device that counts: a frame in which nothing changed sends nothing to the
// GPU, however busy the frames before it were.
#include "gfx/NullDevice.h"
#include "support/HudGalleryScene.h"
#include "ui/GlRenderer.h"

#include <gtest/gtest.h>

namespace quadrel {
namespace {

int sent(gfx::NullDevice& d) {
    int n = d.textureRegionUpdates;
    for (const auto& counts : {d.created, d.updated})
        for (const auto& [kind, count] : counts)
            if (kind != gfx::HandleKind::Program) n += count;
    return n;
}

TEST(HudFrameUploads, AFrameInWhichNothingChangedSendsNothing) {
    const int w = HudHarness::STAGE_WIDTH, h = HudHarness::STAGE_HEIGHT;
    HudGalleryScene scene(w, h, false);
    gfx::NullDevice device;
    ui::GlRenderer renderer(device);
    // The first frame places every picture and text, and packs its pages anew once they are full.
    ASSERT_TRUE(renderer.render(scene.root(), w, h));
    for (int frame = 0; frame < 90; ++frame) {
        if (frame % 30 == 0) scene.launch();
        scene.frame(33);
        ASSERT_TRUE(renderer.render(scene.root(), w, h));
        const int before = sent(device);
        ASSERT_TRUE(renderer.render(scene.root(), w, h));
        EXPECT_EQ(sent(device), before) << "frame " << frame << " drawn again unchanged";
        EXPECT_EQ(renderer.stats().bufferUploads, 0u);
        EXPECT_GT(renderer.stats().draws, 0u);
    }
    EXPECT_EQ(device.staleUses, 0);
}

} // namespace
} // namespace quadrel
