// A graphics context lost in the middle of a game on the whole application:
// while it is gone the frames go on without drawing; once a new context is
// there the game draws again (the figure and the HUD, not an empty picture),
// and the player wins the game to its end.
#include "e2e/RoadE2EHelpers.h"
#include "gfx/GpuDevice.h"
#include "support/AppPlayer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include "view/Quadrel3DFrameLoop.h"

namespace quadrel {
namespace {

const char* const DICE = "Puzzles+Shapes+dice-2-2-2-8";

// The share of sampled pixels that are not the colour of the top-left corner.
double coloured(const platform::Bitmap& picture) {
    if (picture.width() == 0) return 0;
    const uint32_t corner = picture.pixel(0, 0);
    size_t other = 0, total = 0;
    for (int y = 0; y < picture.height(); y += 8)
        for (int x = 0; x < picture.width(); x += 8, ++total)
            if (picture.pixel(x, y) != corner) ++other;
    return double(other) / double(total);
}

// The game's logic through a loss, on the null device: the frames go on without drawing, and after the new
// context the player wins the game to its end.
TEST(ContextLossE2E, AContextLostMidGameComesBackAndTheGameIsWon) {
    AppHarness app;
    ASSERT_TRUE(app.ok()) << app.error();
    ASSERT_EQ(e2e::tapObject(app, DICE), "") << app.errors();
    ASSERT_EQ(e2e::chooseAndPlay(app, "relaxedsearch"), "") << app.errors();
    app.run(2);
    app.device().forceContextLoss();
    const double lostAt = app.clock().nowMs();
    app.run(1);
    EXPECT_GT(app.clock().nowMs() - lostAt, 900) << "the frames go on";
    EXPECT_EQ(app.screen(), "game");
    app.device().forceContextRestore();
    app.step(3);
    int misses = 0;
    ASSERT_EQ(AppPlayer::playToTheEnd(app, AppPlayer::Play::TapResting, misses), "") << app.errors();
    EXPECT_TRUE(app.gameView().frameLoop().finished());
    EXPECT_EQ(app.errors(), "");
}

// Drawn by GL: once a new context is there the game draws its figure and HUD again.
TEST(ContextLossE2E, AContextLostMidGameDrawsAgainOnTheNewContext) {
    AppHarness app(AppHarness::Drawn());
    ASSERT_TRUE(app.ok()) << app.error();
    ASSERT_EQ(e2e::tapObject(app, DICE), "") << app.errors();
    ASSERT_EQ(e2e::chooseAndPlay(app, "relaxedsearch"), "") << app.errors();
    app.run(2);
    const double before = coloured(app.screenshot());
    ASSERT_GT(before, 0.2) << "the game draws its figure and HUD";
    app.device().forceContextLoss();
    app.run(1);
    EXPECT_EQ(coloured(app.screenshot()), 0) << "nothing is read back while the context is lost";
    app.device().forceContextRestore();
    app.step(3);
    EXPECT_TRUE(app.saveScreenshot("e2e-after-context-loss"));
    EXPECT_GT(coloured(app.screenshot()), before * 0.7) << "the game draws again after the new context";
    EXPECT_EQ(app.errors(), "");
}

}  // namespace
}  // namespace quadrel
