// Changes a player makes in the middle of a game on the whole application:
// the hand and the sound in the options screen, a pad let go over a HUD
// button, and a pause by deactivation.
// The hand is chosen outside a game (the options screen opened from a game
// offers no hand choice); the game that follows lays its HUD out mirrored.
// The sound is switched off from the game's own options button; after it no
// sound effect gets a channel while the game goes on to be won. A deactivation
// of 20 s in the middle of a game (Single Stack, and Multi Stack, whose row
// sets a pad by itself after 12 s of play) shows the pause screen, nothing on
// the stages moves meanwhile, and when the application is back the game goes
// on with every pad it had and is won.
#include "view/IConveyor.h"
#include "support/ShellScreens.h"
#include "figure/IGameMode.h"
#include "hud/Scala.h"
#include "hud/TouchButton.h"
#include "stores/ISetting.h"
#include "e2e/RoadE2EHelpers.h"
#include "view/Player.h"
#include "stores/Settings.h"
#include "gfx/View.h"
#include "view/Quadrel3DPointer.h"
#include "figure/PadObject.h"
#include "shell/OptionsScreen.h"
#include "view/PauseScreen.h"
#include "support/AppPlayer.h"
#include "support/FakeStage.h"
#include "support/RecordingAudio.h"
#include "support/ScratchCatalogue.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DSetup.h"

namespace quadrel {
namespace {

constexpr int W = AppHarness::SMALLEST_WIDTH, H = AppHarness::SMALLEST_HEIGHT;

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
    OptionsScreen& options = ScreenOf<OptionsScreen>(app.quadrel());
    ASSERT_TRUE(app.clickNode(*e2e::browser(app)._options));
    ASSERT_TRUE(app.runUntilScreen("options", 3)) << app.screen();
    app.run(0.5);
    ASSERT_TRUE(app.clickNode(*options._lefthand)) << "the hand choice shows outside a game on a touch device";
    EXPECT_EQ(options.control(), Settings::ControlLeftHand);
    ASSERT_TRUE(app.clickNode(*options._back));
    ASSERT_TRUE(e2e::waitForBrowser(app, 3)) << app.screen();

    startGame(app, "Puzzles+Shapes+dice-2-2-2-8", "relaxedsearch");
    ASSERT_EQ(app.gameView().setup().gamePlayers().size(), 1u);
    EXPECT_TRUE(app.gameView().setup().leftHand());
    GameScreen& game = app.gameScreen();
    const auto scale = app.centreOf(*game.hud().scalas()[0]);
    const auto music = app.centreOf(*game.hud().music());
    ASSERT_TRUE(scale && music) << "the star scale and the options button show";
    // Right-handed, the star scale stands at the right edge and the buttons at the left: mirrored here.
    EXPECT_LT(scale->x, W / 2.0) << "the star scale moves to the left edge";
    EXPECT_GT(music->x, W / 2.0) << "the buttons move to the right edge";
    Player& player = *app.gameView().setup().gamePlayers()[0];
    ASSERT_TRUE(app.runUntil([&] { return !shownPads(player).empty(); }, 10)) << "pads come onto the stage";
    app.run(1);
    for (const auto& [pad, at] : shownPads(player))
        EXPECT_LT(pad->screenPosition(*app.gameView().view()).x, W / 2.0) << "the pads' stage moves to the left";

    // The sound, switched off from the game's options button.
    ASSERT_TRUE(app.clickNode(*game.hud().music()));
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
    EXPECT_FALSE(app.gameView().frameLoop().paused()) << "the game goes on";

    // A touch device with a hand chosen: the game reads the fingers, not the mouse.
    EXPECT_TRUE(app.gameView().pointer().touchActive());
    AppPlayer::Taps taps;
    ASSERT_EQ(AppPlayer::tapToTheEnd(app, taps), "") << app.errors();
    EXPECT_TRUE(app.gameView().frameLoop().finished());
    std::string played;
    for (size_t i = playsBefore; i < app.audio().plays().size(); ++i)
        if (app.audio().plays()[i].loops == 0) played += " #" + std::to_string(i);
    EXPECT_EQ(played, "") << "no sound effect gets a channel once sound is off";
    EXPECT_EQ(app.errors(), "");
}

// Drags a pad that shows in the player's pipes away from the figure and lets it go low on the screen, where no
// cell is: it falls onto the row along the bottom. Whether a pad was there to drag.
bool dropOntoTheRow(AppHarness& app, Player& player) {
    std::shared_ptr<PadObject> pad;
    for (const auto& candidate : player.band()->getAllPads())
        if (candidate->visible()) pad = candidate;
    if (!pad) return false;
    const glm::dvec3 from = pad->screenPosition(*app.gameView().view());
    const glm::dvec2 to(W * 0.3, H * 0.78);
    app.drag(from.x, from.y, to.x, to.y);
    return true;
}

// Drags the first pad that shows in the player's pipes into its cell; whether it was set.
bool placeFromThePipes(AppHarness& app, Player& player) {
    std::shared_ptr<PadObject> pad;
    for (const auto& candidate : player.band()->getAllPads())
        if (candidate->visible() && !pad) pad = candidate;
    if (!pad) return false;
    const int32_t remaining = app.gameView().frameLoop().remainingPads();
    AppPlayer::dragPadIntoCell(app, pad);
    return app.runUntil([&] { return app.gameView().frameLoop().remainingPads() < remaining; }, 2);
}

// Deactivates the application for seconds of clock in the middle of view's game, its player's pads come onto
// their stages and settled, and activates it again: the pause screen shows the whole time and nothing on the
// player's stages moves, falls or goes meanwhile; afterwards the game goes on with every pad it had, each where it
// lay (a row that slides its pads moves them by slide units a second of play). With framesWhileAway false the process is held meanwhile (as a system does with an application in the
// background, or a hidden window whose frames block): the clock moves on with no frame.
void deactivateAndResume(AppHarness& app, Player& player, double seconds, bool framesWhileAway, double slide = 0) {
    Quadrel3D& view = app.gameView();
    const int32_t remaining = view.frameLoop().remainingPads();
    const std::map<const PadObject*, glm::dvec3> before = shownPads(player);
    const size_t queued = player.groupConveyor().count();
    app.deactivate();
    app.step();
    EXPECT_EQ(app.screen(), "pause") << "the pause screen shows while the application is away";
    EXPECT_TRUE(view.frameLoop().paused()) << "the game stands still";
    if (!framesWhileAway) app.clock().advance(seconds * 1000);
    for (double away = 0; framesWhileAway && away < seconds; away += 1) {
        app.run(1);
        ASSERT_EQ(app.screen(), "pause") << "after " << away + 1 << " s away";
        ASSERT_TRUE(view.frameLoop().paused());
        ASSERT_EQ(view.frameLoop().remainingPads(), remaining) << "no pad is set while the game is paused (" << away + 1 << " s)";
        for (const auto& [pad, at] : shownPads(player)) {
            ASSERT_TRUE(before.count(pad)) << "a pad came onto a stage during the pause (" << away + 1 << " s)";
            ASSERT_EQ(pad->position(), at) << "a pad moved during the pause (" << away + 1 << " s)";
        }
    }
    app.activate();
    ASSERT_TRUE(app.runUntilScreen("game", 3)) << app.screen();
    const double back = app.clock().nowMs();
    app.step(3);
    const double drift = 1.0 + slide * (app.clock().nowMs() - back + AppHarness::FRAME_MS) / 1000;
    EXPECT_FALSE(view.frameLoop().paused()) << "the game goes on";
    EXPECT_EQ(view.frameLoop().remainingPads(), remaining);
    EXPECT_EQ(player.groupConveyor().count(), queued) << "no pad of the row is lost";
    const std::map<const PadObject*, glm::dvec3> after = shownPads(player);
    ASSERT_EQ(after.size(), before.size()) << "every pad on the stage still shows";
    for (const auto& [pad, at] : before) {
        ASSERT_TRUE(after.count(pad)) << "a pad on the stage went";
        EXPECT_LT(glm::length(after.at(pad) - at), drift) << "a pad goes on from where it lay";
    }
}

// Drags a pad off the player's stage and lets it go over the pause button. The release reaches the button, as it
// reaches every control under it, and yet presses nothing: the press began on the pad. The game goes on.
void dropOverThePauseButton(AppHarness& app, Player& player) {
    GameScreen& game = app.gameScreen();
    const auto button = app.centreOf(*game.hud().pause());
    ASSERT_TRUE(button) << "the pause button shows";
    ASSERT_FALSE(game.hud().pause()->toggle()) << "a push button";
    std::shared_ptr<PadObject> pad;
    for (const auto& stage : {player.band(), player.floor()})
        if (stage)
            for (const auto& candidate : stage->getAllPads())
                if (candidate->visible() && !pad) pad = candidate;
    ASSERT_TRUE(pad) << "a pad shows on a stage";
    int releases = 0, presses = 0;
    const auto up = game.hud().pause()->addEventListener(ui::Event::MOUSE_UP, [&](ui::Event&) { ++releases; });
    const auto push = game.hud().pause()->addEventListener(TouchButton::PUSH_CLICKED, [&](ui::Event&) { ++presses; });
    const auto toggle = game.hud().pause()->addEventListener(TouchButton::TOGGLE_CLICKED, [&](ui::Event&) { ++presses; });
    const glm::dvec3 from = pad->screenPosition(*app.gameView().view());
    app.move(from.x, from.y);
    app.step();
    app.press(from.x, from.y);
    app.step();
    for (int i = 1; i <= 10; ++i) {
        app.move(from.x + (button->x - from.x) * i / 10, from.y + (button->y - from.y) * i / 10);
        app.step();
    }
    EXPECT_GT(player.groupStylus().count(), 0u) << "the pad is held over the button";
    app.release(button->x, button->y);
    app.step(3);
    game.hud().pause()->removeEventListener(ui::Event::MOUSE_UP, up);
    game.hud().pause()->removeEventListener(TouchButton::PUSH_CLICKED, push);
    game.hud().pause()->removeEventListener(TouchButton::TOGGLE_CLICKED, toggle);
    EXPECT_EQ(releases, 1) << "the release over the button reaches it";
    EXPECT_EQ(presses, 0) << "a press begun on a pad never presses a button";
    EXPECT_EQ(app.screen(), "game");
    EXPECT_FALSE(app.gameView().frameLoop().paused()) << "the game goes on";
}

TEST(InGameE2E, TwentySecondsAwayKeepEveryPadAndAPadLetGoOverThePauseButtonPressesNothing) {
    // Single Stack (ball), a drag mode of the built-in catalogue.
    AppHarness app(W, H);
    ASSERT_TRUE(app.ok()) << app.error();
    startGame(app, "Puzzles+Shapes+ball-2-2-2-8", "gameoverone");
    Quadrel3D& view = app.gameView();
    ASSERT_FALSE(view.setup().gamePlayers().empty());
    Player& player = *view.setup().gamePlayers()[0];
    ASSERT_TRUE(app.runUntil([&] { return shownPads(player).size() >= 2; }, 10)) << "pads come onto the stage";
    app.run(2);  // they settle

    deactivateAndResume(app, player, 20, true);
    ASSERT_FALSE(HasFatalFailure());
    dropOverThePauseButton(app, player);
    ASSERT_FALSE(HasFatalFailure());

    int misses = 0;
    ASSERT_EQ(AppPlayer::playToTheEnd(app, AppPlayer::Play::DragResting, misses), "") << app.errors();
    EXPECT_TRUE(view.frameLoop().finished());
    EXPECT_EQ(app.errors(), "");
}

// A drag mode whose row judges pads by their time on it, and how the application is away.
struct AwayCase {
    const char* name;
    const char* mode;       ///< the mode id
    bool scratch;           ///< the mode is offered by no built-in figure: the ball offers it in a copy
    bool framesWhileAway;   ///< frames run while the application is away (else the process is held)
    double slide;           ///< units a second the row slides its pads in play
};

class AwayFromARowE2E : public testing::TestWithParam<AwayCase> {};

// Multi Stack sets a pad by itself once it has lain on the row 12 s of play; Single Stack's row slides its pads
// to its end, where they are set by themselves. The 20 s away are no play: every pad on the row is there after.
TEST_P(AwayFromARowE2E, TwentySecondsAwayKeepEveryRowPadAndTheGameIsWonAfterwards) {
    const AwayCase& c = GetParam();
    const std::string ball = "Puzzles+Shapes+ball-2-2-2-8";
    std::unique_ptr<ScratchCatalogue> catalogue;
    if (c.scratch) {
        catalogue = std::make_unique<ScratchCatalogue>();
        ASSERT_TRUE(catalogue->setModes("Puzzles+Shapes.txt", "ball-2-2-2-8", c.mode, c.mode));
    }
    AppHarness app(W, H);
    ASSERT_TRUE(app.ok()) << app.error();
    startGame(app, ball, c.mode);
    Quadrel3D& view = app.gameView();
    ASSERT_NE(view.gameSettings(), nullptr);
    ASSERT_EQ(view.gameSettings()->id(), c.mode);
    ASSERT_EQ(view.setup().gamePlayers().size(), 1u);
    Player& player = *view.setup().gamePlayers()[0];
    ASSERT_NE(player.floor(), nullptr);
    ASSERT_TRUE(app.runUntil([&] { return !shownPads(player).empty(); }, 10)) << "pads come into the pipes";
    app.run(1);
    // Two pads let go away from the figure fall onto the row.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(dropOntoTheRow(app, player)) << "a pad shows in the pipes";
        app.run(1);
    }
    ASSERT_EQ(player.floor()->getAllPads().size(), 2u) << "the pads let go lie on the row";
    app.run(1);  // they settle
    const size_t onRow = player.floor()->getAllPads().size();
    // A placement just before the application goes away: the next one as quick earns the most stars.
    ASSERT_TRUE(placeFromThePipes(app, player)) << app.errors();
    app.run(1);  // its stars land and the pads it opened settle in the pipes
    const Scala& scale = *app.gameScreen().hud().scalas()[0];
    const int32_t stars = scale.pointer();

    deactivateAndResume(app, player, 20, c.framesWhileAway, c.slide);
    ASSERT_FALSE(HasFatalFailure());
    app.run(0.5);
    EXPECT_EQ(player.floor()->getAllPads().size(), onRow) << "no pad of the row is set by itself after the pause";
    EXPECT_EQ(scale.pointer(), stars) << "the pause costs no stars";
    // Some 2 s of play after the one before it, the 20 s away not counted: four stars (4 s or less).
    ASSERT_TRUE(placeFromThePipes(app, player)) << app.errors();
    app.run(1.5);  // the stars land
    EXPECT_EQ(scale.pointer() - stars, 4) << "the time away counts towards no placement's time";

    int misses = 0;
    ASSERT_EQ(AppPlayer::playToTheEnd(app, AppPlayer::Play::DragResting, misses), "") << app.errors();
    EXPECT_TRUE(view.frameLoop().finished());
    EXPECT_FALSE(app.centreOf(*app.gameScreen().hud().gameover())) << "won, not lost";
    EXPECT_EQ(app.errors(), "");
}

INSTANTIATE_TEST_SUITE_P(, AwayFromARowE2E,
                         testing::Values(AwayCase{"MultiStackFramesRunning", "gameover", true, true, 0},
                                         AwayCase{"MultiStackProcessHeld", "gameover", true, false, 0},
                                         AwayCase{"SingleStackProcessHeld", "gameoverone", false, false, 30}),
                         platform::TestNames());

}  // namespace
}  // namespace quadrel
