#include "physics/Energy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "physics/OBB.h"
#include "physics/ObstacleList.h"
#include "physics/PlaneXZ.h"
#include "physics/PlaneYZ.h"
#include "support/PhysicsMath.h"
#include "support/TestNames.h"

namespace quadrel {
namespace {

// One box of half size (10, 10, 10) with its energy, and the obstacles it moves through (its own box among them,
// as in the world).
class EnergyTest : public testing::Test {
protected:
    OBB box{{10, 10, 10}};
    Energy energy{box};
    ObstacleList obstacles;
    PlaneXZ floor{{0, 1, 0}, {0, 0, 0}};

    void SetUp() override { obstacles.addBox(box); }
    void addFloor() { obstacles.add(floor); }
    double lowestCorner() const {
        double lowest = 1e300;
        for (const glm::dvec3& c : box.worldVertices()) lowest = std::min(lowest, c.y);
        return lowest;
    }
};

struct FallCase {
    std::string name;
    double dt;
    glm::dvec3 velocity;
};

/// Failures name the case instead of dumping its bytes.
void PrintTo(const FallCase& c, std::ostream* os) { *os << c.name; }

class FreeFall : public EnergyTest, public testing::WithParamInterface<FallCase> {};

// Nothing in reach: one pass, gravity on the vertical speed only, no damping, no turn, nothing reported.
TEST_P(FreeFall, MovesByTheSpeedAfterGravity) {
    const FallCase& c = GetParam();
    box.setPosition({0, 1000, 0});
    energy.setVelocity(c.velocity);
    const glm::dvec3 after = c.velocity - glm::dvec3(0, Energy::GRAVITY * c.dt, 0);
    EXPECT_FALSE(energy.update(c.dt, obstacles));
    expectNear(energy.velocity(), after, 1e-12, "velocity");
    expectNear(box.position(), glm::dvec3(0, 1000, 0) + after * c.dt, 1e-9, "position");
    EXPECT_EQ(glm::dmat3(box.transform()), glm::dmat3(1.0));
    EXPECT_EQ(energy.angularVelocity(), glm::dvec3(0));
}

INSTANTIATE_TEST_SUITE_P(Energy, FreeFall,
                         testing::Values(FallCase{"one_frame_from_rest", 1.0 / 30, {0, 0, 0}},
                                         FallCase{"a_tenth_of_a_second", 0.1, {0, 0, 0}},
                                         FallCase{"thrown_sideways_and_up", 0.5, {20, 30, -5}}),
                         platform::TestNames());

// Half way to the floor in a step of 0.1 s: the first pass goes to the hit, the second runs the other 0.05 s.
TEST_F(EnergyTest, AHitHalfWayMovesThereBouncesSpinsAndRunsTheRestOfTheStep) {
    addFloor();
    box.setPosition({0, 15, 0});
    energy.setVelocity({20, -85, 0}); // -100 after gravity: a 10-unit drop to a floor 5 below the box
    const double damping = std::pow(0.2, 0.1 * 0.5);
    EXPECT_TRUE(energy.update(0.1, obstacles));
    // Vertical: reversed at half size after damping, then 0.05 s of gravity in the second pass.
    const double up = 0.5 * 100 * damping;
    expectNear(energy.velocity(), {20 * damping, up - 150 * 0.05, 0}, 1e-9, "velocity");
    // Half of (2, -10, 0) in the first pass, then the second pass with the new velocity.
    expectNear(box.position(), glm::dvec3(1, 10, 0) + glm::dvec3(20 * damping, up - 7.5, 0) * 0.05, 1e-9,
               "position");
    // Spin from the contact corner 0, offset (-10, -10, -10): (r × n) × inverse inertia × -75.
    expectNear(energy.angularVelocity(), {-3.75, 0, 3.75}, 1e-12, "spin");
    // The spin's turn was blocked at the hit (a corner lying on the floor would go down) and cut short in the
    // second pass: the box turned about the spin's axis, and no corner went into the floor.
    const glm::dvec3 axis = glm::normalize(glm::dvec3(-1, 0, 1));
    expectNear(glm::dmat3(box.transform()) * axis, axis, 1e-12, "turn axis");
    EXPECT_LT(glm::dmat3(box.transform())[0].x, 1.0);
    EXPECT_GE(lowestCorner(), -1e-9);
}

// A hit within the first tenth of the move on a face that does not face straight up: no move in that pass,
// still damped and bounced, and the step ends.
TEST_F(EnergyTest, AnEarlyHitOnAWallDampsAndBouncesWithoutMoving) {
    const PlaneYZ wall({-1, 0, 0}, {100, 0, 0});
    obstacles.add(wall);
    box.setPosition({89.5, 500, 0});
    energy.setVelocity({100, 0, 0}); // 10 units in 0.1 s, the wall 0.5 away
    EXPECT_TRUE(energy.update(0.1, obstacles));
    const double damping = std::pow(0.2, 0.1); // the pass counts as whole
    expectNear(energy.velocity(), {-50 * damping, -15 * damping, 0}, 1e-9, "velocity");
    expectNear(box.position(), {89.5, 500, 0}, 1e-12, "position");
}

struct LyingCase {
    std::string name;
    double height;           // of the centre; 10 is lying exactly on the floor
    glm::dvec3 velocity;     // before the step
    double wallX;            // a wall facing -x at this x, or 0 for none
    glm::dvec3 moved;        // expected movement in one step of 1/30 s
    glm::dvec3 speedsBefore; // horizontal speeds that survive, before damping
};

/// Failures name the case instead of dumping its bytes.
void PrintTo(const LyingCase& c, std::ostream* os) { *os << c.name; }

class LyingBox : public EnergyTest, public testing::WithParamInterface<LyingCase> {};

// A box on the floor: vertical speed 0, horizontal speeds below 10 stop, the rest slides for the whole step (or
// up to a wall). Corners lying exactly on the floor, or a hair inside, do not stop the slide.
TEST_P(LyingBox, RestsOrSlidesAlongTheFloor) {
    const LyingCase& c = GetParam();
    const double dt = 1.0 / 30;
    addFloor();
    const PlaneYZ wall({-1, 0, 0}, {c.wallX, 0, 0});
    if (c.wallX != 0) obstacles.add(wall);
    box.setPosition({0, c.height, 0});
    energy.setVelocity(c.velocity);
    energy.update(dt, obstacles);
    expectNear(box.position(), glm::dvec3(0, c.height, 0) + c.moved, 1e-9, "position");
    expectNear(energy.velocity(), c.speedsBefore * std::pow(0.2, dt), 1e-9, "velocity");
    EXPECT_TRUE(energy.resting());
}

INSTANTIATE_TEST_SUITE_P(
    Energy, LyingBox,
    testing::Values(LyingCase{"at_rest", 10, {0, 0, 0}, 0, {0, 0, 0}, {0, 0, 0}},
                    LyingCase{"slow_speeds_stop", 10, {5, 0, -9.9}, 0, {0, 0, 0}, {0, 0, 0}},
                    LyingCase{"slides_along_x", 10, {30, 0, 0}, 0, {1, 0, 0}, {30, 0, 0}},
                    LyingCase{"slides_one_way_stops_the_other", 10, {-9, 0, 45}, 0, {0, 0, 1.5}, {0, 0, 45}},
                    LyingCase{"slides_a_hair_inside_the_floor", 10 - 1e-9, {30, 0, 30}, 0, {1, 0, 1}, {30, 0, 30}},
                    // Drifting up by less than a step of gravity: still lying.
                    LyingCase{"drifting_up_then_sliding", 10, {60, 2, 0}, 0, {2, 0, 0}, {60, 0, 0}},
                    // The wall half a unit away: half the slide, then the slide into the wall is blocked.
                    LyingCase{"slides_up_to_a_wall", 10, {30, 0, 0}, 10.5, {0.5, 0, 0}, {30, 0, 0}}),
    platform::TestNames());

// Coming down faster than a step of gravity gives, the box bounces even when the floor is met early in the move.
TEST_F(EnergyTest, AHardLandingBouncesEvenWhenTheHitComesEarly) {
    const double dt = 1.0 / 30;
    addFloor();
    box.setPosition({0, 10.001, 0});
    energy.setVelocity({0, -30, 0});
    EXPECT_TRUE(energy.update(dt, obstacles));
    EXPECT_NEAR(energy.velocity().y, 0.5 * 35 * std::pow(0.2, dt), 1e-9);
    EXPECT_EQ(box.position(), glm::dvec3(0, 10.001, 0));
}

// A box at rest stays lying step after step; it does not bounce off the floor every other step.
TEST_F(EnergyTest, ABoxAtRestStaysLyingEveryStep) {
    addFloor();
    box.setPosition({0, 10, 0});
    for (int step = 0; step < 10; ++step) {
        energy.update(1.0 / 30, obstacles);
        ASSERT_EQ(energy.velocity(), glm::dvec3(0)) << "step " << step;
        ASSERT_EQ(box.position(), glm::dvec3(0, 10, 0)) << "step " << step;
    }
}

// A frame long enough for four hits between two boxes stops at the third: at most three passes. Box hits give
// no spin (the contact lies on the line of the centres), so the path stays on the x axis.
TEST_F(EnergyTest, ALongFrameIsCutIntoAtMostThreePasses) {
    OBB right({20, 20, 20}), left({20, 20, 20});
    const double reach = box.outerRadius() + right.outerRadius();
    right.setPosition({110 + reach, 0, 0}); // met when the centre reaches x = 110
    left.setPosition({30 - reach, 0, 0});   // met when it is back at x = 30
    obstacles.addBox(right);
    obstacles.addBox(left);
    box.setPosition({0, 0, 0});
    energy.setVelocity({1e5, 0, 0}); // 1000 units in 0.01 s: hits at 0.11, then 0.18 and 0.44 of each rest
    EXPECT_TRUE(energy.update(0.01, obstacles));
    // At the third hit, on the right box, bouncing back; a fourth pass would have run it some 50 units left.
    EXPECT_NEAR(box.position().x, 110, 0.01);
    EXPECT_LT(energy.velocity().x, -0.98 * 1e5 / 8);
    EXPECT_GT(energy.velocity().x, -1e5 / 8);
}

struct TurnCase {
    std::string name;
    glm::dvec3 axis;
    glm::dvec3 from, to;
};

/// Failures name the case instead of dumping its bytes.
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class TurnSense : public EnergyTest, public testing::WithParamInterface<TurnCase> {};

// A quarter turn a second for a second: a positive turn goes clockwise seen from the tip of its axis.
TEST_P(TurnSense, APositiveTurnGoesClockwiseSeenFromTheAxisTip) {
    const TurnCase& c = GetParam();
    box.setPosition({0, 1000, 0});
    energy.setAngularVelocity(c.axis * (std::numbers::pi / 2));
    EXPECT_FALSE(energy.update(1.0, obstacles));
    expectNear(glm::dmat3(box.transform()) * c.from, c.to, 1e-12);
    expectNear(energy.angularVelocity(), c.axis * (std::numbers::pi / 2), 0, "the spin stays");
}

INSTANTIATE_TEST_SUITE_P(Energy, TurnSense,
                         testing::Values(TurnCase{"about_z_x_goes_down", {0, 0, 1}, {1, 0, 0}, {0, -1, 0}},
                                         TurnCase{"about_x_y_goes_back", {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
                                         TurnCase{"about_y_z_goes_left", {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}}),
                         platform::TestNames());

// The consequence that fixes the sense: the spin of a hit lifts the corner that touched, so a box that lands on
// one corner turns towards lying on a face instead of digging that corner into the floor.
TEST_F(EnergyTest, ABoxLandingOnOneCornerTurnsThatCornerUp) {
    addFloor();
    glm::dmat4 tilted = glm::rotate(glm::dmat4(1.0), 0.5, glm::normalize(glm::dvec3(1, 0, 0.6)));
    tilted[3] = glm::dvec4(0, 40, 0, 1);
    box.setTransform(tilted);
    const OBB::Corners start = box.worldVertices();
    int lowest = 0;
    for (int i = 1; i < 8; ++i)
        if (start[i].y < start[lowest].y) lowest = i;
    const double depthBefore = start[lowest].y - box.position().y;
    energy.setVelocity({0, -300, 0});
    ASSERT_TRUE(energy.update(0.1, obstacles));
    // Measured from the centre, so that the bounce does not count: the box itself turned.
    const double depthAfter = box.worldVertices()[lowest].y - box.position().y;
    EXPECT_GT(depthAfter, depthBefore + 1) << "corner " << lowest;
    EXPECT_GE(lowestCorner(), -1e-9);
}

TEST_F(EnergyTest, APushAtTheCentreChangesOnlyTheVelocity) {
    energy.setVelocity({1, 2, 3});
    energy.addBodyForce({10, -20, 5}, {0, 0, 0});
    EXPECT_EQ(energy.velocity(), glm::dvec3(11, -18, 8));
    EXPECT_EQ(energy.angularVelocity(), glm::dvec3(0));
}

TEST_F(EnergyTest, APushOffTheCentreAlsoSpins) {
    energy.addBodyForce({0, 10, 0}, {2, 0, 0}); // (pos × dir) = (0, 0, 20); inverse inertia 1/200; × 7
    expectNear(energy.angularVelocity(), {0, 0, 0.7}, 1e-15);
    energy.addBodyForce({0, 10, 0}, {2, 0, 0});
    expectNear(energy.angularVelocity(), {0, 0, 1.4}, 1e-15);
}

TEST_F(EnergyTest, PotentialIsTheVerticalSpeedOverGravity) {
    energy.setVelocity({1000, -75, 1000});
    EXPECT_DOUBLE_EQ(energy.potential(), 0.5);
    energy.setVelocity({0, 300, 0});
    EXPECT_DOUBLE_EQ(energy.potential(), 2.0);
    energy.updateVelocity(1.0);
    EXPECT_DOUBLE_EQ(energy.velocity().y, 150.0);
}

TEST_F(EnergyTest, ClearStopsBothVelocities) {
    energy.setVelocity({1, 2, 3});
    energy.setAngularVelocity({4, 5, 6});
    energy.clear();
    EXPECT_EQ(energy.velocity(), glm::dvec3(0));
    EXPECT_EQ(energy.angularVelocity(), glm::dvec3(0));
}

TEST_F(EnergyTest, NoTimeMovesNothing) {
    box.setPosition({0, 100, 0});
    energy.setVelocity({5, 5, 5});
    for (const double dt : {0.0, -1.0}) {
        EXPECT_FALSE(energy.update(dt, obstacles));
        EXPECT_EQ(box.position(), glm::dvec3(0, 100, 0));
        EXPECT_EQ(energy.velocity(), glm::dvec3(5, 5, 5));
    }
}

} // namespace
} // namespace quadrel
