// The road of one game through the game view: load, mode, level, the five
// object steps, the countdown, the start of play, reset and retry, with the
// timing of the delayed steps and the game's generation guarding each.
#include "view/Quadrel3D.h"
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DLights.h"
#include "view/Quadrel3DPointer.h"
#include "view/Quadrel3DSetup.h"

#include "view/IApplication.h"
#include "core/PadFlags.h"
#include "hud/TouchButton.h"
#include "view/Player.h"
#include "figure/PaddedObject.h"
#include "figure/Axis.h"
#include "support/GameViewHarness.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace quadrel;

namespace {

// Delayed steps go on only while the harness runs frames, so a test can stop between two steps,
// and the times measured are those of the harness clock.
class ViewSetup : public testing::Test {
protected:
    GameViewHarness h;

    /// Milliseconds of frames until done() holds (or -1 after 5 s).
    double msUntil(const std::function<bool()>& done) {
        // The -1 of a timeout fails the lower bound that every caller checks, so a step that never
        // comes cannot pass for a quick one.
        const double start = h.clock.nowMs();
        return h.runUntil(done) ? h.clock.nowMs() - start : -1;
    }
};

TEST_F(ViewSetup, TheLevelStartsUnsetAndIsUnsetAgainAfterAReset) {
    // The largest uint32_t, which is what -1 becomes in that type, marks that no level is set; 0
    // could be mistaken for a real level.
    EXPECT_EQ(h.view.difficultyLevel(), std::numeric_limits<uint32_t>::max());
    ASSERT_TRUE(h.setUp(3));
    EXPECT_EQ(h.view.difficultyLevel(), 3u);
    h.view.setup().reset();
    EXPECT_EQ(h.view.difficultyLevel(), std::numeric_limits<uint32_t>::max());
}

TEST_F(ViewSetup, PlayersAndLayoutFollowTheModeAfterEightyMilliseconds) {
    h.view.setup().load(h.desc);
    h.view.setup().createConveyor(h.mode);
    EXPECT_EQ(h.view.gameSettings(), &h.mode) << "the mode is taken at once";
    EXPECT_TRUE(h.view.setup().gamePlayers().empty());
    const double ms = msUntil([&] { return !h.view.setup().gamePlayers().empty(); });
    EXPECT_GE(ms, 80);
    EXPECT_LE(ms, 100) << "the first frame after the call passes, then 0.08 s of frames";
    // Stops the test here if there is no layout, because the next line reads through the pointer.
    ASSERT_TRUE(h.mode.lastLayout);
    EXPECT_EQ(h.mode.lastLayout->creates, 1);
    EXPECT_EQ(h.screen.screenLayout(), h.mode.lastLayout);
    EXPECT_EQ(h.view.players().size(), 1u) << "lower code sees the same players";
}

TEST_F(ViewSetup, TheLevelReachesThePlayersOnlyOnceTheyExist) {
    h.view.setup().load(h.desc);
    h.view.setup().setDifficultyLevel(2);  // before the mode: the hand-over waits for the players
    // Half a second is several times the delay of the hand-over, so the level is still unset
    // because there are no players, not because time was short.
    h.run(0.5);
    EXPECT_FALSE(h.view.setup().difficultySet());
    h.view.setup().createConveyor(h.mode);
    const double ms = msUntil([&] { return h.view.setup().difficultySet(); });
    EXPECT_GE(ms, 80 + 80) << "players after 0.08 s, the level 0.08 s after they were seen";
    EXPECT_LE(ms, 100 + 110 + 110) << "the waiting check comes every 0.1 s";
    // Comparing the whole list shows that each stage got the level exactly once, with no earlier
    // call carrying an unset one.
    EXPECT_EQ(h.mode.bandStage->levels, std::vector<uint32_t>{2});
    EXPECT_EQ(h.mode.floorStage->levels, std::vector<uint32_t>{2});
}

TEST_F(ViewSetup, TheFigureIsBuiltInFiveStepsOnceContentModeAndLevelAreThere) {
    h.view.setup().load(h.desc);  // the content arrives when the test answers
    h.view.setup().createConveyor(h.mode);
    h.view.setup().setDifficultyLevel(1);
    // Mode and level are there and a second is longer than the steps need together, so what holds
    // the build back is the missing content.
    h.run(1);
    EXPECT_EQ(h.desc->initializes, 0) << "no figure before the content is there";
    h.desc->answer();
    EXPECT_TRUE(h.view.setup().contentLoaded());
    const double toBuild = msUntil([&] { return h.desc->initializes == 1; });
    EXPECT_GE(toBuild, 160) << "step 1 0.08 s after the check, step 2 0.08 s after step 1";
    ASSERT_TRUE(h.view.setup().paddedObject());
    // The padded object exists from the early steps on, while objectLoaded() turns true only after
    // the fifth. Code that needs a finished figure has to ask for the latter.
    EXPECT_FALSE(h.view.setup().objectLoaded());
    const double toLoaded = msUntil([&] { return h.view.setup().objectLoaded(); });
    EXPECT_GE(toLoaded, 3 * 80) << "steps 3, 4 and 5, each 0.08 s after the one before";
    EXPECT_LE(toLoaded, 3 * 100 + 20);

    EXPECT_EQ(h.view.setup().axes().size(), 3u);
    for (const auto& axis : h.view.setup().axes()) EXPECT_FALSE(axis->visible()) << "no handle joins the pointer chain";
    EXPECT_EQ(h.view.pointer().mouseControlChain(), std::vector<IMouseControl*>{&h.view.pointer()})
        << "the fake stages are no pointer members; the pointer is the chain's last member";
    EXPECT_EQ(h.view.frameLoop().addedPads(), 1) << "one start cell";
    // A loaded object is not yet a ready game: ready() comes later, after more frames.
    EXPECT_FALSE(h.view.frameLoop().ready());
    EXPECT_EQ(h.view.zoomFactor(), h.view.zoomMin());
}

TEST_F(ViewSetup, AResetInsideTheDelayOfAnyStepBuildsNothingForTheReleasedGame) {
    // The mode's delayed step: a reset in its 0.08 s window makes no players.
    h.view.setup().load(h.desc);
    h.view.setup().createConveyor(h.mode);
    h.view.setup().setDifficultyLevel(2);
    // Two frames are shorter than the 0.08 s delay, so the reset comes while the mode's step is
    // still waiting to run.
    h.frame();
    h.frame();
    h.view.setup().reset();
    // Runs well past the moment the step was due. A step that did not check which game it belongs
    // to would now build players for the released one.
    h.run(1);
    EXPECT_TRUE(h.view.setup().gamePlayers().empty());
    EXPECT_FALSE(h.mode.lastLayout) << "no layout for the released game";
    EXPECT_TRUE(h.mode.bandStage->levels.empty()) << "no level, least of all -1, reaches any stage";

    // The object chain: a reset between step 2 and step 3 leaves the figure unbuilt.
    h.desc->answerAtOnce = true;
    h.view.setup().load(h.desc);
    h.view.setup().createConveyor(h.mode);
    h.view.setup().setDifficultyLevel(2);
    // The first initialize marks the end of step 2, so the reset falls into the 0.08 s before step
    // 3.
    ASSERT_TRUE(h.runUntil([&] { return h.desc->initializes == 1; }));
    h.view.setup().reset();
    h.run(1);
    EXPECT_FALSE(h.view.setup().paddedObject());
    EXPECT_FALSE(h.view.setup().objectLoaded());
    EXPECT_TRUE(h.view.setup().axes().empty());
}

TEST_F(ViewSetup, ALateContentAnswerAfterAResetStartsNothing) {
    h.view.setup().load(h.desc);
    h.view.setup().reset();
    // This answers the load made before the reset. It must not count as content for the view's
    // present state, or the mode and level set next would complete the conditions and build a
    // figure.
    h.desc->answer();
    EXPECT_FALSE(h.view.setup().contentLoaded());
    h.view.setup().createConveyor(h.mode);
    h.view.setup().setDifficultyLevel(2);
    h.run(1);
    EXPECT_EQ(h.desc->initializes, 0);
}

TEST_F(ViewSetup, ModeFlagsAreAppliedAndAutoRotateIsAlwaysCleared) {
    h.desc->flags = PadFlags::FLAG_AUTO_ROTATE | PadFlags::FLAG_FORWARD_PADS | PadFlags::FLAG_CLICK_PADS;
    h.desc->flat = true;
    h.mode.orMask = PadFlags::FLAG_SHOW_ALL_PADS;
    // The inverted flag keeps every bit but FLAG_CLICK_PADS, while the orMask above adds
    // FLAG_SHOW_ALL_PADS.
    h.mode.andMask = ~PadFlags::FLAG_CLICK_PADS;
    h.view.setup().load(h.desc);
    h.view.setup().createConveyor(h.mode);
    // FLAG_FORWARD_PADS is left from the descriptor, FLAG_SHOW_ALL_PADS is added by the mode,
    // FLAG_CLICK_PADS is masked out and FLAG_AUTO_ROTATE goes although no mask names it.
    // FLAG_ROTATION_DISABLED is in neither the descriptor nor the masks: it goes with the flat
    // figure.
    EXPECT_EQ(h.view.gameFlags(),
              PadFlags::FLAG_FORWARD_PADS | PadFlags::FLAG_SHOW_ALL_PADS | PadFlags::FLAG_ROTATION_DISABLED);
}

struct TutorialCase {
    std::string name;
    bool master;
    bool active;
};

class TutorialObject : public testing::TestWithParam<TutorialCase> {};

TEST_P(TutorialObject, StaysActiveOnlyWhereAMasterRunsIt) {
    GameViewHarness h;
    FakeConveyor master("master");
    // Without this the mode has no tutorial master, although the object is marked as a tutorial in
    // both cases.
    if (GetParam().master) h.mode.tutorialMaster = &master;
    h.desc->flags = PadFlags::FLAG_TUTORIAL;
    ASSERT_TRUE(h.setUp());
    EXPECT_EQ((h.view.gameFlags() & PadFlags::FLAG_TUTORIAL_ACTIVE) != 0, GetParam().active);
    // The object's own mark stays either way; the master decides only about FLAG_TUTORIAL_ACTIVE.
    EXPECT_NE(h.view.gameFlags() & PadFlags::FLAG_TUTORIAL, 0u);
}

INSTANTIATE_TEST_SUITE_P(Modes, TutorialObject,
                         testing::Values(TutorialCase{"with_a_tutorial_master", true, true},
                                         TutorialCase{"without_a_master_like_stack_search", false, false}),
                         platform::TestNames());

TEST_F(ViewSetup, RetryPlaysTheSameObjectModeAndLevelWithoutTheTutorial) {
    FakeConveyor master("master");
    h.mode.tutorialMaster = &master;
    h.desc->flags = PadFlags::FLAG_TUTORIAL | PadFlags::FLAG_FORWARD_PADS;
    ASSERT_TRUE(h.setUp(4));
    // Must be read before reset(), which sets the level back to unset. The descriptor and the mode
    // outlive a reset, so the descriptor can still be fetched afterwards.
    const uint32_t level = h.view.difficultyLevel();
    IGameMode* mode = h.view.gameSettings();
    h.view.setup().reset();
    // The second argument is a mask of flags to keep: all bits but FLAG_TUTORIAL. That
    // FLAG_FORWARD_PADS is still set at the end shows that the mask takes away nothing else.
    h.view.setup().load(h.view.padDesc(), ~int32_t(PadFlags::FLAG_TUTORIAL));
    h.view.setup().createConveyor(*mode);
    h.view.setup().setDifficultyLevel(level);
    ASSERT_TRUE(h.runUntil([&] { return h.view.setup().objectLoaded(); }));
    EXPECT_EQ(h.view.gameFlags() & (PadFlags::FLAG_TUTORIAL | PadFlags::FLAG_TUTORIAL_ACTIVE), 0u);
    EXPECT_NE(h.view.gameFlags() & PadFlags::FLAG_FORWARD_PADS, 0u);
    EXPECT_EQ(h.view.difficultyLevel(), 4u);
    // The retry asks the same descriptor to load again instead of reusing the content of the first
    // game.
    EXPECT_EQ(h.desc->loads, 2);
}

struct FailureCase {
    std::string name;
    ScriptedPadDesc::Build build;
    // A piece of text that must appear in the error log next to the general message, so the log
    // tells one cause from another.
    std::string why;
};

class FailedStep : public testing::TestWithParam<FailureCase> {};

TEST_P(FailedStep, LogsWhyReleasesTheGameAndReturnsToTheBrowser) {
    GameViewHarness h;
    h.desc->build = GetParam().build;
    // Puts the app on the loading screen, as in a real start, so that the change to the selection
    // screen can be seen.
    h.app.setScreen(std::string(IApplication::LOADING));
    EXPECT_FALSE(h.setUp());
    EXPECT_NE(h.errors().find("the game failed to load"), std::string::npos) << h.errors();
    EXPECT_NE(h.errors().find(GetParam().why), std::string::npos) << h.errors();
    EXPECT_EQ(h.app.getScreen(), std::string(IApplication::SELECTION)) << "the player is not left on the loading screen";
    // A failed step leaves the same state as a reset: no players, no object and nothing loaded, so
    // another game can be started.
    EXPECT_TRUE(h.view.setup().gamePlayers().empty());
    EXPECT_FALSE(h.view.setup().paddedObject());
    EXPECT_FALSE(h.view.setup().isLoaded());
}

INSTANTIATE_TEST_SUITE_P(Figures, FailedStep,
                         testing::Values(FailureCase{"figure_build_throws", ScriptedPadDesc::Build::Throw, "malformed"},
                                         FailureCase{"object_gives_no_figure", ScriptedPadDesc::Build::Refuse,
                                                     "gives no figure"}),
                         platform::TestNames());

TEST_F(ViewSetup, AModeWithoutALayoutFailsTheLoadToo) {
    class NoLayoutMode : public LayoutGameMode {
    public:
        // An empty kind gives the mode nothing to make a layout from, and the load fails in the
        // delayed step that creates players and layout. The half second run below gets past that
        // delay.
        LayoutKind layout() const override { return {}; }
    } mode;
    h.view.setup().load(h.desc);
    h.view.setup().createConveyor(mode);
    h.run(0.5);
    EXPECT_NE(h.errors().find("makes no screen layout"), std::string::npos) << h.errors();
    EXPECT_EQ(h.app.getScreen(), std::string(IApplication::SELECTION));
}

struct FloorCase {
    std::string name;
    uint32_t px, py, pz;
    std::vector<int32_t> limits;
};

class FloorLimits : public testing::TestWithParam<FloorCase> {};

// 37 pads round to 40, 8 percent of that is 3.2, taken as 3, and the limits are its multiples 3, 6
// and 9. For nine pads 8 percent is less than one, so the minimum of 2 applies and gives 2, 4 and
// 6.
TEST_P(FloorLimits, AreEightPercentOfTheRoundedPadCountAtLeastTwo) {
    const FloorCase& c = GetParam();
    GameViewHarness h;
    // The descriptor has to be replaced before setUp(), which loads it. The pad count is the
    // product of the three sizes.
    h.desc = std::make_shared<ScriptedPadDesc>("grid", c.px, c.py, c.pz);
    ASSERT_TRUE(h.setUp());
    EXPECT_EQ(h.mode.floorStage->count("init"), 1u);
    EXPECT_EQ(h.view.setup().gamePlayers().size(), 1u);
    EXPECT_EQ(h.view.frameLoop().floorLimits(), c.limits);
}

INSTANTIATE_TEST_SUITE_P(Figures, FloorLimits,
                         testing::Values(FloorCase{"nine_pads", 3, 3, 1, {2, 4, 6}},
                                         FloorCase{"thirty_seven_pads_round_to_forty", 37, 1, 1, {3, 6, 9}}),
                         platform::TestNames());

TEST_F(ViewSetup, PlayStartsEightyMillisecondsAfterTheLoadingScreenHandsOver) {
    ASSERT_TRUE(h.setUp());
    // initializeScene() does nothing before the game is loaded, so the test waits until the view
    // is ready.
    ASSERT_TRUE(h.runUntil([&] { return h.view.frameLoop().ready(); }));
    h.view.setup().initializeScene();
    EXPECT_FALSE(h.view.frameLoop().active());
    // The clock is read after initializeScene(), so the time covers just the delay before play and
    // not the loading.
    const double ms = [&] {
        const double start = h.clock.nowMs();
        h.runUntil([&] { return h.view.frameLoop().active(); });
        return h.clock.nowMs() - start;
    }();
    EXPECT_GE(ms, 80);
    EXPECT_LE(ms, 100);
}

TEST_F(ViewSetup, InitializeSceneDoesNothingBeforeTheGameIsLoaded) {
    h.view.setup().initializeScene();
    h.run(0.5);
    EXPECT_FALSE(h.view.frameLoop().active());
}

TEST_F(ViewSetup, ResetReleasesTheGameAndKeepsDescriptorModeAndCoins) {
    ASSERT_TRUE(h.start());
    // Spends coins first, so the check after the reset can tell kept coins from a fresh 100.
    h.view.lights().updateCoins(Quadrel3D::COINS_SORT);
    h.view.setup().reset();
    EXPECT_TRUE(h.view.setup().gamePlayers().empty());
    EXPECT_TRUE(h.view.players().empty());
    EXPECT_FALSE(h.view.setup().paddedObject());
    EXPECT_FALSE(h.view.frameLoop().active());
    EXPECT_FALSE(h.view.frameLoop().ready());
    EXPECT_FALSE(h.view.setup().isLoaded());
    // Exactly one clear, so the stage is emptied once and not again by a further release step.
    EXPECT_EQ(h.mode.bandStage->count("clear"), 1u);
    EXPECT_EQ(h.view.padDesc(), h.desc);
    EXPECT_EQ(h.view.gameSettings(), &h.mode);
    EXPECT_EQ(h.view.lights().coins(), 100 - Quadrel3D::COINS_SORT);
    EXPECT_FALSE(h.screen.screenLayout());
    EXPECT_TRUE(h.screen.hud().cancel()->visible());
    EXPECT_TRUE(h.screen.hud().cancel()->enabled());
    EXPECT_FALSE(h.screen.hud().retry()->visible());
    // There are no players, object or layout any more, so the release has to cope with each of
    // them missing.
    h.view.setup().reset();  // a second reset finds nothing to release
    EXPECT_TRUE(h.view.setup().gamePlayers().empty());
}

} // namespace
