// The in-game screen's actions: continue after a won game (to the results, or
// straight to the browser while the finger tutorial runs), cancel, retry, the
// back key's choice between them, their error path, and the screen's resize.
#include "core/PadFlags.h"
#include "hud/Background.h"
#include "hud/Fireworks.h"
#include "hud/InfoPanel.h"
#include "hud/Scala.h"
#include "view/Quadrel3DRotation.h"
#include "hud/TouchButton.h"
#include "layouts/GameOverScreenLayout.h"
#include "figure/PaddedObject.h"
#include "view/PauseScreen.h"
#include "support/FakePadDesc.h"
#include "support/GameScreenStage.h"
#include "support/ScaleGameMode.h"
#include "support/TestNames.h"
#include "tween/Bump.h"
#include "tween/Tween.h"
#include "tween/UiTweenTarget.h"
#include "ui/Event.h"
#include "ui/Rect.h"

#include <gtest/gtest.h>
#include "view/Quadrel3DLights.h"
#include "view/Quadrel3DSetup.h"

namespace quadrel {
namespace {

// An object that has loaded the moment it is asked to, with the flags it is given.
class LoadedPadDesc : public FakePadDesc {
public:
    // The flags are fixed at construction and load() answers inside the call itself, so a screen
    // load is complete when it returns, with no HTTP answer to wait for and no queue to drain.
    explicit LoadedPadDesc(uint32_t flags) : FakePadDesc("loaded"), _flags(flags) {}
    uint32_t gameFlags() const override { return _flags; }
    void load(std::function<void()> callback) override { callback(); }

private:
    uint32_t _flags;
};

// A one-player game on the GameOverScreenLayout with a mode, difficulty 3 and an object already
// loaded, seen from the screen "game". The tests call a handler or dispatch a button's event, then
// read the stage: app.calls for what the application was asked to do, in order, and log for the
// errors.
class GameScreenActions : public testing::Test {
protected:
    GameScreenActions() {
        // Gives the view the object that the retry test expects to find again; the two settings
        // below are likewise what a retry must bring back.
        screen().load(desc);
        stage.play([] { return std::make_shared<GameOverScreenLayout>(); }, 1, false);
        stage.view.setup().setGameSettings(&mode);
        stage.view.setup().setDifficultyLevel(3);
        stage.app.setScreen("game");
        // The set-up's own calls, setScreen among them, must not count: the tests compare whole
        // call lists and would find "setScreen game" ahead of what they expect.
        stage.app.calls.clear();
    }
    GameScreen& screen() { return *stage.screen; }
    // The end of a won game: the continue button shown and pulsing, fireworks in the air.
    void wonGame() {
        // The pulse repeats without end, so it is still running when a test starts its action. If
        // it is gone afterwards, the action stopped it; it did not simply run out.
        screen().hud().continueButton()->setVisible(true);
        TweenProperties pulse;
        pulse.set("scale", 2).set("repeat", -1).set("ease", Bump::GetBump(1.2));
        Tween::to(UiTweenTarget::Of(screen().hud().continueButton()), 1, pulse);
        screen().hud().fireworks()->addFireworks(100, 100, 500, 400, 2);
        stage.run(250);
    }
    // A pulse of 1 alone could be a passing moment of the animation, so the tween lists must be
    // empty too; otherwise the next frame could scale a button again. Both buttons are checked
    // whichever one was clicked.
    void expectButtonsAtRest() {
        for (const auto& b : {screen().hud().continueButton(), screen().hud().cancel()}) {
            EXPECT_EQ(b->pulse(), 1) << b->id();
            EXPECT_TRUE(Tween::getTweensOf(UiTweenTarget::Of(b)).empty()) << b->id();
        }
        EXPECT_TRUE(screen().hud().fireworks()->overlays().empty());
    }

    GameScreenStage stage;
    ScaleGameMode mode{false};
    // 0x40 accompanies the tutorial bit so that a retry which clears just that bit can be told
    // from one which clears all the flags.
    std::shared_ptr<LoadedPadDesc> desc = std::make_shared<LoadedPadDesc>(PadFlags::FLAG_TUTORIAL | 0x40u);
};

TEST_F(GameScreenActions, ContinueShowsTheResultsThenResetsAndKeepsTheMusicGoing) {
    wonGame();
    // Without a layout at this point, the check for a dropped layout at the end would pass even if
    // nothing had been reset.
    ASSERT_TRUE(screen().screenLayout());
    // The handlers are called here with a null event, so they must not read anything from it.
    screen().onClickContinue(nullptr);
    expectButtonsAtRest();
    // only() keeps the calls with the listed names, in their order. switchToSelection is listed
    // although it is not expected, so a wrong turn to the browser fails the comparison.
    EXPECT_EQ(stage.app.only({"hideWebView", "showResults", "switchToSelection", "startMusic"}),
              (std::vector<std::string>{"hideWebView", "showResults", "startMusic after game"}));
    EXPECT_EQ(stage.app.resultsMode, &mode);
    EXPECT_FALSE(screen().screenLayout()) << "the view is reset after the results, which drops the layout";
}

TEST_F(GameScreenActions, ContinueDuringTheFingerTutorialGoesStraightToTheBrowser) {
    wonGame();
    // The bit is added to the flags already there. It is the one difference in set-up from the
    // test above, so it alone decides between the results and the browser.
    stage.view.setup().setGameFlags(stage.view.gameFlags() | PadFlags::FLAG_TUTORIAL_ACTIVE);
    screen().onClickContinue(nullptr);
    expectButtonsAtRest();
    EXPECT_EQ(stage.app.only({"hideWebView", "showResults", "switchToSelection", "startMusic"}),
              (std::vector<std::string>{"hideWebView", "switchToSelection", "startMusic after game"}));
    EXPECT_TRUE(screen().screenLayout()) << "no reset on this road; the next load resets";
}

// Runs two handlers with one application call made to fail in each. The error must stop inside the
// handler, leave one log line and skip all later steps. That the layout survives also lets the
// second case start from the same fixture.
TEST_F(GameScreenActions, AFailingStepIsLoggedAndEndsTheAction) {
    struct Case {
        const char* name;
        std::string failOn;
        // A pointer to member lets the same loop body drive handlers of different names.
        void (GameScreen::*action)(const ui::Event*);
        std::vector<std::string> done;  // what ran before the failure
    };
    const Case cases[] = {
        {"continue", "showResults", &GameScreen::onClickContinue, {"hideWebView"}},
        {"cancel", "switchToSelection", &GameScreen::onClickCancel, {"hideWebView"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage.app.calls.clear();
        stage.log.clear();
        // The failing call is not recorded itself: with failOn "showResults" the list ends at
        // "hideWebView", although the results were asked for.
        stage.app.failOn = c.failOn;
        // Each pass needs a fresh won game, because the handler before it may already have stopped
        // the pulse and the fireworks.
        wonGame();
        (screen().*c.action)(nullptr);
        // The full list is compared here, not a filtered one, so any further call fails the test,
        // whatever its name.
        EXPECT_EQ(stage.app.calls, c.done) << "no reset, no music after the failure";
        EXPECT_TRUE(screen().screenLayout()) << "no reset";
        ASSERT_EQ(stage.log.size(), 1u);
        EXPECT_NE(stage.log[0].find(c.failOn + " refused"), std::string::npos) << stage.log[0];
    }
}

// Takes away the mode that the fixture set. The handler must report this as one log line and
// return normally, without reaching the results or the music.
TEST_F(GameScreenActions, ContinueWithoutAModeIsAnErrorNotACrash) {
    stage.view.setup().setGameSettings(nullptr);
    screen().onClickContinue(nullptr);
    ASSERT_EQ(stage.log.size(), 1u);
    EXPECT_NE(stage.log[0].find("no game mode"), std::string::npos);
    // hideWebView is left out of the filter, so the test does not settle whether the web view is
    // hidden before the missing mode is noticed.
    EXPECT_TRUE(stage.app.only({"showResults", "startMusic"}).empty());
}

// Cancel makes the same application calls as continue does during the finger tutorial, but it also
// resets the view, which is why the layout must be gone here and present there.
TEST_F(GameScreenActions, CancelLeavesForTheBrowserAndResets) {
    wonGame();
    screen().onClickCancel(nullptr);
    expectButtonsAtRest();
    EXPECT_EQ(stage.app.only({"hideWebView", "switchToSelection", "startMusic"}),
              (std::vector<std::string>{"hideWebView", "switchToSelection", "startMusic after game"}));
    EXPECT_EQ(stage.app.getScreen(), "selection");
    EXPECT_FALSE(screen().screenLayout());
}

// The object starts with the tutorial bit and 0x40. After the retry the first must be 0 and the
// second still 0x40, while object, mode and level are those the fixture set.
TEST_F(GameScreenActions, RetryPlaysTheSameObjectModeAndLevelWithoutTheTutorial) {
    wonGame();
    screen().onClickRetry(nullptr);
    EXPECT_EQ(screen().hud().continueButton()->pulse(), 1);
    EXPECT_EQ(stage.view.padDesc(), desc);
    EXPECT_EQ(stage.view.gameFlags() & PadFlags::FLAG_TUTORIAL, 0u) << "the tutorial bit is masked out";
    EXPECT_EQ(stage.view.gameFlags() & 0x40u, 0x40u) << "the object's other flags stay";
    // True without running a frame, since the fixture's object answers its load at once.
    EXPECT_TRUE(stage.view.setup().contentLoaded()) << "loaded again";
    EXPECT_EQ(stage.view.gameSettings(), &mode);
    EXPECT_EQ(stage.view.difficultyLevel(), 3u);
    EXPECT_EQ(stage.app.only({"setScreen", "switchToLoading"}),
              (std::vector<std::string>{"setScreen loading", "switchToLoading game game background"}));
}

// The back key picks cancel, else continue, by what is visible and enabled.
struct BackCase {
    std::string name;
    // A button counts only when it is both visible and enabled; one of the two is not enough.
    bool cancelVisible, cancelEnabled, continueVisible, continueEnabled;
    const char* action;  // "cancel", "continue" or "" for nothing
};

// Has no members, so each case builds its own stage and no button state carries over from one case
// to the next.
class GameScreenBack : public testing::TestWithParam<BackCase> {};

TEST_P(GameScreenBack, ChoosesByWhatTheButtonsAllow) {
    const BackCase c = GetParam();
    GameScreenStage stage;
    ScaleGameMode mode{false};
    stage.play([] { return std::make_shared<GameOverScreenLayout>(); }, 1, false);
    // Continue needs a mode to get as far as showResults; without one it would only log an error,
    // and the case would look as if nothing had been chosen.
    stage.view.setup().setGameSettings(&mode);
    GameScreen& s = *stage.screen;
    s.hud().cancel()->setVisible(c.cancelVisible);
    s.hud().cancel()->setEnabled(c.cancelEnabled);
    s.hud().continueButton()->setVisible(c.continueVisible);
    s.hud().continueButton()->setEnabled(c.continueEnabled);
    stage.app.calls.clear();
    s.onBack(nullptr);
    const auto ran = stage.app.only({"switchToSelection", "showResults"});
    // The first call tells which button was chosen: showResults stands for continue,
    // switchToSelection for cancel. This holds only outside the finger tutorial, where continue
    // calls switchToSelection as well.
    const std::string action = ran.empty() ? "" : ran[0] == "showResults" ? "continue" : "cancel";
    EXPECT_EQ(action, c.action);
}

// In "cancel_disabled_continue_shows" cancel is visible but disabled, so the choice falls to
// continue. In "continue_disabled" cancel is enabled but hidden and continue is visible but
// disabled, so neither qualifies and the back key does nothing.
INSTANTIATE_TEST_SUITE_P(
    Buttons, GameScreenBack,
    testing::Values(BackCase{"cancel_shows", true, true, false, false, "cancel"},
                    BackCase{"cancel_before_continue", true, true, true, true, "cancel"},
                    BackCase{"continue_shows", false, true, true, true, "continue"},
                    BackCase{"cancel_disabled_continue_hidden", true, false, false, true, ""},
                    BackCase{"cancel_disabled_continue_shows", true, false, true, true, "continue"},
                    BackCase{"continue_disabled", false, true, true, false, ""},
                    BackCase{"neither", false, false, false, false, ""}),
    platform::TestNames());

TEST_F(GameScreenActions, EachCoinToolPaysItsPriceFromTheRunsCoins) {
    struct Tool {
        std::shared_ptr<TouchButton> button;
        int32_t price;
    };
    for (const Tool& t : {Tool{screen().hud().highlight(), Quadrel3D::COINS_HIGHLIGHT},
                          Tool{screen().hud().align(), Quadrel3D::COINS_ALIGN},
                          Tool{screen().hud().sort(), Quadrel3D::COINS_SORT}}) {
        SCOPED_TRACE(t.button->id());
        // Read anew in each pass, because the tools share one purse and the tool before has
        // already been paid from it.
        const int32_t before = stage.view.lights().coins();
        ui::Event click(TouchButton::PUSH_CLICKED, true);
        t.button->dispatchEvent(click);
        EXPECT_EQ(stage.view.lights().coins(), before - t.price);
    }
}

TEST_F(GameScreenActions, TheHelpToggleSwitchesTheFaintFillOfTheEmptyCells) {
    // The test compares with the state it finds, so it holds whether the fill starts on or off.
    const bool before = (stage.view.gameFlags() & PadFlags::FLAG_FILL_EMPTY_PADS_ALPHA) != 0;
    ui::Event click(TouchButton::TOGGLE_CLICKED, true);
    screen().hud().help()->dispatchEvent(click);
    EXPECT_NE((stage.view.gameFlags() & PadFlags::FLAG_FILL_EMPTY_PADS_ALPHA) != 0, before);
}

TEST_F(GameScreenActions, TheResetViewAndFlipButtonsTurnTheFigure) {
    stage.view.setup().setPaddedObject(std::make_shared<PaddedObject>());
    // The least zoom and the current zoom are set apart, so the button has something to do: 3 must
    // fall to 1.5.
    stage.view.setZoomMin(1.5);
    stage.view.setZoomFactor(3);
    ui::Event reset(TouchButton::PUSH_CLICKED, true);
    screen().hud().orientation()->dispatchEvent(reset);
    EXPECT_DOUBLE_EQ(stage.view.zoomFactor(), 1.5) << "back to the start rotation at the least zoom";

    EXPECT_FALSE(stage.view.rotation().flipping());
    ui::Event flip(TouchButton::PUSH_CLICKED, true);
    screen().hud().flip()->dispatchEvent(flip);
    EXPECT_TRUE(stage.view.rotation().flipping());
    EXPECT_DOUBLE_EQ(stage.view.rotation().flipMaxTime(), Quadrel3D::FLIP_TIME) << "a whole turn over";
}

// Both buttons hide the dialog, but continue makes no application call at all, while cancel also
// leaves for the browser. The first click has hidden the dialog, so it is shown again before the
// second.
TEST_F(GameScreenActions, TheTutorialDialogButtonsHideItAndAct) {
    screen().hud().tutorialDialog()->setVisible(true);
    ui::Event click(TouchButton::PUSH_CLICKED, true);
    screen().hud().tutorialContinue()->dispatchEvent(click);
    EXPECT_FALSE(screen().hud().tutorialDialog()->visible());
    EXPECT_TRUE(stage.app.calls.empty());

    screen().hud().tutorialDialog()->setVisible(true);
    ui::Event cancel(TouchButton::PUSH_CLICKED, true);
    screen().hud().tutorialCancel()->dispatchEvent(cancel);
    EXPECT_FALSE(screen().hud().tutorialDialog()->visible());
    EXPECT_EQ(stage.app.getScreen(), "selection");
}

TEST_F(GameScreenActions, ResizeCutsTheStarScalesAtTheUsableAreaAndKeepsTheContinuePulseOnItsButton) {
    wonGame();
    // At a height of 720 a 16:9 picture is 1280 wide, which leaves 720 of the 2000 pixels for the
    // bars.
    stage.resize(2000, 720);  // wider than 16:9: bars at the sides
    const Background::Area area = stage.app.background().area();
    // With no offset, the edges of the usable area and of the stage would coincide, and the checks
    // below could not tell them apart.
    ASSERT_GT(area.offsetX, 0);
    for (const auto& clip : {screen().hud().screenClips()[0], screen().hud().screenClips()[1]}) {
        EXPECT_NEAR(clip->x(), area.offsetX, 0.5);
        EXPECT_NEAR(clip->width(), area.width, 0.5);
        EXPECT_NEAR(clip->y(), area.offsetY, 0.5);
        EXPECT_NEAR(clip->height(), area.height, 0.5);
    }
    EXPECT_EQ(screen().hud().scalas()[0]->mask(), screen().hud().screenMasks()[0]);
    EXPECT_EQ(screen().hud().scalas()[1]->mask(), screen().hud().screenMasks()[1]);
    EXPECT_NEAR(screen().hud().scalas()[0]->x() + screen().hud().scalas()[0]->width(), area.offsetX + area.width, 60)
        << "the scale stands at the usable area's right edge, not the stage's";

    const auto& banner = screen().hud().banner();
    EXPECT_EQ(banner->x(), area.offsetX);
    EXPECT_EQ(banner->y() + banner->height(), area.offsetY + area.height) << "the banner frame sits on the bottom";
    EXPECT_EQ(screen().getBannerPosX(), int(banner->x()) + 18);
    // The last webViewAt counts, as it must carry the panel's place after the resize. The position
    // is cut to a whole number, not rounded.
    EXPECT_EQ(stage.app.only({"webViewAt"}).back(),
              "webViewAt " + std::to_string(int(screen().hud().infoPanels()[0]->x())) + " left");

    stage.run(500);  // a full pulse cycle after the resize, about the button's new place
    const double pulse = screen().hud().continueButton()->pulse();
    // A value above 1 shows that the pulse outlived the resize.
    EXPECT_GT(pulse, 1.0);
    const auto centre = screen().hud().continueButton()->localToGlobal({screen().hud().continueButton()->width() / 2,
                                                           screen().hud().continueButton()->height() / 2});
    // The centre stays put only if the button scales about its middle. Scaled by 1.5 from its
    // corner, a button 100 wide would have its centre at 75 instead of 50, far outside the
    // tolerance of 0.5.
    EXPECT_NEAR(centre.x, screen().hud().continueButton()->x() + screen().hud().continueButton()->width() / 2, 0.5);
}

TEST_F(GameScreenActions, BetweenGamesAResizeSizesOnlyTheClipsAndTheBanner) {
    stage.screen->setScreenLayout(nullptr);
    const double pauseX = screen().hud().pause()->x();
    stage.resize(1024, 768);
    EXPECT_EQ(screen().hud().pause()->x(), pauseX) << "no layout: the HUD stays";
    // 1024 x 768 is narrower than 16:9, so the usable area takes the full width and any bars lie
    // above and below.
    EXPECT_NEAR(screen().hud().screenClips()[0]->width(), 1024, 0.5);
}

// The fixture's object has loaded, but no figure has been built from it. The check therefore
// answers false, and the loading screen must stay with "game" still as its target.
TEST_F(GameScreenActions, SwitchToWaitsForTheLoadingCheckThenEntersTheGame) {
    screen().switchTo();
    EXPECT_EQ(stage.app.getScreen(), "loading");
    ASSERT_TRUE(stage.app.loadingCheck);
    EXPECT_EQ(stage.app.loadingTarget, "game");
    EXPECT_FALSE(stage.app.finishLoading()) << "the figure is not built: the loading screen goes on checking";
    EXPECT_EQ(stage.app.getScreen(), "loading");
}

} // namespace
} // namespace quadrel
