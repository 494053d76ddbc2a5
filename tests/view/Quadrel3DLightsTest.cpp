// The game view's lens, lights, resize handling, tool buttons and coin tools,
// and its music switch.
#include "view/Quadrel3D.h"
#include "view/Quadrel3DClipPlanes.h"
#include "view/Quadrel3DMusic.h"
#include "view/Quadrel3DSetup.h"

#include "core/PadFlags.h"
#include "view/Quadrel3DLights.h"
#include "hud/TouchButton.h"
#include "hud/TouchZoom.h"
#include "ui/Image.h"
#include "stores/ISetting.h"
#include "stores/Settings.h"
#include "gfx/DirectionalLight.h"
#include "gfx/View.h"
#include "scene3d/BackgroundRenderer.h"
#include "sound/Sounds.h"
#include "support/GameViewHarness.h"
#include "support/TestNames.h"
#include "ui/Label.h"

#include <gtest/gtest.h>

#include <string>

using namespace quadrel;

namespace {

struct LensCase {
    std::string name;
    int width, height;
    double degrees;
};

// Stages of 4:3 and 16:9 share one angle, so extra width alone does not change the lens. Below 4:3
// the angle grows as the stage gets narrower, up to 10.125 degrees for the upright case.
const LensCase LENSES[] = {
    {"wide_16_by_9", 1920, 1080, 6.114},
    {"classic_4_by_3", 1024, 768, 6.114},
    {"narrow_5_by_4", 1280, 1024, 6.518},
    {"portrait_1024_by_1280", 1024, 1280, 10.125},
};

class ViewLens : public testing::TestWithParam<LensCase> {};

TEST_P(ViewLens, FollowsOneRuleAtCreation) {
    const LensCase& c = GetParam();
    EXPECT_NEAR(Quadrel3DLights::FieldOfView(c.width, c.height), c.degrees, 0.001);
    GameViewHarness made(c.width, c.height);
    EXPECT_NEAR(made.view.view()->camera().lens().fieldOfView(), c.degrees, 0.001) << "from the first frame";
}

// The harness starts at 800 by 600, a size no case uses, so the width and height checks cannot
// pass on the starting size. The resize is injected and stepped through the stage before
// onResize() reads the new size.
TEST_P(ViewLens, FollowsTheSameRuleOnEveryResize) {
    const LensCase& c = GetParam();
    GameViewHarness resized(800, 600);
    resized.stage.injectResize(c.width, c.height);
    resized.stage.step();
    resized.view.lights().onResize();
    EXPECT_EQ(resized.view.view()->width(), c.width);
    EXPECT_EQ(resized.view.view()->height(), c.height);
    EXPECT_NEAR(resized.view.view()->camera().lens().fieldOfView(), c.degrees, 0.001);
}

// The last argument generates the case names. gtest needs them unique and made of letters, digits
// and underscores, which is why the names in the table are written with underscores.
INSTANTIATE_TEST_SUITE_P(Stages, ViewLens, testing::ValuesIn(LENSES), platform::TestNames());

class ViewTools : public testing::Test {
protected:
    GameViewHarness h;
};

TEST_F(ViewTools, TheSceneHasThreeLightsAimedAcrossThePlayField) {
    const auto lights = h.view.getLights();
    ASSERT_EQ(lights.size(), 3u);
    // The three arrays run parallel to the list from getLights(), so the order of the lights is
    // part of what is checked. The aims are normalised first because a light's direction is
    // compared as a unit vector.
    const glm::vec3 aims[] = {{-20, -30, 25}, {30, -20, 25}, {-1, 1, 2}};
    const float diffuse[] = {0.9f, 0.5f, 0.8f}, specular[] = {0.1f, 0.1f, 0.0f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(glm::distance(lights[i]->direction(), glm::normalize(aims[i])), 0, 1e-5) << "light " << i;
        EXPECT_FLOAT_EQ(lights[i]->diffuse(), diffuse[i]);
        EXPECT_FLOAT_EQ(lights[i]->specular(), specular[i]);
        EXPECT_EQ(lights[i]->parent(), &h.view.view()->scene());
    }
    auto copy = h.view.getLights();
    copy.clear();
    EXPECT_EQ(h.view.getLights().size(), 3u) << "each call gives a list of its own";
}

TEST_F(ViewTools, TheCameraLooksDownAtThePlayFieldAndItsUpPointsUp) {
    const gfx::View& view = *h.view.view();
    EXPECT_EQ(view.camera().scenePosition(), glm::vec3(0, 350, 0));
    // This point lies 490 below the camera and 5000 in front of it, a tilt of about 5.6 degrees
    // downwards (490 / 5000 = 0.098). It must project to the middle of the view, with half a pixel
    // of tolerance.
    const glm::vec3 centre = view.project(glm::vec3(0, -140, 5000));
    EXPECT_NEAR(centre.x, view.width() / 2.0, 0.5);
    EXPECT_NEAR(centre.y, view.height() / 2.0, 0.5);
    EXPECT_GT(h.view.clipPlaneArea().cameraY().y, 0);
    EXPECT_EQ(view.backgroundColor(), 0xFFFFFFu);
}

TEST_F(ViewTools, AResizeRefitsTheLayoutTheStagesAndTheBackground) {
    ASSERT_TRUE(h.setUp());
    // Both counts are taken after the set-up, so whatever fitting the set-up did itself is left
    // out and the resize must add exactly one to each.
    const int layoutFits = h.mode.lastLayout->resizeComps;
    const size_t stageFits = h.mode.bandStage->repositioned.size();
    h.view.setup().renderer()->bakeCount();
    // The new size has to be stored before onResize() runs, since that call takes no arguments.
    h.view.setup().setStageSize(1280, 720);
    h.view.lights().onResize();
    EXPECT_EQ(h.mode.lastLayout->resizeComps, layoutFits + 1);
    EXPECT_EQ(h.mode.bandStage->repositioned.size(), stageFits + 1);
    EXPECT_TRUE(h.view.setup().renderer()->bitmapStale());
}

TEST_F(ViewTools, ToolButtonsFollowTheObjectAndTheMode) {
    // The description is changed before setUp(), which is the step that reads it and decides which
    // buttons show.
    h.desc->flat = true;
    h.desc->flags = PadFlags::FLAG_FILL_EMPTY_PADS;
    ASSERT_TRUE(h.setUp());
    EXPECT_FALSE(h.screen.hud().orientation()->visible()) << "a flat figure has no orientation to reset";
    EXPECT_FALSE(h.screen.hud().flip()->visible());
    EXPECT_TRUE(h.screen.hud().help()->visible());
    EXPECT_FALSE(h.screen.hud().align()->visible()) << "only the physics tray aligns";
    EXPECT_FALSE(h.screen.hud().sort()->visible());
}

// The flag is the same as in the flat case above, so the difference in the orientation and help
// buttons comes from the figure being solid.
TEST_F(ViewTools, ASolidFigureOfOnePlayerOffersTheOrientationButNoHelp) {
    h.desc->flags = PadFlags::FLAG_FILL_EMPTY_PADS;
    ASSERT_TRUE(h.setUp());
    EXPECT_TRUE(h.screen.hud().orientation()->visible());
    EXPECT_FALSE(h.screen.hud().help()->visible());
}

TEST_F(ViewTools, CoinsPayForToolsThatStayEnabledWhileTheyCoverThePrice) {
    ASSERT_TRUE(h.setUp());
    EXPECT_EQ(h.screen.hud().coins()->text(), "Coins: 100");
    EXPECT_EQ(h.screen.hud().align()->text(), "Align\n(2)");
    EXPECT_EQ(h.screen.hud().sort()->text(), "Sort\n(5)");
    EXPECT_EQ(h.screen.hud().highlight()->text(), "Highlights\n(10)");
    // updateCoins() takes the amount to spend, not the new balance: 100 - 97 leaves 3. That still
    // covers align at 2, but neither sort at 5 nor highlighting at 10, so those two buttons go
    // dark.
    h.view.lights().updateCoins(97);
    EXPECT_EQ(h.view.lights().coins(), 3);
    EXPECT_EQ(h.screen.hud().coins()->text(), "Coins: 3");
    EXPECT_TRUE(h.screen.hud().align()->enabled());
    EXPECT_FALSE(h.screen.hud().sort()->enabled());
    EXPECT_FALSE(h.screen.hud().highlight()->enabled());
    // Sort's price of 5 is more than the 3 coins left. The balance stays as it was instead of
    // going negative, and the refusal is logged.
    h.view.lights().updateCoins(5);
    EXPECT_EQ(h.view.lights().coins(), 3) << "a price the coins do not cover is not paid";
    EXPECT_NE(h.errors().find("is not paid"), std::string::npos);
}

TEST_F(ViewTools, HighlightingIsBoughtOncePerGame) {
    h.desc->flags = PadFlags::FLAG_BUY_OUTLINE_ENABLED;
    ASSERT_TRUE(h.setUp());
    EXPECT_TRUE(h.screen.hud().highlight()->enabled());
    // Paying and switching on are two calls. The first takes 10 of the 100 coins; the second swaps
    // the buy flag for the outline flag and charges nothing, hence 90 at the end. With the buy
    // flag gone the button stays disabled whatever the balance.
    h.view.lights().updateCoins(Quadrel3D::COINS_HIGHLIGHT);
    h.view.lights().highlightPads();
    EXPECT_EQ(h.view.gameFlags() & PadFlags::FLAG_BUY_OUTLINE_ENABLED, 0u);
    EXPECT_NE(h.view.gameFlags() & PadFlags::FLAG_OUTLINE_ENABLED, 0u);
    EXPECT_FALSE(h.screen.hud().highlight()->enabled()) << "even with 90 coins to spare";
    EXPECT_EQ(h.view.lights().coins(), 90);
}

TEST_F(ViewTools, AlignAndSortGoToEveryPlayersFloor) {
    h.mode.playerCount = 2;
    ASSERT_TRUE(h.setUp());
    h.view.lights().alignPads();
    h.view.lights().sortPads();
    h.view.lights().sortPads();
    // The fake mode hands both players the same floor stage: each call reaches it once per player.
    EXPECT_EQ(h.mode.floorStage->count("alignPads"), 2u);
    EXPECT_EQ(h.mode.floorStage->count("sortPads"), 4u);
}

struct MusicCase {
    std::string name;
    bool musicOn, deactivated;
    std::string call;
};

class MusicSwitch : public testing::TestWithParam<MusicCase> {};

TEST_P(MusicSwitch, StartsTheGameTrackOnlyWhenWantedAndActive) {
    const MusicCase& c = GetParam();
    GameViewHarness h;
    Settings::Instance()->setMusic(c.musicOn);
    h.app.isDeactivated = c.deactivated;
    const auto menu = Sounds::MusicMain();
    // getActMusic() hands back its argument until a game track has been drawn, and the drawn track
    // from then on.
    EXPECT_EQ(h.view.music().getActMusic(menu), menu) << "no game track is drawn before the first game";
    // The track is drawn even when the outcome is "stop", so the last check holds for the muted
    // and the deactivated case too.
    h.view.music().updateMusic();
    EXPECT_EQ(h.app.music, std::vector<std::string>{c.call});
    EXPECT_EQ(h.view.music().getActMusic(menu), Sounds::MusicGame()) << "the drawn track stays the game track";
}

INSTANTIATE_TEST_SUITE_P(Settings, MusicSwitch,
                         testing::Values(MusicCase{"music_on", true, false, "start"},
                                         MusicCase{"music_off", false, false, "stop"},
                                         MusicCase{"deactivated", true, true, "stop"}),
                         platform::TestNames());

TEST(MusicSwitchWithoutSettings, DoesNothing) {
    GameViewHarness h;
    // The settings are dropped after the harness is built, so updateMusic() finds none. It then
    // neither calls the app nor draws a track, and getActMusic() still returns its argument.
    Settings::Reset();
    h.view.music().updateMusic();
    EXPECT_TRUE(h.app.music.empty());
    EXPECT_EQ(h.view.music().getActMusic(Sounds::MusicMain()), Sounds::MusicMain());
}

TEST_F(ViewTools, SettingTheZoomTellsTheZoomSliderOnlyOfAChange) {
    ASSERT_TRUE(h.setUp());
    // The limits come first because setZoomFactor() clamps to them: 2 passes unchanged, 9 becomes
    // 4. The slider position is read between the two calls, so the difference is due to the second
    // one.
    h.view.setZoomMin(1);
    h.view.setZoomMax(4);
    h.view.setZoomFactor(2);
    const double y = h.screen.hud().touchZoom()->_slider->y();
    h.view.setZoomFactor(9);
    EXPECT_EQ(h.view.zoomFactor(), 4);
    EXPECT_NE(h.screen.hud().touchZoom()->_slider->y(), y);
}

} // namespace
