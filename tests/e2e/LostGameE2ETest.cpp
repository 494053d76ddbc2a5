// A game lost on the whole application: the player of Fly to Centre taps only
// dummy pads, each costing stars, until the game is lost; the continue offer
// shows, the player gives up, and the retry starts the same game afresh.
#include "IConveyor.h"
#include "conveyor/FlyToCenterConveyor.h"
#include "e2e/RoadE2EHelpers.h"
#include "game/Player.h"
#include "pads/PadObject.h"
#include "screens/GameContinueScreen.h"
#include "support/AppPlayer.h"

#include <gtest/gtest.h>

#include <memory>

namespace quadrel {
namespace {

TEST(LostGameE2E, TappingOnlyDummiesLosesTheContinueOfferIsGivenUpAndTheRetryStartsAfresh) {
    AppHarness app(1280, 720);
    ASSERT_TRUE(app.ok()) << app.error();
    const std::string cube = "Puzzles+Shapes+cube-2-2-2-8";
    ASSERT_EQ(e2e::tapObject(app, cube), "") << app.errors();
    ASSERT_EQ(e2e::chooseAndPlay(app, "flytocenter"), "") << app.errors();
    const int32_t pads = app.gameView().remainingPads();
    ASSERT_GT(pads, 0);

    // Every tap on a flying dummy costs stars, until none are left.
    int taps = 0;
    const bool lost = app.runUntil([&] {
        if (app.screen() == "game-continue") return true;
        if (app.gameView().gamePlayers().empty()) return false;
        auto band = std::dynamic_pointer_cast<FlyToCenterConveyor>(app.gameView().gamePlayers()[0]->band());
        if (!band) return false;
        for (const auto& dummy : band->dummies())
            if (dummy->visible()) {
                AppPlayer::clickPad(app, *dummy);
                ++taps;
                break;
            }
        return app.screen() == "game-continue";
    }, 60);
    ASSERT_TRUE(lost) << "screen \"" << app.screen() << "\" after " << taps << " taps on dummies; " << app.errors();
    app.run(0.5);
    app.saveScreenshot("e2e-continue-offer");

    GameContinueScreen& offer = *app.quadrel()._gameContinue;
    ASSERT_TRUE(app.clickNode(*offer._back)) << "the give-up button shows";
    ASSERT_TRUE(app.runUntilScreen("game", 5)) << app.screen() << "; " << app.errors();
    GameScreen& game = app.gameScreen();
    app.run(2);
    app.saveScreenshot("e2e-lost-game");
    ASSERT_TRUE(app.runUntil([&] { return app.centreOf(*game._retry) && game._retry->enabled(); }, 10))
        << "the retry button shows after the given-up game";
    EXPECT_TRUE(offer.answered());
    EXPECT_TRUE(app.gameView().finished()) << "the given-up game is over";

    app.clickNode(*game._retry);
    ASSERT_EQ(e2e::chooseAndPlay(app, "flytocenter"), "") << app.errors();
    EXPECT_EQ(app.gameView().remainingPads(), pads) << "the same game from its start";
    EXPECT_FALSE(app.gameView().finished());
    EXPECT_EQ(app.errors(), "");
}

}  // namespace
}  // namespace quadrel
