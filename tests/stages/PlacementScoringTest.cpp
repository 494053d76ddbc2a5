// How a judging stage scores: the time score and its truncation, the star
// tiers, the four-star chain and its stored links, the points of a user
// placement with gold stars decided by the star scale's future pointer,
// penalties with their counters, and the rising cost of wrong taps.
#include "stages/PlacementScoring.h"

#include "hud/OverlayManager.h"
#include "hud/Scala.h"
#include "gfx/View.h"
#include "support/FakeHudView.h"
#include "support/FakeStageHost.h"
#include "support/HudHarness.h"
#include "gfx/NullDevice.h"
#include "support/TestNames.h"
#include "stores/Results.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace quadrel {
namespace {

// Tables of seconds run through the static functions for the time scores and star tiers. After
// that a scoring object judges placements against a fake host that records counters, stored links
// and stars, so both the returned parts of a score and its side effects can be compared. Last, the
// host's scalaHook is wired to a real overlay manager and scale, because the number of gold stars
// depends on what the scale has already received. The scoring object keeps the chain length and
// the wrong-tap cost between calls, so the order of calls within a test matters.
struct TimeCase {
    const char* name;
    double seconds;
    int32_t score;
    int32_t stars;
};

const TimeCase TIME_CASES[] = {
    {"at once", 0, 100, 4},
    {"within two seconds", 1.5, 100, 4},
    {"exactly two seconds", 2, 100, 4},
    {"a little after two seconds", 2.01, 99, 3},
    {"exactly four seconds", 4, 80, 3},
    {"four point zero five seconds truncates to 79", 4.05, 79, 2},
    {"exactly six seconds", 6, 60, 2},
    {"six point one seconds", 6.1, 59, 1},
    {"eleven point nine seconds", 11.9, 1, 1},
    {"twelve seconds", 12, 0, 1},
    {"long after twelve seconds", 300, 0, 1},
    {"no number scores nothing", std::numeric_limits<double>::quiet_NaN(), 0, 1},
};

class TimeScore : public testing::TestWithParam<TimeCase> {};

// The stars are taken from the truncated score, not from the seconds: 2.01 seconds gives 99.9,
// which becomes 99 and already costs the fourth star.
TEST_P(TimeScore, FallsTenPointsASecondFromTwoToTwelveSecondsAndGivesItsTier) {
    const TimeCase& c = GetParam();
    const int32_t score = PlacementScoring::TimeScore(c.seconds);
    EXPECT_EQ(score, c.score);
    EXPECT_EQ(PlacementScoring::Stars(score), c.stars);
}

INSTANTIATE_TEST_SUITE_P(Seconds, TimeScore, testing::ValuesIn(TIME_CASES), platform::TestNames());

// The same slope starts two seconds later, so the score is 140 - 10 x seconds: 8.05 gives 59.5,
// cut to 59, which falls below the two-star limit of 60.
const TimeCase DRAG_CASES[] = {
    {"within four seconds", 3, 100, 4}, {"exactly four seconds", 4, 100, 4}, {"exactly six seconds", 6, 80, 3},
    {"exactly eight seconds", 8, 60, 2}, {"eight point zero five", 8.05, 59, 1}, {"fourteen seconds", 14, 0, 1},
};

// A separate fixture class keeps the two tables apart, since a parameterized suite runs its tests
// on the tables instantiated for that suite.
class DragTimeScore : public testing::TestWithParam<TimeCase> {};

TEST_P(DragTimeScore, FallsTenPointsASecondFromFourSeconds) {
    const TimeCase& c = GetParam();
    const int32_t score = PlacementScoring::DragTimeScore(c.seconds);
    EXPECT_EQ(score, c.score);
    EXPECT_EQ(PlacementScoring::Stars(score), c.stars);
}

INSTANTIATE_TEST_SUITE_P(Seconds, DragTimeScore, testing::ValuesIn(DRAG_CASES), platform::TestNames());

// Each limit belongs to the higher tier. Scores above 100 stay at four stars, and zero or negative
// scores still give one. Halving the full 100 leaves 50, which is under 60.
TEST(StarTiers, BoundariesAtOneHundredEightyAndSixty) {
    const std::vector<std::pair<int32_t, int32_t>> cases = {{125, 4}, {100, 4}, {99, 3}, {80, 3}, {79, 2},
                                                            {60, 2},  {59, 1},  {0, 1},  {-5, 1}};
    for (const auto& [score, stars] : cases) EXPECT_EQ(PlacementScoring::Stars(score), stars) << score;
    // A halved full score (the placement help was used) is worth one star.
    EXPECT_EQ(PlacementScoring::Stars(PlacementScoring::TimeScore(1) >> 1), 1);
}

// The members are built in the order they are declared, and each needs the one before: the view
// takes the device, the host the view and the scoring object the host.
class PlacementScoringTest : public testing::Test {
protected:
    gfx::NullDevice device;
    gfx::View view{device};
    std::shared_ptr<FakeStageHost> host = std::make_shared<FakeStageHost>(view);
    PlacementScoring scoring{host};
    const glm::dvec3 at{10, 20, 4500};
};

// The first four-star placement opens a run without earning chain points, so a run of three has
// two links. count4Stars counts the placements, stars4 the links.
TEST_F(PlacementScoringTest, FourStarRunsEarnChainPointsFromTheSecondLinkOn) {
    std::vector<int32_t> chain;
    for (int32_t score : {100, 100, 100}) chain.push_back(scoring.judge(score, at, true, true).chainPoints);
    EXPECT_EQ(chain, (std::vector<int32_t>{0, 100, 100}));
    EXPECT_EQ(host->counter("stars4"), 2);
    EXPECT_EQ(host->storedChainLinks, 2);
    EXPECT_EQ(scoring.count4Stars(), 3);
}

// The 80 sets the run back to nothing, so the 100 after it opens a new one and earns 0. Each side
// of the break has one link, which makes 2.
TEST_F(PlacementScoringTest, AThreeStarPlacementRestartsTheRun) {
    std::vector<int32_t> chain;
    for (int32_t score : {100, 100, 80, 100, 100}) chain.push_back(scoring.judge(score, at, true, true).chainPoints);
    EXPECT_EQ(chain, (std::vector<int32_t>{0, 100, 0, 0, 100}));
    EXPECT_EQ(host->counter("stars4"), 2);
}

TEST_F(PlacementScoringTest, ChainLinksAreStoredOnlyInAOnePlayerGameWithDefaultSettings) {
    struct Case {
        uint32_t players;
        bool defaults;
        int stored;
    };
    for (const Case c : {Case{1, true, 1}, Case{2, true, 0}, Case{1, false, 0}}) {
        // Each case needs a fresh host and scoring object, or counters and an open run would carry
        // over. Two four-star placements then make exactly one link.
        auto h = std::make_shared<FakeStageHost>(view);
        h->players = c.players;
        h->defaults = c.defaults;
        PlacementScoring s(h);
        s.judge(100, at, true, true);
        s.judge(100, at, true, true);
        EXPECT_EQ(h->storedChainLinks, c.stored) << c.players << " players";
        EXPECT_EQ(h->counter("stars4"), 1) << "the game's counter rises in any case";
    }
}

// The totals are 100 + 25 pad points, then 100 + 25 + 100 for the chain link, then 1 + 25. The
// star counter adds up 4 + 4 + 1 = 9.
TEST_F(PlacementScoringTest, AUserPlacementEarnsItsScorePadPointsAndCountsItsStars) {
    const auto first = scoring.judge(100, at, true, true);
    EXPECT_EQ(first.stars, 4);
    EXPECT_EQ(first.total, 125);
    const auto second = scoring.judge(100, at, true, true);
    EXPECT_TRUE(second.chained);
    EXPECT_EQ(second.total, 225);
    const auto slow = scoring.judge(1, at, true, true);
    EXPECT_EQ(slow.stars, 1);
    EXPECT_EQ(slow.total, 26) << "even one star earns PAD_POINTS";
    EXPECT_EQ(host->counter("stars"), 9);
    EXPECT_EQ(host->counter("pads"), 3);
    ASSERT_EQ(host->stars.size(), 3u);
    EXPECT_EQ(host->stars[0].stars, 4);
    EXPECT_EQ(host->stars[0].pos, at);
}

TEST_F(PlacementScoringTest, WithoutPadPointsOrPadCountTheTotalIsScoreChainAndGold) {
    // The hook receives the number of stars and their position and returns the gold points. These
    // are added although pad points are off, so the total is 80 + 25.
    host->scalaHook = [](int32_t n, const glm::dvec3&) { return n > 0 ? 25 : 0; };
    const auto j = scoring.judge(80, at, false, false);
    EXPECT_EQ(j.stars, 3);
    EXPECT_EQ(j.padPoints, 0);
    EXPECT_EQ(j.goldPoints, 25);
    EXPECT_EQ(j.total, 105);
    EXPECT_EQ(host->counter("pads"), 0);
    EXPECT_EQ(host->counter("stars"), 3);
}

// The stars taken from the player and the nstars counter are separate fields of a penalty, so one
// can be set without the other. Ending the chain is the default and has to be switched off
// explicitly.
TEST_F(PlacementScoringTest, PenaltiesTakeStarsAndRaiseTheirCounters) {
    scoring.judge(100, at, true, true);
    scoring.penalty({.stars = 3, .nstars = 3, .nstars3 = true, .npads = true, .notPerfect = true}, at);
    EXPECT_EQ(scoring.count4Stars(), 0);
    EXPECT_EQ(host->stars.back().stars, -3);
    EXPECT_EQ(host->counter("nstars"), 3);
    EXPECT_EQ(host->counter("nstars3"), 1);
    EXPECT_EQ(host->counter("npads"), 1);
    EXPECT_EQ(host->notPerfectCalls, 1);

    // A floor row's penalty leaves its chain to the later connection; a redrop costs a star and counts nothing.
    scoring.judge(100, at, true, true);
    scoring.penalty({.stars = 1, .resetChain = false}, at);
    EXPECT_EQ(scoring.count4Stars(), 1);
    EXPECT_EQ(host->counter("nstars"), 3);
    EXPECT_EQ(host->notPerfectCalls, 1);
}

// The cost rises by one per tap and stops at three, so the five taps take 1 + 2 + 3 + 3 + 1 = 10
// stars. The reset sets the next cost back to one.
TEST_F(PlacementScoringTest, WrongTapsCostOneTwoThenThreeStarsUntilACorrectTap) {
    std::vector<int32_t> costs;
    for (int i = 0; i < 4; ++i) costs.push_back(scoring.wrongTap(at));
    scoring.resetWrongStars();
    costs.push_back(scoring.wrongTap(at));
    EXPECT_EQ(costs, (std::vector<int32_t>{1, 2, 3, 3, 1}));
    EXPECT_EQ(host->starSum(), -10);
    EXPECT_EQ(host->counter("nstars"), 10);
    EXPECT_EQ(host->notPerfectCalls, 5);

    // Without the penalty the tap counts its cost but takes no star and leaves the cost where it is.
    const size_t sent = host->stars.size();
    // The tap after the reset has already raised the cost to 2, so this one reports 2 and brings
    // the counter from 10 to 12.
    EXPECT_EQ(scoring.wrongTap(at, false), 2);
    EXPECT_EQ(scoring.wrongStars(), 2);
    EXPECT_EQ(host->stars.size(), sent);
    EXPECT_EQ(host->counter("nstars"), 12);
}

// The second 100 would have been a link worth 100 points; after the wrong tap it opens a new run
// instead.
TEST_F(PlacementScoringTest, AWrongTapEndsTheChain) {
    scoring.judge(100, at, true, true);
    scoring.wrongTap(at);
    EXPECT_EQ(scoring.judge(100, at, true, true).chainPoints, 0);
}

// Gold stars through the real star overlays: whether a star is gold is decided by the scale's future pointer.
class GoldStarsTest : public PlacementScoringTest {
protected:
    GoldStarsTest() {
        layer->setQuadrel(&hud);
        h.root->addChild(scala);
        h.root->addChild(layer);
        scala->reset();
        // The layer returns how many of the n stars are gold, and each is worth PAD_POINTS. The
        // hook captures the fixture, so it uses the same scale that standAt positions.
        host->scalaHook = [this](int32_t n, const glm::dvec3&) {
            return PlacementScoring::PAD_POINTS * layer->addScala(n, 100, 100, scala, 0);
        };
    }
    // The reset comes first so that a second call within one test does not build on the value of
    // the one before.
    void standAt(int32_t v) {
        scala->reset();
        scala->changeFuturePointer(v);
        scala->setPointer(v);
    }

    HudHarness h;
    FakeHudView hud;
    std::shared_ptr<OverlayManager> layer = std::make_shared<OverlayManager>(h.timers, Results::Instance());
    std::shared_ptr<Scala> scala = std::make_shared<Scala>();
};

// A star is gold when it lands above 25. From 23 the four stars land on 24, 25, 26 and 27, so the
// last two are gold.
TEST_F(GoldStarsTest, FourStarsFromTwentyThreeBringTwoGoldStarsWorthFifty) {
    standAt(23);
    const auto j = scoring.judge(100, at, true, true);
    EXPECT_EQ(j.goldPoints, 50);
    EXPECT_EQ(j.total, 100 + 25 + 50);
}

// From 25 all four stars land above 25, from 24 three do, and from 21 the last one lands exactly
// on 25 and earns nothing. In this loop both pointers are equal; the two placements after it are
// what tells them apart.
TEST_F(GoldStarsTest, GoldPointsFollowTheFuturePointerNotThePointer) {
    struct Case {
        int32_t future;
        int32_t gold;
    };
    for (const Case c : {Case{25, 100}, Case{24, 75}, Case{21, 0}}) {
        standAt(c.future);
        EXPECT_EQ(scoring.judge(100, at, true, true).goldPoints, c.gold) << "future pointer " << c.future;
    }
    // Stars still in flight count: two three-star placements in one frame from 21 make the second one gold twice.
    standAt(21);
    // The first three stars move the future pointer to 24, so the next three land on 25, 26 and 27
    // and two are gold. Counted from 21 again, none would be.
    EXPECT_EQ(scoring.judge(80, at, true, true).goldPoints, 0);
    EXPECT_EQ(scoring.judge(80, at, true, true).goldPoints, 50);
}

// At 25 each added star would be gold, so an empty achieved list shows that the sign of the count
// matters and not just the position.
TEST_F(GoldStarsTest, StarsTakenAwayAreNeverGold) {
    standAt(25);
    scoring.penalty({.stars = 3, .nstars = 3}, at);
    EXPECT_EQ(scala->getFuturePointer(), 22);
    EXPECT_EQ(hud.achieved.size(), 0u) << "no gold star counted";
}

} // namespace
} // namespace quadrel
