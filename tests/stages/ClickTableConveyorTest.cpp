// The search table: the time score and star tiers of its taps, the
// four-star chain, wrong-tap costs, the countdown at 6 s, the timeout at
// 12 s, pauses, the timer hold without an open cell's pad, the cancel button
// and the row layout.
#include "stages/ClickTableConveyor.h"

#include <gtest/gtest.h>

#include "view/IGameView.h"
#include "view/Quadrel3D.h"
#include "figure/PadObj.h"
#include "figure/PadObject.h"
#include "figure/PaddedObject.h"
#include "physics/OBB.h"
#include "support/FakeClickStageHost.h"
#include "support/StageFixture.h"
#include "support/TestNames.h"

namespace quadrel {
namespace {

// With 20 ms frames a search first passes 1.97 s at 1.98 s, one frame short of the 2 s tier
// border.
constexpr int32_t FRAME_MS = 20;

// Loads a row, opens its first free cell and lays the real pads out on the table. There are no
// dummies and no fill to wait for, so a test can tap or run the timer right after load().
class ClickTableTest : public testing::Test {
protected:
    void load(uint32_t n) {
        figure = fx.boxRow(n);
        ASSERT_TRUE(figure);
        for (size_t i = 1; i < n; ++i) pads.push_back(fx.pad(figure, i));
        // Opened before the pads are handed in, so the search has its correct pad from the first
        // frame.
        open(1);
        table->addPads(pads, 0, std::monostate{});
    }
    void open(size_t i) {
        const auto& cells = figure->cells();
        for (size_t k = 0; k < cells.size(); ++k) cells[k]->distance = k == i ? 1 : (cells[k]->placed ? 0 : 1000);
    }
    // Expects the cells to be solved in row order: the cell before this one is marked placed, then
    // this one opened. The table does not mark it, so a test that skips this keeps the old cell
    // open.
    void next(size_t cell) {
        figure->cells()[cell - 1]->placed = true;
        open(cell);
    }
    void tick(int frames = 1, bool paused = false) {
        for (int i = 0; i < frames; ++i) {
            now += FRAME_MS;
            table->addPads({}, 0, std::monostate{});
            table->tick(FRAME_MS, now, paused);
        }
    }
    void runTo(double t) {
        // The same limit as for the pipes: after 5000 frames it gives up without a failure, as
        // when the timer is held at 0.
        for (int i = 0; i < 5000 && table->searchTime() < t; ++i) tick();
    }
    // Read from the figure rather than the table, so a pad's score can still be checked after the
    // pad has been tapped away.
    std::shared_ptr<PadObject> padOf(size_t cell) const { return figure->cells()[cell]->getPad(0); }

    StageFixture fx;
    std::shared_ptr<FakeClickStageHost> host =
        std::make_shared<FakeClickStageHost>(fx.h.view(), &fx.h.game(), &fx.h.player);
    // Takes the host in two roles and needs it constructed first, hence the order of these
    // members.
    std::unique_ptr<ClickTableConveyor> table = std::make_unique<ClickTableConveyor>(
        host, host, glm::dvec4(Quadrel3D::DROP_POSITION, 1), glm::dvec4(0, 0, IGameView::DIST, 1));
    std::shared_ptr<PaddedObject> figure;
    PadList pads;
    double now = 1000;
};

struct TierCase {
    const char* name;
    double at;
    int32_t score;
    int32_t stars;
    int32_t sound;
};

class ClickTableTiers : public ClickTableTest, public testing::WithParamInterface<TierCase> {};

TEST_P(ClickTableTiers, ACorrectTapEarnsTheTimeScoreAndItsStars) {
    load(4);
    // The timer runs from the first tick, as nothing on the table has to come to rest.
    runTo(GetParam().at);
    const auto pad = padOf(1);
    table->onPadClicked(pad);
    // The fixed 25 comes on top of the time score; the tolerance of 2 allows for the frame grid.
    EXPECT_NEAR(pad->padObj()->scores, GetParam().score + 25, 2);
    ASSERT_EQ(host->stars.size(), 1u);
    EXPECT_EQ(host->stars[0].stars, GetParam().stars);
    EXPECT_EQ(host->correctSounds, std::vector<int32_t>{GetParam().sound});
    EXPECT_EQ(host->solved, PadList{pad});
    EXPECT_FALSE(table->contains(pad));
    EXPECT_EQ(table->searchTime(), 0);
    EXPECT_TRUE(host->scores.empty()) << "the table shows no flying score";
    EXPECT_EQ(host->counter("pads"), 1);
}

// Each time lies just before a border at 2, 4, 6 or 8 s. A tier costs 20 points and one star: at
// 3.98 s the score is about 120 - 39.8 = 80 with three stars.
constexpr TierCase TIERS[] = {{"At2s", 1.97, 100, 4, 3},
                               {"At4s", 3.97, 80, 3, 2},
                               {"At6s", 5.97, 60, 2, 1},
                               {"At8s", 7.97, 40, 1, 0}};
INSTANTIATE_TEST_SUITE_P(Tiers, ClickTableTiers, testing::ValuesIn(TIERS), platform::TestNames());

// The first four-star tap opens a chain without a bonus, the second earns 100 more and counts in
// stars4. A slower tap sets the chain back to 0, so the next fast one scores 125 again.
TEST_F(ClickTableTest, FourStarTapsChainAndAThreeStarTapEndsTheChain) {
    load(6);
    table->onPadClicked(padOf(1));
    next(2);
    tick();
    table->onPadClicked(padOf(2));
    EXPECT_EQ(padOf(2)->padObj()->scores, 100 + 100 + 25);
    EXPECT_EQ(host->counter("stars4"), 1);
    EXPECT_EQ(host->storedChainLinks, 1);
    next(3);
    // Between 2 and 4 s, so the tap earns three stars.
    runTo(3.5);
    table->onPadClicked(padOf(3));
    EXPECT_EQ(table->count4Stars(), 0);
    next(4);
    tick();
    table->onPadClicked(padOf(4));
    EXPECT_EQ(padOf(4)->padObj()->scores, 125) << "a new chain starts";
    EXPECT_EQ(host->counter("stars4"), 1);
    EXPECT_EQ(host->fourStars, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(host->correctSounds, (std::vector<int32_t>{3, 3, 2, 3}));
}

TEST_F(ClickTableTest, WrongTapsCost123ThenThreeAndACorrectTapResetsTheCost) {
    load(6);
    // Taps cells 2, 3, 4 and then 2 again, which works because a wrong pad is not taken off the
    // table.
    for (int i = 0; i < 4; ++i) table->onPadClicked(padOf(2 + size_t(i % 3)));
    std::vector<int32_t> taken;
    for (const auto& s : host->stars) taken.push_back(s.stars);
    EXPECT_EQ(taken, (std::vector<int32_t>{-1, -2, -3, -3}));
    EXPECT_EQ(host->counter("nstars"), 9);
    EXPECT_EQ(host->wrongSounds, 4);
    EXPECT_TRUE(table->contains(padOf(2))) << "a wrong pad stays where it is";
    table->onPadClicked(padOf(1));
    EXPECT_EQ(table->wrongStars(), 1);
}

// Runs one search through its countdown to the timeout, which places the pad with score 0 and
// costs three stars.
TEST_F(ClickTableTest, TheCountdownStartsAtSixSecondsAndTheSearchTimesOutAtTwelve) {
    load(4);
    runTo(5.9);
    EXPECT_TRUE(host->countdowns.empty());
    runTo(6.0);
    ASSERT_EQ(host->countdowns.size(), 1u);
    runTo(11.9);
    EXPECT_TRUE(host->solved.empty());
    runTo(12.0);
    tick();
    ASSERT_EQ(host->solved.size(), 1u);
    EXPECT_EQ(host->solved[0], padOf(1));
    EXPECT_EQ(padOf(1)->padObj()->scores, 0);
    EXPECT_EQ(host->stars.back().stars, -3);
    EXPECT_EQ(host->counter("nstars"), 3);
    EXPECT_EQ(host->counter("nstars3"), 1);
    EXPECT_EQ(host->counter("npads"), 1);
    EXPECT_EQ(host->notPerfectCalls, 1);
    EXPECT_EQ(host->missedSounds.size(), 1u);
    // A correct tap would fade the countdown; a timeout leaves it alone.
    EXPECT_EQ(host->countdowns[0]->stops, 0) << "the sound plays on";
    EXPECT_TRUE(host->countdowns[0]->fades.empty());
    tick(10);
    // The bound is just over one frame: the hand-on sets the timer to 0, then the tick may add
    // 0.02 s. Cell 1 is still open here, but its pad has left the table.
    EXPECT_LT(table->searchTime(), 0.021) << "no correct pad on the table: each hand-on holds the timer at 0";
}

TEST_F(ClickTableTest, APauseAtEightSecondsHoldsTimerAndSoundAndResumesBoth) {
    load(4);
    runTo(8.0);
    ASSERT_EQ(host->countdowns.size(), 1u);
    host->countdowns[0]->pos = 2010;
    const double t = table->searchTime();
    // Half a second of paused frames, of which none may reach the timer.
    tick(25, true);
    EXPECT_EQ(host->countdowns[0]->stops, 1);
    EXPECT_EQ(table->countdownPause(), 2010);
    EXPECT_EQ(table->searchTime(), t);
    tick();
    ASSERT_EQ(host->countdowns.size(), 2u);
    EXPECT_EQ(host->countdowns[1]->start, 2010);
    // Exactly one frame more than before the pause, so the paused time is not caught up on
    // resuming.
    EXPECT_NEAR(table->searchTime(), t + 0.02, 1e-9);
}

// At 8 s a countdown would normally be running. Without one, the pause must store no position, or
// the end of the pause would start a sound.
TEST_F(ClickTableTest, WithSoundOffPausesFindNothingToHold) {
    host->soundOff = true;
    load(4);
    runTo(8.0);
    tick(3, true);
    EXPECT_EQ(table->countdownPause(), -1);
    tick();
    EXPECT_TRUE(host->countdowns.empty());
}

TEST_F(ClickTableTest, AnotherPlayersCorrectTapRemovesTheOwnCopyAndRestartsTheTimer) {
    load(4);
    runTo(3);
    FakePlayer other(1);
    // A pad of the open cell 1 that belongs to player 1, so the tap is correct but not this
    // table's own.
    auto theirs = PadObject::CloneFrom(figure, figure->cells()[1], &other);
    table->onPadClicked(theirs);
    EXPECT_EQ(host->removed, PadList{pads[0]});
    EXPECT_FALSE(table->contains(pads[0]));
    EXPECT_EQ(table->searchTime(), 0);
    EXPECT_TRUE(host->stars.empty());
}

TEST_F(ClickTableTest, TheLastPadLeavingDisablesCancelAndAnUnknownPadIsReported) {
    // Two real pads: cancel must survive the first pick and go with the second. Picking the second
    // once more only logs a message.
    load(3);
    table->pickPad(pads[0]);
    EXPECT_EQ(host->cancelDisabled, 0);
    table->pickPad(pads[1]);
    EXPECT_EQ(host->cancelDisabled, 1);
    table->pickPad(pads[1]);
    EXPECT_EQ(host->log, std::vector<std::string>{"pad not found"});
}

TEST_F(ClickTableTest, TheRowsStartAtTheAreaCornerAndWrapDeeperThenHigher) {
    load(90);
    const PadList laid = table->getAllPads();
    ASSERT_EQ(laid.size(), 89u);
    // The distance between neighbouring pads is three outer radii, and the first pad stands three
    // quarters of it in from the corner on all three axes.
    const double r = 3 * laid[0]->box().outerRadius();
    const glm::dvec3 low = table->box1() + glm::dvec3(0.75 * r);
    EXPECT_NEAR(laid[0]->position().x, low.x, 1e-6);
    EXPECT_NEAR(laid[0]->position().y, low.y, 1e-6);
    EXPECT_NEAR(laid[0]->position().z, low.z, 1e-6);
    EXPECT_NEAR(laid[1]->position().x, low.x + r, 1e-6);
    const double right = table->box2().x - 0.75 * r;
    // A pad at the left edge plus one for each whole step that fits: a width of 10.4 steps would
    // hold 11 pads.
    const size_t perRow = size_t(std::floor((right - low.x) / r)) + 1;
    // Guards the index below: a row that took all 89 pads would leave no second row to look at.
    ASSERT_LT(perRow, laid.size());
    EXPECT_NEAR(laid[perRow]->position().x, low.x, 1e-6);
    // A new row starts back at the left, three steps further along z.
    EXPECT_NEAR(laid[perRow]->position().z, low.z + 3 * r, 1e-6);
    for (const auto& p : laid) EXPECT_LE(p->position().x, right + 1e-6);
}

TEST_F(ClickTableTest, TheEndOfAllPlayersFadesTheCountdownAndTakesTheBordersOff) {
    load(4);
    // Past 6 s, so there is a countdown to fade.
    runTo(7);
    table->onFinished(false);
    EXPECT_TRUE(host->bordersRemoved.empty());
    host->finishedAll = true;
    table->onFinished(false);
    // One fade in total after both calls.
    EXPECT_EQ(host->countdowns[0]->fades, std::vector<double>{0.1});
    EXPECT_EQ(host->bordersRemoved, std::vector<std::shared_ptr<PadObj>>{figure->cells()[1]});
}

} // namespace
} // namespace quadrel
