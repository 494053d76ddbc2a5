// The pause protocol of the in-game screen with the pause screen and the
// options screen over it: what entering pauses and hides, the resume 0.01 s
// later, the toggle and paused state brought back, and the pause that the
// application's deactivation opens ending by itself on activation.
#include "hud/Background.h"
#include "hud/Fireworks.h"
#include "hud/TouchButton.h"
#include "layouts/GameOverScreenLayout.h"
#include "view/PauseScreen.h"
#include "support/GameScreenStage.h"
#include "ui/Event.h"

#include <gtest/gtest.h>
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DPointer.h"

namespace quadrel {
namespace {

// Starts a running one-player game on the screen "game" and plays the application's part in
// deactivation through two helpers. Leaving a covering screen only schedules the resume, so the
// tests must advance the stage with frame() or run() before they look for a running game.
class GameScreenPause : public testing::Test {
protected:
    GameScreenPause() {
        stage.play([] { return std::make_shared<GameOverScreenLayout>(); }, 1, false);
        stage.app.setScreen("game");
        stage.app.calls.clear();
        // Gives the view a mouse state before the pause; the resume is expected to put it back to
        // MOUSE_STATE_NONE.
        stage.view.pointer().setMouseState(1);
    }
    // What the application does on deactivation on "game" and on activation after it.
    void deactivate() {
        stage.app.isDeactivated = true;
        // Noted before the pause opens. Taken afterwards it would read "pause", and activate()
        // would never end the pause.
        screenAtDeactivation = stage.app.getScreen();
        if (screenAtDeactivation == "game" && screen().needsPauseScreen()) screen().onClickPause(nullptr);
    }
    void activate() {
        stage.app.isDeactivated = false;
        // Both conditions are needed. If the player had already paused, the noted screen is
        // "pause" and not "game", so the pause screen is left standing.
        if (stage.app.getScreen() == "pause" && screenAtDeactivation == "game") stage.app.pauseScreen().onBack(nullptr);
    }
    std::string screenAtDeactivation;
    GameScreen& screen() { return *stage.screen; }
    Background& background() { return stage.app.background(); }

    GameScreenStage stage;
};

TEST_F(GameScreenPause, ThePauseScreenPausesHidesAndShowsPictureZero) {
    screen().hud().fireworks()->addFireworks(100, 100, 400, 300, 1);
    // One frame puts the firework in the air; the assertion below makes sure there is something
    // for the pause to remove.
    stage.frame();
    ASSERT_FALSE(screen().hud().fireworks()->overlays().empty());

    screen().onClickPause(nullptr);
    EXPECT_TRUE(stage.view.frameLoop().paused());
    EXPECT_TRUE(screen().hud().fireworks()->overlays().empty()) << "every firework removed";
    EXPECT_EQ(stage.app.getScreen(), "pause");
    EXPECT_EQ(background().transformIndex(), Background::FIRST_PICTURE);
    EXPECT_TRUE(background().visible()) << "the picture layer shows behind the pause screen";
    EXPECT_EQ(stage.app.only({"hideWebView"}).size(), 1u);
}

TEST_F(GameScreenPause, LeavingResumesOneHundredthOfASecondLaterUnpaused) {
    screen().onClickPause(nullptr);
    stage.app.calls.clear();
    stage.app.pauseScreen().onBack(nullptr);
    // The 5 ms are shorter than the 0.01 s delay. The 20 ms frame further down brings the total to
    // 25 ms, and the resume runs.
    stage.frame(5);
    EXPECT_TRUE(stage.view.frameLoop().paused()) << "a delayed call never runs in its first frame";
    EXPECT_EQ(stage.app.getScreen(), "pause");
    stage.frame(20);
    EXPECT_FALSE(stage.view.frameLoop().paused());
    EXPECT_EQ(stage.view.mouseState(), Quadrel3D::MOUSE_STATE_NONE);
    EXPECT_FALSE(background().visible()) << "the view draws its own background";
    EXPECT_EQ(stage.app.getScreen(), "game");
    EXPECT_EQ(stage.app.only({"showWebView"}).size(), 1u) << "a one-player game asks for the web view";
}

TEST_F(GameScreenPause, ThePauseScreenAlwaysReturnsToARunningGame) {
    screen().hud().pause()->setToggle(true);
    screen().hud().pause()->setSelected(true);
    stage.view.frameLoop().setPausedWithoutFlip(true);  // paused with the toggle
    screen().onClickPause(nullptr);
    EXPECT_TRUE(screen().hud().pause()->selected()) << "the pause screen leaves the toggle alone";
    stage.app.pauseScreen().onBack(nullptr);
    // 100 ms is ten times the resume delay, so the test does not depend on the exact frame in
    // which the resume falls.
    stage.run(100);
    EXPECT_FALSE(stage.view.frameLoop().paused());
    EXPECT_TRUE(screen().hud().pause()->selected()) << "and the toggle stays selected";
}

// Unlike the pause screen, the options screen remembers whether the game was paused: {true, true}
// comes back paused, the other two come back running. Each pass ends on "game", which the next one
// starts from.
TEST_F(GameScreenPause, TheOptionsScreenReturnsToThePausedStateItFound) {
    struct Case {
        bool toggle, paused;
    };
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "toggle " << c.toggle << " paused " << c.paused);
        screen().hud().pause()->setToggle(c.toggle);
        screen().hud().pause()->setSelected(c.paused);
        stage.view.frameLoop().setPausedWithoutFlip(c.paused);
        screen().onClickMusic(nullptr);
        EXPECT_TRUE(stage.view.frameLoop().paused());
        // As a plain push button the pause button has no selected state to keep, so it is checked
        // only when it is a toggle.
        if (c.toggle) { EXPECT_TRUE(screen().hud().pause()->selected()) << "the toggle shows the pause"; }
        EXPECT_EQ(stage.app.getScreen(), "options");
        ASSERT_TRUE(stage.app.optionsBack);
        stage.app.optionsBack();
        stage.run(100);
        EXPECT_EQ(stage.view.frameLoop().paused(), c.paused);
        if (c.toggle) { EXPECT_EQ(screen().hud().pause()->selected(), c.paused); }
        EXPECT_EQ(stage.app.getScreen(), "game");
    }
}

// The pause here is opened by deactivate() on "game", so activate() may close it. The 500 ms in
// between show that time alone does not.
TEST_F(GameScreenPause, ADeactivationPauseEndsByItselfOnActivation) {
    deactivate();
    EXPECT_EQ(stage.app.getScreen(), "pause");
    EXPECT_TRUE(stage.view.frameLoop().paused());
    stage.run(500);
    EXPECT_EQ(stage.app.getScreen(), "pause") << "nothing moves while deactivated";
    activate();
    stage.run(100);
    EXPECT_EQ(stage.app.getScreen(), "game");
    EXPECT_FALSE(stage.view.frameLoop().paused()) << "the game resumes without any input";
}

// Here the noted screen is "pause": deactivate() opens nothing, and activate() leaves the player's
// pause alone.
TEST_F(GameScreenPause, APauseThePlayerOpenedOutlastsADeactivation) {
    screen().onClickPause(nullptr);
    deactivate();
    activate();
    stage.run(500);
    EXPECT_EQ(stage.app.getScreen(), "pause") << "the pause screen stays until the player leaves it";
    EXPECT_TRUE(stage.view.frameLoop().paused());
}

TEST_F(GameScreenPause, TheResumeWaitsWhileTheApplicationIsDeactivated) {
    screen().onClickPause(nullptr);
    stage.app.pauseScreen().onBack(nullptr);
    // Set before any frame runs, so the resume is already scheduled but has not happened. 500 ms
    // would be fifty times its delay, yet it must wait for the activation.
    stage.app.isDeactivated = true;
    stage.run(500);
    EXPECT_TRUE(stage.view.frameLoop().paused()) << "delayed calls stand still while deactivated";
    stage.app.isDeactivated = false;
    stage.run(100);
    EXPECT_FALSE(stage.view.frameLoop().paused());
}

// The toggle had paused the game before the deactivation opened the pause screen. Leaving that
// screen resumes the game all the same and does not touch the toggle.
TEST_F(GameScreenPause, ToggleUseThenDeactivationResumesUnpausedWithTheToggleSelected) {
    screen().hud().pause()->setToggle(true);
    screen().hud().pause()->setSelected(true);
    stage.view.frameLoop().setPausedWithoutFlip(true);
    deactivate();
    activate();
    stage.run(100);
    EXPECT_FALSE(stage.view.frameLoop().paused());
    EXPECT_TRUE(screen().hud().pause()->selected());
}

// Dispatches the buttons' events instead of calling the handlers, so it fails if a button is no
// longer connected to its handler.
TEST_F(GameScreenPause, ThePauseButtonsEventsReachThePauseProtocol) {
    ui::Event click(TouchButton::PUSH_CLICKED, true);
    screen().hud().pause()->dispatchEvent(click);
    EXPECT_EQ(stage.app.getScreen(), "pause");
    ui::Event back(TouchButton::PUSH_CLICKED, true);
    stage.app.pause->_back->dispatchEvent(back);
    stage.run(100);
    EXPECT_EQ(stage.app.getScreen(), "game");
}

TEST_F(GameScreenPause, ThePauseButtonAsAToggleRemovesTheFireworksAndPausesAsItShows) {
    screen().hud().pause()->setToggle(true);
    for (const bool selected : {true, false}) {
        // Added in each pass, because the fireworks must go when the toggle releases the pause as
        // well as when it sets it.
        screen().hud().fireworks()->addFireworks(100, 100, 400, 300, 1);
        stage.frame();
        ui::Event click(TouchButton::TOGGLE_CLICKED, true);
        // Dispatching the event does not flip the button, so the state is set first; the game must
        // then follow what the button shows.
        screen().hud().pause()->setSelected(selected);
        screen().hud().pause()->dispatchEvent(click);
        EXPECT_EQ(stage.view.frameLoop().paused(), selected);
        EXPECT_TRUE(screen().hud().fireworks()->overlays().empty());
        EXPECT_EQ(stage.app.getScreen(), "game") << "no screen over the game";
    }
}

} // namespace
} // namespace quadrel
