// The continue offer on the road of a running game: the game view opens it
// when a single player's star scale falls below its bottom, the answer resumes
// the game with the scale reset (to 0, or full after a video watched to the
// end) or ends it as lost; a game paused at that moment gets the offer only
// once it runs again; a two-player game never shows it.
#include "services/Advertising.h"
#include "hud/Scala.h"
#include "view/Player.h"
#include "view/GameContinueScreen.h"
#include "support/FakeAdService.h"
#include "support/GameViewHarness.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DSetup.h"

namespace quadrel {
namespace {

class ContinueOfferRoad : public testing::Test {
protected:
    ~ContinueOfferRoad() override { Advertising::Configure(nullptr, nullptr, {}); }
    // The first player's scale falls below its bottom.
    void loseStars() {
        h.screen.hud().scalas()[0]->setPointer(-30);
        ASSERT_TRUE(h.screen.hud().scalas()[0]->gameOver());
    }
    GameContinueScreen& offer() { return h.app.gameContinueScreen(); }

    GameViewHarness h;
};

struct VideoCase {
    std::string name;
    bool video, watchToEnd;
    int32_t pointer;
};

class ContinueOfferVideo : public testing::TestWithParam<VideoCase> {
protected:
    ~ContinueOfferVideo() override { Advertising::Configure(nullptr, nullptr, {}); }
    GameViewHarness h;
};

TEST_P(ContinueOfferVideo, TheGameGoesOnWithTheScaleReset) {
    const VideoCase c = GetParam();
    std::shared_ptr<FakeAdService> service;
    if (c.video) {
        service = std::make_shared<FakeAdService>();
        Advertising::Configure(service, &h.timers, {});
        Advertising::Start({});
        service->deliverVideo();
    }
    ASSERT_TRUE(h.start());
    h.screen.hud().scalas()[0]->setPointer(-30);
    h.run(0.1);
    ASSERT_EQ(h.app.getScreen(), "game-continue");
    EXPECT_TRUE(h.view.frameLoop().paused());
    h.app.gameContinueScreen().onBuy(nullptr);
    if (service) {
        if (c.watchToEnd) service->watchToEnd();
        else service->videoClosed.emit();
    }
    h.run(0.1);
    EXPECT_EQ(h.app.getScreen(), "game");
    EXPECT_FALSE(h.view.frameLoop().paused());
    EXPECT_EQ(h.screen.hud().scalas()[0]->pointer(), c.pointer);
    EXPECT_FALSE(h.view.frameLoop().finished());
}

INSTANTIATE_TEST_SUITE_P(Videos, ContinueOfferVideo,
                         testing::Values(VideoCase{"no_video_ready", false, false, 0},
                                         VideoCase{"video_closed_early", true, false, 0},
                                         VideoCase{"video_watched_to_the_end", true, true, Scala::POINTER_MAX}),
                         platform::TestNames());

TEST_F(ContinueOfferRoad, GivingUpEndsTheGameAsLost) {
    ASSERT_TRUE(h.start());
    loseStars();
    h.run(0.1);
    ASSERT_EQ(h.app.getScreen(), "game-continue");
    offer().onBack(nullptr);
    EXPECT_EQ(h.app.getScreen(), "game") << "the end of the game completes the pending resume at once";
    EXPECT_TRUE(h.view.frameLoop().finished());
}

TEST_F(ContinueOfferRoad, AGamePausedAtThatMomentGetsTheOfferOnceItRunsAgain) {
    ASSERT_TRUE(h.start());
    h.view.frameLoop().setPausedWithoutFlip(true);  // paused with the pause button in toggle use
    loseStars();
    h.run(0.3);
    EXPECT_NE(h.app.getScreen(), "game-continue") << "no offer while the game is paused";
    h.view.frameLoop().setPausedWithoutFlip(false);
    h.run(0.1);
    EXPECT_EQ(h.app.getScreen(), "game-continue");
}

TEST_F(ContinueOfferRoad, ATwoPlayerGameNeverShowsTheOffer) {
    h.mode.playerCount = 2;
    ASSERT_TRUE(h.start());
    loseStars();
    h.run(0.3);
    for (const auto& screen : h.app.screens) EXPECT_NE(screen, "game-continue");
    ASSERT_EQ(h.view.setup().gamePlayers().size(), 2u);
    EXPECT_TRUE(h.view.setup().gamePlayers()[0]->finished()) << "the player whose scale fell loses at once";
    EXPECT_FALSE(h.view.setup().gamePlayers()[1]->finished()) << "the other plays on";
}

} // namespace
} // namespace quadrel
