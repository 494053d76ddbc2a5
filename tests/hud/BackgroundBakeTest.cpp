// The game view's background bake fed from the background layer through the
// narrow face that lower code sees (IBackground): the game background's
// picture and placement, baked, cover the usable area as the layer shows it.
#include "hud/Background.h"

#include <gtest/gtest.h>

#include "gfx/View.h"
#include "scene3d/BackgroundRenderer.h"
#include "gfx/NullDevice.h"
#include "support/Rgb.h"
#include "support/TweenHarness.h"
#include "ui/Group.h"
#include "view/Quadrel3DSetup.h"


namespace quadrel {
namespace {

TEST(BackgroundBake, GameBackgroundPictureAndPlacementBakeOverTheUsableArea) {
    TweenHarness tweens;
    auto root = std::make_shared<ui::Group>();
    root->setSize(1024, 768);
    root->addChild(tweens.app.background().layer());
    tweens.app.background().onResize();
    tweens.view.setup().setStageSize(1024, 768);

    IBackground* layer = tweens.view.background();
    ASSERT_EQ(layer, &tweens.app.background());
    const auto picture = layer->picture(Background::STANDARD_BACKGROUND);
    ASSERT_TRUE(picture);
    const platform::Affine m = layer->placement(Background::STANDARD_BACKGROUND);

    gfx::NullDevice device;
    auto renderer = std::make_shared<BackgroundRenderer>(&tweens.view);
    gfx::View view(device, renderer);
    view.setSize(1024, 768);
    renderer->setBackground(std::make_shared<BackgroundRenderer::Images>(BackgroundRenderer::Images{picture}),
                            std::make_shared<BackgroundRenderer::Transforms>(BackgroundRenderer::Transforms{m}),
                            std::make_shared<BackgroundRenderer::ClipRects>(BackgroundRenderer::ClipRects{
                                std::nullopt}));
    ASSERT_TRUE(view.render());
    const platform::Bitmap& baked = *renderer->bakedBitmap();
    // 4:3: the picture at full height, cut equally on both sides; stage point (x, y) shows
    // picture pixel ((x - tx) / s, y / s).
    for (const auto& [x, y] : {std::pair{512, 384}, std::pair{3, 5}, std::pair{1020, 760}, std::pair{200, 600}}) {
        const int px = int((x + 0.5 - m.tx) / m.a), py = int((y + 0.5 - m.ty) / m.d);
        const platform::Rgb seen = platform::Rgb::at(baked, x, y), shown = platform::Rgb::at(*picture, px, py);
        EXPECT_TRUE(seen.near(shown, 24)) << x << ", " << y << ": " << seen.text() << " vs " << shown.text();
    }
}

} // namespace
} // namespace quadrel
