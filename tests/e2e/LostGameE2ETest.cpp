// A game lost on the whole application: the player of Fly to Centre taps only
// dummy pads, each costing stars, until the star scale falls below its bottom
// and the continue offer shows. Given up, the game is lost and the retry
// starts the same game afresh. Taken through the video button, the device's
// advertising service (a fake whose side the test plays) shows its video (over
// the application, which is deactivated meanwhile, or not) or has none ready;
// the game goes on where it stood, with every pad it had and the star scale
// full after a video watched to the end, empty otherwise, and is then won (its
// result stored and shown in the browser; from an empty scale only by taking
// each flying dummy and letting it go, which costs nothing, before it reaches
// the centre) or lost again (nothing stored).
#include "view/IConveyor.h"
#include "hud/Scala.h"
#include "stages/FlyToCenterConveyor.h"
#include "e2e/RoadE2EHelpers.h"
#include "view/Player.h"
#include "stores/Results.h"
#include "gfx/View.h"
#include "figure/PadObject.h"
#include "platform/FileStore.h"
#include "platform/Stores.h"
#include "shell/AchievementScreen.h"
#include "view/GameContinueScreen.h"
#include "shell/ResultTable.h"
#include "support/AppPlayer.h"
#include "support/FakeAdService.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DSetup.h"

namespace quadrel {
namespace {

const std::string CUBE = "Puzzles+Shapes+cube-2-2-2-8";

// Taps flying dummies, each costing stars, until the continue offer shows (within a minute of clock); the number
// of taps it took, or -1 when the offer never showed.
int tapDummiesUntilTheOffer(AppHarness& app) {
    int taps = 0;
    const bool offered = app.runUntil([&] {
        if (app.screen() == "game-continue") return true;
        if (app.gameView().setup().gamePlayers().empty()) return false;
        auto band = std::dynamic_pointer_cast<FlyToCenterConveyor>(app.gameView().setup().gamePlayers()[0]->band());
        if (!band) return false;
        for (const auto& dummy : band->dummies())
            if (dummy->visible()) {
                AppPlayer::clickPad(app, *dummy);
                ++taps;
                break;
            }
        return app.screen() == "game-continue";
    }, 60);
    return offered ? taps : -1;
}

// Plays Fly to Centre to its end without letting a pad reach the centre: a flying correct pad is tapped, a flying
// dummy is taken and let go at once, away from the figure, which costs nothing. An empty text when every pad was
// set, else what went wrong.
std::string playKeepingTheStars(AppHarness& app) {
    Quadrel3D& view = app.gameView();
    auto band = std::dynamic_pointer_cast<FlyToCenterConveyor>(view.setup().gamePlayers()[0]->band());
    if (!band) return "no fly-to-centre band";
    const double end = app.clock().nowMs() + 120000;
    while (view.frameLoop().remainingPads() > 0) {
        if (app.clock().nowMs() >= end) return std::to_string(view.frameLoop().remainingPads()) + " pads left after two minutes";
        if (app.screen() != "game") return "screen \"" + app.screen() + "\" in the middle of the game";
        std::shared_ptr<PadObject> flying;  // the one launched first, nearest the centre
        for (const auto& pad : band->movingPads())
            if (pad->visible()) {
                flying = pad;
                break;
            }
        if (!flying) {
            app.step();
            continue;
        }
        app.run(1);  // well inside the frame, as a person takes it
        if (!flying->visible()) continue;
        const PadList real = band->getAllPads();
        if (std::find(real.begin(), real.end(), flying) != real.end()) {
            AppPlayer::clickPad(app, *flying);
            app.step(2);
            continue;
        }
        const glm::dvec3 at = flying->screenPosition(*view.view());
        app.move(at.x, at.y);
        app.step();
        app.press(at.x, at.y);
        app.step();
        for (int i = 1; i <= 4; ++i) {
            app.move(at.x + 10 * i, at.y + 10 * i);
            app.step();
        }
        app.release(at.x + 40, at.y + 40);
        app.step(2);
    }
    return "";
}

// The results store as the file in the data folder holds it.
std::unique_ptr<Results> resultsOnDisk(AppHarness& app) {
    const std::string path = app.dataDir() + "/" + platform::Stores::fileName(Results::STORE_NAME);
    return std::make_unique<Results>(std::make_shared<platform::FileStore>(Results::STORE_NAME, path));
}

TEST(LostGameE2E, TappingOnlyDummiesLosesTheContinueOfferIsGivenUpAndTheRetryStartsAfresh) {
    AppHarness app;
    ASSERT_TRUE(app.ok()) << app.error();
    ASSERT_EQ(e2e::tapObject(app, CUBE), "") << app.errors();
    ASSERT_EQ(e2e::chooseAndPlay(app, "flytocenter"), "") << app.errors();
    const int32_t pads = app.gameView().frameLoop().remainingPads();
    ASSERT_GT(pads, 0);

    // Every tap on a flying dummy costs stars, until none are left.
    const int taps = tapDummiesUntilTheOffer(app);
    ASSERT_GT(taps, 0) << "screen \"" << app.screen() << "\"; " << app.errors();
    app.run(0.5);

    GameContinueScreen& offer = app.quadrel().gameContinueScreen();
    ASSERT_TRUE(app.clickNode(*offer._back)) << "the give-up button shows";
    ASSERT_TRUE(app.runUntilScreen("game", 5)) << app.screen() << "; " << app.errors();
    GameScreen& game = app.gameScreen();
    app.run(2);
    ASSERT_TRUE(app.runUntil([&] { return app.centreOf(*game.hud().retry()) && game.hud().retry()->enabled(); }, 10))
        << "the retry button shows after the given-up game";
    EXPECT_TRUE(offer.answered());
    EXPECT_TRUE(app.gameView().frameLoop().finished()) << "the given-up game is over";

    app.clickNode(*game.hud().retry());
    ASSERT_EQ(e2e::chooseAndPlay(app, "flytocenter"), "") << app.errors();
    EXPECT_EQ(app.gameView().frameLoop().remainingPads(), pads) << "the same game from its start";
    EXPECT_FALSE(app.gameView().frameLoop().finished());
    EXPECT_EQ(app.errors(), "");
}

// How the video of the offer goes, and how the game ends afterwards.
struct VideoCase {
    const char* name;
    bool videoReady;       ///< the service delivered a video before the offer
    bool watchedToEnd;     ///< the player watches it to the end (else closes it early); with a video only
    bool videoAway;        ///< the video takes the screen: the application is deactivated until it closed
    int32_t pointer;       ///< the star scale's pointer once the game goes on
    bool thenWon;          ///< the player then taps the right pads and lets go of the dummies (else taps dummies)
};

class ContinueWithVideoE2E : public testing::TestWithParam<VideoCase> {};

TEST_P(ContinueWithVideoE2E, TheGameGoesOnWhereItStoodWithTheStarsTheVideoEarnedAndEndsAsPlayed) {
    const VideoCase& c = GetParam();
    auto ads = std::make_shared<FakeAdService>();
    AppHarness app(ads);
    ASSERT_TRUE(app.ok()) << app.error();
    ASSERT_EQ(ads->requests.size(), 1u) << "the application asks its service for a video as it starts";
    if (c.videoReady) ads->deliverVideo();
    ASSERT_EQ(e2e::tapObject(app, CUBE), "") << app.errors();
    ASSERT_EQ(e2e::chooseAndPlay(app, "flytocenter"), "") << app.errors();
    Quadrel3D& view = app.gameView();
    ASSERT_EQ(view.setup().gamePlayers().size(), 1u);
    Player& player = *view.setup().gamePlayers()[0];
    GameScreen& game = app.gameScreen();
    Scala& scale = *game.hud().scalas()[0];

    ASSERT_GT(tapDummiesUntilTheOffer(app), 0) << "screen \"" << app.screen() << "\"; " << app.errors();
    app.run(0.5);
    EXPECT_TRUE(view.frameLoop().paused()) << "the game stands still behind the offer";
    EXPECT_TRUE(scale.gameOver());
    const int32_t remaining = view.frameLoop().remainingPads();
    const size_t realPads = player.band()->getAllPads().size();
    ASSERT_GT(remaining, 0);

    // The player takes the video button.
    GameContinueScreen& offer = app.quadrel().gameContinueScreen();
    ASSERT_TRUE(app.clickNode(*offer._buy)) << "the video button shows";
    EXPECT_TRUE(offer.answered());
    if (c.videoReady) {
        EXPECT_EQ(ads->shows, 1) << "the service shows its video";
        if (c.videoAway) app.deactivate();
        app.run(5);  // the video plays
        EXPECT_EQ(app.screen(), "game-continue") << "the offer stays while the video plays";
        EXPECT_TRUE(view.frameLoop().paused());
        if (c.watchedToEnd) ads->watchToEnd();
        else ads->videoClosed.emit();
        EXPECT_EQ(ads->requests.size(), 2u) << "a new video is asked for once this one closed";
        if (c.videoAway) app.activate();
    } else {
        EXPECT_EQ(ads->shows, 0) << "no video to show";
    }
    ASSERT_TRUE(app.runUntilScreen("game", 2)) << app.screen() << "; " << app.errors();
    app.step(5);
    EXPECT_FALSE(view.frameLoop().paused()) << "the game goes on";
    EXPECT_FALSE(view.frameLoop().finished());
    EXPECT_TRUE(app.centreOf(*game.hud().scalas()[0])) << "the star scale shows";
    EXPECT_EQ(scale.pointer(), c.pointer);
    EXPECT_FALSE(scale.gameOver());
    EXPECT_EQ(view.frameLoop().remainingPads(), remaining) << "every pad still to set is kept";
    EXPECT_EQ(player.band()->getAllPads().size(), realPads) << "the band keeps its pads";

    const std::unique_ptr<Results> before = resultsOnDisk(app);
    EXPECT_EQ(before->getExperience(CUBE), -1) << "never finished before";
    if (c.thenWon) {
        ASSERT_EQ(playKeepingTheStars(app), "") << "scale " << scale.pointer() << "; " << app.errors();
        ASSERT_TRUE(app.runUntil([&] { return view.frameLoop().finished(); }, 10)) << "the game ends once its last pad is set";
        EXPECT_EQ(app.screen(), "game") << "no second offer in a game played right";
        ASSERT_TRUE(app.runUntil([&] { return app.centreOf(*game.hud().continueButton()) && game.hud().continueButton()->enabled(); }, 10))
            << "the way out of the won game shows";
        EXPECT_FALSE(app.centreOf(*game.hud().gameover())) << "no game-over picture";
        const ResultTable& table = app.quadrel().achievementScreen().table();
        ASSERT_TRUE(app.clickNode(*game.hud().continueButton()));
        ASSERT_TRUE(e2e::waitForBrowser(app, 10)) << app.screen() << "; " << app.errors();
        EXPECT_GT(table.score(), 0);
        const std::unique_ptr<Results> disk = resultsOnDisk(app);
        EXPECT_EQ(disk->getScore(CUBE), table.score()) << "the score the results step computed is on disk";
        EXPECT_EQ(disk->getExperience(CUBE), table.experience());
        EXPECT_NE(disk->getState(CUBE) & ResultState::RESULT_STATE_OPENED, 0u);
        app.run(1.5);
        const std::shared_ptr<TouchButton> button = e2e::itemButton(app, CUBE);
        ASSERT_NE(button, nullptr) << "the object shows on the browser's page again";
        EXPECT_EQ(button->experience(), table.experience()) << "the browser shows the new stars";
    } else {
        // From an empty scale a few wrong taps lose again: a second offer, given up.
        ASSERT_GT(tapDummiesUntilTheOffer(app), 0) << "the second offer; screen \"" << app.screen() << "\"";
        EXPECT_FALSE(offer.answered()) << "a fresh offer";
        ASSERT_TRUE(app.clickNode(*offer._back));
        ASSERT_TRUE(app.runUntilScreen("game", 5)) << app.screen();
        ASSERT_TRUE(app.runUntil([&] { return app.centreOf(*game.hud().retry()) && game.hud().retry()->enabled(); }, 10))
            << "the retry button shows after the lost game";
        EXPECT_TRUE(view.frameLoop().finished());
        EXPECT_TRUE(app.centreOf(*game.hud().gameover())) << "the game-over picture shows";
        EXPECT_EQ(resultsOnDisk(app)->getExperience(CUBE), -1) << "a lost game stores no stars";
        EXPECT_EQ(resultsOnDisk(app)->getScore(CUBE), before->getScore(CUBE)) << "nor a score";
    }
    EXPECT_EQ(app.errors(), "");
}

INSTANTIATE_TEST_SUITE_P(, ContinueWithVideoE2E,
                         testing::Values(VideoCase{"WatchedToTheEndThenWon", true, true, false, Scala::POINTER_MAX, true},
                                         VideoCase{"ClosedBeforeItsEndOverTheApplicationThenLost", true, false,
                                                   true, 0, false},
                                         VideoCase{"NoneReadyThenWon", false, false, false, 0, true}),
                         platform::TestNames());

}  // namespace
}  // namespace quadrel
