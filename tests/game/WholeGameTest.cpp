// Whole games on the real parts: the test catalogue's smallest object (a flat
// cube of two cells, one of them set from the start) played in the real modes
// on the real game view, in-game screen, players and stages. A scripted player
// reads the game's state to choose a pad and to find where it and its cell
// show on screen, but acts only through the stage's mouse events, as a person
// would: it hovers the pad, presses, drags in steps onto the cell, releases.
// Multi Stack and Single Stack are each won with one drag; the search modes
// with one tap on the correct pad.
#include <gtest/gtest.h>

#include "IConveyor.h"
#include "components/InfoPanel.h"
#include "components/Scala.h"
#include "components/TouchButton.h"
#include "extras/ScoreExtra.h"
#include "game/Player.h"
#include "modes/ConveyorMode.h"
#include "modes/FlyToCenterMode.h"
#include "modes/GameOverMode.h"
#include "modes/GameOverOneMode.h"
#include "modes/StackMode.h"
#include "modes/StackSearchMode.h"
#include "modes/DualSearchMode.h"
#include "modes/RelaxedSearchMode.h"
#include "modes/TableSearchMode.h"
#include "pads/PadObject.h"
#include "pads/PaddedObject.h"
#include "screens/GameContinueScreen.h"
#include "support/PlayedGame.h"
#include "support/TestNames.h"

#include <functional>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace quadrel {
namespace {

const char* const kCube = "Fixture+Shapes+cube-2-1-1-2";

// A mode of kind M.
template <class M>
std::unique_ptr<IGameMode> make() {
    return std::make_unique<M>();
}

// Drags pad onto its cell through stage mouse events and returns the seconds since the last placement at the
// moment of the release.
double dragIntoCell(PlayedGame& g, const std::shared_ptr<PadObject>& pad) {
    const glm::dvec2 from = g.pointOn(*pad);
    g.move(from.x, from.y);  // the hover finds the pad under the pointer
    g.step();
    g.press(from.x, from.y);
    g.step();
    for (int i = 1; i <= 10; ++i) {
        const glm::dvec2 to = g.pixelOf(pad->destPosition());
        g.move(from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10);
        g.step();
    }
    const glm::dvec2 to = g.pixelOf(pad->destPosition());
    g.move(to.x, to.y);
    g.step();
    const double seconds = g.view.timeSinceLastConnect();  // the release is delivered before the clock moves on
    g.release(to.x, to.y);
    g.step();
    return seconds;
}

// A drag placement's drag time score: full marks within 4 s, then 10 points fewer per second, never below 0.
int32_t dragTimeScore(double seconds) { return int32_t(std::max(100 - std::max(seconds - 4, 0.0) * 100 / 10, 0.0)); }

// The star tier of a drag time score.
int32_t starTier(int32_t t) { return t >= 100 ? 4 : t >= 80 ? 3 : t >= 60 ? 2 : 1; }

// The stack modes whose pads are dragged from a floor row; both pay the star scale's reading times the pad count,
// halved, at the end.
struct DragModeCase {
    const char* name;
    std::function<std::unique_ptr<IGameMode>()> make;
};


const DragModeCase kDragModes[] = {{"MultiStack", make<GameOverMode>}, {"SingleStack", make<GameOverOneMode>}};

class WholeDragGame : public testing::TestWithParam<DragModeCase> {};

TEST_P(WholeDragGame, IsWonByDraggingTheLastPadIntoTheFigure) {
    PlayedGame g;
    const auto mode = GetParam().make();
    ASSERT_TRUE(g.start(kCube, *mode)) << g.errors();
    ASSERT_EQ(g.view.gamePlayers().size(), 1u);
    Player& player = *g.view.gamePlayers()[0];
    ASSERT_EQ(g.view.allPads(), 2);
    ASSERT_EQ(g.view.addedPads(), 1) << "the figure starts with one cell set";
    ASSERT_TRUE(g.stepUntil([&] { return player.groupConveyor().count() == 1; }, 2));
    const auto pad = player.groupConveyor().pads()[0];
    // A player waits until the pad has come to rest on its stage.
    glm::dvec3 last = pad->position();
    int steady = 0;
    ASSERT_TRUE(g.stepUntil([&] {
        const glm::dvec3 now = pad->position();
        steady = glm::length(now - last) < 1e-3 ? steady + 1 : 0;
        last = now;
        return pad->visible() && steady >= 5;
    }, 6)) << "the pad comes to rest on its stage";

    const double seconds = dragIntoCell(g, pad);
    EXPECT_EQ(g.view.addedPads(), 2) << "the pad is set into the figure";
    EXPECT_EQ(g.view.remainingPads(), 0);
    EXPECT_EQ(player.activePad(), nullptr);
    ASSERT_TRUE(g.stepUntil([&] { return g.view.finished(); }, 5)) << "the game ends once the points have landed; score " << player.score() << " released at " << seconds << " s; " << g.errors();

    // The placement: drag time score, no new pads, the floor row's 25 pad points (no gold star, no chain);
    // the end bonus: the star scale's reading above its bottom (the tier's stars above 0, bottom -25) times
    // the figure's 2 pads, halved.
    const int32_t t = dragTimeScore(seconds);
    const int32_t placement = t + 10 * 0 + 25;
    const int32_t endBonus = (starTier(t) + 25) * 2 / 2;
    EXPECT_EQ(player.score(), placement + endBonus) << "released " << seconds << " s after the set-up";
    g.run(1);
    EXPECT_EQ(g.screen->_infoPanels[0]->actScore(), placement + endBonus) << "the score panel shows it";

    // The way out shows 1.5 s after the end: a won game offers to continue.
    EXPECT_FALSE(g.screen->_continue->visible());
    g.run(0.6);
    EXPECT_TRUE(g.screen->_continue->visible());
    EXPECT_FALSE(g.screen->_retry->visible());
    EXPECT_EQ(g.errors().find("error"), std::string::npos) << g.errors();
}

// Waits until pad has come to rest where it shows; whether it did within seconds.
bool restOn(PlayedGame& g, const std::shared_ptr<PadObject>& pad, double seconds = 6) {
    glm::dvec3 last = pad->position();
    int steady = 0;
    return g.stepUntil([&] {
        const glm::dvec3 now = pad->position();
        steady = glm::length(now - last) < 1e-3 ? steady + 1 : 0;
        last = now;
        return pad->visible() && steady >= 5;
    }, seconds);
}

// The free modes: a placement earns 2 points per placed neighbour, the end pays the time left.
struct FreeModeCase {
    const char* name;
    std::function<std::unique_ptr<IGameMode>()> make;
    bool padRests;  ///< the pad comes to rest in a pipe; else it rides the band, and is taken from there
};

class WholeFreeGame : public testing::TestWithParam<FreeModeCase> {};

TEST_P(WholeFreeGame, IsWonScoringTheNeighboursAndTheTimeLeft) {
    PlayedGame g;
    const auto made = GetParam().make();
    IGameMode& mode = *made;
    ASSERT_TRUE(g.start(kCube, mode)) << g.errors();
    const double started = g.clock.nowMs();
    Player& player = *g.view.gamePlayers()[0];
    ASSERT_TRUE(g.stepUntil([&] { return player.groupConveyor().count() == 1; }, 2));
    const auto pad = player.groupConveyor().pads()[0];
    if (GetParam().padRests)
        ASSERT_TRUE(restOn(g, pad)) << "the pad comes to rest in its pipe";
    else
        ASSERT_TRUE(g.stepUntil([&] { return pad->visible() && player.band()->contains(pad); }, 3)) << "on the band";
    // These modes hand out score extras; one riding on the pad pays 150 once the pad is set.
    const bool scoreExtra = dynamic_cast<ScoreExtra*>(pad->special().get()) != nullptr;
    dragIntoCell(g, pad);
    const double gameSeconds = (g.clock.nowMs() - started) / 1000;
    EXPECT_EQ(g.view.remainingPads(), 0) << "the pad is set into the figure";
    ASSERT_TRUE(g.stepUntil([&] { return g.view.finished(); }, 5)) << g.errors();
    // 2 points for the one placed neighbour; the end bonus: a point for every started 5 s left under 18 s for
    // each of the 10 pads the figure's 2 round up to; the first score extra of a game pays 150.
    const int32_t secs = int32_t(gameSeconds);
    EXPECT_EQ(player.score(), 2 + (18 * 10 - secs + 4) / 5 + (scoreExtra ? 150 : 0)) << "after " << gameSeconds << " s";
    g.run(1);
    EXPECT_EQ(g.screen->_infoPanels[0]->actScore(), player.score());
    g.run(0.6);
    EXPECT_TRUE(g.screen->_continue->visible()) << "a won game offers to continue";
    EXPECT_EQ(g.errors().find("error"), std::string::npos) << g.errors();
}

TEST(WholeGame, FlyToCenterWonByTappingTheFlyingPad) {
    PlayedGame g;
    FlyToCenterMode mode;
    ASSERT_TRUE(g.start(kCube, mode)) << g.errors();
    Player& player = *g.view.gamePlayers()[0];
    // The band launches a correct pad now and then among dummies; the player waits for the real one.
    std::shared_ptr<PadObject> pad;
    ASSERT_TRUE(g.stepUntil([&] {
        for (const auto& real : player.band()->getAllPads())
            if (real->visible()) pad = real;
        return pad != nullptr;
    }, 30)) << "a correct pad flies";
    const double launched = g.clock.nowMs();
    const glm::dvec2 at = g.pointOn(*pad);
    g.move(at.x, at.y);
    g.step();
    g.press(at.x, at.y);
    g.step();
    g.release(at.x, at.y);
    g.step();
    const double flown = (g.clock.nowMs() - launched) / 1000;
    ASSERT_TRUE(g.stepUntil([&] { return g.view.finished(); }, 5)) << "the tapped pad flies into its cell; " << g.errors();
    EXPECT_EQ(g.view.remainingPads(), 0);
    // Tapped within 2 s of its launch: the full time score of 100, four stars and the 25 pad points; the end
    // bonus is the star scale's reading above its bottom (4 + 25) times the 2 pads, halved.
    ASSERT_LT(flown, 2);
    EXPECT_EQ(player.score(), 100 + 25 + (4 + 25) * 2 / 2);
    g.run(1);
    EXPECT_EQ(g.screen->_infoPanels[0]->actScore(), player.score());
    g.run(0.6);
    EXPECT_TRUE(g.screen->_continue->visible());
    EXPECT_EQ(g.errors().find("error"), std::string::npos) << g.errors();
}

// The search modes hide the correct pad among dummies; the player finds the real one and taps it.
class WholeSearchGame : public testing::TestWithParam<DragModeCase> {};

TEST_P(WholeSearchGame, IsWonByTappingTheCorrectPad) {
    PlayedGame g;
    const auto made = GetParam().make();
    IGameMode& mode = *made;
    ASSERT_TRUE(g.start(kCube, mode)) << g.errors();
    Player& player = *g.view.gamePlayers()[0];
    std::shared_ptr<PadObject> pad;
    ASSERT_TRUE(g.stepUntil([&] {
        for (const auto& stage : {player.band(), player.floor()})
            for (const auto& real : stage->getAllPads())
                if (real->visible()) pad = real;
        return pad != nullptr;
    }, 10)) << "the correct pad shows; " << g.errors();
    ASSERT_TRUE(restOn(g, pad)) << "the pad comes to rest in its pipe";
    const glm::dvec2 at = g.pointOn(*pad);
    g.move(at.x, at.y);
    g.step();
    g.press(at.x, at.y);
    g.step();
    g.release(at.x, at.y);
    g.step();
    ASSERT_TRUE(g.stepUntil([&] { return g.view.finished(); }, 5)) << "the tapped pad goes into its cell; " << g.errors();
    EXPECT_EQ(g.view.remainingPads(), 0);
    EXPECT_GT(player.score(), 0) << GetParam().name;
    g.run(1);
    EXPECT_EQ(g.screen->_infoPanels[0]->actScore(), player.score()) << "the score panel shows it";
    g.run(0.6);
    EXPECT_TRUE(g.screen->_continue->visible()) << "a won game offers to continue";
    EXPECT_EQ(g.errors().find("error"), std::string::npos) << g.errors();
}

// Dual Search: two players share the screen, each with its own pipes; the first to tap its correct pad sets the
// figure's one open cell and wins it.
TEST(WholeGame, DualSearchWonByTheFirstPlayerTappingItsCorrectPad) {
    PlayedGame g;
    DualSearchMode mode;
    ASSERT_TRUE(g.start(kCube, mode)) << g.errors();
    ASSERT_EQ(g.view.gamePlayers().size(), 2u);
    Player& player = *g.view.gamePlayers()[0];
    std::shared_ptr<PadObject> pad;
    ASSERT_TRUE(g.stepUntil([&] {
        for (const auto& real : player.band()->getAllPads())
            if (real->visible()) pad = real;
        return pad != nullptr;
    }, 10)) << "the first player's correct pad shows; " << g.errors();
    ASSERT_TRUE(restOn(g, pad)) << "the pad comes to rest in its pipe";
    const glm::dvec2 at = g.pointOn(*pad);
    g.move(at.x, at.y);
    g.step();
    g.press(at.x, at.y);
    g.step();
    g.release(at.x, at.y);
    g.step();
    ASSERT_TRUE(g.stepUntil([&] { return g.view.finished(); }, 5)) << "the tapped pad goes into its cell; " << g.errors();
    EXPECT_EQ(g.view.remainingPads(), 0);
    EXPECT_GT(player.score(), 0);
    // The second player set nothing: only the end bonus of its untouched star scale, (0 + 25) × 2 pads, quartered.
    EXPECT_EQ(g.view.gamePlayers()[1]->score(), 25 * 2 / 4);
    EXPECT_GT(player.score(), g.view.gamePlayers()[1]->score());
    g.run(1);
    EXPECT_EQ(g.screen->_infoPanels[0]->actScore(), player.score()) << "the first player's panel shows its score";
    g.run(0.6);
    EXPECT_TRUE(g.screen->_continue->visible()) << "a won game offers to continue";
    EXPECT_EQ(g.errors().find("error"), std::string::npos) << g.errors();
}

const DragModeCase kSearchModes[] = {{"StackSearch", make<StackSearchMode>},
                                     {"RelaxedSearch", make<RelaxedSearchMode>},
                                     {"TableSearch", make<TableSearchMode>}};
INSTANTIATE_TEST_SUITE_P(Modes, WholeSearchGame, testing::ValuesIn(kSearchModes), platform::TestNames());

// Conveyor's band runs along the top of the screen under the first info panel, which lets the press through.
const FreeModeCase kFreeModes[] = {{"Stack", make<StackMode>, true}, {"Conveyor", make<ConveyorMode>, false}};
INSTANTIATE_TEST_SUITE_P(Modes, WholeFreeGame, testing::ValuesIn(kFreeModes), platform::TestNames());

// Drags pad from where it shows and lets it go at stage pixel (x, y).
void dragTo(PlayedGame& g, const std::shared_ptr<PadObject>& pad, double x, double y) {
    const glm::dvec2 from = g.pointOn(*pad);
    g.move(from.x, from.y);
    g.step();
    g.press(from.x, from.y);
    g.step();
    for (int i = 1; i <= 10; ++i) {
        g.move(from.x + (x - from.x) * i / 10, from.y + (y - from.y) * i / 10);
        g.step();
    }
    g.release(x, y);
    g.step();
}

TEST(WholeGame, SingleStackLostByTimeoutsOffersToContinueThenEndsLost) {
    // A player who drops every pad beside the figure: each falls onto the sliding row, reaches its end and is
    // set automatically at a cost of 6 stars; the fifth sinks the scale below its bottom.
    PlayedGame g;
    GameOverOneMode mode;
    ASSERT_TRUE(g.start("Fixture+Flat+ring-4-4-1-12", mode, 4)) << g.errors();
    Player& player = *g.view.gamePlayers()[0];
    const int32_t cells = g.view.allPads();
    int32_t dropped = 0;
    ASSERT_TRUE(g.stepUntil([&] {
        if (g.app.getScreen() == "game-continue") return true;
        std::shared_ptr<PadObject> pad;
        for (const auto& shown : player.band()->getAllPads())
            if (shown->visible()) pad = shown;
        if (pad && !player.activePad()) {
            dragTo(g, pad, 100, 600);
            ++dropped;
        }
        return false;
    }, 90)) << "the scale sank below its bottom; " << g.errors();
    EXPECT_GE(dropped, 5);
    EXPECT_FALSE(g.view.finished()) << "the offer comes first";
    EXPECT_LT(g.view.addedPads(), cells) << "the figure is not complete";
    EXPECT_TRUE(g.screen->_scalas[0]->gameOver());
    EXPECT_EQ(player.score(), 0) << "automatic placements score nothing";

    // Declining the offer ends the game as lost: the game-over picture, then cancel and retry.
    g.app.gameContinueScreen().onBack(nullptr);
    EXPECT_EQ(g.app.getScreen(), "game");
    EXPECT_TRUE(g.view.finished());
    g.step();
    EXPECT_TRUE(g.screen->_gameover->visible());
    EXPECT_FALSE(g.screen->_retry->visible());
    g.run(1.6);
    EXPECT_TRUE(g.screen->_retry->visible());
    EXPECT_TRUE(g.screen->_cancel->visible());
    EXPECT_FALSE(g.screen->_continue->visible());
    EXPECT_EQ(g.errors().find("error"), std::string::npos) << g.errors();
}

INSTANTIATE_TEST_SUITE_P(Modes, WholeDragGame, testing::ValuesIn(kDragModes), platform::TestNames());

} // namespace
} // namespace quadrel
