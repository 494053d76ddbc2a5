// The fly-to-centre band and its timeout floor: the launch frame 150 design
// units inside the usable area, the launch cadence by level, the start point
// and the two-in-five draw of correct pads through the seeded random source,
// flights at constant speed to the centre in 12 s, taps scored by flight
// time or costing 3 stars, and the floor's four judgements.
#include "stages/FlyToCenterConveyor.h"
#include "stages/EmptyConveyor.h"
#include "stages/TimeoutConveyor.h"

#include "figure/ISpecial.h"
#include "gfx/View.h"
#include "figure/PadObj.h"
#include "figure/PadObject.h"
#include "platform/Random.h"
#include "support/StageFixture.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quadrel {
namespace {

void expectNear(const glm::dvec3& a, const glm::dvec3& b, double eps = 1e-6) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class FlyToCenterTest : public testing::Test, public StageFixture {
protected:
    FlyToCenterTest() {
        figure = boxRow(6);  // cell 0 placed, cell 1 open, the rest unreached
        band = std::make_shared<FlyToCenterConveyor>(host);
        host->bandStage = band.get();
        // A solved pad is taken from whichever stage holds it, since a tap solves it in the band
        // and a judgement solves it on the floor.
        host->solveHook = [this](const std::shared_ptr<PadObject>& p) {
            if (band->contains(p)) band->pickPad(p);
            if (floor.contains(p)) floor.pickPad(p);
        };
        host->rethrowHook = [this](const std::shared_ptr<PadObject>& p) {
            floor.pickPad(p);
            band->addPads({p}, 0, {});
        };
    }
    // The pads of cells 1 to 5, handed to the band as the game hands all pads at the start.
    PadList dealAll() {
        PadList list;
        // Starts at 1 because cell 0 is already placed. The order is that of the cells, so pads[0]
        // belongs to cell 1, the only open one, and the tests count on it.
        for (size_t i = 1; i < figure->cells().size(); ++i) list.push_back(pad(figure, i));
        band->addPads(list, 0, {});
        return list;
    }
    glm::dvec2 pixel(const glm::dvec3& world) const { return h.pixelOf(world); }

    std::shared_ptr<PaddedObject> figure;
    std::shared_ptr<FlyToCenterConveyor> band;
    TimeoutConveyor floor{host};
};

TEST_F(FlyToCenterTest, TheLaunchFrameLies150DesignUnitsInsideTheEdgesAtTheDropDepth) {
    const glm::dvec3 c = band->center();
    EXPECT_NEAR(c.z, 4500, 1e-6);
    const glm::dvec2 centre = pixel(c);
    EXPECT_NEAR(centre.x, 400, 1e-2);
    EXPECT_NEAR(centre.y, 300, 1e-2);
    struct Side {
        glm::dvec3 offset;
        glm::dvec2 at;
    };
    // In the 800 by 600 view, 150 units from each edge give x of 150 and 650 and y of 150 and 450.
    for (const Side& s : {Side{band->left(), {150, 300}}, Side{band->right(), {650, 300}}, Side{band->up(), {400, 150}},
                          Side{band->down(), {400, 450}}}) {
        EXPECT_NEAR(s.offset.z, 0, 1e-6);
        const glm::dvec2 p = pixel(c + s.offset);
        EXPECT_NEAR(p.x, s.at.x, 1e-2);
        EXPECT_NEAR(p.y, s.at.y, 1e-2);
    }
}

struct StartCase {
    const char* name;
    double a;
    int side;  // 0 right, 1 left, 2 up, 3 down
    double f;
};

// The whole number nearest to a picks the side, with 4 wrapping to 0, and the fraction of a gives
// the place along it: 3.5 rounds to 4 and so means the right side at its middle.
const StartCase START_CASES[] = {
    {"zero is the right side at its bottom", 0, 0, 0},   {"below a half stays right", 0.49, 0, 0.49},
    {"a half rounds up to the left side", 0.5, 1, 0.5},  {"one and a quarter is left", 1.25, 1, 0.25},
    {"one and a half is the up side", 1.5, 2, 0.5},      {"two and a half is the down side", 2.5, 3, 0.5},
    {"three and a half wraps to the right", 3.5, 0, 0.5}, {"three point nine is right", 3.9, 0, 0.9},
};

class FlyToCenterStart : public FlyToCenterTest, public testing::WithParamInterface<StartCase> {};

TEST_P(FlyToCenterStart, TheSideIsTheRoundedDrawAndItsFractionRunsAlongIt) {
    const StartCase& c = GetParam();
    const glm::dvec3 sides[] = {band->right(), band->left(), band->up(), band->down()};
    // On the left and right sides the fraction runs from the bottom up, on the other two from the
    // right to the left. For 1.25 the point is left + 0.25 up + 0.75 down, halfway between the
    // middle and the bottom corner.
    const glm::dvec3 along = c.side < 2 ? band->up() * c.f + band->down() * (1 - c.f)
                                        : band->left() * c.f + band->right() * (1 - c.f);
    expectNear(band->startOffset(c.a), sides[c.side] + along, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Draws, FlyToCenterStart, testing::ValuesIn(START_CASES), platform::TestNames());

TEST(FlyToCenterDraw, CorrectPadsComeWhenTheRoundedDrawIsZeroOrOneModuloFive) {
    struct Case {
        double u, now;
        bool correct;
    };
    // Both inputs feed one draw: u = 2 / 1347 with now = 0 and u = 0 with now = 2e7 / 1347 both
    // come to 2 and miss. A now of 6e7 / 1347 comes to 6, which leaves 1 modulo 5 and counts as
    // correct; 0.4 rounds down to 0.
    const Case cases[] = {{0, 0, true},           {1.0 / 1347, 0, true},        {2.0 / 1347, 0, false},
                          {4.0 / 1347, 0, false}, {5.0 / 1347, 0, true},        {0, 2e7 / 1347, false},
                          {0.4 / 1347, 0, true},  {0, 6e7 / 1347, true},        {0.2, 1e6, false}};
    for (const Case& c : cases) EXPECT_EQ(FlyToCenterConveyor::PicksCorrect(c.u, c.now), c.correct) << c.u << " " << c.now;
    platform::Random rng(5);
    int correct = 0;
    // now changes with each draw, so the share is measured across many times. Over 10000 draws the
    // standard deviation is about 0.005, so 0.02 is four times the expected scatter.
    for (int k = 0; k < 10000; ++k) correct += FlyToCenterConveyor::PicksCorrect(rng.next(), 1234.0 * k);
    EXPECT_NEAR(correct / 10000.0, 0.4, 0.02) << "two launches in five";
}

TEST_F(FlyToCenterTest, TheLaunchIntervalFallsFromSixToTwoSecondsWithTheLevel) {
    const double expected[] = {6, 5, 4, 3, 2};
    for (uint32_t level = 0; level < 5; ++level) {
        band->setDifficultyLevel(level);
        EXPECT_EQ(band->intervalTime(), expected[level]) << level;
    }
    band->setDifficultyLevel(200);
    EXPECT_EQ(band->intervalTime(), 2) << "never faster than every 2 s";
}

TEST_F(FlyToCenterTest, TheFirstBatchMakesAtLeast72DummiesInWholePasses) {
    const PadList pads = dealAll();
    // 72 / 5 is 14.4, and passes are not cut short, so 15 passes give 75 dummies, 15 for each pad.
    EXPECT_EQ(band->dummies().size(), 75u) << "15 passes over 5 pads";
    for (const auto& d : band->dummies()) {
        EXPECT_FALSE(d->visible());
        EXPECT_EQ(d->parent(), &h.view().scene());
        EXPECT_TRUE(host->isDummy(d));
        EXPECT_TRUE(band->contains(d));
    }
    // contains answers true for dummies as well, but getAllPads lists only the real pads.
    EXPECT_EQ(band->getAllPads(), pads);
    for (const auto& p : pads) EXPECT_FALSE(p->visible());
    band->addPads({pad(figure, 2)}, 0, {});
    EXPECT_EQ(band->dummies().size(), 75u) << "made once";
}

TEST_F(FlyToCenterTest, LaunchesComeAtTheLevelsIntervalAndAtOnceWhenNothingFlies) {
    for (const size_t c : {2, 3, 4, 5}) figure->cells()[c]->distance = 1;  // every held pad can be set
    for (const uint32_t level : {4u, 0u}) {
        auto b = std::make_shared<FlyToCenterConveyor>(host);
        PadList list;
        for (size_t i = 1; i < 6; ++i) list.push_back(pad(figure, i));
        b->addPads(list, 0, {});
        b->setDifficultyLevel(level);
        std::vector<double> launches;
        size_t flying = 0;
        for (int t = 1; t <= 40; ++t) {
            b->tick(250, t * 250.0, false);
            // A launch shows as a rise in the number of flying pads. That works because the 10 s
            // watched are shorter than the 12 s flight, so no arrival lowers the count.
            if (b->movingPads().size() > flying) launches.push_back(t * 0.25);
            flying = b->movingPads().size();
        }
        // The first launch comes on the first tick, as nothing flies yet; after it the interval of
        // 2 s or 6 s counts.
        const std::vector<double> expected =
            level == 4 ? std::vector<double>{0.25, 2.25, 4.25, 6.25, 8.25} : std::vector<double>{0.25, 6.25};
        EXPECT_EQ(launches, expected) << "level " << level;
    }
}

TEST_F(FlyToCenterTest, ALaunchDrawsItsSideThenItsListThenItsPadFromTheSeededSource) {
    const PadList pads = dealAll();
    for (const size_t c : {2, 3}) figure->cells()[c]->distance = 1;   // three correct candidates: cells 1 to 3
    figure->cells()[4]->distance = 0;                                  // the dummies of cell 4 qualify
    PadList correct = {pads[0], pads[1], pads[2]};
    PadList dummies;
    for (const auto& d : band->dummies())
        if (d->padObj() == figure->cells()[4]) dummies.push_back(d);
    ASSERT_EQ(dummies.size(), 15u);

    // A copy of the generator replays the draws without using up any of the host's. It has to be
    // taken before the tick.
    platform::Random same = host->rng;
    const double now = 777;
    band->tick(0, now, false);
    // The three draws must stay in this order: side, list, pad. The value now goes into the
    // second, so it has to equal the time given to tick.
    const double a = same.next() * 4;
    const bool pickCorrect = FlyToCenterConveyor::PicksCorrect(same.next(), now);
    const PadList& from = pickCorrect ? correct : dummies;
    const auto expected = from[static_cast<size_t>(same.next() * double(from.size()))];
    ASSERT_EQ(band->movingPads().size(), 1u);
    EXPECT_EQ(band->movingPads()[0], expected);
    EXPECT_TRUE(expected->visible());
    expectNear(band->startPositions()[0], band->startOffset(a));
    expectNear(expected->position(), band->center() + band->startOffset(a));
}

TEST_F(FlyToCenterTest, WithoutQualifyingDummiesOnlyCorrectPadsFlyAndWithoutCorrectOnesOnlyDummies) {
    const PadList pads = dealAll();
    band->setDifficultyLevel(4);
    for (int t = 0; t < 20; ++t) band->tick(500, t * 500.0, false);
    ASSERT_EQ(band->movingPads().size(), 1u) << "one correct pad, no dummy of a placed cell";
    EXPECT_EQ(band->movingPads()[0], pads[0]);

    auto other = std::make_shared<FlyToCenterConveyor>(host);
    // 1000 puts cell 1 out of reach and 0 marks cell 2 as placed, so there are no correct pads and
    // the dummies of cell 2 qualify.
    figure->cells()[1]->distance = 1000;  // no held pad can be set now
    figure->cells()[2]->distance = 0;
    other->addPads({pad(figure, 1), pad(figure, 2)}, 0, {});
    for (int t = 0; t < 20; ++t) other->tick(500, t * 500.0, false);
    EXPECT_GE(other->movingPads().size(), 4u);
    for (const auto& p : other->movingPads()) EXPECT_TRUE(host->isDummy(p));
}

TEST_F(FlyToCenterTest, APadFliesAtConstantSpeedToTheCentreAndArrivesAfterTwelveSeconds) {
    const PadList pads = dealAll();
    band->tick(0, 0, false);
    const auto p = band->movingPads().at(0);
    const glm::dvec3 start = band->startPositions()[0];
    band->tick(6000, 6000, false);
    // After 6 of 12 s half of the start offset is left: the offset shrinks in proportion to time.
    expectNear(p->position(), band->center() + start * 0.5);
    // A non-zero score is planted so that the 0 after the arrival shows the band wrote it.
    figure->cells()[1]->scores = 55;
    band->tick(5900, 11900, false);
    EXPECT_TRUE(band->contains(p));
    const PadList arrived = band->tick(100, 12000, false);
    EXPECT_EQ(arrived, (PadList{p}));
    EXPECT_EQ(figure->cells()[1]->scores, 0) << "twelve seconds score nothing";
    EXPECT_FALSE(band->contains(p));
    EXPECT_TRUE(band->movingPads().empty() || band->movingPads()[0] != p);
}

TEST_F(FlyToCenterTest, LaterFlightsLieNearerTheCamera) {
    for (const size_t c : {2, 3}) figure->cells()[c]->distance = 1;
    dealAll();
    band->setDifficultyLevel(4);
    band->tick(0, 0, false);
    band->tick(2000, 2000, false);
    ASSERT_EQ(band->movingPads().size(), 2u);
    const double t1 = band->flightTimes()[1];
    // The second pad in flight lies 1 unit nearer, which keeps pads that meet at the centre at
    // different depths. Its own flight time is read back from the band, so the expectation fits
    // whether or not the launch tick already moved it.
    const glm::dvec3 expected = band->center() + (1 - t1 / 12) * band->startPositions()[1] - glm::dvec3(0, 0, 1);
    expectNear(band->movingPads()[1]->position(), expected);
}

TEST_F(FlyToCenterTest, ACorrectTapScoresItsFlightTimeAndSolvesThePad) {
    struct Case {
        int flightMs;
        int32_t score, stars, shown;
    };
    // The score is 10 points for each second of the 12 still left: 2 s of flight leave 100 points,
    // 4 s leave 80, and 11.9 s leave 0.1 s and 1 point. The score shown adds 25 for the pad.
    for (const Case c : {Case{2000, 100, 4, 125}, Case{11900, 1, 1, 26}, Case{4000, 80, 3, 105}}) {
        auto b = std::make_shared<FlyToCenterConveyor>(host);
        host->bandStage = b.get();
        host->solveHook = [raw = b.get()](const std::shared_ptr<PadObject>& p) { raw->pickPad(p); };
        const auto p = pad(figure, 1);
        b->addPads({p}, 0, {});
        b->tick(0, 0, false);
        b->tick(c.flightMs, c.flightMs, false);
        const glm::dvec3 at = p->position();
        host->scores.clear();
        host->counters.clear();
        b->onPadClicked(p);
        EXPECT_EQ(figure->cells()[1]->scores, c.score);
        EXPECT_EQ(host->solved.back(), p);
        EXPECT_FALSE(b->contains(p));
        EXPECT_TRUE(b->movingPads().empty());
        ASSERT_EQ(host->scores.size(), 1u);
        EXPECT_EQ(host->scores[0].points, c.shown);
        EXPECT_EQ(host->scores[0].pos, at);
        EXPECT_EQ(host->stars.back().stars, c.stars);
        EXPECT_EQ(host->counter("stars"), c.stars);
        EXPECT_EQ(host->counter("pads"), 1);
    }
}

TEST_F(FlyToCenterTest, FourStarTapsInARowChainAndAWrongTapEndsTheChain) {
    band->onCorrectPad({0, 0, 4500}, 100);
    band->onCorrectPad({0, 0, 4500}, 100);
    // 100 for the score, 25 for the pad and 100 for the link to the previous four-star tap.
    EXPECT_EQ(host->scores.back().points, 225);
    EXPECT_EQ(host->counter("stars4"), 1);
    band->onWrongPadClicked({0, 0, 4500});
    EXPECT_EQ(band->scoring().count4Stars(), 0);
    band->onCorrectPad({0, 0, 4500}, 100);
    EXPECT_EQ(host->scores.back().points, 125);
    EXPECT_TRUE(host->fourStars.empty()) << "this band shows no four-star indicator";
}

TEST_F(FlyToCenterTest, ATapOnAFlyingDummyCostsThreeStarsAndTheDummyStays) {
    figure->cells()[1]->distance = 1000;
    figure->cells()[2]->distance = 0;
    // Cell 2 counts as placed, so its dummies qualify, while its real pad cannot be set; the
    // launch can only take a dummy.
    band->addPads({pad(figure, 2)}, 0, {});
    band->tick(0, 0, false);
    const auto d = band->movingPads().at(0);
    ASSERT_TRUE(host->isDummy(d));
    band->onPadClicked(d);
    EXPECT_FALSE(d->visible());
    EXPECT_TRUE(band->movingPads().empty());
    EXPECT_TRUE(band->contains(d)) << "it can fly again";
    // The stars sent are negative, the counter nstars holds the positive amount.
    EXPECT_EQ(host->starSum(), -3);
    EXPECT_EQ(host->counter("nstars"), 3);
    EXPECT_EQ(host->counter("npads"), 1);
    EXPECT_EQ(host->notPerfectCalls, 1);
    EXPECT_TRUE(host->solved.empty());
}

TEST_F(FlyToCenterTest, ATapOnAPadThatIsNotFlyingDoesNothing) {
    const PadList pads = dealAll();
    band->onPadClicked(pads[1]);
    EXPECT_TRUE(host->stars.empty());
    EXPECT_TRUE(host->solved.empty());
    EXPECT_TRUE(band->contains(pads[1]));
}

TEST_F(FlyToCenterTest, ATouchedPadKeepsTheScoreOfTheTouchNotOfTheDrop) {
    const PadList pads = dealAll();
    band->tick(0, 0, false);
    band->tick(3000, 3000, false);
    // Taking the pad fixes the score from its 3 s of flight, (12 - 3) * 10 = 90. The band no
    // longer holds it, so the later tick cannot change the value.
    band->pickPad(pads[0]);
    EXPECT_EQ(figure->cells()[1]->scores, 90);
    EXPECT_FALSE(band->contains(pads[0]));
    EXPECT_TRUE(band->movingPads().empty());
    band->tick(5000, 8000, false);
    EXPECT_EQ(figure->cells()[1]->scores, 90);
}

TEST_F(FlyToCenterTest, SettingTheLastCellHidesEveryFlyingPadAtOnce) {
    dealAll();
    band->tick(0, 0, false);
    const auto p = band->movingPads().at(0);
    h.place(*figure, {1, 2, 3, 4, 5});
    ASSERT_EQ(figure->countRemainingPads(), 0);
    // With no cell left to fill, the flying pads are hidden and tick returns an empty list, so
    // none reaches the floor to be judged.
    EXPECT_TRUE(band->tick(33, 33, false).empty());
    EXPECT_FALSE(p->visible());
    EXPECT_TRUE(band->movingPads().empty());
}

TEST_F(FlyToCenterTest, WhilePausedNothingLaunchesOrMoves) {
    dealAll();
    // Nothing flies, which in play brings a launch at once; the pause holds back both the launch
    // and the interval timer.
    band->tick(5000, 0, true);
    EXPECT_TRUE(band->movingPads().empty());
    EXPECT_EQ(band->intervalTimer(), 0);
}

TEST_F(FlyToCenterTest, AReplacedPadTakesTheFlightOfTheOldOne) {
    const PadList pads = dealAll();
    band->tick(0, 0, false);
    const auto other = pad(figure, 1);
    band->replacePad(pads[0], other);
    EXPECT_EQ(band->getAllPads()[0], other);
    EXPECT_EQ(band->movingPads()[0], other);
}

TEST_F(FlyToCenterTest, ClearingDisposesTheRealPadsAndTheDummies) {
    const PadList pads = dealAll();
    const PadList dummies = band->dummies();
    band->clear();
    for (const auto& p : pads) EXPECT_TRUE(p->disposed());
    for (const auto& d : dummies) EXPECT_TRUE(d->disposed());
    EXPECT_TRUE(band->getAllPads().empty());
    EXPECT_TRUE(band->dummies().empty());
}

// --- the timeout floor ---------------------------------------------------------------------------------------

TEST_F(FlyToCenterTest, TheFloorJudgesInTheNextFrameAndNotWhilePaused) {
    const auto p = pad(figure, 1);
    floor.addPads({p}, 0, {});
    // The player holds no pad at this moment, so the mark is false; it is set on entry and later
    // read by tick.
    EXPECT_EQ(floor.dropped(), (std::vector<bool>{false}));
    floor.tick(33, 0, true);
    EXPECT_TRUE(floor.contains(p));
    EXPECT_TRUE(host->stars.empty());
    EXPECT_TRUE(floor.tick(33, 33, false).empty());
    EXPECT_FALSE(floor.contains(p));
}

struct JudgementCase {
    const char* name;
    bool correct;
    bool dropped;
    int32_t stars;  // stars sent
    bool solved, rethrown, hidden;
};

const JudgementCase JUDGEMENTS[] = {
    {"a correct pad dropped is thrown back for three stars", true, true, -3, false, true, false},
    {"a correct pad at the centre is placed for six stars", true, false, -6, true, false, false},
    {"another pad at the centre vanishes for six stars", false, false, -6, false, false, true},
    {"another pad dropped vanishes at no cost", false, true, 0, false, false, true},
};

class TimeoutJudgement : public FlyToCenterTest, public testing::WithParamInterface<JudgementCase> {};

TEST_P(TimeoutJudgement, EachPadIsJudgedByWhetherItIsCorrectAndWhetherItWasDropped) {
    const JudgementCase& c = GetParam();
    // The chain gives a penalty something to end; the stars and counters it produced are cleared
    // so that only the judgement is measured.
    band->onCorrectPad({0, 0, 4500}, 100);  // a running chain on the band
    host->stars.clear();
    host->counters.clear();
    const auto p = c.correct ? pad(figure, 1) : pad(figure, 2);
    figure->cells()[1]->scores = 70;
    // The floor decides on entry whether the pad was dropped, by whether the host holds it just
    // then. Resetting held before the tick shows that the judgement uses the stored mark.
    if (c.dropped) host->held = p;
    floor.addPads({p}, 0, {});
    host->held = nullptr;
    floor.tick(33, 0, false);

    EXPECT_FALSE(floor.contains(p));
    EXPECT_EQ(host->starSum(), c.stars);
    EXPECT_EQ(host->counter("nstars"), -c.stars);
    EXPECT_EQ(host->counter("npads"), c.stars ? 1 : 0);
    EXPECT_EQ(host->notPerfectCalls, c.stars ? 1 : 0);
    EXPECT_EQ(band->scoring().count4Stars(), c.stars ? 0 : 1) << "a penalty ends the band's chain";
    EXPECT_EQ(!host->solved.empty(), c.solved);
    EXPECT_EQ(!host->rethrown.empty(), c.rethrown);
    if (c.hidden) { EXPECT_FALSE(p->visible()); }
    if (c.correct) { EXPECT_EQ(figure->cells()[1]->scores, 0); }
    if (c.rethrown) {
        EXPECT_TRUE(band->contains(p)) << "back in the band, hidden, for a later launch";
        EXPECT_FALSE(p->visible());
    }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, TimeoutJudgement, testing::ValuesIn(JUDGEMENTS), platform::TestNames());

TEST_F(FlyToCenterTest, APadThePlayerDoesNotTakeIsNotJudgedTwice) {
    // Without the hook nobody takes the solved pad, so the floor must let go of it itself;
    // otherwise the second tick would bring the sum to -12.
    host->solveHook = nullptr;
    const auto p = pad(figure, 1);
    floor.addPads({p}, 0, {});
    floor.tick(33, 0, false);
    floor.tick(33, 33, false);
    EXPECT_EQ(host->starSum(), -6);
    EXPECT_FALSE(floor.contains(p));
}

TEST_F(FlyToCenterTest, TheFloorWritesPadNotFoundForAPadItDoesNotHold) {
    class Special : public ISpecial {
        double actTime() const override { return 0; }
        double lifeTime() const override { return 1; }
        uint32_t color() const override { return 0; }
    };
    const auto a = pad(figure, 1), b = pad(figure, 2);
    floor.addPads({a}, 0, {});
    floor.pickPad(b);
    EXPECT_EQ(host->log, (std::vector<std::string>{"pad not found"}));
    EXPECT_EQ(floor.getAllPads(), (PadList{a}));
    a->setSpecial(std::make_shared<Special>());
    // Gives the pad a collision besides its special, so that the zero and the null after the pick
    // show that pickPad clears both.
    a->onCollision({0, 0, 0});
    floor.pickPad(a);
    EXPECT_EQ(a->collisions(), 0);
    EXPECT_EQ(a->special(), nullptr);
    EXPECT_TRUE(floor.getAllPads().empty());
}

TEST_F(FlyToCenterTest, AReplacedPadWaitsOnTheFloorInTheOldOnesPlaceWithItsDroppedMark) {
    const auto a = pad(figure, 1), b = pad(figure, 2), other = pad(figure, 1);
    floor.addPads({a}, 0, {});
    // b enters while held and gets the dropped mark, which a did not. The marks lie in a list
    // parallel to the pads, so other must take b's index to inherit it.
    host->held = b;
    floor.addPads({b}, 0, {});
    floor.replacePad(b, other);
    EXPECT_EQ(floor.getAllPads(), (PadList{a, other}));
    EXPECT_EQ(floor.dropped(), (std::vector<bool>{false, true}));
    EXPECT_FALSE(floor.contains(b));
    floor.replacePad(b, a);  // b is no longer here: nothing changes
    EXPECT_EQ(floor.getAllPads(), (PadList{a, other}));
}

TEST_F(FlyToCenterTest, ClearingTheFloorLeavesTheBandsDummiesToTheBand) {
    dealAll();
    const auto real = pad(figure, 1);
    const auto dummy = band->dummies().at(0);
    // A dummy on the floor is still listed in the band, which can launch it again; clearing the
    // floor may therefore dispose the real pad only.
    floor.addPads({real, dummy}, 0, {});
    floor.clear();
    EXPECT_TRUE(real->disposed());
    EXPECT_FALSE(dummy->disposed());
    EXPECT_TRUE(floor.getAllPads().empty());
}

TEST_F(FlyToCenterTest, APadReachingTheCentreTravelsThroughThePassThroughStageToTheFloor) {
    EmptyConveyor middle;
    const PadList pads = dealAll();
    band->tick(0, 0, false);
    PadList out;
    // Ticks of 1 s reach the 12 s flight in the last round. The loop ends on the first non-empty
    // result, because a further tick would overwrite out.
    for (int t = 1; t <= 12 && out.empty(); ++t) out = band->tick(1000, t * 1000.0, false);
    ASSERT_EQ(out, (PadList{pads[0]}));
    // The band's arrivals pass the middle stage, which hands them on at once and visible, and land
    // on the floor, which judges them only in its own next tick.
    floor.addPads(middle.addPads(out, 0, {}), 0, {});
    EXPECT_TRUE(pads[0]->visible());
    EXPECT_EQ(floor.dropped(), (std::vector<bool>{false}));
    floor.tick(33, 13000, false);
    EXPECT_EQ(host->solved, (PadList{pads[0]}));
    EXPECT_EQ(host->starSum(), -6);
}

} // namespace
} // namespace quadrel
