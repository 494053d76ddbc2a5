// The whole application on the null GPU device, driven through stage
// input and frames: the start picture gives way to the content browser after
// 2 s of clock or at the first click, waits while the application is
// deactivated, two clicks in the browser lead through the choices into a
// game, an unfinished game pauses behind the pause screen when the
// application is deactivated and resumes on activation, and the back key at
// the top of the content browser ends the run.
#include "shell/AppRuntime.h"
#include "support/ShellScreens.h"
#include "core/IFolderDesc.h"
#include "core/IPadDesc.h"
#include "shell/Quadrel.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DFrameLoop.h"
#include "modes/ConveyorMode.h"
#include "view/GameScreen.h"
#include "hud/TouchButton.h"
#include "shell/IContentBrowser.h"
#include "shell/SelectionScreen.h"
#include "support/AppHarness.h"
#include "support/FakeStage.h"
#include "ui/Group.h"

#include "support/ReferencePicture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <memory>

namespace quadrel {
namespace {

constexpr int W = AppHarness::SMALLEST_WIDTH, H = AppHarness::SMALLEST_HEIGHT;

// The first object of a catalogue folder, depth first, outside the special folders.
std::shared_ptr<IPadDesc> firstObject(const IFolderDesc& folder) {
    if (!folder.objects().empty()) return folder.objects().front();
    for (const auto& sub : folder.folders())
        if (!sub->isSpecial())
            if (auto found = firstObject(*sub)) return found;
    return nullptr;
}

class AppE2E : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(app.ok()) << app.error(); }
    // Clicks the first item button of the browser's page that shows and is enabled; false when there is none.
    bool clickFirstItem() {
        SelectionScreen& browser = ScreenOf<SelectionScreen>(app.quadrel());
        for (const auto* set : {&browser._buttons, &browser._buttons2})
            for (const auto& button : *set)
                if (button && button->enabled() && app.centreOf(*button)) return app.clickNode(*button);
        return false;
    }
    AppHarness app{W, H};
};

TEST_F(AppE2E, TheStartPictureGivesWayToTheBrowserAfterTwoSecondsOfClock) {
    const double t0 = app.clock().nowMs();
    app.step();
    EXPECT_EQ(app.screen(), "start");
    app.run(1.9);
    EXPECT_EQ(app.screen(), "start") << "the start picture stands for 2 s";
    ASSERT_TRUE(app.runUntilScreen("selection", 1.0)) << app.errors();
    const double handOver = app.clock().nowMs() - t0;
    EXPECT_GE(handOver, 2000);
    EXPECT_LE(handOver, 2400) << "2 s, a catalogue check and the browser's 0.1 s";
    EXPECT_EQ(app.errors(), "");
}

// Drawn by GL: the browser's frame is not the start picture's.
TEST(AppPicturesE2E, TheBrowserDrawnAfterTheStartPictureIsAnotherPicture) {
    AppHarness app(AppHarness::Drawn());
    ASSERT_TRUE(app.ok()) << app.error();
    app.step();
    ASSERT_EQ(app.screen(), "start");
    const platform::Bitmap start = app.screenshot();
    ASSERT_GT(start.width(), 0);
    ASSERT_TRUE(app.runUntilScreen("selection", 3)) << app.errors();
    app.step(2);
    EXPECT_TRUE(app.saveScreenshot("app-browser-after-start"));
    EXPECT_GT(platform::ReferencePicture::DifferingShare(start, app.screenshot()), 0.02) << "the browser does not show the start picture";
    EXPECT_EQ(app.errors(), "");
}

TEST_F(AppE2E, AClickOnTheStartPictureHandsOverAtOnceAndLaterClicksDoNothing) {
    const double t0 = app.clock().nowMs();
    app.step(9);
    app.click(W / 2.0, H / 2.0);
    ASSERT_TRUE(app.runUntilScreen("selection", 0.5)) << app.errors();
    EXPECT_LT(app.clock().nowMs() - t0, 1000);
    app.click(W / 2.0, H / 2.0);
    app.run(2.5);  // the 2-second call of the start screen was dropped with the click
    EXPECT_EQ(app.runtime().screenHistory().size(), 2u) << "start, then selection, nothing else";
    EXPECT_EQ(app.errors(), "");
}

TEST_F(AppE2E, TheHandOverWaitsWhileTheApplicationIsDeactivated) {
    app.step();
    app.deactivate();
    app.run(4);
    EXPECT_EQ(app.screen(), "start");
    EXPECT_TRUE(app.quadrel().deactivated());
    app.activate();
    const double t0 = app.clock().nowMs();
    ASSERT_TRUE(app.runUntilScreen("selection", 3)) << app.errors();
    EXPECT_LE(app.clock().nowMs() - t0, 2400) << "the wait goes on from where it stood";
}

TEST_F(AppE2E, TwoClicksInTheBrowserLeadThroughTheChoicesIntoAGame) {
    ASSERT_TRUE(app.runUntilScreen("selection", 3)) << app.errors();
    // The first item of the top page is a folder; its first object is offered one way only, so the
    // choices pass through.
    ASSERT_TRUE(clickFirstItem()) << "an item on the top page";
    app.run(0.5);
    ASSERT_EQ(app.screen(), "selection");
    ASSERT_TRUE(clickFirstItem()) << "an object in the first folder";
    ASSERT_TRUE(app.runUntilScreen("game", 20)) << app.errors();
    ASSERT_TRUE(app.runUntil([&] { return app.gameView().frameLoop().active(); }, 10)) << app.errors();
    EXPECT_EQ(app.errors(), "");
}

TEST_F(AppE2E, DeactivationPausesOnlyAnUnfinishedGameAndActivationClosesOnlyThatPause) {
    ASSERT_TRUE(app.runUntilScreen("selection", 3)) << app.errors();
    // The content browser's road into a game of a free mode (its pause button opens the pause screen):
    // an object of the built-in catalogue, the mode, level 0.
    ASSERT_TRUE(app.runUntil([] { return SelectionScreen::Root() && SelectionScreen::Root()->contentLoaded(); }, 10));
    const std::shared_ptr<IPadDesc> object = firstObject(*SelectionScreen::Root());
    ASSERT_NE(object, nullptr);
    ConveyorMode mode;
    GameScreen& game = app.gameScreen();
    game.load(object);
    game.createConveyor(&mode);
    game.setDifficultyLevel(0);
    game.switchTo();
    ASSERT_TRUE(app.runUntilScreen("game", 20)) << app.errors();
    ASSERT_TRUE(app.runUntil([&] { return app.gameView().frameLoop().active(); }, 10)) << app.errors();
    app.step(5);

    app.deactivate();
    app.step();
    EXPECT_EQ(app.screen(), "pause");
    EXPECT_TRUE(app.gameView().frameLoop().paused());
    app.run(1);
    app.activate();
    ASSERT_TRUE(app.runUntilScreen("game", 1)) << app.errors();
    app.step(2);
    EXPECT_FALSE(app.gameView().frameLoop().paused());

    // A pause the player opened outlasts a deactivation; the back key then resumes the game.
    ASSERT_TRUE(app.clickNode(*game.hud().pause()));
    ASSERT_EQ(app.screen(), "pause");
    app.deactivate();
    app.step();
    app.activate();
    app.run(0.5);
    EXPECT_EQ(app.screen(), "pause") << "the player's pause stays until the player leaves it";
    EXPECT_TRUE(app.gameView().frameLoop().paused());
    app.back();
    ASSERT_TRUE(app.runUntilScreen("game", 1)) << app.errors();
    app.step(2);
    EXPECT_FALSE(app.gameView().frameLoop().paused());

    // A finished game opens no pause screen.
    app.gameView().frameLoop().setFinishedForTest(true);
    app.deactivate();
    app.step();
    EXPECT_EQ(app.screen(), "game");
    app.activate();
    app.step();
    EXPECT_EQ(app.errors(), "");
}

TEST_F(AppE2E, EscapeAtTheTopOfTheBrowserEndsTheRun) {
    ASSERT_TRUE(app.runUntilScreen("selection", 3)) << app.errors();
    if (!app.quadrel().contentBrowser()) GTEST_SKIP() << "no content browser registered as \"selection\"";
    app.step(3);
    EXPECT_FALSE(app.exited());
    app.back();
    app.step(2);
    EXPECT_TRUE(app.exited());
}

TEST_F(AppE2E, AStageResizeLaysTheApplicationOutAgain) {
    ASSERT_TRUE(app.runUntilScreen("selection", 3)) << app.errors();
    app.resize(1024, 768);
    app.step();
    EXPECT_EQ(app.quadrel().background().area(), Background::UsableArea(1024, 768));
    EXPECT_DOUBLE_EQ(app.runtime().stageRoot()->width(), 1024);
    EXPECT_DOUBLE_EQ(app.runtime().stageRoot()->height(), 768);
    EXPECT_EQ(app.errors(), "");
}

TEST_F(AppE2E, AnErrorEscapingAStageHandlerOrATimerShowsInTheErrorLogAndTheRunGoesOn) {
    app.stage().timers().setTimeout(10, [] { throw std::runtime_error("timer fault"); });
    bool thrown = false;
    app.stage().enterFrame.connect([&] {
        if (!thrown) {
            thrown = true;
            throw std::runtime_error("frame fault");
        }
    });
    app.step(2);
    EXPECT_NE(app.errors().find("timer fault"), std::string::npos) << app.errors();
    EXPECT_NE(app.errors().find("frame fault"), std::string::npos) << app.errors();
    EXPECT_TRUE(app.quadrel().errorLogArea().visible()) << "the error log shows itself";
    EXPECT_TRUE(app.runUntilScreen("selection", 3)) << "the start road goes on";
}

}  // namespace
}  // namespace quadrel
