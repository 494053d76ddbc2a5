// The two floor rows: their layout on either hand, the fall and splash, the
// push apart and the slide, the 12 seconds of play on the Multi Stack row
// (paused time not counted), the end and the redrop star of the Single
// Stack row, the pull of the last pads by level, the judgement of drag
// placements and their bookkeeping.
#include "stages/GameOverConveyor.h"
#include "stages/GameOverOneConveyor.h"

#include <gtest/gtest.h>

#include "core/PadFlags.h"
#include "core/Rectangle.h"
#include "view/Quadrel3D.h"
#include "gfx/View.h"
#include "figure/PadObj.h"
#include "figure/PadObject.h"
#include "support/FakeDragStageHost.h"
#include "support/PlayerHarness.h"
#include "support/StageFixture.h"
#include "support/TestNames.h"

#include <cmath>

namespace quadrel {
namespace {

constexpr int32_t FRAME_MS = 33;
const glm::dvec4 DROP{-140, -105, 4500, 1};

class FloorRowTest : public testing::Test {
protected:
    FloorRowTest() {
        figure = stage.boxRow(8);
        clock().set(now); // the game's wall clock, which the cells' age reads too
    }
    platform::ManualClock& clock() { return stage.h.figure.tweens.clock; }
    std::shared_ptr<FakeDragStageHost> makeHost() {
        auto h = std::make_shared<FakeDragStageHost>(stage.h.view(), &stage.h.game(), &stage.h.player);
        h->clock = now;
        return h;
    }
    // The tests set host->left before calling this, as the hand decides on which side the row
    // ends.
    std::unique_ptr<FloorRow> multi() { return std::make_unique<GameOverConveyor>(host, host, DROP); }
    std::unique_ptr<FloorRow> single() { return std::make_unique<GameOverOneConveyor>(host, host, DROP); }
    // A pad of cell i at x, h units above the row.
    std::shared_ptr<PadObject> padAt(FloorRow& row, size_t i, double x, double h = 0) {
        // The height is measured from the line where landed pads rest, so h = 0 puts the pad on
        // the row, though it still enters as a falling pad.
        return stage.pad(figure, i, {x, row.moveEnd().y + h, 4500});
    }
    void frame(FloorRow& row, bool paused = false, int32_t ms = FRAME_MS) {
        // The wall clock, the host's clock and the tick time move on together even in a pause, so
        // only the row's use of the flag can keep paused time out.
        now += ms;
        clock().set(now);
        host->clock = now;
        row.tick(ms, now, paused);
    }
    void run(FloorRow& row, double seconds, bool paused = false) {
        for (int i = 0; i < int(std::lround(seconds * 1000 / FRAME_MS)); ++i) frame(row, paused);
    }
    glm::dvec2 pixel(const glm::dvec3& w) {
        const glm::vec3 p = stage.h.view().project(glm::vec3(w));
        return {p.x, p.y};
    }

    StageFixture stage;
    std::shared_ptr<PaddedObject> figure;
    double now = 5000;
    // Declaration order matters: makeHost() reads stage and now, so both must be declared before
    // this member.
    std::shared_ptr<FakeDragStageHost> host = makeHost();
};

TEST_F(FloorRowTest, TheRowSpansTheBottomEdgeAndEndsOnTheHandSide) {
    auto row = multi();
    // The row's limit lies 25 units in from the side and 30 up from the bottom, so taking these
    // off must give the corner pixel (0, 600) of the 800 by 600 view.
    const glm::dvec3 corner = row->moveEnd() - glm::dvec3(25, 30, 0);
    EXPECT_NEAR(pixel(corner).x, 0, 0.01) << "the bottom-left corner for the right hand";
    EXPECT_NEAR(pixel(corner).y, 600, 0.01);
    EXPECT_DOUBLE_EQ(row->moveEnd().z, 4500);
    EXPECT_DOUBLE_EQ(row->moveStart().x, -row->moveEnd().x);
    EXPECT_DOUBLE_EQ(row->finalEnd().x, row->moveEnd().x - 25) << "Multi Stack: at the corner";
    EXPECT_DOUBLE_EQ(single()->finalEnd().x, row->moveEnd().x + 5) << "Single Stack: 5 inside the limit";
    host->left = true;
    auto left = multi();
    EXPECT_NEAR(left->moveEnd().x, -row->moveEnd().x, 1e-6) << "the right corner for the left hand";
    EXPECT_NEAR(left->finalEnd().x, -row->finalEnd().x, 1e-6);
}

TEST_F(FloorRowTest, APadFallsStraightDownWithinTheRowAndLandsWithASplash) {
    auto row = multi();
    // Starts 300 units beyond the row's limit, so the first tick has to pull x back to moveEnd.
    // From 200 units up the fall takes about 2.2 s at 80 units per second gained each second,
    // within the 3 s run.
    const auto outside = padAt(*row, 1, row->moveEnd().x - 300, 200);
    row->addPads({outside}, 0, std::monostate{});
    EXPECT_EQ(row->fallingPads().size(), 1u);
    frame(*row);
    EXPECT_DOUBLE_EQ(outside->x(), row->moveEnd().x) << "held within the row";
    run(*row, 3);
    EXPECT_TRUE(row->fallingPads().empty());
    EXPECT_DOUBLE_EQ(outside->y(), row->moveEnd().y);
    EXPECT_EQ(host->splashes, 1);
    EXPECT_EQ(outside->collisions(), 1);
    const double x = outside->x();
    run(*row, 1);
    EXPECT_DOUBLE_EQ(outside->x(), x) << "a lone pad rests on the Multi Stack row";
}

TEST_F(FloorRowTest, AFallingPadGainsEightyUnitsPerSecondEachSecond) {
    auto row = multi();
    const auto p = padAt(*row, 1, 0, 1000);
    row->addPads({p}, 0, std::monostate{});
    frame(*row);
    EXPECT_DOUBLE_EQ(row->fallSpeed(p), 80 * 0.033);
    frame(*row);
    EXPECT_DOUBLE_EQ(row->fallSpeed(p), 2 * 80 * 0.033);
}

TEST_F(FloorRowTest, TheSingleStackRowSlidesTowardsItsEnd) {
    auto row = single();
    const auto p = padAt(*row, 1, 0);
    row->addPads({p}, 0, std::monostate{});
    while (!row->fallingPads().empty()) frame(*row);
    // Taken once the pad has landed, so the distance below is slide alone: 30 ticks of 33 ms make
    // 0.99 s and 29.7 units.
    const double x = p->x();
    run(*row, 0.99);
    EXPECT_NEAR(x - p->x(), 30 * 0.99, 1e-9) << "30 units per second towards the left end";
}

TEST_F(FloorRowTest, ADownstreamPadIsPushedAwayByTenTimesTheRootOfTheOverlap) {
    auto row = multi();
    // Both pads stand at x = 0 and overlap by their full width of 50, so b moves 10 * sqrt(50) *
    // 0.033, about 2.33 units, in the measured tick.
    const auto a = padAt(*row, 1, 0), b = padAt(*row, 2, 0);
    row->addPads({a, b}, 0, std::monostate{});
    while (!row->fallingPads().empty()) frame(*row, false, 1);
    // The landing above runs in ticks of 1 ms, and the exact result needs b still at x = 0 here; a
    // push during the landing would have reduced the overlap.
    const double before = b->x();
    frame(*row);
    EXPECT_NEAR(before - b->x(), 10 * std::sqrt(50.0) * 0.033, 1e-9) << "b is downstream: same x, later in order";
    EXPECT_DOUBLE_EQ(a->x(), 0);
}

TEST_F(FloorRowTest, AtTheMultiStackRowsEndPadsStopAndMayOverlap) {
    auto row = multi();
    // Both start 10 units before the end. The push sends b on until the end stops it, and reaching
    // the end places nothing on this row, unlike on the Single Stack row.
    const auto a = padAt(*row, 1, row->finalEnd().x + 10), b = padAt(*row, 2, row->finalEnd().x + 10);
    row->addPads({a, b}, 0, std::monostate{});
    run(*row, 3);
    EXPECT_DOUBLE_EQ(b->x(), row->finalEnd().x);
    EXPECT_TRUE(host->solved.empty());
}

TEST_F(FloorRowTest, AMultiStackPadStillOnTheRowAfterTwelveSecondsIsPlacedAtThreeStars) {
    auto row = multi();
    const auto p = padAt(*row, 1, 0);
    row->addPads({p}, 0, std::monostate{});
    EXPECT_EQ(p->special(), p->padObj()) << "the pad pulses in its cell's colour";
    // 361 ticks make about 11.91 s, just short of the limit; the next 6 ticks bring it to about
    // 12.11 s.
    run(*row, 11.9);
    EXPECT_TRUE(host->solved.empty());
    run(*row, 0.2);
    ASSERT_EQ(host->solved, PadList{p});
    EXPECT_FALSE(row->contains(p));
    ASSERT_EQ(host->stars.size(), 1u);
    EXPECT_EQ(host->stars[0].stars, -3);
    EXPECT_EQ(host->counter("nstars"), 3);
    EXPECT_EQ(host->counter("nstars3"), 1);
    EXPECT_EQ(host->counter("npads"), 1);
    EXPECT_EQ(host->counter("nstars6"), 0);
}

TEST_F(FloorRowTest, PausedTimeDoesNotCountTowardsTheTwelveSeconds) {
    auto row = multi();
    const auto p = padAt(*row, 1, 0);
    row->addPads({p}, 0, std::monostate{});
    run(*row, 6);
    // The wall clock gains 20 s here. A row that compared now with the entry time would place the
    // pad long before the 12 s of play are over.
    run(*row, 20, true); // switched away: the game is paused
    run(*row, 5.5);
    EXPECT_TRUE(host->solved.empty()) << "11.5 s of play so far";
    EXPECT_NEAR(p->padObj()->actTime(), 11.5, 0.1) << "the pulse follows the same time";
    run(*row, 0.7);
    EXPECT_EQ(host->solved, PadList{p});
}

TEST_F(FloorRowTest, APadTakenUpAndDroppedAgainKeepsItsFirstEntryAndPausesWhileHeldDoNotCount) {
    auto row = multi();
    const auto p = padAt(*row, 1, 0);
    row->addPads({p}, 0, std::monostate{});
    run(*row, 5);
    // Taking the pad clears its special but not the time of its first entry. The 4 s held while
    // the game plays count, the 4 s held while paused do not: 5 + 4 + 2.8 = 11.8 s stays under the
    // limit and 0.4 s more passes it.
    row->pickPad(p);
    EXPECT_EQ(p->special(), nullptr);
    run(*row, 4, true);
    run(*row, 4);
    row->addPads({p}, 0, std::monostate{});
    run(*row, 2.8);
    EXPECT_TRUE(host->solved.empty());
    run(*row, 0.4);
    EXPECT_EQ(host->solved, PadList{p}) << "5 + 4 + 3 seconds of play since the first entry";
}

TEST_F(FloorRowTest, ASingleStackPadReachingTheEndIsPlacedAtSixStarsAndAFallingPadNeverCounts) {
    auto row = single();
    // This pad is already beyond the end in x but 2000 units up, so it shows that position alone
    // does not count before the landing.
    const auto falling = padAt(*row, 2, row->moveEnd().x, 2000);
    // 20 units from the end at 30 units per second take about 0.67 s, so the pad is placed in the
    // second half second.
    const auto p = padAt(*row, 1, row->finalEnd().x + 20);
    row->addPads({falling, p}, 0, std::monostate{});
    run(*row, 0.5);
    EXPECT_TRUE(host->solved.empty());
    run(*row, 0.5);
    ASSERT_EQ(host->solved, PadList{p});
    EXPECT_EQ(host->stars.back().stars, -6);
    EXPECT_EQ(host->counter("nstars"), 6);
    EXPECT_EQ(host->counter("nstars6"), 1);
    EXPECT_EQ(host->counter("npads"), 1);
    EXPECT_EQ(host->counter("nstars3"), 0);
    EXPECT_TRUE(row->contains(falling));
}

struct RedropCase {
    const char* name;
    bool leftHand;
    double upstream; // how far upstream of the pick the pad is dropped back
    bool costs;
};

class FloorRowRedrop : public FloorRowTest, public testing::WithParamInterface<RedropCase> {};

TEST_P(FloorRowRedrop, ADropBackMoreThanThreePadDistancesUpstreamCostsOneStarWithoutCounters) {
    host->left = GetParam().leftHand;
    auto row = single();
    // Pads slide towards negative x for the right hand, so upstream is positive x there and
    // negative x for the left hand.
    const double up = GetParam().leftHand ? -1 : 1;
    const auto p = padAt(*row, 1, 0);
    row->addPads({p}, 0, std::monostate{});
    run(*row, 0.1);
    const double x = p->x();
    row->pickPad(p);
    p->setX(x + up * GetParam().upstream);
    row->addPads({p}, 0, std::monostate{});
    EXPECT_EQ(host->stars.size(), GetParam().costs ? 1u : 0u);
    if (GetParam().costs) { EXPECT_EQ(host->stars[0].stars, -1); }
    EXPECT_TRUE(host->counters.empty()) << "no counter changes";
}

// Three pad distances are 3 * 50 = 150 units; exactly 150 is still free and 151 costs the star.
// Going 100 units downstream is free too.
INSTANTIATE_TEST_SUITE_P(Distances, FloorRowRedrop,
                         testing::Values(RedropCase{"right hand 150 upstream", false, 150, false},
                                         RedropCase{"right hand 151 upstream", false, 151, true},
                                         RedropCase{"left hand 150 upstream", true, 150, false},
                                         RedropCase{"left hand 151 upstream", true, 151, true},
                                         RedropCase{"right hand downstream", false, -100, false}),
                         platform::TestNames());

TEST_F(FloorRowTest, TheRedropRecordStaysUntilTheNextPadIsTaken) {
    auto row = single();
    const auto p = padAt(*row, 1, 0), q = padAt(*row, 2, -400);
    row->addPads({p, q}, 0, std::monostate{});
    run(*row, 0.1);
    row->pickPad(p);
    // 200 units upstream cost the one star. The second pick then notes the new place, and dropping
    // the pad there is no distance at all.
    p->setX(p->x() + 200);
    row->addPads({p}, 0, std::monostate{});
    row->pickPad(p);
    row->addPads({p}, 0, std::monostate{});
    EXPECT_EQ(host->stars.size(), 1u) << "taken again at the new place: the record moved with it";
    frame(*row);
    // Only the last pad taken is remembered, so q replaces p in the record and p's 300 units
    // upstream cost nothing.
    row->pickPad(q);
    p->setX(p->x() + 300);
    row->addPads({p}, 0, std::monostate{});
    EXPECT_EQ(host->stars.size(), 1u) << "another pad was taken since";
}

TEST_F(FloorRowTest, TakingAPadThatIsNotOnTheRowIsLoggedOnceAndChangesNothing) {
    auto row = multi();
    const auto p = padAt(*row, 1, 0);
    row->addPads({p}, 0, std::monostate{});
    row->pickPad(padAt(*row, 2, 0));
    EXPECT_EQ(host->log, std::vector<std::string>{"pad not found"});
    EXPECT_EQ(row->getAllPads(), PadList{p});
}

struct PullCase {
    const char* name;
    uint32_t level;
    double delay;
};

class FloorRowPull : public FloorRowTest, public testing::WithParamInterface<PullCase> {};

TEST_P(FloorRowPull, OnceNoNewPadCanComeALastPadIsPulledFromTheBandEachDelay) {
    auto row = multi();
    row->setDifficultyLevel(GetParam().level);
    EXPECT_DOUBLE_EQ(row->dropLastPadsDelay(), GetParam().delay);
    auto band = single(); // any stage that hands out its pads by choice and stamps nothing
    const auto a = padAt(*band, 1, 100), b = padAt(*band, 2, 200);
    band->addPads({a, b}, 0, std::monostate{});
    host->bandStage = band.get();
    // These 2 s must not count towards the delay: the check after delay - 0.1 still finds the row
    // empty.
    run(*row, 2);
    EXPECT_FALSE(host->droppedFixed) << "new pads can still come";
    // Equal counts of remaining and neighboured pads tell the row that no new pad can come. It
    // then sets droppedFixed, already before the first pull is due.
    host->remaining = host->neighboured = 2;
    run(*row, GetParam().delay - 0.1);
    EXPECT_TRUE(host->droppedFixed);
    EXPECT_TRUE(row->getAllPads().empty());
    run(*row, 0.2);
    EXPECT_EQ(row->getAllPads(), PadList{a}) << "the band's choice, picked from it";
    EXPECT_FALSE(band->contains(a));
}

// The delay shrinks by 3 s per level in these cases: 15 - 3 * 2 = 9 and 15 - 3 * 4 = 3.
INSTANTIATE_TEST_SUITE_P(Levels, FloorRowPull,
                         testing::Values(PullCase{"level 0", 0, 15}, PullCase{"level 2", 2, 9},
                                         PullCase{"level 4", 4, 3}),
                         platform::TestNames());

TEST_F(FloorRowTest, WithTheBandEmptyTheNextPadThatArrivesIsPulledOnTheFollowingFrame) {
    auto row = multi();
    row->setDifficultyLevel(4);
    auto band = single();
    host->bandStage = band.get();
    host->remaining = host->neighboured = 1;
    // The 3 s delay passes with nothing to pull. The timer stops at exactly 3 instead of running
    // on or starting over, so a pull is already due when a pad arrives.
    run(*row, 5);
    EXPECT_DOUBLE_EQ(row->dropLastPadsTime(), 3);
    const auto late = padAt(*band, 1, 0);
    band->addPads({late}, 0, std::monostate{});
    frame(*row);
    EXPECT_TRUE(row->contains(late));
}

TEST_F(FloorRowTest, NothingIsPulledInATutorialGame) {
    auto row = multi();
    row->setDifficultyLevel(4);
    auto band = single();
    band->addPads({padAt(*band, 1, 0)}, 0, std::monostate{});
    host->bandStage = band.get();
    host->remaining = host->neighboured = 1;
    host->flags = PadFlags::FLAG_TUTORIAL;
    run(*row, 5);
    EXPECT_TRUE(row->getAllPads().empty());
    EXPECT_FALSE(host->droppedFixed);
}

TEST(FloorRowScoring, DragPlacementsEarnTiersChainPointsAndPadPoints) {
    PlayerHarness ph;
    Player& player = ph.make();
    auto host = std::make_shared<FakeDragStageHost>(ph.pads.view(), &ph.game(), &ph.pads.player);
    GameOverOneConveyor row(host, host, DROP);
    const auto p = ph.deal(player);
    // The hook pays 50 gold for four stars and nothing for less, so the sums below separate gold
    // from the 25 points for a pad.
    host->scalaHook = [](int32_t stars, const glm::dvec3&) { return stars == 4 ? 50 : 0; };
    EXPECT_EQ(row.addAchivements(true, 100, player, p), 50 + 25);
    // The second four-star drag in a row adds 100 to the 25. stars4 counts such links, not
    // four-star placements, and so stands at 1 after two of them.
    EXPECT_EQ(row.addAchivements(true, 100, player, p), 50 + 125) << "a chain link: gold + 125";
    EXPECT_EQ(host->fourStars, (std::vector<bool>{false, true}));
    EXPECT_EQ(host->counter("stars4"), 1);
    EXPECT_EQ(host->storedChainLinks, 1);
    EXPECT_EQ(row.addAchivements(true, 79, player, p), 25);
    EXPECT_EQ(row.count4Stars(), 0);
    EXPECT_EQ(host->stars.back().stars, 2) << "79 gives two stars";
    EXPECT_EQ(row.addAchivements(true, 100, player, p), 75) << "the chain started again";
    // An automatic placement earns nothing and leaves the counters alone, hence 4 pads and 14
    // stars after five calls, but it still resets the chain.
    EXPECT_EQ(row.addAchivements(false, 100, player, p), 0);
    EXPECT_EQ(row.count4Stars(), 0) << "an automatic placement ends the chain";
    EXPECT_EQ(host->counter("stars"), 4 + 4 + 2 + 4);
    EXPECT_EQ(host->counter("pads"), 4);
    host->players = 2;
    row.addAchivements(true, 100, player, p);
    row.addAchivements(true, 100, player, p);
    EXPECT_EQ(host->counter("stars4"), 2);
    EXPECT_EQ(host->storedChainLinks, 1) << "two players: the stored total does not rise";
}

TEST_F(FloorRowTest, ChoosePadTakesTheSmallestXAndTheMultiStackRowOffersNoneWithoutExtras) {
    auto row = multi();
    const auto a = padAt(*row, 1, 100), b = padAt(*row, 2, -50), c = padAt(*row, 3, -50);
    row->addPads({a, b, c}, 0, std::monostate{});
    // With false as first argument the pad is only named and stays on the row; with true it is
    // taken off as well. The second argument asks for pads without a special, and this row gives
    // each pad its cell as one.
    EXPECT_EQ(row->choosePad(false, false), b) << "the earliest among equal x";
    EXPECT_EQ(row->choosePad(false, true), nullptr) << "every pad carries its cell";
    EXPECT_EQ(row->choosePad(true, false), b);
    EXPECT_FALSE(row->contains(b));
    auto one = single();
    const auto d = padAt(*one, 4, 10);
    one->addPads({d}, 0, std::monostate{});
    EXPECT_EQ(one->choosePad(false, true), d);
}

TEST_F(FloorRowTest, ReplaceKeepsTheFallAndClearReleasesEveryPad) {
    auto row = multi();
    const auto p = padAt(*row, 1, 0, 500), q = padAt(*row, 2, 0);
    row->addPads({p}, 0, std::monostate{});
    // p is 500 units up and still falling; q must inherit that state, or it would count as landed.
    row->replacePad(p, q);
    EXPECT_EQ(row->fallingPads(), PadList{q});
    EXPECT_FALSE(row->contains(p));
    row->clear();
    EXPECT_TRUE(row->getAllPads().empty());
    EXPECT_EQ(q->parent(), nullptr);
    EXPECT_TRUE(q->disposed());
}

TEST_F(FloorRowTest, TheCentreAreaEndsHalfAPadAboveTheRow) {
    auto row = multi();
    Rectangle clip{0, 0, 800, 600}, center{0, 50, 800, 550};
    row->addClipPlanes(clip, center);
    EXPECT_NEAR(center.y + center.height, pixel(row->moveStart() + glm::dvec3(0, 25, 0)).y, 1e-3);
    EXPECT_DOUBLE_EQ(clip.height, 600);
}

} // namespace
} // namespace quadrel
