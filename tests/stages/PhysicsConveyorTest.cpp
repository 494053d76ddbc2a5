// The tray: its box from the screen and the two stage points, its six planes
// in the physics world (replaced, never added, on a new layout), pads coming
// to rest on its floor, keeping pads inside, the random drop point, align and
// sort, the stylus and the pointer, picking and clearing.
#include "stages/PhysicsConveyor.h"

#include <gtest/gtest.h>

#include "view/IGameView.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DSetup.h"
#include "gfx/View.h"
#include "figure/PadObj.h"
#include "figure/PadObject.h"
#include "physics/Energy.h"
#include "physics/OBB.h"
#include "physics/Physics.h"
#include "physics/Plane.h"
#include "scene3d/OpaqueColorMaterial.h"
#include "support/FakeTrayStageHost.h"
#include "support/StageFixture.h"
#include "tween/Tween.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace quadrel {
namespace {

// Both are points, with w = 1. The first has the lower value on every axis, and the box tests use
// its depth for the near side and the second's for the far side.
const glm::dvec4 DROP{-140, -105, 4500, 1}, END{140, 105, 5000, 1};

// The tray shares the game's own physics world, so tests can look for its planes and pads there
// and step both together.
class PhysicsConveyorTest : public testing::Test {
protected:
    PhysicsConveyorTest() {
        figure = fx.boxRow(80);
        host = std::make_shared<FakeTrayStageHost>(fx.h.view(), &fx.h.game(), &fx.h.player);
        // The world has to be set before the tray is built, because the constructor already puts
        // the six planes into it.
        host->sharedWorld = fx.h.game().physics();
        tray = std::make_shared<PhysicsConveyor>(host, host, DROP, END);
    }
    ~PhysicsConveyorTest() override {
        tray->clear();
        // Reset() is static, so tweens are shared between tests; without it one left running here
        // could reach into the next.
        Tween::Reset();
    }
    Physics& world() { return *fx.h.game().physics(); }
    std::shared_ptr<PadObject> pad(size_t i, const glm::dvec3& at) { return fx.pad(figure, i, at); }
    // Steps the world and the tray by frames of ms for seconds, with the frame clock of the tweens.
    void run(double seconds, int32_t ms = 33) {
        // The number of frames is rounded up: run(0.6) makes 19 frames of 33 ms, which is 627 ms.
        for (double t = 0; t < seconds * 1000 - 1e-6; t += ms) {
            // The world takes seconds, while the tray and the tweens take milliseconds. Physics
            // goes first, so the tray's tick sees the positions of this frame.
            world().update(ms / 1000.0);
            tray->addPads({}, 0, {});
            // The clock is a member and runs on from one run() to the next, so time never jumps
            // back within a test.
            tray->tick(ms, now += ms, false);
            fx.h.figure.tweens.frame(ms);
        }
    }

    StageFixture fx;
    std::shared_ptr<PaddedObject> figure;
    std::shared_ptr<FakeTrayStageHost> host;
    std::shared_ptr<PhysicsConveyor> tray;
    double now = 1000;
};

// Depth comes from the two stage points: 4500 - 140 = 4360 in front and 5000 + 350 = 5350 behind.
// The width comes from the screen: the low corner projects to 5 pixels from the left and bottom
// edges, and the right side mirrors the left about x = 0.
TEST_F(PhysicsConveyorTest, ItsBoxLiesInFrontOfTheFigureFromTheLowerLeftOfTheScreen) {
    const glm::dvec3 lo = tray->box1(), hi = tray->box2();
    EXPECT_DOUBLE_EQ(lo.z, 4500 - 140);
    EXPECT_DOUBLE_EQ(hi.z, 5000 + 350);
    EXPECT_DOUBLE_EQ(hi.x, -lo.x);
    EXPECT_LT(lo.x, hi.x);
    EXPECT_DOUBLE_EQ(hi.y, lo.y + 1400);
    const glm::vec3 corner = fx.h.view().project(glm::vec3(lo));
    EXPECT_NEAR(corner.x, 5, 0.01);
    EXPECT_NEAR(corner.y, 600 - 5, 0.01);
}

TEST_F(PhysicsConveyorTest, PutsItsSixPlanesIntoThePhysicsWorldAndReplacesThemOnANewLayout) {
    const auto& planes = tray->physicPlanes();
    // Each normal points into the box, so {0, 1, 0} belongs to a floor and {0, -1, 0} to a
    // ceiling. The order is that of the tray's plane indices.
    const glm::dvec3 normals[6] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(planes[i], nullptr);
        EXPECT_EQ(planes[i]->normal(), normals[i]) << "plane " << i;
        EXPECT_TRUE(world().obstacles().contains(planes[i].get()));
    }
    EXPECT_EQ(planes[PhysicsConveyor::FLOOR]->point(), tray->box1());
    EXPECT_EQ(planes[PhysicsConveyor::FAR]->point(), tray->box2());
    const size_t before = world().obstacles().size();
    // planes is a reference into the tray and changes with the layout. The copy keeps the old
    // planes alive too, so no new plane can get an old one's address and confuse the lookup by
    // pointer.
    const auto old = planes;
    tray->reposition(DROP, END);
    // An unchanged count, with the old planes gone, proves replacement; planes that piled up would
    // make pads collide with walls of an earlier layout.
    EXPECT_EQ(world().obstacles().size(), before);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(world().obstacles().contains(old[i].get()));
}

TEST_F(PhysicsConveyorTest, APadDroppedIntoTheTrayComesToRestOnItsFloor) {
    const glm::dvec3 mid = (tray->box1() + tray->box2()) * 0.5;
    const auto p = pad(1, {mid.x, tray->box1().y + 300, mid.z});
    EXPECT_TRUE(tray->addPads({p}, 0, {}).empty());
    EXPECT_TRUE(world().hasElement(p.get()));
    run(15);
    EXPECT_LT(glm::length(p->energy().velocity()), 1.0);
    // The pad may come to rest turned, so its centre says little about contact with the floor. The
    // lowest corner of its box in world space does.
    const double lowest = [&] {
        double y = INFINITY;
        for (const glm::dvec3& c : p->box().worldVertices()) y = std::min(y, c.y);
        return y;
    }();
    EXPECT_NEAR(lowest, tray->box1().y, 1.0) << "resting on the floor";
    EXPECT_GT(p->collisions(), 0);
}

TEST_F(PhysicsConveyorTest, APadFarToTheRightIsBroughtBackIntoTheBox) {
    const glm::dvec3 mid = (tray->box1() + tray->box2()) * 0.5;
    const auto p = pad(1, {tray->box2().x + 500, mid.y, mid.z});
    tray->addPads({p}, 0, {});
    // Only the tray's tick runs here, not the world's update, so the pad is brought back by the
    // tray alone.
    tray->tick(33, now, false);
    // Its centre goes to the right wall, and the wall pushes its box inside.
    double right = -INFINITY;
    for (const glm::dvec3& c : p->box().worldVertices()) right = std::max(right, c.x);
    EXPECT_LE(right, tray->box2().x + 1e-6);
    EXPECT_LT(p->x(), tray->box2().x);
}

// The pad starts outside on three axes, but only x and y are limited, each to one outer radius
// from the wall. With a radius of 20, x would end at box1().x + 20, while z stays 300 in front of
// the box.
TEST_F(PhysicsConveyorTest, AHeldPadStaysItsRadiusInsideSidewaysButNotInDepth) {
    const auto p = pad(1, {tray->box1().x - 300, tray->box2().y + 300, tray->box1().z - 300});
    tray->checkPickedPad(p, false, false);
    const double r = p->box().outerRadius();
    EXPECT_NEAR(p->x(), tray->box1().x + r, 1e-9);
    EXPECT_NEAR(p->y(), tray->box2().y - r, 1e-9);
    EXPECT_NEAR(p->z(), tray->box1().z - 300, 1e-9);
    // The pad was never added to the tray, so the tray's clear() would not detach it.
    p->removeFromParent();
}

// Width and depth keep a tenth of the box free on either side. The height stays between 10 and 30
// percent: with a box 1400 high, that is 140 to 420 units above the floor. The bounds must hold
// for each of the 500 draws.
TEST_F(PhysicsConveyorTest, DropsPadsAtRandomPointsInTheMiddleOfTheBoxLowDown) {
    const glm::dvec3 lo = tray->box1(), size = tray->box2() - tray->box1();
    for (int i = 0; i < 500; ++i) {
        const glm::dvec3 p(tray->getRandomPosition());
        EXPECT_GE(p.x, lo.x + 0.1 * size.x);
        EXPECT_LE(p.x, lo.x + 0.9 * size.x);
        EXPECT_GE(p.y, lo.y + 0.1 * size.y);
        EXPECT_LE(p.y, lo.y + 0.3 * size.y);
        EXPECT_GE(p.z, lo.z + 0.1 * size.z);
        EXPECT_LE(p.z, lo.z + 0.9 * size.z);
    }
}

TEST_F(PhysicsConveyorTest, AligningGivesEveryPadTheFiguresTurnInPlace) {
    fx.h.game().setup().paddedObject()->setTransform(glm::rotate(glm::dmat4(1.0), 0.7, glm::dvec3(0, 1, 0)) *
                                             glm::dmat4(fx.h.game().setup().paddedObject()->transform()));
    const auto a = pad(1, {0, tray->box1().y + 50, 4800}), b = pad(2, {40, tray->box1().y + 50, 4900});
    // The pad starts with a turn about another axis than the figure's, so the match below can only
    // come from aligning.
    a->setOrientation(glm::rotate(glm::dmat4(1.0), 2.0, glm::dvec3(1, 0, 0)));
    tray->addPads({a, b}, 0, {});
    const glm::dvec3 where = a->position();
    tray->alignPads();
    const glm::dmat4 turn = fx.h.game().getRotation(false);
    // Only the three rotation columns are compared; the position sits in the fourth and is checked
    // on its own.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) EXPECT_NEAR(a->transform()[c][r], turn[c][r], 1e-9);
    EXPECT_NEAR(glm::length(a->position() - where), 0, 1e-9);
    EXPECT_TRUE(tray->canAlign());
    EXPECT_TRUE(tray->canSort());
}

// Colour 7 has two of the four pads, and 3 and 5 have one each, so the slices take a half, a
// quarter and a quarter of the width. They start at 0, 2/4 and 3/4 of it. Within a slice, pads
// stand three radii apart.
TEST_F(PhysicsConveyorTest, SortingGivesEachColourASliceOfTheWidthByItsCount) {
    const uint32_t colours[] = {7, 3, 7, 5};  // A, B, A, C
    PadList list;
    for (size_t i = 0; i < 4; ++i) {
        figure->cells()[i + 1]->colorIndex = colours[i];
        list.push_back(pad(i + 1, {0, tray->box1().y + 100, 4800}));
    }
    tray->addPads(list, 0, {});
    tray->sortPads();
    const double r = list[0]->box().outerRadius();
    // The radius is taken off at the left wall only; the width runs on to the right wall itself.
    const double lo = tray->box1().x + r, width = tray->box2().x - lo;
    EXPECT_NEAR(list[0]->x(), lo, 1e-9);
    EXPECT_NEAR(list[2]->x(), lo + 3 * r, 1e-9) << "the second A pad, one step along";
    EXPECT_NEAR(list[1]->x(), lo + width * 0.5, 1e-9) << "B after half the width";
    EXPECT_NEAR(list[3]->x(), lo + width * 0.75, 1e-9) << "C after three quarters";
    for (const auto& p : list) EXPECT_NEAR(p->y(), tray->box1().y + r, 1e-9);
}

// With a single colour the slice is the whole width, and 79 pads are too many for one row. With a
// radius of 10, neighbours would stand 30 units apart and the next row 90 units deeper.
TEST_F(PhysicsConveyorTest, SortingOneColourFillsTheWidthRowByRowThreeStepsApartInDepth) {
    PadList list;
    for (size_t i = 1; i < 80; ++i) {
        figure->cells()[i]->colorIndex = 2;
        list.push_back(pad(i, {0, tray->box1().y + 100, 4800}));
    }
    tray->addPads(list, 0, {});
    tray->sortPads();
    const double step = 3 * list[0]->box().outerRadius();
    const double lo = tray->box1().x + list[0]->box().outerRadius();
    size_t perRow = 0;
    while (perRow < list.size() && std::abs(list[perRow]->z() - list[0]->z()) < 1e-9) ++perRow;
    // These two must stop the test when they fail: the checks below index list[1] and
    // list[perRow], and the latter would be past the end if all pads stood in one row.
    ASSERT_GT(perRow, 1u);
    ASSERT_LT(perRow, list.size()) << "a second row";
    EXPECT_NEAR(list[perRow]->x(), lo, 1e-9);
    EXPECT_NEAR(list[perRow]->z() - list[0]->z(), 3 * step, 1e-9);
    EXPECT_NEAR(list[1]->x() - list[0]->x(), step, 1e-9);
}

TEST_F(PhysicsConveyorTest, TheStylusPushesOnlyNearbyPads) {
    const double floorY = tray->box1().y;
    const auto near = pad(1, {0, floorY + 10, 4800}), far = pad(2, {200, floorY + 10, 4800});
    tray->addPads({near, far}, 0, {});
    // The sphere stands 20 units to the right of one pad and 180 to the left of the other, so only
    // the first is in reach and its push has to point to negative x.
    tray->sphere()->setPosition({20, float(floorY + 7), 4800});
    // With both velocities cleared, whatever is found afterwards comes from onStylus() alone.
    near->energy().clear();
    far->energy().clear();
    tray->onStylus();
    EXPECT_NE(near->energy().velocity(), glm::dvec3(0.0));
    EXPECT_LT(near->energy().velocity().x, 0) << "away from the sphere";
    EXPECT_EQ(far->energy().velocity(), glm::dvec3(0.0));
}

TEST_F(PhysicsConveyorTest, APressOnEmptyTrayStartsTheStylusAndTheReleaseFadesIt) {
    // topLine() is a screen height, and y grows downwards, so adding 20 gives a point in the tray
    // and subtracting 20 one above it.
    const double below = tray->topLine() + 20;
    EXPECT_TRUE(tray->check(nullptr, 400, below));
    EXPECT_FALSE(tray->check(nullptr, 400, tray->topLine() - 20));
    tray->onStartMovePressed(nullptr, 1, 400, below, false, false, false);
    EXPECT_TRUE(tray->stylus());
    EXPECT_TRUE(tray->sphere()->visible());
    // The sphere stores floats, so the expected height is cast as well; otherwise the exact
    // comparison would fail on the lost digits.
    EXPECT_DOUBLE_EQ(tray->sphere()->position().y, float(tray->box1().y + PhysicsConveyor::SPHERE_RADIUS));
    run(0.6);
    // The fade runs over the frame clock and has reached its end value of one half within the 0.6
    // seconds.
    EXPECT_NEAR(tray->sphereMaterial()->getProperty("alpha"), 0.5, 1e-9);
    const glm::vec3 first = tray->sphere()->position();
    tray->onMovePressed(nullptr, 1, 300, below + 5, false, false, false);
    EXPECT_NE(tray->sphere()->position(), first) << "it follows the pointer";
    tray->onEndMovePressed(nullptr, 1, 300, below + 5, false, false, false);
    // The stylus ends with the release, but the sphere is hidden only once its alpha has faded to
    // zero.
    EXPECT_FALSE(tray->stylus());
    run(0.6);
    EXPECT_NEAR(tray->sphereMaterial()->getProperty("alpha"), 0, 1e-9);
    EXPECT_FALSE(tray->sphere()->visible());
    EXPECT_TRUE(host->drags.empty());
}

TEST_F(PhysicsConveyorTest, APressOnAPadDragsItInsteadOfTheStylus) {
    const auto p = pad(1, {0, tray->box1().y + 10, 4800});
    tray->addPads({p}, 0, {});
    // The host decides what lies under the pointer; a pad there turns the press into a drag.
    host->underPointer = p.get();
    tray->onStartMovePressed(nullptr, 1, 400, 500, false, false, false);
    EXPECT_FALSE(tray->stylus());
    ASSERT_EQ(host->drags.size(), 1u);
    EXPECT_EQ(host->drags[0].pad, p);
    tray->onMovePressed(nullptr, 1, 420, 510, false, false, false);
    EXPECT_FALSE(tray->sphere()->visible());
    tray->onEndMovePressed(nullptr, 1, 420, 510, false, false, false);
    // Move and release together add one entry. It has no pad, which ends the drag, and carries the
    // last pointer position.
    ASSERT_EQ(host->drags.size(), 2u);
    EXPECT_EQ(host->drags[1].pad, nullptr);
    EXPECT_DOUBLE_EQ(host->drags[1].viewX, 420);
}

// The second argument holds the button, and 2 starts no stylus. A click is passed on to the host,
// which counts it.
TEST_F(PhysicsConveyorTest, PressesWithoutTheFirstButtonAndClicksAreNotTheTrays) {
    tray->onStartMovePressed(nullptr, 2, 400, 500, false, false, false);
    EXPECT_FALSE(tray->stylus());
    tray->onClick(nullptr, 400, 500, false, false, false);
    EXPECT_EQ(host->viewClicks, 1);
}

TEST_F(PhysicsConveyorTest, PickingAPadItDoesNotHoldIsReportedOnce) {
    const auto held = pad(1, {0, tray->box1().y + 10, 4800}), other = pad(2, {0, 0, 3000});
    tray->addPads({held}, 0, {});
    tray->pickPad(other);
    EXPECT_EQ(host->log, std::vector<std::string>{"pad not found"});
    EXPECT_TRUE(tray->contains(held));
    // Half a second of physics gives the pad, which starts 10 units above the floor, time to
    // collide, so that the zero count after the pick means something.
    run(0.5);
    tray->pickPad(held);
    EXPECT_FALSE(tray->contains(held));
    EXPECT_EQ(held->collisions(), 0);
    // Picking a pad the tray does hold adds nothing to the log.
    EXPECT_EQ(host->log.size(), 1u);
    other->removeFromParent();
    held->removeFromParent();
}

// Only the clip rectangle is cut at the far edge; the centre area keeps its height.
TEST_F(PhysicsConveyorTest, TheFigureIsNotDrawnBelowTheTraysFarEdge) {
    Rectangle clip{0, 0, 800, 600}, center{100, 50, 600, 450};
    tray->addClipPlanes(clip, center);
    EXPECT_NEAR(clip.height, tray->topLine(), 1e-3);
    EXPECT_DOUBLE_EQ(center.height, 450);
}

TEST_F(PhysicsConveyorTest, ClearTakesPadsSphereAndPlanesAway) {
    const auto p = pad(1, {0, tray->box1().y + 10, 4800});
    tray->addPads({p}, 0, {});
    // Starting the stylus first puts the sphere in use, so that clear() has to end that too.
    tray->onStartMovePressed(nullptr, 1, 400, 590, false, false, false);
    // Copied before clearing, so that the pointers looked up afterwards still belong to living
    // planes.
    const auto planes = tray->physicPlanes();
    tray->clear();
    EXPECT_FALSE(world().hasElement(p.get()));
    EXPECT_TRUE(p->disposed());
    EXPECT_EQ(tray->sphere()->parent(), nullptr);
    EXPECT_FALSE(tray->stylus());
    for (const auto& plane : planes) EXPECT_FALSE(world().obstacles().contains(plane.get()));
    EXPECT_TRUE(tray->getAllPads().empty());
}

} // namespace
} // namespace quadrel
