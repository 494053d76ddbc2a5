#include "physics/Plane.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "physics/CollisionDescription.h"
#include "physics/OBB.h"
#include "physics/PlaneXY.h"
#include "physics/PlaneXZ.h"
#include "physics/PlaneYZ.h"
#include "support/PhysicsMath.h"
#include "support/TestNames.h"

namespace quadrel {
namespace {

// The axis-parallel kinds measure one coordinate only; the general plane measures along its normal.
TEST(Plane, EachKindMeasuresByItsOwnRule) {
    struct Case {
        const char* kind;
        std::shared_ptr<Plane> plane;
        double distance; // of the point (3, 5, 7)
        double signedDistance;
    };
    const glm::dvec3 slanted = glm::normalize(glm::dvec3(1, 1, 0));
    const Case cases[] = {
        {"general", std::make_shared<Plane>(slanted, glm::dvec3(1, 1, 9)), 8 / std::sqrt(2.0), 6 / std::sqrt(2.0)},
        {"XZ", std::make_shared<PlaneXZ>(glm::dvec3(0, 1, 0), glm::dvec3(40, 2, 40)), 5, 3},
        {"XZ facing down", std::make_shared<PlaneXZ>(glm::dvec3(0, -1, 0), glm::dvec3(40, 2, 40)), -5, -3},
        {"YZ", std::make_shared<PlaneYZ>(glm::dvec3(1, 0, 0), glm::dvec3(-1, 50, 50)), 3, 4},
        {"XY facing back", std::make_shared<PlaneXY>(glm::dvec3(0, 0, -1), glm::dvec3(9, 9, 10)), -7, 3},
        // An axis kind given a slanted normal still reads one coordinate, times that component of the normal.
        {"XZ with a slanted normal", std::make_shared<PlaneXZ>(slanted, glm::dvec3(100, 1, 0)), 5 / std::sqrt(2.0),
         4 / std::sqrt(2.0)},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.plane->distance({3, 5, 7}), c.distance, 1e-12) << c.kind;
        EXPECT_NEAR(c.plane->signedDistance({3, 5, 7}), c.signedDistance, 1e-12) << c.kind;
    }
}

TEST(Plane, KeepsCopiesOfNormalAndPoint) {
    glm::dvec3 n(0, 1, 0), p(0, 4, 0);
    const PlaneXZ plane(n, p);
    n = glm::dvec3(1, 0, 0);
    p = glm::dvec3(0, 0, 0);
    EXPECT_EQ(plane.normal(), glm::dvec3(0, 1, 0));
    EXPECT_EQ(plane.point(), glm::dvec3(0, 4, 0));
    EXPECT_DOUBLE_EQ(plane.signedDistance({0, 4, 0}), 0.0);
}

struct PushCase {
    std::string name;
    glm::dvec3 centre; // of a box with half size (10, 10, 10)
    glm::dvec3 push;
};

/// Failures name the case instead of dumping its bytes.
void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

class PlanePushOut : public testing::TestWithParam<PushCase> {};

// The floor through the origin pushes the deepest corner back onto itself.
TEST_P(PlanePushOut, BringsTheDeepestCornerBackOntoTheFloor) {
    const PushCase& c = GetParam();
    OBB box({10, 10, 10});
    box.setPosition(c.centre);
    for (const auto& floor : {std::make_shared<Plane>(glm::dvec3(0, 1, 0), glm::dvec3(0, 0, 0)),
                              std::static_pointer_cast<Plane>(
                                  std::make_shared<PlaneXZ>(glm::dvec3(0, 1, 0), glm::dvec3(0, 0, 0)))}) {
        const glm::dvec3 push = floor->correctPosition(box);
        EXPECT_NEAR(push.x, c.push.x, 1e-12);
        EXPECT_NEAR(push.y, c.push.y, 1e-12);
        EXPECT_NEAR(push.z, c.push.z, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(Plane, PlanePushOut,
                         testing::Values(PushCase{"deepest_corner_3_behind", {5, 7, 5}, {0, 3, 0}},
                                         PushCase{"wholly_above", {0, 10.5, 0}, {0, 0, 0}},
                                         PushCase{"lying_on_it", {0, 10, 0}, {0, 0, 0}},
                                         PushCase{"wholly_behind", {0, -30, 0}, {0, 40, 0}}),
                         platform::TestNames());

TEST(Plane, PushOutOfATurnedBoxFollowsItsLowestCorner) {
    OBB box({10, 10, 10});
    glm::dmat4 t(1.0);
    // 45 degrees about z: the lowest edge lies 10 × sqrt(2) below the centre.
    const double c = std::sqrt(0.5);
    t[0] = glm::dvec4(c, c, 0, 0);
    t[1] = glm::dvec4(-c, c, 0, 0);
    t[3] = glm::dvec4(0, 10, 0, 1);
    box.setTransform(t);
    const PlaneXZ floor({0, 1, 0}, {0, 0, 0});
    EXPECT_NEAR(floor.correctPosition(box).y, 10 * std::sqrt(2.0) - 10, 1e-12);
}

struct SweepCase {
    std::string name;
    glm::dvec3 from, to; // centre of a box with half size (10, 10, 10), the floor y = 0 below
    bool hit;
    double fraction;
    glm::dvec3 contact;
};

/// Failures name the case instead of dumping its bytes.
void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name; }

class FloorSweep : public testing::TestWithParam<SweepCase> {};

TEST_P(FloorSweep, RecordsTheCornerThatReachesThePlaneFirst) {
    const SweepCase& c = GetParam();
    OBB box({10, 10, 10});
    box.setPosition(c.from);
    const PlaneXZ floor({0, 1, 0}, {0, 0, 0});
    CollisionDescription collision(box);
    collision.setDest(placedAt(c.to));
    floor.collisionTest(collision);
    if (!c.hit) {
        EXPECT_EQ(collision.fraction(), 1.0);
        EXPECT_EQ(collision.object(), nullptr);
        return;
    }
    EXPECT_NEAR(collision.fraction(), c.fraction, 1e-12);
    EXPECT_EQ(collision.object(), &floor);
    EXPECT_EQ(collision.normal(), glm::dvec3(0, 1, 0));
    EXPECT_NEAR(collision.position().x, c.contact.x, 1e-12);
    EXPECT_NEAR(collision.position().y, c.contact.y, 1e-12);
    EXPECT_NEAR(collision.position().z, c.contact.z, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Plane, FloorSweep,
    testing::Values(
        // Four corners reach the floor together: the lowest index (corner 0, at -x, -y, -z) is recorded.
        SweepCase{"half_way_down_lowest_corner_index", {0, 15, 0}, {4, 5, 0}, true, 0.5, {-8, 0, -10}},
        SweepCase{"a_tenth_of_the_way", {0, 11, 0}, {0, 1, 0}, true, 0.1, {-10, 0, -10}},
        SweepCase{"stopping_short", {0, 30, 0}, {0, 10.5, 0}, false, 1, {}},
        SweepCase{"lying_on_it_going_down", {0, 10, 0}, {0, 9, 0}, true, 0, {-10, 0, -10}},
        // A corner behind the plane going deeper gives a fraction below 0 ...
        SweepCase{"behind_going_deeper", {0, 8, 0}, {0, 6, 0}, true, -1, {-10, 0, -10}},
        // ... one coming out is ignored, one moving along it while behind gives 0.
        SweepCase{"behind_coming_out", {0, 8, 0}, {0, 9, 0}, false, 1, {}},
        SweepCase{"behind_moving_along_it", {0, 8, 0}, {5, 8, 0}, true, 0, {-10, -2, -10}}),
    platform::TestNames());

// A move that ends exactly on the plane reaches it at the very end: fraction 1 is "no hit".
TEST(Plane, AMoveEndingOnThePlaneRecordsNothing) {
    OBB box({10, 10, 10});
    box.setPosition({0, 20, 0});
    const PlaneXZ floor({0, 1, 0}, {0, 0, 0});
    CollisionDescription collision(box);
    collision.setDest(placedAt({0, 10, 0}));
    floor.collisionTest(collision);
    EXPECT_EQ(collision.fraction(), 1.0);
    EXPECT_EQ(collision.object(), nullptr);
}

TEST(Plane, TheGeneralPlaneSweepsAlongItsNormal) {
    OBB box({10, 10, 10});
    box.setPosition({0, 0, 0});
    // A wall facing -x through x = 30, met by the +x corners after 20 of a 40-unit move.
    const Plane wall({-1, 0, 0}, {30, 0, 0});
    CollisionDescription collision(box);
    collision.setDest(placedAt({40, 0, 0}));
    wall.collisionTest(collision);
    EXPECT_DOUBLE_EQ(collision.fraction(), 0.5);
    EXPECT_EQ(collision.normal(), glm::dvec3(-1, 0, 0));
    EXPECT_EQ(collision.position(), glm::dvec3(30, -10, -10)); // corner 1, the lowest index with +x
}

} // namespace
} // namespace quadrel
