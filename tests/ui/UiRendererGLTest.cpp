/*
 * Builds small node trees, draws them through GlRenderer into a GL context of fixed size, and
 * compares pixels read back from the frame with expected colours or with stored pictures. The
 * drawing goes through one helper, which clears to black, renders, reads back and saves the frame
 * under a name. Effects are sampled at a few chosen points on either side of an edge, while the
 * sample screen is compared as a whole picture. A context has to exist before a device, and a
 * device before a renderer, so each case builds them in that order. Two further cases cover a lost
 * context and the ES shader dialect.
 */
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "gfx/GlDevice.h"
#include "platform/Assets.h"
#include "support/GlTestContext.h"
#include "support/ReferencePicture.h"
#include "support/Rgb.h"
#include "support/TestFiles.h"
#include "support/TestNames.h"
#include "support/UiSampleScreen.h"
#include "ui/GlRenderer.h"
#include "ui/Group.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Rect.h"

namespace ui {
namespace {

using platform::Rgb;

// A mismatch is recorded without ending the test, so one run reports every sample of a frame that
// is off. With a tolerance of 0 the colour has to match exactly.
void expectNear(Rgb got, Rgb want, int tolerance, const std::string& what) {
    EXPECT_TRUE(got.near(want, tolerance)) << what << ": got " << got.text() << ", want " << want.text();
}

// Draws root over a black frame of the context's size and reads it back, saved as name.png.
platform::Bitmap draw(gfx::GlTestContext& gl, gfx::GlDevice& device, GlRenderer& renderer, const Node& root,
                      const std::string& name) {
    device.setViewport(gl.width(), gl.height());
    // The opaque black clear is what lets the samples outside a shape expect exactly {0, 0, 0}.
    // Without it, pixels from an earlier draw in the same context could remain, since several
    // tests draw more than once.
    device.clear({0, 0, 0, 1});
    EXPECT_TRUE(renderer.render(root, gl.width(), gl.height()));
    auto frame = device.readPixels(gl.width(), gl.height());
    EXPECT_TRUE(frame.has_value());
    // A function that returns a value cannot use ASSERT, so a failed read hands back a bitmap of
    // the same size and the callers' pixel reads stay in range.
    if (!frame) return platform::Bitmap(gl.width(), gl.height());
    gfx::GlTestContext::save(*frame, name);
    return *frame;
}

// ---- the sample screen against its reference pictures ---------------------------------------

struct ScreenSize {
    const char* name;
    int width, height;
};

class UiScreenGL : public testing::TestWithParam<ScreenSize> {};

TEST_P(UiScreenGL, SampleScreenMatchesItsReference) {
    const auto [size, w, h] = GetParam();
    // Locals are destroyed in reverse order: the renderer goes before the device it was given, and
    // the device before the context.
    gfx::GlTestContext gl(w, h);
    ASSERT_TRUE(gl.ok()) << gl.error();
    gfx::GlDevice device;
    GlRenderer renderer(device);
    const auto screen = UiSampleScreen::Make(w, h);
    // The name serves both the saved frame and the reference, for example ui_screen_800x480 and
    // tests/fixtures/ui/ui_screen_800x480.png. A size added to the list below therefore needs a
    // reference picture of that name.
    const std::string name = "ui_screen_" + std::to_string(w) + "x" + std::to_string(h);
    const platform::Bitmap frame = draw(gl, device, renderer, *screen, name);

    platform::ReferencePicture::Expect(frame, "tests/fixtures/ui/" + name + ".png", name);
}

INSTANTIATE_TEST_SUITE_P(Sizes, UiScreenGL,
                         testing::Values(ScreenSize{"1280x720", 1280, 720}, ScreenSize{"800x480", 800, 480}),
                         platform::TestNames());

// ---- single effects, read pixel by pixel ------------------------------------------------------

class UiEffectsGL : public testing::Test {
protected:
    // The device and renderer are held by pointer because they may be made only once the context
    // is known to work. If the assertion fails, googletest skips the test body, so the null
    // pointers are not used.
    void SetUp() override {
        ASSERT_TRUE(gl.ok()) << gl.error();
        device = std::make_unique<gfx::GlDevice>();
        renderer = std::make_unique<GlRenderer>(*device);
        root->setSize(SIZE, SIZE);
    }
    // Makes a default T and hangs it under parent, or under root when none is given. The position
    // is relative to that parent.
    template <typename T>
    std::shared_ptr<T> add(double x, double y, double w, double h, const std::shared_ptr<Group>& parent = nullptr) {
        auto node = std::make_shared<T>();
        node->setPosition(x, y);
        node->setSize(w, h);
        (parent ? parent : root)->addChild(node);
        return node;
    }
    platform::Bitmap frame(const std::string& name) { return draw(gl, *device, *renderer, *root, name); }

    static constexpr int SIZE = 200;
    // Declared before the device and renderer so that it is destroyed after them.
    gfx::GlTestContext gl{SIZE, SIZE};
    std::unique_ptr<gfx::GlDevice> device;
    std::unique_ptr<GlRenderer> renderer;
    std::shared_ptr<Group> root = std::make_shared<Group>();
};

TEST_F(UiEffectsGL, AlphaMultipliesDownTheTree) {
    struct Case {
        double group, child;
    };
    const Case cases[] = {{1, 1}, {0.5, 1}, {0.5, 0.5}, {0.25, 0.5}, {1, 0}};
    // The group has no size of its own, yet its child must show: a group cuts its children only
    // when clipping is switched on.
    auto group = add<Group>(0, 0, 0, 0);
    auto square = add<Rect>(50, 50, 100, 100, group);
    for (const Case& c : cases) {
        group->setAlpha(c.group);
        square->setAlpha(c.child);
        const std::string what = "alpha " + std::to_string(c.group) + " x " + std::to_string(c.child);
        // White over black makes the red, green and blue values equal to the combined alpha times
        // 255: 0.25 x 0.5 gives 31.875, so 32 is expected. The tolerance of 2 leaves room for
        // rounding while blending.
        const int v = int(std::lround(255 * c.group * c.child));
        const auto f = frame("ui_alpha");
        expectNear(Rgb::at(f, 100, 100), {v, v, v}, 2, what);
        expectNear(Rgb::at(f, 10, 10), {0, 0, 0}, 0, what + ", outside");
    }
}

TEST_F(UiEffectsGL, GlowDrawsAnOutlineBehindTheText) {
    add<Rect>(0, 0, SIZE, SIZE)->setColor(0x808080);
    auto label = add<Label>(40, 40, 0, 0);
    // Replaces the 0 by 0 size that add() has just set. The height is read only after the text and
    // font size are in place, because the sampled row depends on it.
    label->setSize(NAN, NAN);
    label->setText("I");
    label->setFontSize(120);
    label->setColor(0xffffff);
    const int row = 40 + int(label->height() / 2);
    // The stem's left edge without a glow: the first white pixel of the middle row.
    const auto plain = frame("ui_text_plain");
    // The backdrop's red is 128 and the text's is 255, so a threshold of 200 finds the stem
    // without depending on how its edge is smoothed.
    int stem = -1;
    for (int x = 0; x < SIZE && stem < 0; ++x)
        if (Rgb::at(plain, x, row).r > 200) stem = x;
    // Catches the -1 of a scan that found nothing, and also keeps the leftmost sample below, stem
    // - 8, at x 35 or more.
    ASSERT_GT(stem, 42) << "no text drawn";
    expectNear(Rgb::at(plain, stem - 3, row), {128, 128, 128}, 4, "beside the plain stem");

    // The samples bracket the outline: 3 pixels left of the stem must turn dark, 8 pixels left
    // must keep the backdrop's grey, and 2 pixels inside must stay white, which fails if the
    // outline is drawn over the fill.
    label->setGlow({0x000000, 1, 4});
    const auto glowing = frame("ui_text_glow");
    expectNear(Rgb::at(glowing, stem - 3, row), {0, 0, 0}, 30, "the outline beside the stem");
    expectNear(Rgb::at(glowing, stem + 2, row), {255, 255, 255}, 30, "the fill over the outline");
    expectNear(Rgb::at(glowing, stem - 8, row), {128, 128, 128}, 4, "beyond the outline");

    label->clearGlow();
    const auto cleared = frame("ui_text_cleared");
    expectNear(Rgb::at(cleared, stem - 3, row), {128, 128, 128}, 4, "beside the stem once the glow is cleared");
}

TEST_F(UiEffectsGL, MaskCutsABarAndFollowsTheMask) {
    auto bar = add<Image>(0, 80, 200, 40);
    // A picture of a single colour stays that colour when stretched from 4 x 4 to 200 x 40, so the
    // samples can be compared with tolerance 0.
    bar->setPicture(platform::Bitmap(4, 4, 0xFF0000FF));
    auto mask = add<Rect>(0, 80, 120, 40);
    bar->setMask(mask);
    auto f = frame("ui_mask_120");
    expectNear(Rgb::at(f, 100, 100), {255, 0, 0}, 0, "inside the mask");
    expectNear(Rgb::at(f, 130, 100), {0, 0, 0}, 0, "beyond the mask's right edge");
    expectNear(Rgb::at(f, 60, 70), {0, 0, 0}, 0, "the mask itself is not drawn");

    // Only the mask changes, without a second setMask, so the cut has to follow the mask's current
    // width at each draw. The bar still spans x 60, which now lies beyond the edge at 50.
    mask->setWidth(50);
    f = frame("ui_mask_50");
    expectNear(Rgb::at(f, 40, 100), {255, 0, 0}, 0, "inside the narrowed mask");
    expectNear(Rgb::at(f, 60, 100), {0, 0, 0}, 0, "beyond the narrowed mask");

    // A turned mask cuts along its own edges: a square standing on its corner at (100, 0),
    // whose left edge crosses the bar's top (y 80) at x 20.
    mask->setSize(200, 200);
    mask->setPosition(100, 0);
    mask->setRotation(45);
    f = frame("ui_mask_turned");
    // The left edge runs along x = 100 - y: it is at x 18 in row 82, between the samples at 30 and
    // 10, and at x -15 in row 115, so x 10 is inside there. Cutting by the mask's bounding box
    // would wrongly show red at (10, 82).
    expectNear(Rgb::at(f, 30, 82), {255, 0, 0}, 0, "right of the turned mask's left edge");
    expectNear(Rgb::at(f, 10, 82), {0, 0, 0}, 0, "left of the turned mask's left edge");
    expectNear(Rgb::at(f, 10, 115), {255, 0, 0}, 0, "lower down the edge has moved left");
}

TEST_F(UiEffectsGL, ClippingGroupCutsItsChildren) {
    auto panel = add<Group>(50, 50, 100, 100);
    panel->setClipContent(true);
    // In frame coordinates the child covers x 0 to 200 and y 75 to 125, so all three samples lie
    // on it. Only the panel's limits at x 50 and 150 can turn the outer two black.
    add<Rect>(-50, 25, 200, 50, panel)->setColor(0x00ff00);
    const auto f = frame("ui_clip");
    expectNear(Rgb::at(f, 100, 100), {0, 255, 0}, 0, "inside the panel");
    expectNear(Rgb::at(f, 40, 100), {0, 0, 0}, 0, "left of the panel");
    expectNear(Rgb::at(f, 160, 100), {0, 0, 0}, 0, "right of the panel");
}

// Packed pictures let their pixels go once drawn: a backdrop and a button (textures of their own) and an
// icon (on a page), drawn, the context lost and made again, drawn again: the same frame, the pixels let go.
TEST(UiPicturesLetGoGL, PackedPicturesDrawTheSameAfterAContextLoss) {
    gfx::GlTestContext gl(320, 180);
    ASSERT_TRUE(gl.ok()) << gl.error();
    gfx::GlDevice device;
    GlRenderer renderer(device);
    auto root = std::make_shared<Group>();
    // Shared with the images so that the test can still ask each bitmap whether it holds pixels
    // after the draw.
    std::vector<std::shared_ptr<const platform::Bitmap>> pictures;
    const struct {
        const char* path;
        double x, y, w, h;
    } shown[] = {{"skin/backdrop-game.jpg", 0, 0, 320, 180},
                 {"skin/button.png", 20, 20, 128, 64},
                 {"skin/icon-music.png", 200, 40, 64, 64}};
    for (const auto& s : shown) {
        auto picture = platform::Assets::PackedPicture(s.path);
        ASSERT_TRUE(picture) << s.path;
        pictures.push_back(std::make_shared<const platform::Bitmap>(std::move(*picture)));
        auto image = std::make_shared<Image>();
        image->setPicture(pictures.back());
        image->setPosition(s.x, s.y);
        image->setSize(s.w, s.h);
        root->addChild(image);
    }
    const platform::Bitmap first = draw(gl, device, renderer, *root, "ui_pictures_let_go_before_loss");
    for (size_t i = 0; i < pictures.size(); ++i)
        EXPECT_FALSE(pictures[i]->holdsPixels()) << shown[i].path << ": let go once drawn";

    // While the context is lost, render must report false instead of drawing. The context is then
    // restored and bound again before the next draw, which has to remake the textures although the
    // pixels were let go.
    device.forceContextLoss();
    EXPECT_FALSE(renderer.render(*root, gl.width(), gl.height()));
    device.forceContextRestore();
    gl.bind();
    const platform::Bitmap second = draw(gl, device, renderer, *root, "ui_pictures_let_go_after_loss");
    // Differences are counted so that a mismatch gives one failure with a total instead of one for
    // each of the 57,600 pixels.
    int differing = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x) differing += first.pixel(x, y) != second.pixel(x, y);
    EXPECT_EQ(differing, 0) << "the textures made again show the same pixels";
    // Two equally blank frames would also have no differences. These points lie on the button and
    // on the icon, so they must differ if the pictures are there.
    EXPECT_NE(first.pixel(80, 40), first.pixel(230, 70)) << "the pictures are drawn";
    EXPECT_FALSE(pictures[0]->holdsPixels()) << "let go again after the new upload";
}

TEST(UiEsGL, DrawsWithTheEsDialect) {
    gfx::GlTestContext gl(64, 64, true);
    // A machine that cannot make an ES context skips this test, whereas the desktop cases above
    // fail without theirs.
    if (!gl.ok()) GTEST_SKIP() << gl.error();
    gfx::GlDevice device;
    ASSERT_EQ(device.dialect(), gfx::ShaderDialect::GlslEs300);
    GlRenderer renderer(device);
    auto root = std::make_shared<Group>();
    auto square = std::make_shared<Rect>();
    square->setPosition(16, 16);
    square->setSize(32, 32);
    square->setColor(0x3366ff);
    root->addChild(square);
    const auto f = draw(gl, device, renderer, *root, "ui_es");
    expectNear(Rgb::at(f, 32, 32), {0x33, 0x66, 0xff}, 1, "square");
    expectNear(Rgb::at(f, 4, 4), {0, 0, 0}, 0, "outside");
}

} // namespace
} // namespace ui
