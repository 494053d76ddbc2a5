// Whole games on the real parts: the test catalogue's smallest object (a flat
// cube of two cells, one of them set from the start) played in the real modes
// on the real game view, in-game screen, players and stages. A scripted player
// reads the game's state to choose a pad and to find where it and its cell
// show on screen, but acts only through the stage's mouse events, as a person
// would: it hovers the pad, presses, drags in steps onto the cell, releases.
// Multi Stack and Single Stack are each won with one drag; the search modes
// with one tap on the correct pad.
#include <gtest/gtest.h>

#include "view/IConveyor.h"
#include "core/PadFlags.h"
#include "hud/InfoPanel.h"
#include "hud/Scala.h"
#include "hud/TouchButton.h"
#include "stages/ClickPipeConveyor.h"
#include "stages/ClickTableConveyor.h"
#include "stages/PipeConveyor.h"
#include "view/ScoreExtra.h"
#include "view/Player.h"
#include "modes/ConveyorMode.h"
#include "modes/FlyToCenterMode.h"
#include "modes/GameOverMode.h"
#include "modes/GameOverOneMode.h"
#include "modes/StackMode.h"
#include "modes/StackSearchMode.h"
#include "modes/DualRelaxedMode.h"
#include "modes/DualSearchMode.h"
#include "modes/RelaxedSearchMode.h"
#include "modes/TableSearchMode.h"
#include "figure/PadObj.h"
#include "figure/PadObject.h"
#include "figure/PaddedObject.h"
#include "view/GameContinueScreen.h"
#include "support/PadHand.h"
#include "support/PlayedGame.h"
#include "support/TestNames.h"

#include <functional>
#include <optional>

#include <algorithm>
#include <cmath>
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DSetup.h"

namespace quadrel {
namespace {

const char* const CUBE = "Fixture+Shapes+cube-2-1-1-2";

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
    const double seconds = g.view.frameLoop().timeSinceLastConnect();  // the release is delivered before the clock moves on
    g.release(to.x, to.y);
    g.step();
    return seconds;
}

// Waits until pad shows and stands still where it shows; whether it did within six seconds.
bool restOn(PlayedGame& g, const std::shared_ptr<PadObject>& pad) { return PadHand::restOn(g, pad, 6, PadHand::STILL); }

// A drag placement's drag time score: full marks within 4 s, then 10 points fewer per second, never below 0.
int32_t dragTimeScore(double seconds) { return int32_t(std::max(100 - std::max(seconds - 4, 0.0) * 100 / 10, 0.0)); }

// The star tier of a drag time score.
int32_t starTier(int32_t t) { return t >= 100 ? 4 : t >= 80 ? 3 : t >= 60 ? 2 : 1; }

// The stage that judges the player's taps and times its search: the band's pipes or the floor's table.
double searchTimer(Player& player) {
    if (auto* pipes = dynamic_cast<ClickPipeConveyor*>(player.band().get())) return pipes->searchTime();
    if (auto* table = dynamic_cast<ClickTableConveyor*>(player.floor().get())) return table->searchTime();
    return -1;
}

// A real pad of the player that shows (in its pipes or on its table), or null.
std::shared_ptr<PadObject> shownRealPad(Player& player) {
    std::shared_ptr<PadObject> pad;
    for (const auto& stage : {player.band(), player.floor()})
        for (const auto& real : stage->getAllPads())
            if (real->visible()) pad = real;
    return pad;
}

// Taps pad where it shows (hover, press, release) and returns owner's search timer at the release, which judges
// the tap (the release is delivered before the clock moves on).
double tap(PlayedGame& g, Player& owner, const std::shared_ptr<PadObject>& pad) {
    const glm::dvec2 at = g.pointOn(*pad);
    g.move(at.x, at.y);
    g.step();
    g.press(at.x, at.y);
    g.step();
    const double seconds = searchTimer(owner);
    g.release(at.x, at.y);
    g.step();
    return seconds;
}

// A tap's time score: full marks within 2 s of the search's start, then 10 points fewer per second, never below 0.
int32_t tapTimeScore(double seconds) { return int32_t(std::max(100 - std::max(seconds - 2, 0.0) * 100 / 10, 0.0)); }

// The end of a won game as every mode shows it: the player's panel reaches its score, and 1.5 s after the end the
// way out offers to continue.
void expectWonGameShown(PlayedGame& g, const Player& player) {
    g.run(1);
    EXPECT_EQ(g.screen->hud().infoPanels()[player.index()]->actScore(), player.score()) << "the score panel shows it";
    EXPECT_FALSE(g.screen->hud().continueButton()->visible()) << "not yet";
    g.run(0.6);
    EXPECT_TRUE(g.screen->hud().continueButton()->visible()) << "a won game offers to continue";
    EXPECT_EQ(g.errors().find("error"), std::string::npos) << g.errors();
}

// The stack modes whose pads are dragged from a floor row; both pay the star scale's reading times the pad count,
// halved, at the end.
struct DragModeCase {
    const char* name;
    std::function<std::unique_ptr<IGameMode>()> make;
};


const DragModeCase DRAG_MODES[] = {{"MultiStack", make<GameOverMode>}, {"SingleStack", make<GameOverOneMode>}};

class WholeDragGame : public testing::TestWithParam<DragModeCase> {};

TEST_P(WholeDragGame, IsWonByDraggingTheLastPadIntoTheFigure) {
    PlayedGame g;
    const auto mode = GetParam().make();
    ASSERT_TRUE(g.start(CUBE, *mode)) << g.errors();
    ASSERT_EQ(g.view.setup().gamePlayers().size(), 1u);
    Player& player = *g.view.setup().gamePlayers()[0];
    ASSERT_EQ(g.view.frameLoop().allPads(), 2);
    ASSERT_EQ(g.view.frameLoop().addedPads(), 1) << "the figure starts with one cell set";
    ASSERT_TRUE(g.stepUntil([&] { return player.groupConveyor().count() == 1; }, 2));
    const auto pad = player.groupConveyor().pads()[0];
    ASSERT_TRUE(restOn(g, pad)) << "a player waits until the pad has come to rest on its stage";

    const double seconds = dragIntoCell(g, pad);
    EXPECT_EQ(g.view.frameLoop().addedPads(), 2) << "the pad is set into the figure";
    EXPECT_EQ(g.view.frameLoop().remainingPads(), 0);
    EXPECT_EQ(player.activePad(), nullptr);
    ASSERT_TRUE(g.stepUntil([&] { return g.view.frameLoop().finished(); }, 5)) << "the game ends once the points have landed; score " << player.score() << " released at " << seconds << " s; " << g.errors();

    // The placement: drag time score, no new pads, the floor row's 25 pad points (no gold star, no chain);
    // the end bonus: the star scale's reading above its bottom (the tier's stars above 0, bottom -25) times
    // the figure's 2 pads, halved.
    const int32_t t = dragTimeScore(seconds);
    const int32_t placement = t + 10 * 0 + 25;
    const int32_t endBonus = (starTier(t) + 25) * 2 / 2;
    EXPECT_EQ(player.score(), placement + endBonus) << "released " << seconds << " s after the set-up";
    expectWonGameShown(g, player);
    EXPECT_FALSE(g.screen->hud().retry()->visible());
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
    ASSERT_TRUE(g.start(CUBE, mode)) << g.errors();
    const double started = g.clock.nowMs();
    Player& player = *g.view.setup().gamePlayers()[0];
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
    EXPECT_EQ(g.view.frameLoop().remainingPads(), 0) << "the pad is set into the figure";
    ASSERT_TRUE(g.stepUntil([&] { return g.view.frameLoop().finished(); }, 5)) << g.errors();
    // 2 points for the one placed neighbour; the end bonus: a point for every started 5 s left under 18 s for
    // each of the 10 pads the figure's 2 round up to; the first score extra of a game pays 150.
    const int32_t secs = int32_t(gameSeconds);
    EXPECT_EQ(player.score(), 2 + (18 * 10 - secs + 4) / 5 + (scoreExtra ? 150 : 0)) << "after " << gameSeconds << " s";
    expectWonGameShown(g, player);
}

TEST(WholeGame, FlyToCenterWonByTappingTheFlyingPad) {
    PlayedGame g;
    FlyToCenterMode mode;
    ASSERT_TRUE(g.start(CUBE, mode)) << g.errors();
    Player& player = *g.view.setup().gamePlayers()[0];
    // The band launches a correct pad now and then among dummies; the player waits for the real one.
    std::shared_ptr<PadObject> pad;
    ASSERT_TRUE(g.stepUntil([&] {
        for (const auto& real : player.band()->getAllPads())
            if (real->visible()) pad = real;
        return pad != nullptr;
    }, 30)) << "a correct pad flies";
    const double launched = g.clock.nowMs();
    tap(g, player, pad);
    const double flown = (g.clock.nowMs() - launched) / 1000;
    ASSERT_TRUE(g.stepUntil([&] { return g.view.frameLoop().finished(); }, 5)) << "the tapped pad flies into its cell; " << g.errors();
    EXPECT_EQ(g.view.frameLoop().remainingPads(), 0);
    // Tapped within 2 s of its launch: the full time score of 100, four stars and the 25 pad points; the end
    // bonus is the star scale's reading above its bottom (4 + 25) times the 2 pads, halved.
    ASSERT_LT(flown, 2);
    EXPECT_EQ(player.score(), 100 + 25 + (4 + 25) * 2 / 2);
    expectWonGameShown(g, player);
}

// The search modes hide the correct pad among dummies; the player finds the real one and taps it.

// The pads in a band's pipes, pipe by pipe; whether none of them moves.
PadList pipePads(const ClickPipeConveyor& band) {
    PadList all;
    for (size_t i = 0; i < ClickPipeConveyor::PIPE_COUNT; ++i)
        for (const auto& pad : band.pipe(i).getAllPads()) all.push_back(pad);
    return all;
}
bool pipesAtRest(const ClickPipeConveyor& band) {
    for (size_t i = 0; i < ClickPipeConveyor::PIPE_COUNT; ++i)
        if (band.pipe(i).hasFallingPads()) return false;
    return !pipePads(band).empty();
}

// The band's correct pad (its real pad of the open cell) in its pipes, or a dummy pad there; null when none shows.
std::shared_ptr<PadObject> correctIn(ClickPipeConveyor& band) {
    const PadList real = band.getAllPads();
    for (const auto& pad : pipePads(band))
        if (pad->padObj()->isOpen() && std::find(real.begin(), real.end(), pad) != real.end()) return pad;
    return nullptr;
}
std::shared_ptr<PadObject> dummyIn(ClickPipeConveyor& band) {
    const PadList real = band.getAllPads();
    for (const auto& pad : pipePads(band))
        if (pad->visible() && std::find(real.begin(), real.end(), pad) == real.end()) return pad;
    return nullptr;
}

// A player's part in one search: its own correct tap at the search time given, or none (the search was lost to
// the other player or ran out).
using SearchPart = std::optional<double>;

// Points of a player's searches in the pipes from a star scale at start: each own tap pays its time score (halved
// after the placement help), the 25 pad points, 100 when a four-star tap follows a four-star tap of the previous
// search, 25 for each star that lands on a full scale; a search without an own tap ends the chain. Returns the
// points with the scale's reading at the end.
std::pair<int32_t, int32_t> tapPoints(const std::vector<SearchPart>& searches, bool help, int32_t start = 0) {
    int32_t points = 0, scale = start, chain = 0;
    for (const SearchPart& t : searches) {
        if (!t) {
            chain = 0;
            continue;
        }
        const int32_t score = help ? tapTimeScore(*t) >> 1 : tapTimeScore(*t);
        const int32_t stars = starTier(score);
        const int32_t gold = std::max(0, scale + stars - 25);
        scale = std::min(25, scale + stars);
        points += score + 25 + 25 * gold + (stars == 4 && chain > 0 ? 100 : 0);
        chain = stars == 4 ? chain + 1 : 0;
    }
    return {points, scale};
}

// How a mode pays its one-player search.
enum class Payment {
    Pipes,  ///< the tap pays its time score (halved after the placement help) and 25; the end the scale times 2 pads, halved
    Table,  ///< the tap pays nothing at once; the end pays the scale plus 1, halved, times 4 per judged tap
};

struct SearchCase {
    const char* name;
    std::function<std::unique_ptr<IGameMode>()> make;
    Payment payment;
    double wait;           ///< seconds the player looks on once the correct pad has come to rest
    bool taps;             ///< else the player leaves the search alone until it runs out
    int32_t timeoutStars;  ///< the stars a search left alone costs
};

class WholeSearchGame : public testing::TestWithParam<SearchCase> {};

TEST_P(WholeSearchGame, IsWonScoringTheTapByTheSearchTimer) {
    const SearchCase& c = GetParam();
    PlayedGame g;
    const auto mode = c.make();
    ASSERT_TRUE(g.start(CUBE, *mode)) << g.errors();
    Player& player = *g.view.setup().gamePlayers()[0];
    std::shared_ptr<PadObject> pad;
    ASSERT_TRUE(g.stepUntil([&] { return (pad = shownRealPad(player)) != nullptr; }, 10)) << "the correct pad shows; " << g.errors();
    ASSERT_TRUE(restOn(g, pad)) << "the pad comes to rest";
    g.run(c.wait);
    const bool help = (g.view.gameFlags() & PadFlags::FLAG_FILL_EMPTY_PADS_ALPHA) != 0;
    double seconds = -1;
    if (c.taps) seconds = tap(g, player, pad);
    ASSERT_TRUE(g.stepUntil([&] { return g.view.frameLoop().finished(); }, 15)) << "the pad goes into its cell; " << g.errors();
    EXPECT_EQ(g.view.frameLoop().remainingPads(), 0);

    // The tap: its time score by the search timer, halved in the pipes when the placement help was on; its star
    // tier moves the scale up from 0. A search left alone places the pad for nothing at its cost in stars.
    int32_t score = c.taps ? tapTimeScore(seconds) : 0;
    if (c.taps && help && c.payment == Payment::Pipes) score >>= 1;
    const int32_t stars = c.taps ? starTier(score) : -c.timeoutStars;
    const int32_t reading = stars + 25;  // the scale above its bottom
    const int32_t expected = c.payment == Payment::Pipes ? (c.taps ? score + 25 : 0) + reading * 2 / 2
                                                         : (reading + 1) / 2 * 4 * (c.taps ? 1 : 0);
    EXPECT_EQ(player.score(), expected) << c.name << ": tapped at " << seconds << " s into the search";
    expectWonGameShown(g, player);
}

const SearchCase SEARCH_MODES[] = {
    {"StackSearchAtOnce", make<StackSearchMode>, Payment::Pipes, 0, true, 3},
    {"StackSearchAfterThreeSeconds", make<StackSearchMode>, Payment::Pipes, 3, true, 3},
    {"StackSearchLeftAlone", make<StackSearchMode>, Payment::Pipes, 13, false, 3},
    {"RelaxedSearchAtOnce", make<RelaxedSearchMode>, Payment::Pipes, 0, true, 0},
    {"RelaxedSearchAfterFiveSeconds", make<RelaxedSearchMode>, Payment::Pipes, 5, true, 0},
    {"RelaxedSearchLeftAlone", make<RelaxedSearchMode>, Payment::Pipes, 13, false, 0},
    {"TableSearchAtOnce", make<TableSearchMode>, Payment::Table, 0, true, 3},
    {"TableSearchAfterEightSeconds", make<TableSearchMode>, Payment::Table, 8, true, 3},
    {"TableSearchLeftAlone", make<TableSearchMode>, Payment::Table, 13, false, 3},
};
INSTANTIATE_TEST_SUITE_P(Modes, WholeSearchGame, testing::ValuesIn(SEARCH_MODES), platform::TestNames());

// A real pad of the player's open cell that shows (in its pipes or on its table), or null.
std::shared_ptr<PadObject> shownOpenPad(Player& player) {
    for (const auto& stage : {player.band(), player.floor()})
        for (const auto& real : stage->getAllPads())
            if (real->visible() && real->padObj() && real->padObj()->isOpen()) return real;
    return nullptr;
}

class WholeSearchGameOnARing : public testing::TestWithParam<SearchCase> {};

TEST_P(WholeSearchGameOnARing, IsPlayedThroughTappingEachCorrectPadOnceItRests) {
    // Every search of a figure of many cells ends with a tap (but the first, in the cases that leave it alone):
    // the taps' four-star chain and the gold stars of a full scale add up, in the pipes to the player's score,
    // on the table only to the cells' own scores.
    const SearchCase& c = GetParam();
    PlayedGame g;
    const auto mode = c.make();
    ASSERT_TRUE(g.start("Fixture+Flat+ring-4-4-1-12", *mode)) << g.errors();
    Player& player = *g.view.setup().gamePlayers()[0];
    const bool help = (g.view.gameFlags() & PadFlags::FLAG_FILL_EMPTY_PADS_ALPHA) != 0;
    const int32_t cells = g.view.frameLoop().remainingPads();
    std::vector<SearchPart> taps;
    int32_t scaleAfterFirst = 0;
    ASSERT_TRUE(g.stepUntil([&] {
        if (g.view.frameLoop().finished()) return true;
        if (!c.taps && taps.empty()) {
            if (g.view.frameLoop().remainingPads() == cells) return false;  // the first search runs out
            scaleAfterFirst = g.screen->hud().scalas()[0]->getFuturePointer();
            taps.push_back(std::nullopt);
        }
        if (g.view.frameLoop().remainingPads() != cells - int32_t(taps.size())) return false;  // the last tapped pad flies
        // A player taps what shows at rest: in the pipes once no pad falls into them or slides down (pads of a
        // fill wait above the screen for their turn).
        const auto* pipes = dynamic_cast<const ClickPipeConveyor*>(player.band().get());
        if (pipes && !pipesAtRest(*pipes)) return false;
        const auto pad = shownOpenPad(player);
        if (!pad || !restOn(g, pad)) return false;
        g.run(c.wait);
        taps.push_back(tap(g, player, pad));
        return false;
    }, 200)) << taps.size() << " of " << cells << " set; " << g.errors();
    EXPECT_EQ(int32_t(taps.size()), cells);
    const int32_t start = c.taps ? 0 : -c.timeoutStars;
    EXPECT_EQ(scaleAfterFirst, start) << "what the search left alone cost";
    const auto [points, scale] = tapPoints(taps, help && c.payment == Payment::Pipes, start);
    EXPECT_EQ(g.screen->hud().scalas()[0]->getFuturePointer(), scale);
    const int32_t reading = scale + 25;
    const int32_t judged = int32_t(std::count_if(taps.begin(), taps.end(), [](const SearchPart& t) { return t.has_value(); }));
    const int32_t expected = c.payment == Payment::Pipes ? points + reading * g.view.frameLoop().allPads() / 2
                                                         : (reading + 1) / 2 * 4 * judged;
    EXPECT_EQ(player.score(), expected);
    expectWonGameShown(g, player);
}

// The search left alone costs: in the pipes 3 stars at 12 s; in the relaxed pipes at level 0 a dummy falls every
// 12 s for 1, 2, 3, 3 and 3 stars, and the correct pad is placed with the last; on the table 3 stars at 12 s.
const SearchCase RING_SEARCHES[] = {
    {"StackSearch", make<StackSearchMode>, Payment::Pipes, 0, true, 0},
    {"StackSearchFirstLeftAlone", make<StackSearchMode>, Payment::Pipes, 0, false, 3},
    {"RelaxedSearchAfterThreeSeconds", make<RelaxedSearchMode>, Payment::Pipes, 3, true, 0},
    {"RelaxedSearchFirstLeftAlone", make<RelaxedSearchMode>, Payment::Pipes, 0, false, 12},
    {"TableSearch", make<TableSearchMode>, Payment::Table, 0, true, 0},
    {"TableSearchFirstLeftAlone", make<TableSearchMode>, Payment::Table, 0, false, 3},
};
INSTANTIATE_TEST_SUITE_P(Modes, WholeSearchGameOnARing, testing::ValuesIn(RING_SEARCHES), platform::TestNames());

// The two-player searches: two players share the screen, each with its own pipes; the first to tap its correct
// pad sets the figure's one open cell and wins it.
class WholeDualGame : public testing::TestWithParam<DragModeCase> {};

TEST_P(WholeDualGame, IsWonByTheFirstPlayerTappingItsCorrectPad) {
    PlayedGame g;
    const auto mode = GetParam().make();
    ASSERT_TRUE(g.start(CUBE, *mode)) << g.errors();
    ASSERT_EQ(g.view.setup().gamePlayers().size(), 2u);
    Player& player = *g.view.setup().gamePlayers()[0];
    Player& other = *g.view.setup().gamePlayers()[1];
    std::shared_ptr<PadObject> pad;
    ASSERT_TRUE(g.stepUntil([&] { return (pad = shownRealPad(player)) != nullptr; }, 10)) << "the first player's correct pad shows; " << g.errors();
    ASSERT_TRUE(restOn(g, pad)) << "the pad comes to rest in its pipe";
    const bool help = (g.view.gameFlags() & PadFlags::FLAG_FILL_EMPTY_PADS_ALPHA) != 0;
    const double seconds = tap(g, player, pad);
    ASSERT_TRUE(g.stepUntil([&] { return g.view.frameLoop().finished(); }, 5)) << "the tapped pad goes into its cell; " << g.errors();
    EXPECT_EQ(g.view.frameLoop().remainingPads(), 0);
    // The tap: its time score (halved after the placement help) and 25; the end bonus of each player is its
    // scale's reading above the bottom times the figure's 2 pads, quartered. The second player set nothing.
    int32_t score = tapTimeScore(seconds);
    if (help) score >>= 1;
    EXPECT_EQ(player.score(), score + 25 + (starTier(score) + 25) * 2 / 4) << "tapped at " << seconds << " s";
    EXPECT_EQ(other.score(), 25 * 2 / 4);
    expectWonGameShown(g, player);
}

const DragModeCase DUAL_MODES[] = {{"DualSearch", make<DualSearchMode>}, {"DualRelaxed", make<DualRelaxedMode>}};
INSTANTIATE_TEST_SUITE_P(Modes, WholeDualGame, testing::ValuesIn(DUAL_MODES), platform::TestNames());

// A two-player search on a ring of cells: the game, both players, their pipes, whether the placement help is on
// and the cells left to set at the start.
struct RingForTwo {
    PlayedGame g;
    Player* players[2] = {};
    ClickPipeConveyor* bands[2] = {};
    bool help = false;
    int32_t cells = 0;

    /// Starts mode on the ring; whether play began with two players searching in pipes.
    bool start(IGameMode& mode) {
        if (!g.start("Fixture+Flat+ring-4-4-1-12", mode) || g.view.setup().gamePlayers().size() != 2) return false;
        for (size_t p = 0; p < 2; ++p) {
            players[p] = g.view.setup().gamePlayers()[p].get();
            bands[p] = dynamic_cast<ClickPipeConveyor*>(players[p]->band().get());
            if (!bands[p]) return false;
        }
        help = (g.view.gameFlags() & PadFlags::FLAG_FILL_EMPTY_PADS_ALPHA) != 0;
        cells = g.view.frameLoop().remainingPads();
        return true;
    }
};

TEST(WholeGame, DualSearchEndsWithTheSecondPlayerLostAndTheFirstWinning) {
    // The second player taps every dummy pad in its pipes: wrong taps cost 1, 2, 3, 3, ... stars and the cost
    // stays when the other player wins a cell, so its scale sinks below the bottom in the second search. The
    // first player waits until those taps are made, then taps its correct pad, and sets every cell of the figure.
    RingForTwo ring;
    DualSearchMode mode;
    ASSERT_TRUE(ring.start(mode)) << ring.g.errors();
    PlayedGame& g = ring.g;
    Player &first = *ring.players[0], &second = *ring.players[1];
    ClickPipeConveyor &band0 = *ring.bands[0], &band1 = *ring.bands[1];
    const bool help = ring.help;
    const int32_t cells = ring.cells;
    ASSERT_GE(cells, 3);
    std::vector<SearchPart> taps;
    int32_t wrongTaps = 0;
    int32_t setWhenLost = -1;
    ASSERT_TRUE(g.stepUntil([&] {
        if (g.view.frameLoop().finished()) return true;
        if (second.finished() && setWhenLost < 0) {
            setWhenLost = int32_t(taps.size());
            EXPECT_TRUE(g.screen->hud().gameovers()[1]->visible()) << "the lost player's game-over picture shows";
            EXPECT_FALSE(g.screen->hud().gameovers()[0]->visible());
            EXPECT_TRUE(g.screen->hud().retry()->visible());
            EXPECT_FALSE(g.view.frameLoop().finished()) << "the first player plays on";
        }
        if (!second.finished() && pipesAtRest(band1)) {
            if (const auto dummy = dummyIn(band1)) {
                tap(g, second, dummy);
                ++wrongTaps;
                return false;
            }
        }
        // The first player waits until the second has no dummy pad left to tap and its stars have landed.
        const Scala& scale1 = *g.screen->hud().scalas()[1];
        const bool secondDone =
            second.finished() || (!dummyIn(band1) && scale1.pointer() == scale1.getFuturePointer() &&
                                  scale1.getFuturePointer() > Scala::POINTER_MIN);
        if (secondDone && pipesAtRest(band0))
            if (const auto pad = correctIn(band0)) taps.push_back(tap(g, first, pad));
        return false;
    }, 120)) << "set " << taps.size() << " of " << cells << "; " << g.errors();
    EXPECT_TRUE(second.finished());
    EXPECT_TRUE(g.screen->hud().scalas()[1]->gameOver());
    EXPECT_EQ(setWhenLost, 1) << "lost in the second search";
    // 1 + 2 + 3 + 3 + 3 in the first search, then 3 each: the fifth tap of the second search sinks the scale
    // (the player may tap once more while the last stars fly).
    EXPECT_GE(wrongTaps, 10);
    EXPECT_LE(wrongTaps, 11);
    EXPECT_EQ(g.view.frameLoop().remainingPads(), 0);
    EXPECT_EQ(int32_t(taps.size()), cells) << "the first player set every cell";
    EXPECT_FALSE(g.screen->hud().gameovers()[0]->visible());

    // The first player's taps, then its end bonus: the scale's reading above the bottom times the figure's
    // pads, quartered.
    const auto [points, scale] = tapPoints(taps, help);
    EXPECT_EQ(first.score(), points + (scale + 25) * g.view.frameLoop().allPads() / 4);
    expectWonGameShown(g, first);
}

TEST(WholeGame, DualRelaxedPlayedThroughByTurnsWithOneSearchLeftAlone) {
    // The two players take turns to find the correct pad, each tapping at once; nobody taps in the third search,
    // which drops a dummy pad every 12 s without a star lost and, when a band's last dummy goes, places both
    // players' correct pads for nothing.
    RingForTwo ring;
    DualRelaxedMode mode;
    ASSERT_TRUE(ring.start(mode)) << ring.g.errors();
    PlayedGame& g = ring.g;
    Player* const* players = ring.players;
    ClickPipeConveyor* const* bands = ring.bands;
    const bool help = ring.help;
    const int32_t cells = ring.cells;
    constexpr int32_t LEFT_ALONE = 2;
    std::vector<SearchPart> parts[2];
    int32_t search = 0, lastSet = -1;
    double aloneFrom = 0;
    ASSERT_TRUE(g.stepUntil([&] {
        if (g.view.frameLoop().finished()) return true;
        if (search == LEFT_ALONE) {
            if (g.view.frameLoop().remainingPads() > cells - search - 1) return false;  // until its placed pad has landed
            EXPECT_GE(g.clock.nowMs() - aloneFrom, 60000) << "five dummy pads fall, one each 12 s";
            parts[0].push_back(std::nullopt);
            parts[1].push_back(std::nullopt);
            ++search;
            lastSet = -1;
            return false;
        }
        const int32_t turn = search % 2;
        if (search + 1 == LEFT_ALONE) aloneFrom = g.clock.nowMs();
        if (!pipesAtRest(*bands[0]) || !pipesAtRest(*bands[1])) return false;
        const auto pad = correctIn(*bands[turn]);
        const auto otherPad = correctIn(*bands[1 - turn]);
        if (!pad || !otherPad || g.view.frameLoop().remainingPads() != cells - search) return false;
        if (lastSet == 0) {
            EXPECT_NEAR(pad->position().y, otherPad->position().y, 1e-6)
                << "search " << search << ": after the first player's find both correct pads stand on one line";
        }
        parts[turn].push_back(tap(g, *players[turn], pad));
        parts[1 - turn].push_back(std::nullopt);
        lastSet = turn;
        ++search;
        return false;
    }, 200)) << "search " << search << " of " << cells << "; " << g.errors();
    EXPECT_EQ(g.view.frameLoop().remainingPads(), 0);
    EXPECT_EQ(search, cells) << "every search ended with one cell set";
    for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(g.screen->hud().scalas()[p]->getFuturePointer(), tapPoints(parts[p], help).second)
            << "player " << p << ": the dummies that fell cost no stars";
        // Each player's finds, then its end bonus: the scale's reading above the bottom times the figure's
        // pads, quartered.
        const auto [points, scale] = tapPoints(parts[p], help);
        EXPECT_EQ(players[p]->score(), points + (scale + 25) * g.view.frameLoop().allPads() / 4) << "player " << p;
    }
    expectWonGameShown(g, *players[0]);
}

TEST(WholeGame, DualSearchLeftAloneCostsBothPlayersThreeStarsThenThePlayGoesOn) {
    // Nobody taps in the first search: at 12 s each band places its own copy of the open cell at a cost of
    // 3 stars (the later copy to land is discarded); then the first player finds every further correct pad.
    RingForTwo ring;
    DualSearchMode mode;
    ASSERT_TRUE(ring.start(mode)) << ring.g.errors();
    PlayedGame& g = ring.g;
    Player &first = *ring.players[0], &second = *ring.players[1];
    ClickPipeConveyor& band0 = *ring.bands[0];
    const bool help = ring.help;
    const int32_t cells = ring.cells;
    std::vector<SearchPart> taps{std::nullopt};
    ASSERT_TRUE(g.stepUntil([&] {
        if (g.view.frameLoop().finished()) return true;
        if (g.view.frameLoop().remainingPads() == cells) return false;  // the first search is left alone
        if (g.view.frameLoop().remainingPads() != cells - int32_t(taps.size())) return false;  // the last tapped pad flies
        if (pipesAtRest(band0))
            if (const auto pad = correctIn(band0)) taps.push_back(tap(g, first, pad));
        return false;
    }, 120)) << taps.size() << " of " << cells << " searches; " << g.errors();
    EXPECT_EQ(int32_t(taps.size()), cells);
    EXPECT_EQ(g.screen->hud().scalas()[1]->getFuturePointer(), -3);
    // The end bonus of each: the scale's reading above the bottom times the figure's pads, quartered.
    const auto [points, scale] = tapPoints(taps, help, -3);
    EXPECT_EQ(g.screen->hud().scalas()[0]->getFuturePointer(), scale);
    EXPECT_EQ(first.score(), points + (scale + 25) * g.view.frameLoop().allPads() / 4);
    EXPECT_EQ(second.score(), (-3 + 25) * g.view.frameLoop().allPads() / 4) << "the timeout's placement scores nothing";
    expectWonGameShown(g, first);
}

// Conveyor's band runs along the top of the screen under the first info panel, which lets the press through.
const FreeModeCase FREE_MODES[] = {{"Stack", make<StackMode>, true}, {"Conveyor", make<ConveyorMode>, false}};
INSTANTIATE_TEST_SUITE_P(Modes, WholeFreeGame, testing::ValuesIn(FREE_MODES), platform::TestNames());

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
    Player& player = *g.view.setup().gamePlayers()[0];
    const int32_t cells = g.view.frameLoop().allPads();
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
    EXPECT_FALSE(g.view.frameLoop().finished()) << "the offer comes first";
    EXPECT_LT(g.view.frameLoop().addedPads(), cells) << "the figure is not complete";
    EXPECT_TRUE(g.screen->hud().scalas()[0]->gameOver());
    EXPECT_EQ(player.score(), 0) << "automatic placements score nothing";

    // Declining the offer ends the game as lost: the game-over picture, then cancel and retry.
    g.app.gameContinueScreen().onBack(nullptr);
    EXPECT_EQ(g.app.getScreen(), "game");
    EXPECT_TRUE(g.view.frameLoop().finished());
    g.step();
    EXPECT_TRUE(g.screen->hud().gameover()->visible());
    EXPECT_FALSE(g.screen->hud().retry()->visible());
    g.run(1.6);
    EXPECT_TRUE(g.screen->hud().retry()->visible());
    EXPECT_TRUE(g.screen->hud().cancel()->visible());
    EXPECT_FALSE(g.screen->hud().continueButton()->visible());
    EXPECT_EQ(g.errors().find("error"), std::string::npos) << g.errors();
}

INSTANTIATE_TEST_SUITE_P(Modes, WholeDragGame, testing::ValuesIn(DRAG_MODES), platform::TestNames());

} // namespace
} // namespace quadrel
