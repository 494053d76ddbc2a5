// The end of a game in the game view (null device, manual clock, recording
// audio): the buttons 1.5 s after the end, the perfect mark, the match and the
// stored counters, the closing sounds, a two-player loss that lets the other
// player play on with its endless animations running, and the end bonus's
// winning sounds.
#include "view/Quadrel3DEndOfGame.h"

#include "core/PadFlags.h"
#include "hud/Clock.h"
#include "hud/OverlayManager.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DPlacement.h"
#include "view/Quadrel3DSetup.h"
#include "hud/Scala.h"
#include "hud/TouchButton.h"
#include "stores/ResultState.h"
#include "stores/Results.h"
#include "figure/PadObj.h"
#include "scene3d/ReusableSegmentSet.h"
#include "shell/ResultTable.h"
#include "sound/Sounds.h"
#include "support/FakePadDesc.h"
#include "support/PlacementHarness.h"
#include "support/TestNames.h"
#include "tween/Tween.h"
#include "tween/UiTweenTarget.h"
#include "ui/Image.h"

#include <gtest/gtest.h>

#include <string>

namespace quadrel {
namespace {

// The pulse is tweened on the adapter that UiTweenTarget::Of gives for a button, not on the button
// itself, so the lookup has to go through the same adapter.
bool pulsing(const std::shared_ptr<TouchButton>& button) {
    return !Tween::getTweensOf(UiTweenTarget::Of(button)).empty();
}

// Every button shown and enabled, as during play.
void buttonsInPlay(const Quadrel3DHud& hud) {
    // Starting with everything shown and enabled means that a hidden or disabled button later on
    // must be the work of the end of the game.
    for (const auto& b : {hud.continueButton, hud.cancel, hud.pause, hud.retry}) {
        b->setVisible(true);
        b->setEnabled(true);
    }
    hud.clock->setVisible(true);
}

// --- the buttons 1.5 s after the end ---

struct ButtonCase {
    std::string name;
    bool win, tutorial;
    bool continueShown, continuePulse, cancelShown, cancelPulse, pauseShown, retryShown;
};

// A pulse marks the suggested way on: continue after a won game, cancel after a won tutorial.
// After a loss nothing pulses, and cancel and retry are offered side by side.
const ButtonCase BUTTONS[] = {
    {"won_game", true, false, true, true, false, false, true, false},
    {"won_tutorial", true, true, false, false, true, true, false, true},
    {"lost_game", false, false, false, false, true, false, false, true},
    {"lost_tutorial", false, true, false, false, true, false, false, true},
};

class EndButtons : public testing::TestWithParam<ButtonCase> {};

TEST_P(EndButtons, AllHiddenUntilOneAndAHalfSecondsThenTheWayOut) {
    const ButtonCase& c = GetParam();
    PlacementHarness h(1, c.tutorial ? PadFlags::FLAG_TUTORIAL : 0);
    buttonsInPlay(h.hud);
    h.view().endOfGame().onFinished(c.win, 0);
    // 1450 ms stays just short of the 1500 ms wait; the 100 ms further down bring the total to
    // 1550 and so just past it.
    h.run(1450);
    for (const auto& b : {h.hud.continueButton, h.hud.cancel, h.hud.pause, h.hud.retry})
        EXPECT_FALSE(b->visible()) << "before the wait is over";
    // Cancel is hidden but stays enabled during the wait, whereas pause is switched off at once.
    EXPECT_TRUE(h.hud.cancel->enabled());
    EXPECT_FALSE(h.hud.pause->enabled());
    h.run(100);
    EXPECT_EQ(h.hud.continueButton->visible(), c.continueShown);
    EXPECT_EQ(pulsing(h.hud.continueButton), c.continuePulse);
    EXPECT_EQ(h.hud.cancel->visible(), c.cancelShown);
    EXPECT_EQ(pulsing(h.hud.cancel), c.cancelPulse);
    EXPECT_EQ(h.hud.pause->visible(), c.pauseShown);
    EXPECT_EQ(h.hud.retry->visible(), c.retryShown);
    EXPECT_TRUE(h.hud.cancel->enabled());
    EXPECT_FALSE(h.hud.pause->enabled()) << "shown after a won game, but it cannot be pressed";
    EXPECT_FALSE(h.hud.clock->visible());
    // The game over picture follows the outcome alone; the tutorial flag plays no part in it.
    EXPECT_EQ(h.hud.gameover->visible(), !c.win);
}

INSTANTIATE_TEST_SUITE_P(Ends, EndButtons, testing::ValuesIn(BUTTONS), platform::TestNames());

TEST(EndOfGame, PulseRisesToOnePointTwoAndBackEveryTwoSeconds) {
    PlacementHarness h;
    h.view().endOfGame().onFinished(true, 0);
    // Ends about 50 ms after the buttons appear. The samples that follow are therefore slightly
    // late in the pulse, which the tolerance of 0.03 absorbs.
    h.run(1550);
    const auto target = UiTweenTarget::Of(h.hud.continueButton);
    // One second up and one second down: the samples at 1, 2 and 3 seconds fall on the peak, the
    // low point and the next peak.
    h.run(1000);
    EXPECT_NEAR(target->getProperty("scale"), 1.2, 0.03);
    h.run(1000);
    EXPECT_NEAR(target->getProperty("scale"), 1, 0.03);
    h.run(1000);
    EXPECT_NEAR(target->getProperty("scale"), 1.2, 0.03) << "without end";
}

TEST(EndOfGame, ResetBeforeTheWaitShowsNoButtons) {
    PlacementHarness h;
    h.view().endOfGame().onFinished(true, 0);
    // The reset has to cancel the pending wait. Otherwise the 2000 ms below would run past 1500
    // and bring up the continue button in a view that was already reset.
    h.view().endOfGame().reset();
    h.run(2000);
    EXPECT_FALSE(h.hud.continueButton->visible());
}

// --- the perfect mark ---

struct PerfectCase {
    std::string name;
    bool perfect, tutorial;
    uint32_t players;
    bool defaultSettings, marked;
};

// The first row meets every condition, and each further row breaks exactly one of them, so a
// failing row names the condition that was not checked.
const PerfectCase PERFECT[] = {
    {"perfect_single_default", true, false, 1, true, true},
    {"a_mistake", false, false, 1, true, false},
    {"tutorial_object", true, true, 1, true, false},
    {"two_players", true, false, 2, true, false},
    {"other_settings", true, false, 1, false, false},
};

class PerfectMark : public testing::TestWithParam<PerfectCase> {};

// Files the finished game's result as the results step does: the view's perfect mark goes with it.
void fileResult(PlacementHarness& h, uint32_t players, bool defaultSettings) {
    ResultTable table;
    // The table is set up with the player count and the settings flag before storing, since
    // storeResult gets neither of them as an argument.
    table.setLines({"score"}, players);
    table.setDefaultSettings(defaultSettings);
    table.storeResult(*h.view().padDesc(), Results::Instance(), h.view().frameLoop().perfectGame());
}

TEST_P(PerfectMark, OnlyAFlawlessSingleGameWithDefaultSettingsIsMarked) {
    const PerfectCase& c = GetParam();
    PlacementHarness h(c.players, c.tutorial ? PadFlags::FLAG_TUTORIAL : 0);
    h.view().setup().setPadDesc(std::make_shared<FakePadDesc>("Folder+Object"));
    h.view().setup().setDefaultSettings(c.defaultSettings);
    // A game counts as perfect until notPerfect is called, so the flawless rows need no call at
    // all.
    if (!c.perfect) h.view().frameLoop().notPerfect();
    // Another bit is set beforehand to show that the mark is added to the stored state and does
    // not replace it.
    Results::Instance().setState("Folder+Object", ResultState::RESULT_STATE_REVEALED);
    h.view().endOfGame().onFinished(true, 0);
    EXPECT_EQ(Results::Instance().getState("Folder+Object"), ResultState::RESULT_STATE_REVEALED)
        << "the end of the game writes nothing: the mark goes with the result";
    fileResult(h, c.players, c.defaultSettings);
    const uint32_t state = Results::Instance().getState("Folder+Object");
    EXPECT_EQ((state & ResultState::RESULT_STATE_PERFECT) != 0, c.marked);
    EXPECT_NE(state & ResultState::RESULT_STATE_REVEALED, 0u) << "the other bits stay";
}

INSTANTIATE_TEST_SUITE_P(Games, PerfectMark, testing::ValuesIn(PERFECT), platform::TestNames());

TEST(EndOfGame, LostGameIsNeverMarkedPerfect) {
    PlacementHarness h;
    h.view().setup().setPadDesc(std::make_shared<FakePadDesc>("Folder+Object"));
    h.view().setup().setDefaultSettings(true);
    // No mistake is reported and the settings are the default ones, so the loss alone has to
    // withhold the mark.
    h.view().endOfGame().onFinished(false, 0);
    fileResult(h, 1, true);
    EXPECT_EQ(Results::Instance().getState("Folder+Object") & ResultState::RESULT_STATE_PERFECT, 0u);
}

// --- won and lost ---

TEST(EndOfGame, WonGameCountsTheMatchStoresTheCountersAndPlaysTheWinningSound) {
    // Uses a tutorial on purpose: it is barred from the perfect mark, yet its match is counted and
    // its counters are stored like those of any won game.
    PlacementHarness h(1, PadFlags::FLAG_TUTORIAL);
    h.view().endOfGame().onFinished(true, 0);
    EXPECT_TRUE(h.view().frameLoop().finished());
    ASSERT_EQ(h.mode.counts.size(), 1u) << "a tutorial counts too";
    EXPECT_EQ(h.mode.counts[0].player, 0u);
    EXPECT_EQ(h.mode.counts[0].key, "match");
    EXPECT_EQ(h.mode.counts[0].value, 1);
    EXPECT_EQ(h.mode.finalized, 1);
    EXPECT_EQ(h.playsOf(Sounds::Ending()), 1u);
    EXPECT_EQ(h.playsOf(Sounds::GameOver()), 0u);
    // The seat is told of its result exactly once, with true for a win.
    EXPECT_EQ(h.seats[0]->finishes, std::vector<bool>{true});
    EXPECT_FALSE(h.view().frameLoop().paused());
    EXPECT_FALSE(h.hud.gameover->visible());
}

TEST(EndOfGame, LostGameStoresNothingAndPlaysTheGameOverSound) {
    PlacementHarness h;
    h.view().endOfGame().onFinished(false, 0);
    EXPECT_TRUE(h.view().frameLoop().finished());
    // Neither the match count nor the final storing happens on a loss, so both are checked
    // separately.
    EXPECT_TRUE(h.mode.counts.empty());
    EXPECT_EQ(h.mode.finalized, 0);
    EXPECT_EQ(h.playsOf(Sounds::GameOver()), 1u);
    EXPECT_EQ(h.playsOf(Sounds::Ending()), 0u);
    EXPECT_TRUE(h.view().endOfGame().hasWinningSound()) << "a reset fades it";
    EXPECT_TRUE(h.hud.gameover->visible());
}

TEST(EndOfGame, WinningSoundOfTheEndBonusIsNotStartedTwice) {
    PlacementHarness h;
    // Stands in for the end bonus, which starts its sound before the game ends. The total of one
    // play shows that onFinished found this sound and started no second one.
    h.view().endOfGame().addWinningSound(Sounds::Ending()->playSndOnce());
    h.view().endOfGame().onFinished(true, 0);
    EXPECT_EQ(h.playsOf(Sounds::Ending()), 1u);
}

TEST(EndOfGame, SecondEndIsIgnored) {
    PlacementHarness h;
    h.view().endOfGame().onFinished(true, 0);
    // The second call reports the opposite outcome, so any effect of it would show as a game over
    // sound or a second finish on the seat.
    h.view().endOfGame().onFinished(false, 0);
    EXPECT_EQ(h.mode.finalized, 1);
    EXPECT_EQ(h.playsOf(Sounds::GameOver()), 0u);
    EXPECT_EQ(h.seats[0]->finishes.size(), 1u);
}

TEST(EndOfGame, WithSoundOffNothingPlaysAndNoChannelIsKept) {
    // The third argument turns the sound off; the loss must then leave no channel behind for a
    // reset to fade.
    PlacementHarness h(1, 0, false);
    h.view().endOfGame().onFinished(false, 0);
    EXPECT_TRUE(h.audio.plays().empty());
    EXPECT_FALSE(h.view().endOfGame().hasWinningSound());
}

class TwoPlayerEnd : public testing::Test {
protected:
    // The harness member is already built when this body runs, although it is declared below. The
    // pictures are hidden here so that a visible one later must come from a loss.
    TwoPlayerEnd() {
        buttonsInPlay(h.hud);
        for (const auto& picture : h.hud.gameovers) picture->setVisible(false);
        h.hud.gameover->setVisible(false);
    }
    PlacementHarness h{2};
};

TEST_F(TwoPlayerEnd, LossOfOnePlayerLetsTheOtherPlayOn) {
    auto* flight = h.hud.overlays.get();
    // The points are still flying and not yet in the total. No time is run before the loss, so the
    // 30 checked below can only have been landed by onFinished.
    h.view().placement().addScore(30, 10, 10, h.seats[0]->player());
    ASSERT_TRUE(flight->hasOverlays());
    // Player 1 is the second seat. With player 0 still in play the game must not be finished, and
    // only the loser's own picture may appear.
    h.view().endOfGame().onFinished(false, 1);
    EXPECT_EQ(h.seats[0]->score->total, 30) << "running flights land at once";
    EXPECT_FALSE(h.view().frameLoop().finished());
    EXPECT_EQ(h.seats[1]->finishes, std::vector<bool>{false});
    EXPECT_TRUE(h.seats[0]->finishes.empty());
    EXPECT_TRUE(h.hud.gameovers[1]->visible());
    EXPECT_FALSE(h.hud.gameovers[0]->visible());
    EXPECT_FALSE(h.hud.pause->visible());
    EXPECT_FALSE(h.hud.clock->visible());
    EXPECT_TRUE(h.hud.retry->visible());
    EXPECT_TRUE(h.hud.continueButton->visible()) << "nothing else changes";
    EXPECT_EQ(h.playsOf(Sounds::GameOver()), 0u);

    // The remaining player's win closes the game as won: the earlier loser's picture goes away and
    // the shared one stays hidden.
    h.view().endOfGame().onFinished(true, 0);
    EXPECT_TRUE(h.view().frameLoop().finished());
    EXPECT_EQ(h.seats[0]->finishes, std::vector<bool>{true});
    EXPECT_EQ(h.playsOf(Sounds::Ending()), 1u);
    EXPECT_FALSE(h.hud.gameovers[1]->visible());
    EXPECT_FALSE(h.hud.gameover->visible());
}

TEST_F(TwoPlayerEnd, LossOfTheSecondPlayerEndsTheGameAsLost) {
    // The first loss only takes a player out; the second one leaves nobody playing and switches
    // from the single picture to the shared one.
    h.view().endOfGame().onFinished(false, 1);
    h.view().endOfGame().onFinished(false, 0);
    EXPECT_TRUE(h.view().frameLoop().finished());
    EXPECT_TRUE(h.hud.gameover->visible());
    EXPECT_FALSE(h.hud.gameovers[1]->visible());
    EXPECT_EQ(h.playsOf(Sounds::GameOver()), 1u);
    EXPECT_TRUE(h.mode.counts.empty());
}

TEST_F(TwoPlayerEnd, SurvivorsEndlessAnimationsRunOn) {
    // Needs its own harness for the neighbour flag; the one from the fixture stays idle.
    PlacementHarness single(2, PadFlags::FLAG_SINGLE_NEIGHBOUR);
    // Nine cells in one layer with the middle one, index 4, placed.
    ASSERT_TRUE(single.box(3, 3, 1, {4}));
    std::shared_ptr<PadObj> open;
    for (const auto& cell : single.figure->cells())
        if (cell->distance > 0 && cell->distance < 1000) cell->distance = 1001;
    open = single.figure->cells()[1];
    open->distance = 1;
    ASSERT_TRUE(open->lines);
    single.view().placement().addPadBorder(open);
    // Repeats without end, unlike a score flight. Landing the flights at the loss must not finish
    // or remove this tween.
    Tween::to(open->lines, 0.5, TweenProperties().set("thickness", 0.2).set("yoyo", true).set("repeat", -1));
    single.run(500);

    single.view().endOfGame().onFinished(false, 1);
    EXPECT_FALSE(Tween::getTweensOf(open->lines).empty()) << "the open cell's outline pulses";
    EXPECT_FALSE(Tween::getTweensOf(UiTweenTarget::Of(single.hud.scalas[0]->pointerGameOver())).empty())
        << "the survivor's skull blinks";
    ASSERT_EQ(open->_borderObjects.size(), 3u) << "its runners run";
    single.run(1000);
    // Counts visible sprites only, because the list may still hold hidden ones. Exactly three
    // means that the old runners are gone and were not doubled by the new ones.
    size_t live = 0;
    for (const auto& sprite : single.hud.overlays->overlays()) live += sprite->visible() ? 1 : 0;
    EXPECT_EQ(live, 3u) << "the old runners shrank away, new ones run";
    for (const auto& object : open->_borderObjects)
        EXPECT_FALSE(Tween::getTweensOf(UiTweenTarget::Of(std::static_pointer_cast<ui::Node>(
                         std::static_pointer_cast<OverlaySprite>(object))))
                         .empty());
}

// --- the end bonus and its winning sounds ---

TEST(EndBonus, EachPlayerWithPointsStartsAWinningSoundAndAResetFadesThemAll) {
    PlacementHarness h(2);
    // One entry per player: the first gets 50 points of end bonus, the second 40.
    h.mode.endScores = {50, 40};
    // Two cells with the first one placed, so the pad for cell 1 is the last one and connecting it
    // triggers the end bonus.
    ASSERT_TRUE(h.box(2, 1, 1, {0}));
    h.clock().advance(1000);
    auto pad = h.padFor(1, 0);
    const glm::dvec2 at = h.pads.pixelOf(pad->destPosition());
    // Taken just before the connection, so index before is the set sound and before + 1 and before
    // + 2 are the two winning sounds.
    const size_t before = h.audio.plays().size();
    h.view().placement().onPadConnected(pad, at.x, at.y, h.seats[0]->player(), true);

    ASSERT_EQ(h.mode.endScoreCalls.size(), 2u);
    EXPECT_EQ(h.mode.endScoreCalls[0].bpz, 10);
    EXPECT_EQ(h.mode.endScoreCalls[0].scala, 25) << "the scale's future pointer above its bottom";
    EXPECT_EQ(h.mode.endScoreCalls[1].player, 1u);
    ASSERT_EQ(h.audio.plays().size(), before + 3) << "the set sound, then a winning sound for each player";
    EXPECT_EQ(h.view().endOfGame().winningSounds().size(), 2u);
    // Gives the flying points time to land before the totals are read.
    h.run(2500);
    EXPECT_EQ(h.seats[0]->score->total, 50 + 2) << "the end bonus lands as well as the placement's points";
    EXPECT_EQ(h.seats[1]->score->total, 40);

    // The two sounds already held must keep the win from starting its own, the same rule as for a
    // single sound.
    h.view().endOfGame().onFinished(true, 0);
    EXPECT_EQ(h.audio.plays().size(), before + 3) << "no third winning sound";
    h.view().endOfGame().reset();
    // The fade takes time, so the channels are checked after 1200 ms and not directly after the
    // reset.
    h.run(1200);
    EXPECT_FALSE(h.audio.plays()[before + 1].running()) << "both faded out";
    EXPECT_FALSE(h.audio.plays()[before + 2].running());
    EXPECT_FALSE(h.view().endOfGame().hasWinningSound());
}

TEST(EndBonus, NoPointsNoWinningSound) {
    PlacementHarness h;
    ASSERT_TRUE(h.box(2, 1, 1, {0}));
    auto pad = h.padFor(1, 0);
    const glm::dvec2 at = h.pads.pixelOf(pad->destPosition());
    h.view().placement().onPadConnected(pad, at.x, at.y, h.seats[0]->player(), true);
    // The mode is still asked for the bonus when the last pad lands; without points from it there
    // is no winning sound.
    EXPECT_EQ(h.mode.endScoreCalls.size(), 1u);
    EXPECT_EQ(h.playsOf(Sounds::Ending()), 0u);
    EXPECT_FALSE(h.view().endOfGame().hasWinningSound());
}

} // namespace
} // namespace quadrel
