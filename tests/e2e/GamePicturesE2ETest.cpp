// The pictures of the screens around a game on the whole application: once
// play has begun, no picture of the background layer that can be made again
// holds its pixels (the browser's folder background, the game background that
// the game view bakes), also one that the browser had kept; nothing in the
// game makes them again, and the browser's picture shows again, the same, when
// it is read after the game.
#include "core/IFolderDesc.h"
#include "hud/Background.h"
#include "e2e/RoadE2EHelpers.h"
#include "platform/Bitmap.h"
#include "scene3d/BackgroundRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>
#include "view/Quadrel3DSetup.h"

namespace quadrel {
namespace {

constexpr int W = AppHarness::SMALLEST_WIDTH, H = AppHarness::SMALLEST_HEIGHT;

// The layer's pictures that can make their pixels again and hold them now, by index.
std::vector<uint32_t> heldRemakeable(Background& background) {
    std::vector<uint32_t> held;
    for (uint32_t i = 0; i < background.imageCount(); ++i)
        if (const auto picture = background.picture(i); picture && picture->hasSource() && picture->holdsPixels())
            held.push_back(i);
    return held;
}

TEST(GamePicturesE2E, TheBrowsersPicturesAreLetGoForTheGame) {
    AppHarness app(W, H);
    ASSERT_TRUE(app.ok()) << app.error();
    ASSERT_TRUE(e2e::waitForBrowser(app)) << app.errors();
    app.run(1.5);
    const auto folder = e2e::browser(app).activeFolder();
    ASSERT_TRUE(folder);
    const std::shared_ptr<platform::Bitmap> picture = folder->background();
    ASSERT_TRUE(picture && picture->hasSource()) << "the top folder shows a picture of the package";
    const uint32_t corner = picture->pixel(0, 0);
    // Held, as a picture that the browser drew again after its texture was let go keeps its pixels.
    picture->decodeNow();

    ASSERT_EQ(e2e::tapObject(app, "Puzzles+Shapes+dice-2-2-2-8"), "") << app.errors();
    ASSERT_EQ(e2e::chooseAndPlay(app, "relaxedsearch"), "") << app.errors();
    Background& background = app.quadrel().background();
    EXPECT_FALSE(picture->holdsPixels()) << "the folder's background is let go when the game starts";
    EXPECT_EQ(heldRemakeable(background), std::vector<uint32_t>{});
    ASSERT_TRUE(app.gameView().setup().renderer());
    EXPECT_GE(app.gameView().setup().renderer()->bakeCount(), 1) << "the game background was baked, then let go";

    app.run(3);
    EXPECT_EQ(heldRemakeable(background), std::vector<uint32_t>{}) << "nothing in the game makes them again";
    EXPECT_EQ(picture->pixel(0, 0), corner) << "made again, the same, when read";
}

} // namespace
} // namespace quadrel
