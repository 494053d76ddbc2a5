// Whole games on the whole application, driven as a player drives it: from the
// start picture through the content browser and the choices into a game, won
// by a scripted player through the stage's input, out through the way out back
// to the browser. What the results step computed is what "quadrel/results"
// holds on disk, and the browser shows the object's new stars.
#include "e2e/ModeCases.h"
#include "e2e/RoadE2EHelpers.h"
#include "stores/Achievements.h"
#include "view/Player.h"
#include "stores/Results.h"
#include "stores/Settings.h"
#include "modes/BaseMode.h"
#include "core/PadFlags.h"
#include "support/FakeStage.h"
#include "platform/FileStore.h"
#include "platform/Stores.h"
#include "shell/AchievementScreen.h"
#include "shell/ResultTable.h"
#include "support/AppPlayer.h"
#include "support/PadHand.h"
#include "support/ScratchCatalogue.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace quadrel {
namespace {

using e2e::chooseAndPlay;
using e2e::itemButton;
using e2e::resultsOnDisk;
using e2e::tapObject;
using e2e::waitForBrowser;

struct Won {
    std::string error;  // empty when the game was won and left
    int32_t score = -1, experience = -1;
    uint32_t players = 1;
    e2e::Tally tally[2];  ///< the results step's counters of each player
};

// Taps object, chooses modeId, plays the game to its end, taps the way out and waits for the browser; the score
// and experience the results step computed.
Won winGame(AppHarness& app, const std::string& object, const std::string& modeId) {
    Won won;
    if ((won.error = tapObject(app, object)) != "") return won;
    if ((won.error = chooseAndPlay(app, modeId)) != "") return won;
    if (app.gameView().gameSettings() == nullptr || app.gameView().gameSettings()->id() != modeId) {
        won.error = "the game runs another mode";
        return won;
    }
    app.run(2.5);
    int misses = 0;
    if ((won.error = AppPlayer::playToTheEnd(app, AppPlayer::PlayOf(modeId), misses)) != "") {
        if (app.gameView().gameFlags() & PadFlags::FLAG_TUTORIAL_ACTIVE) won.error += " (a tutorial game)";
        return won;
    }
    const ResultTable& table = app.quadrel().achievementScreen().table();
    GameScreen& game = app.gameScreen();
    if (!app.runUntil([&] { return app.centreOf(*game.hud().continueButton()).has_value() && game.hud().continueButton()->enabled(); }, 10)) {
        won.error = "the way out never showed";
        return won;
    }
    app.clickNode(*game.hud().continueButton());
    if (!waitForBrowser(app, 10)) {
        won.error = "the browser did not come back (screen \"" + app.screen() + "\")";
        return won;
    }
    won.score = table.score();
    won.experience = table.experience();
    won.players = table.players();
    for (uint32_t p = 0; p < won.players && p < 2; ++p) won.tally[p] = e2e::tallyOf(app, p);
    return won;
}

// The modes that judge no placement with stars: their results screen has no lines, so the game scores 0.
bool freeMode(const std::string& mode) { return mode == "conveyor" || mode == "stack"; }

using e2e::ModeCase;

class ModeE2E : public testing::TestWithParam<ModeCase> {};

// Each mode won from the start picture on an object that offers it (a built-in one, or for a mode no built-in
// object offers, the ball of a copy of the catalogue that offers only it); the result of the
// won game is on disk as the results step computed it and the browser shows its stars afterwards.
TEST_P(ModeE2E, WonFromTheStartPictureItsResultIsStoredAndTheBrowserShowsTheStars) {
    const ModeCase& c = GetParam();
    const std::unique_ptr<ScratchCatalogue> catalogue = e2e::catalogueFor(c);
    ASSERT_EQ(catalogue != nullptr, c.scratch) << "the copy of the catalogue offers the mode";
    AppHarness app;
    ASSERT_TRUE(app.ok()) << app.error();
    app.stage().setHasTouch(c.touch);
    app.run(2.5);  // the start picture gives way by itself
    ASSERT_TRUE(waitForBrowser(app)) << app.errors();
    // On a touch device the game reads the fingers unless the player chooses the mouse: this player does.
    if (c.touch) {
        ASSERT_EQ(e2e::chooseControl(app, Settings::ControlMouse), "") << app.errors();
    }
    if (std::string(c.before) != "") {
        ASSERT_EQ(winGame(app, c.before, "relaxedsearch").error, "") << app.errors();
    }
    EXPECT_EQ(Results::Instance().getExperience(c.object), -1) << "never finished before";

    const Won won = winGame(app, c.object, c.mode);
    ASSERT_EQ(won.error, "") << app.errors();
    const std::unique_ptr<Results> disk = resultsOnDisk(app);
    app.run(1.5);
    const std::shared_ptr<TouchButton> button = itemButton(app, c.object);
    ASSERT_NE(button, nullptr) << "the object shows on the browser's page again";
    if (c.touch) {
        // A game of two marks the object as played by two and stores no score or stars.
        EXPECT_EQ(won.players, 2u);
        EXPECT_EQ(won.score, 0) << "the results step keeps nothing of the one-player game before";
        EXPECT_NE(disk->getState(c.object) & ResultState::RESULT_STATE_MULTIPLAYER, 0u);
        EXPECT_EQ(disk->getExperience(c.object), -1);
        EXPECT_EQ(button->experience(), -1) << "no stars in the browser";
    } else {
        EXPECT_EQ(won.players, 1u);
        if (freeMode(c.mode)) {
            EXPECT_EQ(won.score, 0);
            EXPECT_EQ(won.experience, 0);
        } else {
            EXPECT_GT(won.score, 0);
            EXPECT_GE(won.experience, 1) << "a clean game earns a star";
            EXPECT_LE(won.experience, 3);
        }
        EXPECT_EQ(disk->getScore(c.object), won.score) << "the score the results step computed is on disk";
        EXPECT_EQ(disk->getExperience(c.object), won.experience);
        EXPECT_NE(disk->getState(c.object) & ResultState::RESULT_STATE_OPENED, 0u);
        EXPECT_TRUE(button->showExperience());
        EXPECT_EQ(button->experience(), won.experience) << "the browser shows the new stars";
    }
    // The mode's totals in "quadrel/achievements" grew by what the results step showed, for each player, and by
    // one game for the first.
    Achievements totals = e2e::modeTotalsOnDisk(app.dataDir(), app.gameView().gameSettings()->name());
    EXPECT_EQ(totals.getValue(0, "match"), 1) << totals.serialize();
    for (uint32_t p = 0; p < won.players; ++p) {
        EXPECT_EQ(totals.getValue(p, "pads"), won.tally[p].pads) << "player " << p << ": " << totals.serialize();
        EXPECT_EQ(totals.getValue(p, "stars4"), won.tally[p].stars4) << "player " << p;
        EXPECT_EQ(totals.getValue(p, "gstars"), won.tally[p].gstars) << "player " << p;
        if (!freeMode(c.mode)) {
            EXPECT_GT(won.tally[p].pads, 0) << "player " << p << " set pads judged with stars";
        }
    }
    if (std::string(c.mode) == "flytocenter") {
        // Every dummy was dragged off and let go before it reached the middle, which costs no star.
        EXPECT_EQ(totals.getValue(0, "nstars"), 0) << totals.serialize();
    }
    EXPECT_EQ(app.errors(), "");
}

INSTANTIATE_TEST_SUITE_P(, ModeE2E, testing::ValuesIn(e2e::MODE_CASES), platform::TestNames());


}  // namespace
}  // namespace quadrel
