/*
 * Checks how BackgroundRenderer draws layered pictures into one bitmap, the bake, and shows the
 * part holding the stage on a quad behind the scene. setBackground takes three parallel lists of
 * pictures, transforms and clips; the baking itself waits for the next render, or for a delay on a
 * screen where no frames are drawn. bakeCount and the draws recorded by the NullDevice show what
 * was done, so no real graphics context is needed.
 */
#include "scene3d/BackgroundRenderer.h"

#include <gtest/gtest.h>

#include "gfx/View.h"
#include "gfx/NullDevice.h"
#include "support/TweenHarness.h"
#include "view/Quadrel3DSetup.h"

namespace quadrel {
namespace {

using Images = BackgroundRenderer::Images;
using Transforms = BackgroundRenderer::Transforms;
using ClipRects = BackgroundRenderer::ClipRects;

class BackgroundRendererTest : public testing::Test {
protected:
    // Members are built in the order they are declared, not in the order written here: tweens,
    // device and renderer must stand before view, which is constructed from the last two.
    BackgroundRendererTest() : renderer(std::make_shared<BackgroundRenderer>(&tweens.view)), view(device, renderer) {
        stage(1024, 768);
    }
    // The setup and the view each keep a size, so both must change together.
    void stage(int w, int h) {
        tweens.view.setup().setStageSize(w, h);
        view.setSize(w, h);
    }
    // One layer of a 100 x 100 picture of rgba, drawn at (x, y), clipped to clip.
    void oneLayer(uint32_t rgba, double x, double y, std::optional<platform::IntRect> clip = std::nullopt) {
        // The lists stay in members so that a test can hand over the same ones, or equal copies, a
        // second time. Entry i of each list belongs to layer i.
        images = std::make_shared<Images>(Images{std::make_shared<platform::Bitmap>(100, 100, rgba)});
        transforms = std::make_shared<Transforms>(Transforms{platform::Affine::translation(x, y)});
        clips = std::make_shared<ClipRects>(ClipRects{clip});
        renderer->setBackground(images, transforms, clips);
    }

    TweenHarness tweens;
    gfx::NullDevice device;
    std::shared_ptr<BackgroundRenderer> renderer;
    gfx::View view;
    std::shared_ptr<Images> images;
    std::shared_ptr<Transforms> transforms;
    std::shared_ptr<ClipRects> clips;
};

TEST_F(BackgroundRendererTest, QuadShowsThePartOfTheBakeThatHoldsTheStage) {
    struct Case {
        int w, h;
        double scale, u, v;
    };
    // The bake is 2048 x 1024 and a larger stage is scaled down to fit. 1024 x 768 fits as it is
    // and fills 0.5 by 0.75. 4096 x 1024 is halved to 2048 x 512, so 1 by 0.5. 1920 x 1080 is
    // bound by its height: the scale is 1024 / 1080 and the width covers 8/9.
    for (const Case& c : {Case{1024, 768, 1, 0.5, 0.75}, Case{4096, 1024, 0.5, 1, 0.5},
                          Case{1920, 1080, 1024.0 / 1080, 8.0 / 9, 1}}) {
        EXPECT_NEAR(BackgroundRenderer::BakeScale(c.w, c.h), c.scale, 1e-12);
        stage(c.w, c.h);
        oneLayer(0xFF0000FF, 0, 0);
        // The quad's texture coordinates belong to the old stage size; dropping it makes the next
        // render build one for the new size.
        renderer->invalidatePolygon();
        ASSERT_TRUE(view.render());
        ASSERT_TRUE(renderer->quad());
        const auto& uvs = *renderer->quad()->getUVs();
        ASSERT_EQ(uvs.size(), 4u);
        // Corner 1 is the origin, corner 0 carries v, corner 2 carries u and corner 3 both.
        EXPECT_NEAR(uvs[0].y, c.v, 1e-6) << c.w << "x" << c.h;
        EXPECT_NEAR(uvs[2].x, c.u, 1e-6) << c.w << "x" << c.h;
        EXPECT_NEAR(uvs[3].x, c.u, 1e-6);
        EXPECT_NEAR(uvs[3].y, c.v, 1e-6);
        EXPECT_EQ(uvs[1], glm::vec2(0, 0));
    }
    EXPECT_EQ(renderer->bakedBitmap()->width(), 2048);
    EXPECT_EQ(renderer->bakedBitmap()->height(), 1024);
}

TEST_F(BackgroundRendererTest, ClipRectanglesScaleWithTheBake) {
    const platform::IntRect r{11, 11, 101, 51};
    // Halves round up: 5.5 to 6, 50.5 to 51 and 25.5 to 26. Width and height are rounded by
    // themselves; taken from the scaled right edge 56, the width would be 50.
    EXPECT_EQ(BackgroundRenderer::ScaledClip(r, 0.5), (platform::IntRect{6, 6, 51, 26}));
    EXPECT_EQ(BackgroundRenderer::ScaledClip(r, 1.0), r);
    // No rectangle means no clipping and must stay that way, not become an empty rectangle.
    EXPECT_EQ(BackgroundRenderer::ScaledClip(std::nullopt, 0.5), std::nullopt);
}

TEST_F(BackgroundRendererTest, BakeDrawsLayersInsideTheirClipOverBlack) {
    oneLayer(0xFF0000FF, 0, 0, platform::IntRect{10, 10, 20, 20});
    ASSERT_TRUE(view.render());
    // This reference is read again after later bakes, so it relies on the renderer drawing into
    // the same bitmap each time.
    const platform::Bitmap& baked = *renderer->bakedBitmap();
    EXPECT_EQ(baked.pixel(15, 15), 0xFF0000FFu);
    EXPECT_EQ(baked.pixel(5, 5), 0x000000FFu);
    // (35, 35) lies inside the 100 x 100 picture but past the clip, which ends at 30. What no
    // layer covers is opaque black.
    EXPECT_EQ(baked.pixel(35, 35), 0x000000FFu);
    // At half scale the layer and its clip shrink together.
    stage(4096, 1024);
    oneLayer(0x00FF00FF, 0, 0, platform::IntRect{40, 40, 40, 40});
    ASSERT_TRUE(view.render());
    // The clip from 40 to 80 shrinks to 20 to 40. (30, 30) is now inside, while (45, 45), inside
    // the unscaled clip, is out.
    EXPECT_EQ(baked.pixel(30, 30), 0x00FF00FFu);
    EXPECT_EQ(baked.pixel(45, 45), 0x000000FFu);
    // A clip of width 0 keeps the layer out.
    oneLayer(0xFFFFFFFF, 0, 0, platform::IntRect{0, 0, 0, 50});
    ASSERT_TRUE(view.render());
    // An empty clip must not be taken for a missing one, which would paint the whole white layer.
    EXPECT_EQ(baked.pixel(10, 10), 0x000000FFu);
}

TEST_F(BackgroundRendererTest, EqualLayersBakeNothingAgain) {
    oneLayer(0xFF0000FF, 0, 0);
    ASSERT_TRUE(view.render());
    EXPECT_EQ(renderer->bakeCount(), 1);
    // The same pictures with equal transforms and rectangles, in new lists.
    renderer->setBackground(std::make_shared<Images>(*images), std::make_shared<Transforms>(*transforms),
                            std::make_shared<ClipRects>(*clips));
    // The lists are new objects, so the renderer has to compare their contents rather than their
    // addresses to skip the bake.
    ASSERT_TRUE(view.render());
    EXPECT_EQ(renderer->bakeCount(), 1);
    auto moved = std::make_shared<Transforms>(*transforms);
    (*moved)[0].ty = 1;
    renderer->setBackground(images, moved, clips);
    // setBackground does not bake by itself; the moved layer is drawn in the render that follows.
    EXPECT_EQ(renderer->bakeCount(), 1);
    ASSERT_TRUE(view.render());
    EXPECT_EQ(renderer->bakeCount(), 2);
}

TEST_F(BackgroundRendererTest, InvalidationBakesAtOnceOnlyWhereNoFramesAreDrawn) {
    oneLayer(0xFF0000FF, 0, 0);
    ASSERT_TRUE(view.render());
    // On the pause screen the bake has to come from the passing frames, as no render is called. It
    // is still pending after 50 ms and done by 110 ms.
    tweens.app.setScreen("pause");
    renderer->invalidateBitmap();
    tweens.frame(0);
    tweens.frame(50);
    EXPECT_EQ(renderer->bakeCount(), 1);
    tweens.frame(60);
    EXPECT_EQ(renderer->bakeCount(), 2);
    tweens.app.setScreen("game");
    renderer->invalidateBitmap();
    tweens.frame(0);
    // In the game 200 ms pass without a bake: the work is left to the next render.
    tweens.frame(200);
    EXPECT_EQ(renderer->bakeCount(), 2);
    ASSERT_TRUE(view.render());
    EXPECT_EQ(renderer->bakeCount(), 3);
}

TEST_F(BackgroundRendererTest, BackgroundIsDrawnFirstAndHidesNothing) {
    ASSERT_TRUE(view.render());
    EXPECT_TRUE(device.draws.empty()) << "no layers: only the scene";
    EXPECT_FALSE(renderer->quad());
    oneLayer(0xFF0000FF, 0, 0);
    ASSERT_TRUE(view.render());
    ASSERT_EQ(device.draws.size(), 1u);
    // Without a depth test or depth write the quad leaves the depth buffer alone, so nothing drawn
    // after it can be hidden by it.
    EXPECT_FALSE(device.draws[0].depthTest);
    EXPECT_FALSE(device.draws[0].depthWrite);
    EXPECT_FALSE(device.draws[0].blend);
}

TEST_F(BackgroundRendererTest, PolygonInvalidationMakesANewQuad) {
    oneLayer(0xFF0000FF, 0, 0);
    ASSERT_TRUE(view.render());
    auto first = renderer->quad();
    const int builds = device.programBuilds;
    stage(2048, 1024);
    renderer->invalidatePolygon();
    // The old quad goes at once; the new one appears in the next render.
    EXPECT_FALSE(renderer->quad());
    ASSERT_TRUE(view.render());
    ASSERT_TRUE(renderer->quad());
    // first keeps the old quad alive, so the new one cannot land at its address.
    EXPECT_NE(renderer->quad(), first);
    // A stage of 2048 x 1024 fills the whole bake, so u reaches 1.
    EXPECT_NEAR((*renderer->quad()->getUVs())[3].x, 1.0, 1e-6);
    EXPECT_GT(device.programBuilds, builds);
}

TEST_F(BackgroundRendererTest, NothingIsDrawnWhileTheContextIsLost) {
    oneLayer(0xFF0000FF, 0, 0);
    device.forceContextLoss();
    // The context is put together by hand to call the renderer directly, so that its own check for
    // a lost context is tested.
    gfx::RenderContext ctx{device, view.programs(), view.camera()};
    renderer->render(ctx, view.scene());
    EXPECT_EQ(device.clears, 0);
    EXPECT_TRUE(device.draws.empty());
    device.forceContextRestore();
    // The background comes back without another setBackground: the renderer kept its layers.
    ASSERT_TRUE(view.render());
    EXPECT_EQ(device.draws.size(), 1u);
}

} // namespace
} // namespace quadrel
