// Changes a player makes in the middle of a game on the whole application:
// the hand and the sound in the options screen, and a pause by deactivation.
// The hand is chosen outside a game (the options screen opened from a game
// offers no hand choice); the game that follows lays its HUD out mirrored.
// The sound is switched off from the game's own options button; after it no
// sound effect gets a channel while the game goes on to be won. A deactivation
// of 20 s in the middle of a game shows the pause screen, and when the
// application is back the game goes on with every pad it had.
#include "IConveyor.h"
#include "components/Scala.h"
#include "game/ISetting.h"
#include "e2e/RoadE2EHelpers.h"
#include "game/Player.h"
#include "game/Settings.h"
#include "gfx/View.h"
#include "pads/PadObject.h"
#include "screens/OptionsScreen.h"
#include "screens/PauseScreen.h"
#include "support/AppPlayer.h"
#include "support/FakeStage.h"
#include "support/RecordingAudio.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace quadrel {
namespace {

constexpr int W = 1280, H = 720;

// The visible pads of the player's stages (band and floor) with where they lie.
std::map<const PadObject*, glm::dvec3> shownPads(Player& player) {
    std::map<const PadObject*, glm::dvec3> pads;
    for (const auto& stage : {player.band(), player.floor()})
        if (stage)
            for (const auto& pad : stage->getAllPads())
                if (pad->visible()) pads[pad.get()] = pad->position();
    return pads;
}

// Plays on an object in a mode until play has begun.
void startGame(AppHarness& app, const std::string& object, const std::string& mode) {
    ASSERT_EQ(e2e::tapObject(app, object), "") << app.errors();
    ASSERT_EQ(e2e::chooseAndPlay(app, mode), "") << app.errors();
    app.run(1.5);  // the HUD flies in
}

TEST(InGameE2E, LeftHandMirrorsTheGameAndSoundSwitchedOffInTheGameSilencesItUntilItIsWon) {
    AppHarness app(W, H);
    ASSERT_TRUE(app.ok()) << app.error();
    app.stage().setHasTouch(true);  // the hand choice shows only on a touch device
    ASSERT_TRUE(e2e::waitForBrowser(app)) << app.errors();
    app.run(1.5);

    // The hand, chosen in the options screen opened from the browser.
    OptionsScreen& options = *app.quadrel()._options;
    ASSERT_TRUE(app.clickNode(*e2e::browser(app)._options));
    ASSERT_TRUE(app.runUntilScreen("options", 3)) << app.screen();
    app.run(0.5);
    ASSERT_TRUE(app.clickNode(*options._lefthand)) << "the hand choice shows outside a game on a touch device";
    EXPECT_EQ(options.control(), Settings::ControlLeftHand);
    ASSERT_TRUE(app.clickNode(*options._back));
    ASSERT_TRUE(e2e::waitForBrowser(app, 3)) << app.screen();

    startGame(app, "Puzzles+Shapes+dice-2-2-2-8", "relaxedsearch");
    ASSERT_EQ(app.gameView().gamePlayers().size(), 1u);
    EXPECT_TRUE(app.gameView().leftHand());
    GameScreen& game = app.gameScreen();
    const auto scale = app.centreOf(*game._scala0);
    const auto music = app.centreOf(*game._music);
    ASSERT_TRUE(scale && music) << "the star scale and the options button show";
    // Right-handed, the star scale stands at the right edge and the buttons at the left: mirrored here.
    EXPECT_LT(scale->x, W / 2.0) << "the star scale moves to the left edge";
    EXPECT_GT(music->x, W / 2.0) << "the buttons move to the right edge";
    Player& player = *app.gameView().gamePlayers()[0];
    ASSERT_TRUE(app.runUntil([&] { return !shownPads(player).empty(); }, 10)) << "pads come onto the stage";
    app.run(1);
    for (const auto& [pad, at] : shownPads(player))
        EXPECT_LT(pad->screenPosition(*app.gameView().view()).x, W / 2.0) << "the pads' stage moves to the left";
    app.saveScreenshot("e2e-left-hand");

    // The sound, switched off from the game's options button.
    ASSERT_TRUE(app.clickNode(*game._music));
    ASSERT_TRUE(app.runUntilScreen("options", 3)) << app.screen();
    app.run(0.5);
    EXPECT_FALSE(app.centreOf(*options._lefthand)) << "no hand choice in a game";
    EXPECT_FALSE(app.centreOf(*options._righthand));
    ASSERT_TRUE(options._sound->selected()) << "sound is on at first";
    ASSERT_TRUE(app.clickNode(*options._sound));
    EXPECT_FALSE(options._sound->selected());
    ASSERT_NE(Settings::Instance(), nullptr);
    EXPECT_FALSE(Settings::Instance()->sound()) << "the sound setting is written";
    app.run(1);
    const size_t playsBefore = app.audio().plays().size();
    ASSERT_TRUE(app.clickNode(*options._back));
    ASSERT_TRUE(app.runUntilScreen("game", 3)) << app.screen();
    app.step(3);
    EXPECT_FALSE(app.gameView().paused()) << "the game goes on";

    // A touch device with a hand chosen: the game reads the fingers, not the mouse.
    EXPECT_TRUE(app.gameView().touchActive());
    AppPlayer::Taps taps;
    ASSERT_EQ(AppPlayer::tapToTheEnd(app, taps), "") << app.errors();
    EXPECT_TRUE(app.gameView().finished());
    std::string played;
    for (size_t i = playsBefore; i < app.audio().plays().size(); ++i)
        if (app.audio().plays()[i].loops == 0) played += " #" + std::to_string(i);
    EXPECT_EQ(played, "") << "no sound effect gets a channel once sound is off";
    EXPECT_EQ(app.errors(), "");
}

TEST(InGameE2E, DeactivatedForTwentySecondsMidGameShowsThePauseScreenKeepsEveryPadAndGoesOn) {
    // Single Stack (ball), a drag mode of the built-in catalogue.
    AppHarness app(W, H);
    ASSERT_TRUE(app.ok()) << app.error();
    startGame(app, "Puzzles+Shapes+ball-2-2-2-8", "gameoverone");
    Quadrel3D& view = app.gameView();
    ASSERT_FALSE(view.gamePlayers().empty());
    Player& player = *view.gamePlayers()[0];
    ASSERT_TRUE(app.runUntil([&] { return shownPads(player).size() >= 2; }, 10)) << "pads come onto the stage";
    app.run(2);  // they settle

    const int32_t remaining = view.remainingPads();
    const std::map<const PadObject*, glm::dvec3> before = shownPads(player);
    const size_t queued = player.groupConveyor().count();
    app.deactivate();
    app.step();
    EXPECT_EQ(app.screen(), "pause") << "the pause screen shows while the application is away";
    EXPECT_TRUE(view.paused()) << "the game stands still";
    app.run(20);
    EXPECT_EQ(app.screen(), "pause");
    EXPECT_TRUE(view.paused());
    app.saveScreenshot("e2e-deactivated");
    app.activate();
    ASSERT_TRUE(app.runUntilScreen("game", 3)) << app.screen();
    app.step(3);
    EXPECT_FALSE(view.paused()) << "the game goes on";
    EXPECT_EQ(view.remainingPads(), remaining);
    EXPECT_EQ(player.groupConveyor().count(), queued) << "no pad of the row is lost";
    const std::map<const PadObject*, glm::dvec3> after = shownPads(player);
    ASSERT_EQ(after.size(), before.size()) << "every pad on the stage still shows";
    for (const auto& [pad, at] : before) {
        ASSERT_TRUE(after.count(pad)) << "a pad on the stage went";
        EXPECT_LT(glm::length(after.at(pad) - at), 1.0) << "a resting pad stays where it lay";
    }

    int misses = 0;
    ASSERT_EQ(AppPlayer::playToTheEnd(app, AppPlayer::Play::DragResting, misses), "") << app.errors();
    EXPECT_TRUE(view.finished());
    EXPECT_EQ(app.errors(), "");
}

}  // namespace
}  // namespace quadrel
