// The flying stage: every flight lasts 1.25 s and eases in and out, follows
// its cell while the figure moves, grows from the pad scale to the figure's
// zoom, stands still while paused, connects on arrival (the last handed in
// first) as a placement the player did not drag, and goes out of sight when
// the player's game ends.
#include "stages/FlyingConveyor.h"

#include "view/IGameView.h"
#include "core/PadFlags.h"
#include "view/Quadrel3D.h"
#include "gfx/View.h"
#include "figure/PadObj.h"
#include "figure/PadObject.h"
#include "support/StageFixture.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace quadrel {
namespace {

// Compares component by component, so a failure names the axis that is off. Callers pass a wider
// eps where the expected value goes through the figure's float transform.
void expectNear(const glm::dvec3& a, const glm::dvec3& b, double eps = 1e-6) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// StageFixture is a base class, so its host is ready before the member stage is initialised from
// it.
class FlyingConveyorTest : public testing::Test, public StageFixture {
protected:
    FlyingConveyorTest() { figure = boxRow(4); }
    // Hands out a raw pointer. The fixture's figure keeps the object alive, and as it is declared
    // before stage it is also released after it.
    PadDestination toFigure() const { return figure.get(); }

    std::shared_ptr<PaddedObject> figure;
    FlyingConveyor stage{host};
    const glm::dvec3 start{-300, 200, 3000};
};

// A cubic ease gives these values: 4 * 0.25^3 = 1/16 in the first half, and 1 - 4 * 0.25^3 = 15/16
// in the second. A quadratic one would give 1/8 at the first quarter.
TEST(FlyingEase, CoversASixteenthAHalfAndFifteenSixteenthsAtTheQuarters) {
    EXPECT_DOUBLE_EQ(FlyingConveyor::Ease(0), 0);
    EXPECT_DOUBLE_EQ(FlyingConveyor::Ease(0.25), 1.0 / 16);
    EXPECT_DOUBLE_EQ(FlyingConveyor::Ease(0.5), 0.5);
    EXPECT_DOUBLE_EQ(FlyingConveyor::Ease(0.75), 15.0 / 16);
    EXPECT_DOUBLE_EQ(FlyingConveyor::Ease(1), 1);
}

TEST(FlyingInterpolate, MixesTranslationAndScaleAndTurnsAlongTheShortArc) {
    const glm::dmat4 from = glm::translate(glm::dmat4(1.0), glm::dvec3(0, 0, 0));
    // glm multiplies on the right, so a point is scaled first, then turned, then moved. The
    // translation therefore stays 100 and is not tripled.
    const glm::dmat4 to = glm::scale(glm::rotate(glm::translate(glm::dmat4(1.0), glm::dvec3(100, 0, 0)),
                                                 glm::radians(90.0), glm::dvec3(0, 1, 0)),
                                     glm::dvec3(3.0));
    const glm::dmat4 half = FlyingConveyor::Interpolate(from, to, 0.5);
    expectNear(glm::dvec3(half[3]), {50, 0, 0});
    // Column 0 is the image of the x axis: its length is the scale, halfway between 1 and 3, and
    // its direction shows the turn.
    const glm::dvec3 x(half[0]);
    EXPECT_NEAR(glm::length(x), 2, 1e-9);
    // A turn by a about y takes the x axis to (cos a, 0, -sin a), hence the minus sign before z.
    EXPECT_NEAR(std::atan2(-x.z, x.x), glm::radians(45.0), 1e-9);
    const glm::dmat4 end = FlyingConveyor::Interpolate(from, to, 1);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(end[c][r], to[c][r], 1e-9);
}

TEST_F(FlyingConveyorTest, EveryFlightLastsOneAndAQuarterSecondsAndConnectsAsNotPlacedByThePlayer) {
    auto p = pad(figure, 1, start);
    const auto cell = figure->cells()[1];
    // Any score other than 0 keeps the automatic flip away, which the last check relies on.
    cell->scores = 80;
    EXPECT_TRUE(stage.addPads({p}, 17, toFigure()).empty());
    // The 17 passed to addPads does not change the flight time. Durations are in seconds, while
    // tick takes milliseconds.
    EXPECT_EQ(stage.durations(), (std::vector<double>{1.25}));
    EXPECT_TRUE(stage.contains(p));

    EXPECT_TRUE(stage.tick(625, 1000, false).empty());
    expectNear(p->position(), start + (cell->destPosition() - start) * 0.5);
    // 625 + 575 = 1200 ms, just short of the end; the 50 ms that follow make exactly 1250.
    stage.tick(575, 1625, false);
    EXPECT_TRUE(host->connections.empty()) << "not there at 1.2 s";
    stage.tick(50, 1675, false);
    ASSERT_EQ(host->connections.size(), 1u);
    const auto& c = host->connections[0];
    EXPECT_EQ(c.pad, p);
    EXPECT_FALSE(c.solvedByUser);
    const glm::vec3 screen = h.view().project(glm::vec3(cell->destPosition()));
    EXPECT_DOUBLE_EQ(c.viewX, screen.x);
    EXPECT_DOUBLE_EQ(c.viewY, screen.y);
    EXPECT_FALSE(stage.contains(p));
    EXPECT_EQ(host->autoFlips, 0) << "a scored pad asks for no automatic flip";
}

// addPad takes its own duration, here 1 s, so each 250 ms tick is a quarter of the flight and the
// shares are those of Ease at 0.25, 0.5 and 0.75.
TEST_F(FlyingConveyorTest, TheBlendEasesInAndOutOverTheFlight) {
    auto p = pad(figure, 1, start);
    const glm::dvec3 dest = figure->cells()[1]->destPosition();
    stage.addPad(p, 1.0, toFigure());
    for (const double share : {1.0 / 16, 0.5, 15.0 / 16}) {
        stage.tick(250, 0, false);
        expectNear(p->position(), start + (dest - start) * share);
    }
}

TEST_F(FlyingConveyorTest, APadGrowsFromThePadScaleToTheFiguresZoom) {
    h.game().setZoomFactor(h.game().zoomMin() * 2);
    const double zoom = h.game().zoomFactor();
    // At a zoom of 1 the pad would keep its size and the check below would prove nothing.
    ASSERT_NE(zoom, 1.0);
    auto p = pad(figure, 1, start);
    stage.addPads({p}, 0, toFigure());
    stage.tick(625, 0, false);
    EXPECT_NEAR(p->scale(), (1 + zoom) / 2, 1e-5);  // the figure keeps its transform in floats
}

TEST_F(FlyingConveyorTest, APadFollowsItsCellWhenTheFigureMoves) {
    auto p = pad(figure, 1, start);
    stage.addPads({p}, 0, toFigure());
    stage.tick(625, 0, false);
    const glm::dvec3 before = p->position();
    figure->setPosition(figure->position() + glm::vec3(100, 0, 0));
    // A tick of 0 ms adds no flight time but still works out the position again from the cell's
    // present place. At half the flight a figure moved by 100 carries the pad along by 50.
    stage.tick(0, 0, false);
    expectNear(p->position(), before + glm::dvec3(50, 0, 0), 1e-3);
}

TEST_F(FlyingConveyorTest, OverFilledEmptyCellsAPadFliesOneUnitUpAndTenNearer) {
    auto a = pad(figure, 1, start);
    auto b = pad(figure, 1, start);
    FlyingConveyor plain(host);
    plain.addPads({a}, 0, toFigure());
    plain.tick(625, 0, false);
    // Both stages share one host, so the flag is set only after the plain flight has been
    // measured.
    host->flags = PadFlags::FLAG_FILL_EMPTY_PADS;
    stage.addPads({b}, 0, toFigure());
    stage.tick(625, 0, false);
    // Both pads start at the same point and are halfway, so half of the destination's offset (0,
    // 1, -10) shows.
    expectNear(b->position() - a->position(), {0, 0.5, -5});
}

TEST_F(FlyingConveyorTest, WhilePausedFlightsStandStillAndGoOnFromThere) {
    auto p = pad(figure, 1, start);
    stage.addPads({p}, 0, toFigure());
    stage.tick(300, 0, false);
    const glm::dvec3 at = p->position();
    // The paused tick is longer than a whole flight, so any time leaking in would land the pad.
    // Afterwards 300 + 950 ms make up the full 1250.
    stage.tick(5000, 0, true);
    EXPECT_EQ(p->position(), at);
    EXPECT_EQ(stage.actTimes(), (std::vector<double>{0.3}));
    stage.tick(950, 0, false);
    EXPECT_EQ(host->connections.size(), 1u);
}

TEST_F(FlyingConveyorTest, TheLastPadHandedInIsFirstAndConnectsFirst) {
    auto a = pad(figure, 1, start);
    auto b = pad(figure, 2, start);
    stage.addPads({a, b}, 0, toFigure());
    EXPECT_EQ(stage.getAllPads(), (PadList{b, a}));
    // One tick carries both pads past 1250 ms, so the order of the connections comes from the list
    // and not from the arrival times.
    stage.tick(1300, 0, false);
    ASSERT_EQ(host->connections.size(), 2u);
    EXPECT_EQ(host->connections[0].pad, b);
    EXPECT_EQ(host->connections[1].pad, a);
    EXPECT_TRUE(stage.getAllPads().empty());
}

TEST_F(FlyingConveyorTest, APadPlacedAutomaticallyAsksForTheAutomaticFlip) {
    auto p = pad(figure, 1, start);
    // A score of 0 is what marks the pad as placed automatically; compare the flight with a score
    // of 80, which asks for no flip.
    figure->cells()[1]->scores = 0;
    stage.addPads({p}, 0, toFigure());
    stage.tick(1300, 0, false);
    EXPECT_EQ(host->autoFlips, 1);
}

TEST_F(FlyingConveyorTest, AConnectionThatStartsAnotherFlightLeavesTheListsWhole) {
    auto a = pad(figure, 1, start);
    auto b = pad(figure, 2, start);
    auto c = pad(figure, 3, start);
    // The hook runs inside tick. As b connects first, c is added while a still waits for its
    // connection, so the stage must cope with its lists changing during the loop.
    host->connectHook = [&](const FakeStageHost::Connection& done) {
        if (done.pad == b) stage.addPads({c}, 0, toFigure());
    };
    stage.addPads({a, b}, 0, toFigure());
    stage.tick(1300, 0, false);
    ASSERT_EQ(host->connections.size(), 2u);
    EXPECT_EQ(stage.getAllPads(), (PadList{c}));
    // The new flight starts at 0 and gets nothing of the 1300 ms tick that was running when it was
    // added.
    EXPECT_EQ(stage.actTimes(), (std::vector<double>{0}));
}

TEST_F(FlyingConveyorTest, PickingEndsAFlightWithoutConnecting) {
    auto a = pad(figure, 1, start);
    auto b = pad(figure, 2, start);
    stage.addPads({a, b}, 0, toFigure());
    stage.pickPad(a);
    stage.pickPad(a);  // not flying any more: nothing
    EXPECT_EQ(stage.getAllPads(), (PadList{b}));
    // The list of durations has to shrink together with the list of pads, or b would go on with
    // another flight's entry.
    EXPECT_EQ(stage.durations().size(), 1u);
    stage.tick(1300, 0, false);
    ASSERT_EQ(host->connections.size(), 1u);
    EXPECT_EQ(host->connections[0].pad, b);
}

TEST_F(FlyingConveyorTest, AReplacedPadFliesOnFromTheStoredStart) {
    auto old = pad(figure, 1, start);
    // Its own position differs from start on purpose: if the flight began again from there, the
    // midpoint check at 300 + 325 = 625 ms would fail.
    auto other = pad(figure, 1, {500, 500, 2000});
    stage.addPads({old}, 0, toFigure());
    stage.tick(300, 0, false);
    stage.replacePad(old, other);
    EXPECT_TRUE(stage.contains(other));
    EXPECT_FALSE(stage.contains(old));
    stage.tick(325, 0, false);
    expectNear(other->position(), start + (figure->cells()[1]->destPosition() - start) * 0.5);
}

TEST_F(FlyingConveyorTest, AtTheEndOfThePlayersGamePadsLeaveSightAndComeBackOnTheirPaths) {
    auto p = pad(figure, 1, start);
    stage.addPads({p}, 0, toFigure());
    stage.tick(625, 0, false);
    const glm::dvec3 at = p->position();
    stage.onFinished(false);
    EXPECT_EQ(host->bordersRemoved, (std::vector<std::shared_ptr<PadObj>>{figure->cells()[1]}));
    // Only z is pushed away; the pad stays in the stage's list with its flight time unchanged.
    EXPECT_DOUBLE_EQ(p->z(), at.z + 100 * IGameView::DIST);
    EXPECT_TRUE(stage.contains(p));
    // The next tick, even one of 0 ms, sets the position from the path again and so undoes the
    // shift.
    stage.tick(0, 0, false);
    expectNear(p->position(), at, 1e-6);
}

TEST_F(FlyingConveyorTest, AFlightToABandEndsInTheTicksAnswer) {
    // A minimal destination that needs no host: the flight asks it for destPosition. Halfway from
    // start that gives (50, 150, 3750).
    struct Band : ConveyorBase {
        Band() : ConveyorBase(nullptr) {}
        glm::dvec3 destPosition() const override { return {400, 100, 4500}; }
    } band;
    auto p = pad(figure, 1, start);
    stage.addPad(p, FlyingConveyor::FLIGHT_TIME, &band);
    stage.tick(625, 0, false);
    expectNear(p->position(), (start + glm::dvec3(400, 100, 4500)) * 0.5);
    EXPECT_NEAR(p->scale(), 1, 1e-6) << "a band keeps the pad's size";
    // A pad bound for a band is handed back to the caller of tick, whereas one bound for the
    // figure is connected through the host.
    EXPECT_EQ(stage.tick(625, 0, false), (PadList{p}));
    EXPECT_TRUE(host->connections.empty());
}

TEST_F(FlyingConveyorTest, ClearingDisposesTheFlyingPadsAndForgetsThem) {
    auto p = pad(figure, 1, start);
    stage.addPads({p}, 0, toFigure());
    stage.clear();
    EXPECT_TRUE(p->disposed());
    EXPECT_EQ(p->parent(), nullptr);
    EXPECT_TRUE(stage.getAllPads().empty());
    // 2000 ms is well past the flight time, so an entry left behind by clear would connect here.
    stage.tick(2000, 0, false);
    EXPECT_TRUE(host->connections.empty()) << "no disposed pad is connected";
}

} // namespace
} // namespace quadrel
