// The search pipes: pipes, slots and pitch by level, the dummy pool, the fill
// (no doubles, a small figure, the shared line of two players), the search
// timer with its countdown sound and pauses, the judged taps and the
// timeouts of both variants.
#include "stages/ClickPipeConveyor.h"
#include "stages/ClickRelaxedPipeConveyor.h"

#include <gtest/gtest.h>

#include "core/PadFlags.h"
#include "view/Quadrel3D.h"
#include "stages/PipeConveyor.h"
#include "figure/PadObj.h"
#include "figure/PadObject.h"
#include "figure/PaddedObject.h"
#include "stages/ClickTutorial.h"
#include "support/FakeClickStageHost.h"
#include "support/FakeTutorialHost.h"
#include "support/StageFixture.h"
#include "support/TestNames.h"

#include <set>

namespace quadrel {
namespace {

// One frame is 20 ms, so 50 ticks make a second: the 200 ticks used to clear the pipes are 4 s,
// and the 41 ticks of the finger tests are 820 ms.
constexpr int32_t FRAME_MS = 20;

// Holds a row figure, its real pads and one player's fake host. A test normally loads the row,
// opens a cell, makes a band, hands it the pads and lets settle() tick until the first fill rests.
// Opening comes before the fill, because a band without an open cell deals nothing.
class ClickPipeTest : public testing::Test {
protected:
    // Large enough that the rule against showing a cell twice applies whatever the row length.
    // Tests about small figures set their own count.
    ClickPipeTest() { host->figurePads = 1000; }

    // A row of n cells, cell 0 placed, with a real pad of every other cell.
    void load(uint32_t n) {
        // pads[i - 1] belongs to cell i, since the placed cell 0 gets none. A failed ASSERT here
        // leaves only load(), not the calling test.
        figure = fx.boxRow(n);
        ASSERT_TRUE(figure);
        for (size_t i = 1; i < n; ++i) pads.push_back(fx.pad(figure, i));
    }
    // Cell i alone is open (placed cells 0, the others out of reach).
    void open(size_t i) {
        const auto& cells = figure->cells();
        // Distance 1 marks the open cell, 0 a placed one and 1000 one out of reach. Cell i is
        // tested first, so it gets 1 even if it is already placed.
        for (size_t k = 0; k < cells.size(); ++k) cells[k]->distance = k == i ? 1 : (cells[k]->placed ? 0 : 1000);
    }
    // Sets the flag as well as the distance: a later open() of another cell rewrites the distances
    // and keeps this one at 0 only because of the flag.
    void setPlaced(size_t i) {
        figure->cells()[i]->placed = true;
        figure->cells()[i]->distance = 0;
    }
    // The one host serves as two constructor arguments, and without an explicit host the band gets
    // the fixture's. The level is set before init(), so the pipes are laid out for it.
    template <class Band = ClickPipeConveyor>
    std::unique_ptr<Band> make(uint32_t level, std::shared_ptr<FakeClickStageHost> h = nullptr,
                               std::shared_ptr<ITutorialHost> finger = nullptr) {
        if (!h) h = host;
        auto band = std::make_unique<Band>(h, h, std::move(finger), Quadrel3D::DROP_POSITION);
        band->setDifficultyLevel(level);
        band->init();
        return band;
    }
    // A band of the level over a row of n cells with cell 1 open, holding every real pad, its first fill at rest.
    template <class Band = ClickPipeConveyor>
    std::unique_ptr<Band> searching(uint32_t n, uint32_t level) {
        load(n);
        open(1);
        auto band = make<Band>(level);
        // Only hands the pads in; the fill itself needs the ticks that settle() runs.
        band->addPads(pads, 0, std::monostate{});
        settle(*band);
        return band;
    }
    // The host of a second player in a two-player game (this fixture's host becoming the first player's).
    std::shared_ptr<FakeClickStageHost> secondPlayer() {
        // Both hosts must agree that two players take part, whereas the active flag stays with the
        // first. The second host shares the fixture's view, game and player, but has its own
        // random generator and its own records of sounds, stars and borders.
        host->players = 2;
        auto second = std::make_shared<FakeClickStageHost>(fx.h.view(), &fx.h.game(), &fx.h.player);
        second->index = 1;
        second->players = 2;
        second->active = false;
        second->figurePads = host->figurePads;
        return second;
    }
    // Asks about pads moving inside the pipes. Pads that have dropped out of them are listed by
    // fallingPads() and don't count here.
    static bool moving(const ClickPipeConveyor& band) {
        for (size_t i = 0; i < ClickPipeConveyor::PIPE_COUNT; ++i)
            if (band.pipe(i).hasFallingPads()) return true;
        return false;
    }
    // Real pads and dummies together, pipe by pipe. It is empty right after a correct tap, even
    // though the dropped pads are still falling.
    static PadList inPipes(const ClickPipeConveyor& band) {
        PadList all;
        for (size_t i = 0; i < ClickPipeConveyor::PIPE_COUNT; ++i)
            for (const auto& p : band.pipe(i).getAllPads()) all.push_back(p);
        return all;
    }
    // The clock moves first, then the band gets an empty hand-on and its tick, in that order for
    // each frame. Two bands ticked in turn share this clock, so running one also moves the time
    // the other sees next.
    void tick(ClickPipeConveyor& band, int frames = 1, bool paused = false) {
        for (int i = 0; i < frames; ++i) {
            now += FRAME_MS;
            band.addPads({}, 0, std::monostate{});
            band.tick(FRAME_MS, now, paused);
        }
    }
    // Ticks until a fill has come to rest in the pipes.
    void settle(ClickPipeConveyor& band) {
        for (int i = 0; i < 1000; ++i) {
            tick(band);
            // Empty pipes are at rest too, so without the first condition this would return before
            // the fill had begun. The limit of 1000 frames is 20 s.
            if (!inPipes(band).empty() && !moving(band)) return;
        }
        FAIL() << "the pipes never came to rest";
    }
    // Ticks until the search timer has reached t seconds.
    void runTo(ClickPipeConveyor& band, double t) {
        // Stops at the first frame at or past t, so it may overshoot by up to 20 ms. After 5000
        // frames (100 s) it returns without a failure, which happens when the timer is held or
        // reset before t; callers check the result themselves.
        for (int i = 0; i < 5000 && band.searchTime() < t; ++i) tick(band);
    }
    // A pad counts as correct if it is one of the fixture's real pads and its cell is open. The
    // lookup goes by pointer, so a test that replaces a real pad has to update the list, and a
    // second player's copies are not found.
    std::shared_ptr<PadObject> correctIn(const ClickPipeConveyor& band) {
        for (const auto& p : inPipes(band))
            if (std::find(pads.begin(), pads.end(), p) != pads.end() && p->padObj()->isOpen()) return p;
        return nullptr;
    }
    // Returns the first pad in pipe order that is not a real one, so repeated calls give a new
    // dummy once the previous one has been tapped out.
    std::shared_ptr<PadObject> dummyIn(const ClickPipeConveyor& band) {
        for (const auto& p : inPipes(band))
            if (std::find(pads.begin(), pads.end(), p) == pads.end()) return p;
        return nullptr;
    }

    StageFixture fx;
    // Built from fx, so it has to be declared after it: members are initialised in declaration
    // order.
    std::shared_ptr<FakeClickStageHost> host =
        std::make_shared<FakeClickStageHost>(fx.h.view(), &fx.h.game(), &fx.h.player);
    std::shared_ptr<PaddedObject> figure;
    // The real pads in cell order. A solved pad stays in this list though the band has let it go.
    PadList pads;
    // Starts at 1000 ms rather than 0, so elapsed time is now - 1000.
    double now = 1000;
};

// --- level, layout, pool ----------------------------------------------------------------------------------

struct LevelCase {
    // Expected layout of one level: pipes in use, slots in each, and the distance between
    // neighbouring pipes along x.
    const char* name;
    uint32_t level;
    int32_t pipes, slots;
    double pitch;
};

class ClickPipeLevels : public ClickPipeTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(ClickPipeLevels, TheLevelSetsPipesSlotsAndPitch) {
    auto band = make(GetParam().level);
    EXPECT_EQ(band->maxPipes(), GetParam().pipes);
    EXPECT_EQ(band->padsPerPipe(), GetParam().slots);
    // The slot count reaches all the pipe objects, including the third one that levels 0 to 2
    // leave out of maxPipes().
    for (size_t i = 0; i < ClickPipeConveyor::PIPE_COUNT; ++i) EXPECT_EQ(band->pipe(i).padCount(), GetParam().slots);
    const double x0 = band->pipe(0).startPos().x, x1 = band->pipe(1).startPos().x, x2 = band->pipe(2).startPos().x;
    EXPECT_NEAR(x0 - x1, GetParam().pitch, 1e-6) << "player 0's pipes stand at the right, inward is -x";
    EXPECT_NEAR(x1 - x2, GetParam().pitch, 1e-6);
    EXPECT_NEAR(band->pipe(0).startPos().y, band->pipe(2).startPos().y, 1e-9);
}

// The slots add up to 6, 8, 12, 18 and 24, and the row lengths in the later tests are chosen
// against these totals. Pipes times pitch is 150 at each level: 2 x 75 or 3 x 50.
constexpr LevelCase LEVELS[] = {
    {"Level0", 0, 2, 3, 75}, {"Level1", 1, 2, 4, 75}, {"Level2", 2, 2, 6, 75},
    {"Level3", 3, 3, 6, 50}, {"Level4", 4, 3, 8, 50},
};
INSTANTIATE_TEST_SUITE_P(Levels, ClickPipeLevels, testing::ValuesIn(LEVELS), platform::TestNames());

// Mirrored means about x = 0, so inward is +x for the left player. Only the host's index differs
// between the two bands.
TEST_F(ClickPipeTest, TheSecondPlayersPipesStandOnTheLeftMirrored) {
    auto right = make(3);
    auto second = std::make_shared<FakeClickStageHost>(fx.h.view(), &fx.h.game(), &fx.h.player);
    second->index = 1;
    auto left = make(3, second);
    EXPECT_NEAR(right->pipe(0).startPos().x, -left->pipe(0).startPos().x, 1e-6);
    EXPECT_GT(left->pipe(1).startPos().x, left->pipe(0).startPos().x);
}

// batch is the number of real pads handed in at once, pool the number of dummies expected from it.
struct PoolCase {
    const char* name;
    size_t batch;
    size_t pool;
};

class ClickPipePool : public ClickPipeTest, public testing::WithParamInterface<PoolCase> {};

TEST_P(ClickPipePool, ThePoolIsTheSmallestMultipleOfTheBatchOf72OrMore) {
    // One cell more than the batch, because the placed cell 0 has no pad.
    load(uint32_t(GetParam().batch + 1));
    auto band = make(0);
    band->addPads(pads, 0, std::monostate{});
    EXPECT_EQ(band->dummies().size(), GetParam().pool);
    // An invisible dummy is a free one; it is shown only once a fill deals it.
    for (const auto& d : band->dummies()) EXPECT_FALSE(d->visible());
    band->addPads({}, 0, std::monostate{});
    EXPECT_EQ(band->dummies().size(), GetParam().pool) << "the pool is made once";
    EXPECT_EQ(band->getAllPads().size(), GetParam().batch) << "real pads only";
    // contains() knows the dummies although getAllPads() leaves them out, so a tap on one can
    // still be recognised as belonging to this band.
    EXPECT_TRUE(band->contains(band->dummies().front()));
    band->clear();
}

// 72 x 1 = 72; for 20, three batches make only 60, so it takes 4 x 20 = 80; a batch of 100 already
// exceeds 72 and is used once.
constexpr PoolCase POOLS[] = {{"Batch1", 1, 72}, {"Batch20", 20, 80}, {"Batch100", 100, 100}};
INSTANTIATE_TEST_SUITE_P(Pools, ClickPipePool, testing::ValuesIn(POOLS), platform::TestNames());

// --- the fill ------------------------------------------------------------------------------------------------

TEST_F(ClickPipeTest, SevenCellsAtLevelZeroShowSixDifferentCells) {
    load(7);
    open(1);
    host->figurePads = 7;
    auto band = make(0);
    band->addPads(pads, 0, std::monostate{});
    for (int round = 0; round < 5; ++round) {
        settle(*band);
        const PadList shown = inPipes(*band);
        ASSERT_EQ(shown.size(), 6u);
        // Compares cells rather than pads, so a dummy and the real pad of one cell would count as
        // a double.
        std::set<PadObj*> cells;
        for (const auto& p : shown) cells.insert(p->padObj().get());
        EXPECT_EQ(cells.size(), 6u) << "round " << round;
        EXPECT_EQ(host->bordersAdded.back(), figure->cells()[1]);
        band->onPadClicked(dummyIn(*band));  // the pads fall: a new fill follows once they are gone
        band->onPadClicked(correctIn(*band));
        pads.erase(pads.begin());
        // Cell 1 is never marked placed and stays open, so a new real pad for it makes the next
        // round possible. The list must be updated with it, or correctIn() would take the new pad
        // for a dummy.
        band->addPads({fx.pad(figure, 1)}, 0, std::monostate{});
        pads.insert(pads.begin(), band->getAllPads().back());
        tick(*band, 200);
    }
}

// Five unplaced cells cannot fill six slots without a repeat, so at least one cell appears twice.
// The repeat must not be the open cell: a dummy of it would look like a correct pad, and the count
// of open pads would be 2.
TEST_F(ClickPipeTest, SixCellsMayRepeatACellButNeverShowTheOpenCellAsADummy) {
    host->figurePads = 6;
    auto band = searching(6, 0);
    const PadList shown = inPipes(*band);
    ASSERT_EQ(shown.size(), 6u);
    int open = 0;
    for (const auto& p : shown) open += p->padObj()->isOpen() ? 1 : 0;
    EXPECT_EQ(open, 1);
    EXPECT_TRUE(correctIn(*band));
}

// With the figure count left at 1000 doubles are not allowed, so 3 of the 24 slots are filled and
// the rest stay empty. The correct pad has to be among the three.
TEST_F(ClickPipeTest, AFillThatGathersFewerPadsThanSlotsDealsOnlyWhatItGathered) {
    load(4);  // three cells besides the placed one: at most three different cells under the no-doubles rule
    open(1);
    auto band = make(4);  // 24 slots
    band->addPads(pads, 0, std::monostate{});
    settle(*band);
    EXPECT_EQ(inPipes(*band).size(), 3u);
    EXPECT_TRUE(correctIn(*band));
}

TEST_F(ClickPipeTest, AFillWithoutAnOpenCellChangesNothing) {
    load(4);
    open(1);
    // Puts the only open cell out of reach again, leaving none open.
    figure->cells()[1]->distance = 1000;
    auto band = make(0);
    band->addPads(pads, 0, std::monostate{});
    // A fixed number of ticks, because settle() fails when the pipes stay empty.
    tick(*band, 10);
    EXPECT_TRUE(inPipes(*band).empty());
    EXPECT_TRUE(host->bordersAdded.empty());
}

struct SeedCase {
    const char* name;
    uint64_t seed;
};

// Runs two bands of one game side by side. They share the line, the slot height at which both
// correct pads must stand, while their random draws differ.
class ClickPipeTwoPlayers : public ClickPipeTest, public testing::WithParamInterface<SeedCase> {};

TEST_P(ClickPipeTwoPlayers, BothCorrectPadsStandOnTheActivePlayersLine) {
    load(20);  // enough cells for full pipes at level 3
    open(1);
    host->rng.seed(GetParam().seed);
    auto second = secondPlayer();
    // Seeds differently from the first host (1 gives 8, 5 gives 36), so equal slots cannot come
    // from equal random sequences.
    second->rng.seed(GetParam().seed * 7 + 1);
    auto first = make(3);
    auto other = make(3, second);
    first->addPads(pads, 0, std::monostate{});
    PadList copies;
    // The second player's own pads of the same cells; copies.front() is the one for the open cell
    // 1.
    for (size_t i = 1; i < 20; ++i) copies.push_back(fx.pad(figure, i));
    other->addPads(copies, 0, std::monostate{});
    // The first band fills before the second, so its line exists when the second band deals.
    tick(*first);
    tick(*other);
    settle(*first);
    settle(*other);
    const auto mine = correctIn(*first);
    ASSERT_TRUE(mine);
    std::shared_ptr<PadObject> theirs;
    // Searched by pointer, since correctIn() knows only the first player's pads.
    for (const auto& p : inPipes(*other))
        if (p == copies.front()) theirs = p;
    ASSERT_TRUE(theirs);
    // Starting at -1 makes a pad that is in no pipe fail the comparison with the line.
    int32_t slotMine = -1, slotTheirs = -1;
    for (size_t i = 0; i < 3; ++i) {
        if (first->pipe(i).contains(mine)) slotMine = first->pipe(i).slotOf(mine);
        if (other->pipe(i).contains(theirs)) slotTheirs = other->pipe(i).slotOf(theirs);
    }
    EXPECT_EQ(slotMine, first->lineOfCorrectPad());
    EXPECT_EQ(slotTheirs, slotMine);
    EXPECT_EQ(host->bordersAdded.size(), 1u);
    EXPECT_TRUE(second->bordersAdded.empty()) << "only the active player's band draws the border";
}

constexpr SeedCase SEEDS[] = {{"Seed1", 1}, {"Seed2", 2}, {"Seed3", 3}, {"Seed4", 4}, {"Seed5", 5}};
INSTANTIATE_TEST_SUITE_P(Seeds, ClickPipeTwoPlayers, testing::ValuesIn(SEEDS), platform::TestNames());

// 0 is both the cleared value and a line that can be drawn, so the test tries seeds 1 to 19 until
// a fill gives another line. The ASSERT afterwards keeps the final check from passing on a line
// that was 0 all along.
TEST_F(ClickPipeTest, TheSharedLineIsClearedWithTheGame) {
    load(12);
    open(1);
    auto band = make(4);
    for (uint64_t seed = 1; seed < 20 && band->lineOfCorrectPad() == 0; ++seed) {
        band->clear();
        host->rng.seed(seed);
        band->addPads({fx.pad(figure, 1), fx.pad(figure, 2), fx.pad(figure, 3)}, 0, std::monostate{});
        tick(*band);
    }
    ASSERT_NE(band->lineOfCorrectPad(), 0);
    band->clear();
    EXPECT_EQ(band->lineOfCorrectPad(), 0);
}

// --- taps and time -------------------------------------------------------------------------------------------

TEST_F(ClickPipeTest, FourStarTapsRunTheirSoundsAlongTheChain) {
    load(12);
    host->players = 1;
    auto band = make(0);
    open(1);
    band->addPads(pads, 0, std::monostate{});
    for (size_t cell = 1; cell <= 8; ++cell) {
        open(cell);
        settle(*band);
        // 100 ms of search, well inside the range that earns the full time score.
        tick(*band, 5);
        const auto pad = correctIn(*band);
        ASSERT_TRUE(pad) << "cell " << cell;
        band->onPadClicked(pad);
        setPlaced(cell);
        // 100 for time plus 25, and from the second tap on another 100 for the chain: 125, then
        // 225.
        EXPECT_EQ(pad->padObj()->scores, 100 + 25 + (cell > 1 ? 100 : 0)) << "cell " << cell;
        // Lets the dropped pads vanish. No cell is open meanwhile, so the next fill waits for
        // open() in the next pass.
        tick(*band, 200);
    }
    // The first tap plays 3, the chained ones climb 3, 4, 5, 6, and the sixth tap starts the same
    // run again. The counters follow from eight taps: 8 x 4 = 32 stars, of which seven taps were
    // chained.
    EXPECT_EQ(host->correctSounds, (std::vector<int32_t>{3, 3, 4, 5, 6, 3, 3, 4}));
    EXPECT_EQ(host->counter("stars4"), 7);
    EXPECT_EQ(host->counter("stars"), 32);
    EXPECT_EQ(host->counter("pads"), 8);
    EXPECT_EQ(host->fourStars, (std::vector<bool>{false, true, true, true, true, true, true, true}));
}

// The score is the time part alone, without the 25 that a correct tap adds.
struct TierCase {
    const char* name;
    double at;
    int32_t score;
    int32_t sound;
};

class ClickPipeTiers : public ClickPipeTest, public testing::WithParamInterface<TierCase> {};

TEST_P(ClickPipeTiers, ACorrectTapScoresTheTimeScoreAndItsTier) {
    auto band = searching(6, 0);
    runTo(*band, GetParam().at);
    const auto pad = correctIn(*band);
    ASSERT_TRUE(pad);
    const double t = band->searchTime();
    band->onPadClicked(pad);
    // The tolerance of 2 covers the frame by which runTo() may overshoot.
    EXPECT_NEAR(pad->padObj()->scores - 25, GetParam().score, 2) << "at " << t;
    EXPECT_EQ(host->correctSounds, std::vector<int32_t>{GetParam().sound});
    EXPECT_EQ(host->solved, PadList{pad});
    // Only real pads are listed, so the dummies falling at the same time don't change this number.
    EXPECT_TRUE(band->getAllPads().size() == pads.size() - 1);
    EXPECT_EQ(band->searchTime(), 0);
    EXPECT_TRUE(inPipes(*band).empty()) << "the other pads fall";
    EXPECT_FALSE(band->fallingPads().empty());
}

// The scores fit 120 - 10 x seconds, capped at 100: 3.9 s gives 81, 5.9 s gives 61, 7.9 s gives
// 41, while 1 s would give 110 and is cut to 100.
constexpr TierCase TIERS[] = {
    {"At1s", 1, 100, 3}, {"At3_9s", 3.9, 81, 2}, {"At5_9s", 5.9, 61, 1}, {"At7_9s", 7.9, 41, 0}};
INSTANTIATE_TEST_SUITE_P(Tiers, ClickPipeTiers, testing::ValuesIn(TIERS), platform::TestNames());

// Follows one countdown through a pause, a tutorial dialog and the correct tap. A resumed
// countdown is a new sound started at the stored position, not the old one continued.
TEST_F(ClickPipeTest, TheCountdownStartsAtSixSecondsAndAPauseResumesItWhereItStopped) {
    auto band = searching(6, 0);
    runTo(*band, 5.9);
    EXPECT_TRUE(host->countdowns.empty());
    runTo(*band, 6.0);
    ASSERT_EQ(host->countdowns.size(), 1u);
    EXPECT_EQ(host->countdowns[0]->start, 0);
    runTo(*band, 8.0);
    // Sets the fake sound's position by hand: started at 6 s, it is 2000 ms in at 8 s.
    host->countdowns[0]->pos = 2000;
    const double t = band->searchTime();
    tick(*band, 10, true);
    // One stop for ten paused frames: only the first of them finds a sound to stop.
    EXPECT_EQ(host->countdowns[0]->stops, 1);
    EXPECT_EQ(band->countdownPause(), 2000);
    EXPECT_EQ(band->searchTime(), t) << "the timer stands still while paused";
    host->dialog = true;
    // These ticks are not paused by their argument; the open dialog alone keeps the sound from
    // coming back.
    tick(*band, 3);
    EXPECT_EQ(host->countdowns.size(), 1u) << "the tutorial dialog counts as a pause";
    host->dialog = false;
    tick(*band);
    ASSERT_EQ(host->countdowns.size(), 2u);
    EXPECT_EQ(host->countdowns[1]->start, 2000);
    // -1 means that no position is stored; 0 could not serve, being a valid place to resume from.
    EXPECT_EQ(band->countdownPause(), -1);
    band->onPadClicked(correctIn(*band));
    EXPECT_EQ(host->countdowns[1]->fades, std::vector<double>{0.1});
}

TEST_F(ClickPipeTest, OnlyTheActivePlayersBandPlaysTheCountdown) {
    load(6);
    open(1);
    host->active = false;
    auto band = make(0);
    band->addPads(pads, 0, std::monostate{});
    settle(*band);
    // One second past the point where the active player's band would have started the sound.
    runTo(*band, 7);
    EXPECT_TRUE(host->countdowns.empty());
}

// The cost rises by one per wrong tap and stops at 3, so four taps take 1 + 2 + 3 + 3 = 9 stars.
// Level 4 shows enough dummies for four wrong taps in one search.
TEST_F(ClickPipeTest, WrongTapsCost123ThenThreeUntilAnOwnCorrectTap) {
    host->figurePads = 12;
    auto band = searching(12, 4);
    for (int i = 0; i < 4; ++i) band->onPadClicked(dummyIn(*band));
    std::vector<int32_t> taken;
    for (const auto& s : host->stars) taken.push_back(s.stars);
    EXPECT_EQ(taken, (std::vector<int32_t>{-1, -2, -3, -3}));
    EXPECT_EQ(host->counter("nstars"), 9);
    EXPECT_EQ(host->wrongSounds, 4);
    EXPECT_EQ(host->autoFlips, 4);
    EXPECT_EQ(band->wrongStars(), 3);
    band->onPadClicked(correctIn(*band));
    EXPECT_EQ(band->wrongStars(), 1);
}

// Two wrong taps raise the next cost to 3. Neither the timeout nor the other player's tap may
// bring it back to 1, because only the player's own correct tap does that.
TEST_F(ClickPipeTest, ATimeoutAndAnotherPlayersCorrectTapKeepTheWrongTapCost) {
    auto band = searching(12, 2);
    band->onPadClicked(dummyIn(*band));
    band->onPadClicked(dummyIn(*band));
    ASSERT_EQ(band->wrongStars(), 3);
    runTo(*band, 12);
    EXPECT_EQ(band->wrongStars(), 3) << "a timeout keeps the cost";
    EXPECT_EQ(host->solved.size(), 1u);
    EXPECT_EQ(host->counter("nstars3"), 1);
    EXPECT_EQ(host->counter("npads"), 1);
    EXPECT_EQ(host->stars.back().stars, -3);
    // A timeout places the pad for the player but gives it no points, not even the 25.
    EXPECT_EQ(host->solved.front()->padObj()->scores, 0);
    EXPECT_EQ(host->missedSounds.size(), 1u);
    EXPECT_TRUE(inPipes(*band).empty());

    // The next cell: the other player finds it first.
    setPlaced(1);
    open(2);
    tick(*band, 200);
    settle(*band);
    // Clones the pad of the same cell for another owner, so the band sees a correct tap that is
    // not its own player's.
    FakePlayer otherPlayer(1);
    auto theirs = PadObject::CloneFrom(figure, figure->cells()[2], &otherPlayer);
    band->onPadClicked(theirs);
    EXPECT_EQ(band->wrongStars(), 3) << "another player's correct tap keeps the cost";
    EXPECT_EQ(host->removed.size(), 1u) << "this player's own copy of the cell goes";
    EXPECT_EQ(band->searchTime(), 0);
    EXPECT_TRUE(inPipes(*band).empty());
}

// Here moving pads interrupt the search, so tapping out a bottom pad starts the timer afresh; the
// next test has the same steps with the opposite result for the relaxed variant.
TEST_F(ClickPipeTest, StackSearchRestartsTheTimerAfterAWrongTapLetsPadsSlideDown) {
    auto band = searching(12, 4);
    runTo(*band, 3);
    std::shared_ptr<PadObject> bottom = band->pipe(0).getPadAt(0);
    // The correct pad may stand at the bottom of pipe 0, and tapping it would end the search, so
    // pipe 1 is used then.
    if (bottom == correctIn(*band)) bottom = band->pipe(1).getPadAt(0);
    band->onPadClicked(bottom);
    // 60 ms is short enough to see the timer near 0, under the bound of 0.1 s.
    tick(*band, 3);
    EXPECT_LT(band->searchTime(), 0.1) << "the pads above slide down: the timer starts again";
}

TEST_F(ClickPipeTest, RelaxedSearchKeepsTheTimerRunningThroughSlidingPads) {
    auto band = searching<ClickRelaxedPipeConveyor>(12, 4);
    runTo(*band, 3);
    std::shared_ptr<PadObject> bottom = band->pipe(0).getPadAt(0);
    if (bottom == correctIn(*band)) bottom = band->pipe(1).getPadAt(0);
    band->onPadClicked(bottom);
    tick(*band, 3);
    EXPECT_GT(band->searchTime(), 3.0);
}

// Level 0 shows six pads, five of them dummies. One goes every 12 s, so the last goes at 5 x 12 =
// 60 s and the correct pad is placed along with it.
TEST_F(ClickPipeTest, RelaxedSearchLeftAloneDropsOneDummyEveryTwelveSecondsThenPlacesThePadForNothing) {
    host->figurePads = 12;
    auto band = searching<ClickRelaxedPipeConveyor>(12, 0);
    // The limit of 3600 frames is 72 s, enough for the expected 60 s plus the time the pads need
    // to come to rest.
    for (int i = 0; i < 3600 && host->solved.empty(); ++i) tick(*band);
    std::vector<int32_t> taken;
    for (const auto& s : host->stars) taken.push_back(s.stars);
    EXPECT_EQ(taken, (std::vector<int32_t>{-1, -2, -3, -3, -3}));
    ASSERT_EQ(host->solved.size(), 1u);
    EXPECT_EQ(host->solved[0]->padObj()->scores, 0);
    EXPECT_EQ(host->counter("npads"), 1);
    // Stays 0 in this variant, whereas a timeout of the stack search counts 1.
    EXPECT_EQ(host->counter("nstars3"), 0);
    EXPECT_NEAR(now - 1000, 60000 + 1000, 1500) << "about 60 s after the pads came to rest";
}

// Once 12 s have passed the search goes on, but a correct tap brings only the fixed 25, the lowest
// sound and no time score. The tap also clears the flag, so the next cell is scored normally
// again.
TEST_F(ClickPipeTest, RelaxedSearchAfterATimeoutScoresZeroForTheCorrectTap) {
    auto band = searching<ClickRelaxedPipeConveyor>(12, 2);
    runTo(*band, 11.99);
    // Carries the timer past 12 s wherever runTo() stopped around 11.99.
    tick(*band, 2);
    ASSERT_TRUE(band->ignoreScore());
    const auto pad = correctIn(*band);
    ASSERT_TRUE(pad);
    tick(*band, 5);
    EXPECT_EQ(host->progress4.back(), 1.1);
    band->onPadClicked(pad);
    EXPECT_EQ(pad->padObj()->scores, 25);
    EXPECT_EQ(host->correctSounds, std::vector<int32_t>{0});
    EXPECT_FALSE(band->ignoreScore());
}

TEST_F(ClickPipeTest, TheLastRealPadLeavingDisablesCancelAndAFourStarTapOnItHidesTheIndicator) {
    load(3);
    open(1);
    auto band = make(0);
    // One of the two real pads is handed in, so its tap empties the band of real pads.
    band->addPads({pads[0]}, 0, std::monostate{});
    settle(*band);
    band->onPadClicked(correctIn(*band));
    EXPECT_EQ(host->cancelDisabled, 1);
    EXPECT_EQ(host->hidden4Stars, 1);
}

// A player who finishes first loses only the pads in the pipes. The border of the open cell
// belongs to the whole game and goes when the host reports that all have finished, which is why
// onFinished() is called twice.
TEST_F(ClickPipeTest, AFinishedPlayersPipesEmptyAndTheEndOfAllTakesTheBordersOff) {
    auto band = searching(6, 0);
    band->onFinished(false);
    EXPECT_TRUE(inPipes(*band).empty());
    EXPECT_TRUE(host->bordersRemoved.empty());
    host->finishedAll = true;
    band->onFinished(false);
    EXPECT_EQ(host->bordersRemoved, std::vector<std::shared_ptr<PadObj>>{figure->cells()[1]});
    EXPECT_EQ(host->wiresReset.size(), 1u);
}

// The correct tap drops the other pads. A dummy becomes free for a later fill once it is
// invisible, so this also guards against the pool running dry over many searches.
TEST_F(ClickPipeTest, FallingPadsVanishBelowTheFallLimitAndFreeTheirPoolEntries) {
    auto band = searching(6, 0);
    band->onPadClicked(correctIn(*band));
    ASSERT_FALSE(band->fallingPads().empty());
    for (int i = 0; i < 500 && !band->fallingPads().empty(); ++i) tick(*band);
    EXPECT_TRUE(band->fallingPads().empty());
    for (const auto& d : band->dummies()) EXPECT_FALSE(d->visible());
}

TEST_F(ClickPipeTest, DualRelaxedDropsDummiesWithoutStarsAndPlacesBothCorrectPadsWithTheLastOne) {
    load(12);
    open(1);
    host->figurePads = 12;
    auto second = secondPlayer();
    auto first = make<ClickRelaxedPipeConveyor>(0);
    auto other = make<ClickRelaxedPipeConveyor>(0, second);
    // Gives the first band a way to reach the other one; both must exist before this line.
    host->others = {other.get()};
    first->addPads(pads, 0, std::monostate{});
    const auto copy = fx.pad(figure, 1);
    other->addPads({copy}, 0, std::monostate{});
    settle(*first);
    settle(*other);
    // Only the first band is ticked from here, so anything that happens to the second comes
    // through the first.
    for (int i = 0; i < 3600 && host->solved.empty(); ++i) tick(*first);
    EXPECT_TRUE(host->stars.empty()) << "no star is taken in a two-player game";
    // Five dummies at a constant cost of 1 make 5; alone, the same five cost 1 + 2 + 3 + 3 + 3 =
    // 12.
    EXPECT_EQ(host->counter("nstars"), 5) << "each dummy counts the cost, which does not rise without a penalty";
    ASSERT_EQ(host->solved.size(), 1u);
    EXPECT_EQ(second->solved, PadList{copy}) << "the other band places its copy too";
    EXPECT_EQ(host->missedSounds.size(), 1u);
    EXPECT_TRUE(second->missedSounds.empty()) << "only the active player's band plays the missed sound";
}

// --- the finger demo -----------------------------------------------------------------------------------------

TEST_F(ClickPipeTest, LeftAloneTheFingerDemoTapsTheCorrectPadOnceThePipesRest) {
    load(6);
    open(1);
    auto finger = std::make_shared<FakeTutorialHost>();
    auto band = make<ClickRelaxedPipeConveyor>(0, nullptr, finger);
    band->addPads(pads, 0, std::monostate{});
    // One frame puts the fill in motion, so the tutorial() call below meets pads that are still
    // moving.
    tick(*band);
    band->tutorial();
    EXPECT_EQ(band->finger().state(), 0) << "no cycle while pads still move in the pipes";
    settle(*band);
    const auto pad = correctIn(*band);
    ASSERT_TRUE(pad);
    // The fake has to know where the pad stands before the finger is sent to it.
    finger->padPoints[pad.get()] = {600, 200};
    band->tutorial();
    EXPECT_EQ(band->finger().state(), 1);
    for (int i = 0; i < 400 && host->solved.empty(); ++i) tick(*band);
    ASSERT_EQ(host->solved, PadList{pad});
    // The finger's own position is offset from the pad by (-30, -90), here (570, 110).
    EXPECT_EQ(finger->fingerAt, glm::dvec2(600 - 30, 200 - 90)) << "the finger stands on the pad it pressed";
    EXPECT_GE(host->stars.front().stars, 2) << "the demo's tap is judged like the player's";
    for (int i = 0; i < 100 && band->finger().state() != 0; ++i) tick(*band);
    EXPECT_EQ(band->finger().state(), 0);
    EXPECT_EQ(finger->fingerAt, finger->rest);
}

// Follows the finger through its states: a touch sends it off in 18, it waits in 19, returns in 20
// from 7 s of search on, and ends at rest in 0.
TEST_F(ClickPipeTest, ThePlayersTouchSendsTheFingerAwayUntilASearchRunsSevenSeconds) {
    load(6);
    open(1);
    auto finger = std::make_shared<FakeTutorialHost>();
    host->flags = PadFlags::FLAG_TUTORIAL;
    auto band = make<ClickRelaxedPipeConveyor>(0, nullptr, finger);
    band->addPads(pads, 0, std::monostate{});
    settle(*band);
    band->tutorial();
    tick(*band, 10);
    // The touch is reported through the flags of the finger's host, and the band reacts to it at
    // the next tutorial() call.
    finger->flags |= PadFlags::FLAG_TUTORIAL_DEACTIVATE;
    band->tutorial();
    EXPECT_EQ(band->finger().state(), 18);
    EXPECT_EQ(finger->calls, std::vector<std::string>{"endTutorial"});
    tick(*band, 41);
    EXPECT_EQ(band->finger().state(), 19);
    EXPECT_EQ(finger->fingerAt.y, finger->height);
    runTo(*band, 6.9);
    // Still waiting just below 7 s, so the return depends on the search time and not on how long
    // the finger has been away.
    EXPECT_EQ(band->finger().state(), 19);
    runTo(*band, 7.0);
    EXPECT_EQ(band->finger().state(), 20);
    tick(*band, 41);
    EXPECT_EQ(band->finger().state(), 0);
    EXPECT_EQ(finger->calls.back(), "restartTutorial");
    EXPECT_EQ(finger->fingerAt, finger->rest);
}

} // namespace
} // namespace quadrel
