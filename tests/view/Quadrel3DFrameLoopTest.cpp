// The game view's frame loop on the real scene layer with the null device:
// the four-frame countdown with the game music in its fourth frame, the order
// of a game frame's steps with the units each consumer gets, paused frames,
// renders and empty frames, and the timing display.
#include "view/Quadrel3D.h"
#include "view/Quadrel3DEndOfGame.h"
#include "view/Quadrel3DSetup.h"
#include "view/Quadrel3DFrameLoop.h"

#include "view/IApplication.h"
#include "view/IExtra.h"
#include "core/PadFlags.h"
#include "hud/InfoPanel.h"
#include "stores/Results.h"
#include "stores/ResultState.h"
#include "physics/Physics.h"
#include "support/GameViewHarness.h"
#include "support/TestNames.h"
#include "support/PhysicsBody.h"
#include "hud/Scala.h"
#include "hud/TouchButton.h"
#include "view/Player.h"
#include "view/GameContinueScreen.h"
#include "figure/PadObj.h"
#include "hud/Star.h"
#include "figure/PaddedObject.h"
#include "ui/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace quadrel;

namespace {

// An extra riding on a pad that writes its timer calls into the stages' journal.
class JournalExtra : public IExtra {
public:
    // The journal is shared with the fake stages, so timer calls and stage ticks land in one list
    // and their order can be compared. The expires flag is what onTimer returns, and true asks the
    // frame loop to drop the extra.
    explicit JournalExtra(std::shared_ptr<FakeConveyor::Journal> journal, bool expires = false)
        : _journal(std::move(journal)), _expires(expires) {}
    double actTime() const override { return 0; }
    double lifeTime() const override { return 15; }
    uint32_t color() const override { return 0xFFFFFF; }
    std::shared_ptr<PadObject> pad() const override { return nullptr; }
    void setPad(const std::shared_ptr<PadObject>&) override {}
    bool onTimer(double timeElapsed) override {
        _journal->push_back("extra.onTimer");
        seconds.push_back(timeElapsed);
        return _expires;
    }
    void handle() override {}
    int32_t getPropability() override { return 0; }
    // One entry per timer call, so its size counts the calls and its values show the unit they
    // were given in.
    std::vector<double> seconds;

private:
    std::shared_ptr<FakeConveyor::Journal> _journal;
    bool _expires;
};

size_t indexOf(const FakeConveyor::Journal& journal, const std::string& entry) {
    // A missing entry yields journal.size(), one past the last valid index, and so sorts behind
    // every entry that was found.
    return size_t(std::find(journal.begin(), journal.end(), entry) - journal.begin());
}

class FrameLoop : public testing::Test {
protected:
    GameViewHarness h;
};

TEST_F(FrameLoop, TheCountdownTakesFourFramesAndTheGameMusicStartsInTheFourth) {
    ASSERT_TRUE(h.setUp());
    EXPECT_TRUE(h.app.music.empty());
    // Three frames must leave the view unready and silent; the separate fourth one then changes
    // both at once.
    for (int i = 1; i <= 3; ++i) {
        h.frame();
        EXPECT_FALSE(h.view.frameLoop().ready()) << "frame " << i;
    }
    EXPECT_TRUE(h.app.music.empty());
    h.frame();
    EXPECT_TRUE(h.view.frameLoop().ready());
    EXPECT_EQ(h.app.music, std::vector<std::string>{"start"});
    h.run(0.5);
    EXPECT_EQ(h.app.music.size(), 1u) << "the music starts once per game";
    EXPECT_FALSE(h.view.frameLoop().active()) << "play starts only when the loading screen hands over";
}

TEST_F(FrameLoop, ATutorialPlayedWithDefaultSettingsIsMarkedOpenedWhenReady) {
    h.desc->flags = PadFlags::FLAG_TUTORIAL;
    h.view.setup().setDefaultSettings(true);
    ASSERT_TRUE(h.setUp());
    h.frame();
    h.frame();
    // Only three frames have run so far, so the opened bit must still be clear; it is set by the
    // frame that makes the view ready.
    h.frame();
    EXPECT_EQ(Results::Instance().getState(h.desc->completeName()) & ResultState::RESULT_STATE_OPENED, 0u);
    h.frame();
    EXPECT_NE(Results::Instance().getState(h.desc->completeName()) & ResultState::RESULT_STATE_OPENED, 0u);
}

TEST(FrameLoopContext, WithoutAGraphicsContextEvenTheCountdownWaits) {
    GameViewHarness lost;
    // The context is lost before setUp, so none of the frames that follow may count towards the
    // countdown. Once it is restored, the countdown runs through as usual.
    lost.device.forceContextLoss();
    ASSERT_TRUE(lost.setUp());
    lost.run(0.5);
    EXPECT_FALSE(lost.view.frameLoop().ready());
    lost.device.forceContextRestore();
    lost.run(0.1);
    EXPECT_TRUE(lost.view.frameLoop().ready());
}

TEST_F(FrameLoop, AGameFrameRunsItsStepsInOrderWithMillisecondsForStagesAndSecondsForTheRest) {
    // Kept empty while the game starts and set afterwards, so the tutorial step first appears in
    // the frame under test. The band stage then plays both roles and writes both band.tick and
    // band.tutorial.
    h.mode.tutorialMaster = nullptr;
    h.desc->flags = PadFlags::FLAG_TUTORIAL;
    ASSERT_TRUE(h.start());
    h.mode.tutorialMaster = h.mode.bandStage.get();  // the tutorial master runs after the stages
    auto extra = std::make_shared<JournalExtra>(h.mode.journal);
    h.view.frameLoop().extrasAssigned().push_back(extra);
    auto body = PhysicsBody::Make({1, 1, 1}, {0, 0, 4000});
    body->energy().setVelocity({100, 0, 0});
    h.view.physics()->addElement(body);
    const double x0 = body->box().position().x;
    // Starting the game has already ticked the stages. Clearing the journal and the ticks leaves
    // the entries of a single frame.
    h.mode.journal->clear();
    h.mode.bandStage->ticked.clear();

    // 33 ms reach the stages as 33, and the extras and the physics as 0.033; at 100 units a second
    // the body moves 3.3.
    h.frame(33);

    const FakeConveyor::Journal& j = *h.mode.journal;
    const size_t flying = indexOf(j, "flying.tick"), band = indexOf(j, "band.tick");
    const size_t conveyor = indexOf(j, "conveyor.tick"), floor = indexOf(j, "floor.tick");
    const size_t timer = indexOf(j, "extra.onTimer"), tutorial = indexOf(j, "band.tutorial");
    // Checking the last entry is enough: in the strict chain below a missing earlier step would
    // have the index j.size() and fail its comparison.
    ASSERT_LT(tutorial, j.size()) << "the tutorial step ran";
    EXPECT_LT(flying, band);
    EXPECT_LT(band, conveyor);
    EXPECT_LT(conveyor, floor);
    EXPECT_LT(floor, timer) << "the extras' timers follow the stages";
    EXPECT_LT(timer, tutorial) << "the tutorial follows the stages and the extras";

    ASSERT_EQ(h.mode.bandStage->ticked.size(), 1u);
    EXPECT_EQ(h.mode.bandStage->ticked[0].delay, 33) << "stages get milliseconds";
    EXPECT_EQ(h.mode.bandStage->ticked[0].now, h.clock.nowMs());
    EXPECT_FALSE(h.mode.bandStage->ticked[0].paused);
    ASSERT_EQ(extra->seconds.size(), 1u);
    EXPECT_DOUBLE_EQ(extra->seconds[0], 0.033) << "extras get seconds";
    EXPECT_NEAR(body->box().position().x - x0, 100 * 0.033, 1e-9) << "physics gets seconds";
}

TEST_F(FrameLoop, ExpiredExtrasLeaveTheListAfterThePass) {
    ASSERT_TRUE(h.start());
    auto staying = std::make_shared<JournalExtra>(h.mode.journal);
    auto expiring = std::make_shared<JournalExtra>(h.mode.journal, true);
    // The expiring extra stands first on purpose. Removing it in the middle of the pass could make
    // the loop skip the one behind it, which the single timer call below rules out.
    h.view.frameLoop().extrasAssigned() = {expiring, staying};
    h.frame();
    EXPECT_EQ(h.view.frameLoop().extrasAssigned(), (std::vector<std::shared_ptr<IExtra>>{staying}));
    EXPECT_EQ(staying->seconds.size(), 1u) << "every extra of the pass got its timer";
}

TEST_F(FrameLoop, APausedFrameTicksTheStagesAsPausedHoldsTheExtrasAndStopsGameTime) {
    ASSERT_TRUE(h.start());
    auto extra = std::make_shared<JournalExtra>(h.mode.journal);
    h.view.frameLoop().extrasAssigned().push_back(extra);
    // Puts some play time on the display, so that standing still differs from never having
    // started.
    h.run(2);
    const std::string before = h.screen.hud().infoPanels()[0]->time()->text();
    h.view.frameLoop().setPausedWithoutFlip(true);
    h.mode.bandStage->ticked.clear();
    // The stages keep ticking in a paused frame and are told so through their paused flag, while
    // the extras are not called at all.
    const size_t timers = extra->seconds.size();
    h.run(3);
    ASSERT_FALSE(h.mode.bandStage->ticked.empty());
    for (const auto& tick : h.mode.bandStage->ticked) EXPECT_TRUE(tick.paused);
    EXPECT_EQ(extra->seconds.size(), timers) << "the extras' timers stand still";
    EXPECT_EQ(h.screen.hud().infoPanels()[0]->time()->text(), before) << "game time stands still";
    h.view.frameLoop().setPausedWithoutFlip(false);
    // Slightly more than one second, so the displayed whole seconds are sure to move on once play
    // resumes.
    h.run(1.05);
    EXPECT_NE(h.screen.hud().infoPanels()[0]->time()->text(), before);
}

TEST_F(FrameLoop, FramesRenderTheSceneWhileBuiltAndAnEmptyFrameOtherwise) {
    h.frame();
    const auto draws = [&] { return h.device.draws.size(); };
    EXPECT_EQ(draws(), 0u) << "an idle view draws only its clear";
    EXPECT_GT(h.device.clears, 0);
    ASSERT_TRUE(h.setUp());
    // The draw list is cleared before each frame of interest, so a count above 0 belongs to that
    // frame alone.
    h.device.draws.clear();
    h.frame();
    EXPECT_GT(draws(), 0u) << "the countdown renders the scene";
    // The reset takes the scene away, and the next frame must fall back to the empty one instead
    // of drawing what was built before.
    h.view.setup().reset();
    h.device.draws.clear();
    h.frame();
    EXPECT_EQ(draws(), 0u) << "after a reset an empty frame";
}

TEST_F(FrameLoop, AFrameThatThrowsIsLoggedAndTheNextStartsAfresh) {
    ASSERT_TRUE(h.start());
    // Differs from JournalExtra only in its timer, which throws each time. It never returns true,
    // so it stays in the list and breaks the second frame as well.
    class ThrowingExtra : public JournalExtra {
    public:
        using JournalExtra::JournalExtra;
        bool onTimer(double) override { throw std::runtime_error("extra timer broke"); }
    };
    h.view.frameLoop().extrasAssigned().push_back(std::make_shared<ThrowingExtra>(h.mode.journal));
    // Two frames show that the fault does not stop the loop: the second one runs, throws again and
    // adds its own line to the log.
    h.frame();
    h.frame();
    size_t logged = 0;
    // Counts the occurrences by searching again from one character past the last hit until nothing
    // is found.
    for (size_t at = h.errors().find("extra timer broke"); at != std::string::npos;
         at = h.errors().find("extra timer broke", at + 1))
        ++logged;
    EXPECT_EQ(logged, 2u) << "one line per faulty frame";
    EXPECT_GE(h.mode.bandStage->ticked.size(), 2u) << "the stages before the fault still ran";
}

// The first four values are milliseconds for the whole frame and its parts, in the order
// updateFraps takes them.
struct FrapsCase {
    std::string name;
    double all, physics, logic, render;
    std::string text;
};

class TimingDisplay : public testing::TestWithParam<FrapsCase> {};

TEST_P(TimingDisplay, ShowsAveragesWithTwoDigitsAndNoRateForAZeroFrame) {
    GameViewHarness h;
    const FrapsCase& c = GetParam();
    // The rate is 1000 / 33 = 30.30 and the rest is what the parts leave over, 33 - 3 - 10 - 15 =
    // 5. A frame of 0 ms would mean dividing by zero, so a dash stands in for the rate.
    h.view.frameLoop().updateFraps(c.all, c.physics, c.logic, c.render);
    EXPECT_EQ(h.view.frameLoop().frapsText(), c.text);
    EXPECT_EQ(h.screen.hud().fraps()->text(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, TimingDisplay,
    testing::Values(FrapsCase{"a_33_ms_frame", 33, 3, 10, 15,
                              "all: 33.00ms (30.30 fps)  phy: 3.00ms  game: 10.00ms  3d: 15.00ms  rest: 5.00ms"},
                    FrapsCase{"a_frame_of_no_time", 0, 0, 0, 0,
                              "all: 0.00ms (- fps)  phy: 0.00ms  game: 0.00ms  3d: 0.00ms  rest: 0.00ms"}),
    platform::TestNames());

TEST_F(FrameLoop, OnTheStageTheViewRunsAtThirtyFramesASecondFromTheStagesFrames) {
    EXPECT_EQ(h.stage.frameRate(), 30);
    ASSERT_TRUE(h.setUp());
    // Unlike the other tests, which call the harness's own frame, this one goes through the stage
    // and so proves that the view is connected to it.
    h.stage.step(4);  // the stage's own frames drive the view's frame event
    EXPECT_TRUE(h.view.frameLoop().ready());
}

TEST_F(FrameLoop, TheTimingDisplayAveragesTheLastTwentyFrames) {
    for (int i = 0; i < 20; ++i) h.view.frameLoop().updateFraps(100, 0, 0, 0);
    // Twenty new frames push out all the slow ones, giving 10 ms and 1000 / 10 = 100 fps. A single
    // 100 ms frame left in the window would raise the average to (100 + 19 * 10) / 20 = 14.5 ms.
    for (int i = 0; i < 20; ++i) h.view.frameLoop().updateFraps(10, 0, 0, 0);
    EXPECT_EQ(h.view.frameLoop().frapsText().substr(0, 27), "all: 10.00ms (100.00 fps)  ");
}

TEST_F(FrameLoop, ThePlayTimeShowsHoursMinutesAndSeconds) {
    ASSERT_TRUE(h.start());
    // 3600 + 120 + 5 seconds should read 1:02:05, with minutes and seconds padded to two digits.
    // The frame after it adds 0 ms, so it only refreshes the text.
    h.clock.advance((3600 + 2 * 60 + 5) * 1000.0);
    h.frame(0);
    EXPECT_EQ(h.screen.hud().infoPanels()[0]->time()->text(), "Time: 1:02:05");
}

// The two flags are the expected visibility at an even and at an odd second of the wall clock.
struct ClockStarCase {
    std::string name;
    double gameSeconds;
    bool shownAtEvenSecond, shownAtOddSecond;
};

class ClockStars : public testing::TestWithParam<ClockStarCase> {};

TEST_P(ClockStars, ShowBlinkAndGoByTheTimePerPadOfTheRoundedCount) {
    // 20 pads: the first star stands until 120 s - 30 s, blinks until 120 s and is gone then.
    const ClockStarCase& c = GetParam();
    GameViewHarness h;
    // 20 x 1 x 1 gives exactly 20 pads, the count from which the star's limits are worked out.
    h.desc = std::make_shared<ScriptedPadDesc>("twenty", 20, 1, 1);
    ASSERT_TRUE(h.start());
    ASSERT_EQ(h.view.setup().paddedObject()->bpz(), 20);
    const double start = h.clock.nowMs();
    // Moves the clock to an absolute time and passes the game time separately, because the blink
    // follows the wall clock while the limits follow the game time. Calls must go forward in time.
    const auto shownAt = [&](double wallMs) {
        h.clock.advance(wallMs - h.clock.nowMs());
        h.view.frameLoop().updateAchievementStars(0, c.gameSeconds * 1000);
        return !h.screen.hud().clockAchievements()[0]->hidden();
    };
    // From a start of 3500, for example, ceil(1.75) * 2000 + 2000 = 6000, an even second that lies
    // ahead of the clock; 7000 is then the odd one.
    const double even = std::ceil(start / 2000) * 2000 + 2000;  // wall-clock ms % 2000 == 0: the blink shows
    EXPECT_EQ(shownAt(even), c.shownAtEvenSecond);
    EXPECT_EQ(shownAt(even + 1000), c.shownAtOddSecond);
}

// 89.9 lies just before the 90 s at which blinking begins, 100 inside the blinking span, and 120
// exactly on the limit, where the star is already gone.
INSTANTIATE_TEST_SUITE_P(GameTimes, ClockStars,
                         testing::Values(ClockStarCase{"before_the_warning", 89.9, true, true},
                                         ClockStarCase{"in_the_warning_span", 100, true, false},
                                         ClockStarCase{"at_the_limit", 120, false, false}),
                         platform::TestNames());

TEST_F(FrameLoop, AchievementCountersShowOnlyForAModeWithFiveLines) {
    // The three counters are read by key, pads, stars4 and gstars, and appear in that order.
    h.mode.achievementKeys = {"score", "pads", "stars4", "gstars", "highscore"};
    ASSERT_TRUE(h.setUp());
    h.mode.achieve(0, "pads", 7);
    h.mode.achieve(0, "stars4", 2);
    h.mode.achieve(0, "gstars", 1);
    h.view.frameLoop().updateAchievements();
    EXPECT_EQ(h.screen.hud().infoPanels()[0]->achievements(), (std::array<int32_t, 3>{7, 2, 1}));
    // With a single line the counters go to -1, although the values achieved before are still
    // there.
    h.mode.achievementKeys = {"score"};
    h.view.frameLoop().updateAchievements();
    EXPECT_EQ(h.screen.hud().infoPanels()[0]->achievements(), (std::array<int32_t, 3>{-1, -1, -1}));
}

TEST_F(FrameLoop, TheLostCheckLooksOnlyAtTheScalesOfPlayersThatExist) {
    ASSERT_TRUE(h.start());
    // A pointer of -30 puts the scale at game over. The HUD has this second scale even in a
    // one-player game, so the check must go by the players and not by the scales.
    h.screen.hud().scalas()[1]->setPointer(-30);  // the second scale of a one-player game: nobody plays it
    ASSERT_TRUE(h.screen.hud().scalas()[1]->gameOver());
    h.run(0.2);
    EXPECT_FALSE(h.view.frameLoop().finished());
    EXPECT_FALSE(h.view.frameLoop().paused());
    // The log is searched too, since a frame catches exceptions: a failed attempt to pause or end
    // the game would show up only there.
    EXPECT_EQ(h.errors().find("onEnterPause"), std::string::npos) << h.errors();
    EXPECT_EQ(h.errors().find("endGame"), std::string::npos) << h.errors();
}

TEST_F(FrameLoop, AnEndedGameStopsStagesAndPhysicsWhileGameTimeStays) {
    ASSERT_TRUE(h.start());
    h.run(1.5);
    h.view.endOfGame().onFinished(false, 0);  // a loss stamps the end of game time
    ASSERT_TRUE(h.view.frameLoop().finished());
    auto body = PhysicsBody::Make({1, 1, 1}, {0, 0, 4000});
    body->energy().setVelocity({100, 0, 0});
    // Added after the end, with a speed of 100 a second: if the physics still received time, the
    // body would visibly move during the 2 seconds below.
    h.view.physics()->addElement(body);
    const double x0 = body->box().position().x;
    // The number of ticks is taken after the loss, so it must stay exactly the same and not merely
    // grow more slowly.
    const size_t ticks = h.mode.bandStage->ticked.size();
    const std::string time = h.screen.hud().infoPanels()[0]->time()->text();
    h.run(2);
    EXPECT_EQ(h.mode.bandStage->ticked.size(), ticks) << "no stage ticks once the game has ended";
    EXPECT_EQ(body->box().position().x, x0) << "the physics world gets 0 s";
    EXPECT_EQ(h.screen.hud().infoPanels()[0]->time()->text(), time) << "the play time stands at the end";
    EXPECT_TRUE(h.view.frameLoop().active()) << "still active until the reset";
}

TEST_F(FrameLoop, TheGameIsWonInTheFirstFrameWithNoPadLeft) {
    ASSERT_TRUE(h.start());
    // Marking the cells directly skips the placement and its own end handling, so the win has to
    // be noticed by the frame loop.
    for (const auto& cell : h.view.setup().paddedObject()->cells()) cell->placed = true;
    ASSERT_EQ(h.view.frameLoop().remainingPads(), 0);
    // Having no pads left does not end the game by itself; the check happens in the next frame.
    EXPECT_FALSE(h.view.frameLoop().finished());
    h.frame();
    EXPECT_TRUE(h.view.frameLoop().finished());
}

TEST_F(FrameLoop, InATwoPlayerGameTheFirstScaleAtGameOverLosesAndTheOtherPlaysOn) {
    h.mode.playerCount = 2;
    ASSERT_TRUE(h.start());
    // Both scales are at game over before the same frame, yet only one loss is handled per frame,
    // starting with the first player.
    h.screen.hud().scalas()[0]->setPointer(-30);
    h.screen.hud().scalas()[1]->setPointer(-30);
    h.frame();
    EXPECT_TRUE(h.view.setup().gamePlayers()[0]->finished());
    EXPECT_FALSE(h.view.setup().gamePlayers()[1]->finished()) << "a second scale at game over waits for the next frame";
    // The first player is out, so the role of active player passes to the second; after the second
    // loss nobody holds it.
    EXPECT_EQ(h.view.setup().activePlayer(), h.view.setup().gamePlayers()[1].get());
    h.frame();
    EXPECT_TRUE(h.view.frameLoop().finished()) << "both players lost";
    EXPECT_EQ(h.view.setup().activePlayer(), nullptr);
}

TEST_F(FrameLoop, ASinglePlayerBelowTheBottomIsOfferedToContinueAndLosesWhenDeclining) {
    ASSERT_TRUE(h.start());
    h.screen.hud().scalas()[0]->setPointer(-30);
    // With one player a scale below the bottom does not lose at once: the loop pauses the game and
    // opens the continue screen.
    h.frame();
    EXPECT_TRUE(h.view.frameLoop().paused());
    EXPECT_EQ(h.app.getScreen(), std::string(IApplication::GAME_CONTINUE));
    // More frames pass with the pointer still at -30. They must neither end the game nor open the
    // offer again.
    h.run(0.2);
    EXPECT_FALSE(h.view.frameLoop().finished()) << "the paused game waits for the answer and the offer opens once";
    // Going back declines the offer. The loss follows within this call, as no frame runs before
    // the check.
    h.app.gameContinueScreen().onBack(nullptr);
    EXPECT_TRUE(h.view.frameLoop().finished());
}

TEST_F(FrameLoop, TheFirstPlayerStillPlayingIsTheActivePlayer) {
    // Before setUp there are no players, and the result is null rather than a failure.
    EXPECT_EQ(h.view.setup().activePlayer(), nullptr);
    h.mode.playerCount = 2;
    ASSERT_TRUE(h.setUp());
    EXPECT_EQ(h.view.setup().activePlayer(), h.view.setup().gamePlayers()[0].get());
}

} // namespace
