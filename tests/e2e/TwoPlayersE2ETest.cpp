// The two-player modes on a touch device, played as two people play them on
// one screen: from the start picture through the browser and the choices (each
// button tapped), then each player taps the correct pads of its own side with a
// finger of its own, at times while the other player's finger is still down.
// The touch control is the one a touch device starts with (the right hand,
// nothing chosen in the options). What the players see at the end (each
// one's score on its own panel, the winner) is what the results step took, and
// the game of two is stored on disk only as played by two: no score, no stars.
// The way out is tapped, or the finished figure is, as a player may leave.
#include "e2e/RoadE2EHelpers.h"
#include "view/IConveyor.h"
#include "hud/InfoPanel.h"
#include "stores/ISetting.h"
#include "view/Player.h"
#include "stores/ResultState.h"
#include "stores/Settings.h"
#include "gfx/View.h"
#include "view/Quadrel3DPointer.h"
#include "figure/PaddedObject.h"
#include "figure/PadObject.h"
#include "shell/AchievementScreen.h"
#include "shell/ResultTable.h"
#include "support/AppPlayer.h"
#include "support/FakeStage.h"
#include "support/ScratchCatalogue.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DSetup.h"

namespace quadrel {
namespace {

using e2e::chooseAndPlay;
using e2e::itemButton;
using e2e::resultsOnDisk;
using e2e::tapObject;
using e2e::waitForBrowser;

constexpr int W = AppHarness::SMALLEST_WIDTH, H = AppHarness::SMALLEST_HEIGHT;

struct TwoPlayersCase {
    const char* name;
    const char* object;  ///< the complete name of the built-in object played by two
    const char* mode;    ///< the two-player mode it offers
    const char* only;    ///< the object line ("base" of Puzzles+Shapes) made to offer mode alone, "" for as built in
    const char* before;  ///< an object won first by one player, which unlocks the object ("" for none)
    const char* beforeMode;
    bool byFigure;  ///< the players leave the won game by a tap on the finished figure, not on the way-out button
};

void PrintTo(const TwoPlayersCase& c, std::ostream* out) { *out << c.mode << " on " << c.object; }

// Taps object, chooses modeId and waits until play has begun; an empty text, else what went wrong.
std::string startGame(AppHarness& app, const std::string& object, const std::string& modeId) {
    if (std::string e = tapObject(app, object); !e.empty()) return e;
    if (std::string e = chooseAndPlay(app, modeId); !e.empty()) return e;
    if (!app.gameView().gameSettings() || app.gameView().gameSettings()->id() != modeId) return "another mode runs";
    return "";
}

// A stage point on the finished figure near its middle, or nothing when none is found.
std::optional<glm::dvec2> onTheFigure(AppHarness& app) {
    const auto& figure = app.gameView().setup().paddedObject();
    const gfx::View* view = app.gameView().view();
    if (!figure || !view) return std::nullopt;
    const glm::vec3 middle = view->project(figure->position());
    for (int r = 0; r <= 200; r += 10)
        for (int dy = -r; dy <= r; dy += 10)
            for (int dx = -r; dx <= r; dx += 10)
                if (figure->getMouseOver(*view, middle.x + dx, middle.y + dy))
                    return glm::dvec2(middle.x + dx, middle.y + dy);
    return std::nullopt;
}

// Leaves a finished game, by a tap on its way-out button or on the finished figure, and waits for the browser;
// an empty text, else what went wrong.
std::string leaveGame(AppHarness& app, bool byFigure = false) {
    GameScreen& game = app.gameScreen();
    if (!app.runUntil([&] { return app.centreOf(*game.hud().continueButton()).has_value() && game.hud().continueButton()->enabled(); }, 10))
        return "the way out never showed";
    if (byFigure) {
        const std::optional<glm::dvec2> at = onTheFigure(app);
        if (!at) return "no point on the finished figure";
        app.tap(at->x, at->y);
    } else {
        app.tapNode(*game.hud().continueButton());
    }
    if (!waitForBrowser(app, 10)) return "the browser did not come back (screen \"" + app.screen() + "\")";
    return "";
}

// The middle of a player's shown pads on stage, or nothing while none shows.
std::optional<double> padsX(AppHarness& app, Player& player) {
    double sum = 0;
    int n = 0;
    for (const auto& stage : {player.band(), player.floor()})
        if (stage)
            for (const auto& pad : stage->getAllPads())
                if (pad->visible()) sum += pad->screenPosition(*app.gameView().view()).x, ++n;
    if (n == 0) return std::nullopt;
    return sum / n;
}

int32_t rowScore(const ResultTable& table, ResultTable::Cell cell) {
    const auto& lines = table.lines();
    const auto at = std::find(lines.begin(), lines.end(), "score");
    if (at == lines.end()) return -1;
    const std::string& text = table.cell(size_t(at - lines.begin()), cell);
    return text.empty() ? -1 : std::stoi(text);
}

class TwoPlayersE2E : public testing::TestWithParam<TwoPlayersCase> {};

// Both players win the game together, each with its own finger on its own side; each one's score shows on
// its own panel and is the one the results step took for it, and the disk holds only the played-by-two mark.
TEST_P(TwoPlayersE2E, WonByTwoFingersEachScoreShowsOnItsSideAndOnlyThePlayedByTwoMarkIsStored) {
    const TwoPlayersCase& c = GetParam();
    std::unique_ptr<ScratchCatalogue> catalogue;
    if (std::string(c.only) != "") {
        catalogue = std::make_unique<ScratchCatalogue>();
        ASSERT_TRUE(catalogue->setModes("Puzzles+Shapes.txt", c.only, c.mode, c.mode));
    }
    AppHarness app(W, H);
    ASSERT_TRUE(app.ok()) << app.error();
    app.stage().setHasTouch(true);
    app.setTapsForClicks(true);  // every button is tapped with a finger
    app.run(2.5);                // the start picture gives way by itself
    ASSERT_TRUE(waitForBrowser(app)) << app.errors();
    ASSERT_NE(Settings::Instance(), nullptr);
    EXPECT_EQ(Settings::Instance()->control(), Settings::ControlRightHand)
        << "a touch device starts with touch control, the right hand";

    if (std::string(c.before) != "") {
        // One player first, with one finger: the win unlocks the object of two.
        ASSERT_EQ(startGame(app, c.before, c.beforeMode), "") << app.errors();
        EXPECT_TRUE(app.gameView().pointer().touchActive()) << "the game reads the fingers";
        app.run(2.5);
        AppPlayer::Taps taps;
        ASSERT_EQ(AppPlayer::tapToTheEnd(app, taps), "") << app.errors();
        ASSERT_EQ(leaveGame(app), "") << app.errors();
        EXPECT_GT(resultsOnDisk(app)->getScore(c.before), 0) << "the one-player game by touch is stored";
    }
    EXPECT_EQ(Results::Instance().getState(c.object) & ResultState::RESULT_STATE_MULTIPLAYER, 0u);

    ASSERT_EQ(startGame(app, c.object, c.mode), "") << app.errors();
    Quadrel3D& view = app.gameView();
    ASSERT_EQ(view.setup().gamePlayers().size(), 2u);
    EXPECT_TRUE(view.pointer().touchActive()) << "the game reads the fingers";
    app.run(2.5);  // the HUD flies in, the pads come
    GameScreen& game = app.gameScreen();
    const auto panel0 = app.centreOf(*game.hud().infoPanels()[0]);
    const auto panel1 = app.centreOf(*game.hud().infoPanels()[1]);
    ASSERT_TRUE(panel0 && panel1) << "each player has a panel";
    EXPECT_NE(panel0->x < W / 2.0, panel1->x < W / 2.0) << "the two panels stand at opposite sides";
    for (size_t p = 0; p < 2; ++p) {
        Player& player = *view.setup().gamePlayers()[p];
        ASSERT_TRUE(app.runUntil([&] { return padsX(app, player).has_value(); }, 10)) << "pads of player " << p;
        const double panelX = (p == 0 ? panel0 : panel1)->x;
        EXPECT_EQ(*padsX(app, player) < W / 2.0, panelX < W / 2.0) << "player " << p << "'s pads lie on its side";
    }

    // The game reads the fingers only: a mouse click on a resting correct pad sets nothing (the mouse events a
    // touch device makes of a finger must not count a tap twice).
    const std::shared_ptr<PadObject> correct = AppPlayer::restingCorrectPad(app, 0);
    ASSERT_NE(correct, nullptr);
    const int32_t before = view.frameLoop().remainingPads();
    AppPlayer::clickPad(app, *correct);
    app.run(3);  // a correct pad flies into its cell
    EXPECT_EQ(view.frameLoop().remainingPads(), before) << "a mouse click set a pad in a game played by touch";
    EXPECT_TRUE(AppPlayer::restingCorrectPad(app, 0).get() == correct.get()) << "the pad is still to be found";

    AppPlayer::Taps taps;
    const int32_t total = view.frameLoop().remainingPads();
    ASSERT_EQ(AppPlayer::tapToTheEnd(app, taps, total / 2), "") << app.errors();
    app.run(0.5);

    ASSERT_EQ(AppPlayer::tapToTheEnd(app, taps), "") << app.errors();
    EXPECT_TRUE(view.frameLoop().finished());
    EXPECT_GT(taps.perPlayer[0], 0);
    EXPECT_GT(taps.perPlayer[1], 0);
    EXPECT_GT(taps.whileDown, 0) << "a player tapped while the other's finger was down";
    EXPECT_LE(taps.misses, 2) << "a tap on a resting correct pad sets it";

    // What the players see: each one's score counted up on its own panel.
    int32_t score[2];
    for (size_t p = 0; p < 2; ++p) {
        score[p] = view.setup().gamePlayers()[p]->score();
        EXPECT_GT(score[p], 0) << "player " << p << " scored";
        EXPECT_EQ(game.hud().infoPanels()[p]->textScore(), score[p]) << "panel " << p << " shows its player's score";
    }
    ASSERT_EQ(leaveGame(app, c.byFigure), "") << app.errors();

    // The results step took the same scores: the right column the first player's, the left the second's, so
    // the winner is the same player.
    const ResultTable& table = app.quadrel().achievementScreen().table();
    EXPECT_EQ(table.players(), 2u);
    const int32_t right = rowScore(table, ResultTable::RIGHT_SCORE), left = rowScore(table, ResultTable::LEFT_SCORE);
    EXPECT_EQ(right, score[0]);
    EXPECT_EQ(left, score[1]);
    EXPECT_EQ(right >= left, score[0] >= score[1]) << "the winner";

    // On disk: played by two, no score or stars; the browser shows the object without stars.
    const std::unique_ptr<Results> disk = resultsOnDisk(app);
    EXPECT_NE(disk->getState(c.object) & ResultState::RESULT_STATE_MULTIPLAYER, 0u);
    EXPECT_EQ(disk->getState(c.object) & ResultState::RESULT_STATE_OPENED, 0u) << "not finished by one player";
    EXPECT_EQ(disk->getExperience(c.object), -1) << "never finished by one player: no stars";
    EXPECT_EQ(disk->getScore(c.object), 0) << "no score";
    EXPECT_EQ(disk->get4Stars(c.object), 0);
    EXPECT_EQ(disk->getGoldStars(c.object), 0);
    app.run(1.5);
    const std::shared_ptr<TouchButton> button = itemButton(app, c.object);
    ASSERT_NE(button, nullptr) << "the object shows on the browser's page again";
    EXPECT_EQ(button->experience(), -1) << "no stars in the browser";
    EXPECT_EQ(app.errors(), "");
}

INSTANTIATE_TEST_SUITE_P(
    , TwoPlayersE2E,
    testing::Values(TwoPlayersCase{"DualRelaxed", "Puzzles+Shapes+cross-3-3-2-10", "dualrelaxed", "",
                                   "Puzzles+Shapes+dice-2-2-2-8", "relaxedsearch", false},
                    TwoPlayersCase{"DualSearch", "Puzzles+Shapes+dice-2-2-2-8", "dualsearch", "dice-2-2-2-8", "", "", true}),
    platform::TestNames());

}  // namespace
}  // namespace quadrel
