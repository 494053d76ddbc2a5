#include "physics/OBB.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "physics/CollisionDescription.h"
#include "physics/ITransformListener.h"
#include "support/PhysicsMath.h"
#include "support/TestNames.h"

namespace quadrel {
namespace {

TEST(OBB, CornersFollowTheBitsOfTheirIndexUnderTheTransform) {
    OBB box({1, 2, 3});
    box.setTransform(glm::translate(glm::dmat4(1.0), glm::dvec3(10, 20, 30)) * glm::scale(glm::dmat4(1.0), glm::dvec3(2)));
    const OBB::Corners corners = box.worldVertices();
    for (int i = 0; i < 8; ++i) {
        const glm::dvec3 local((i & 1) ? 1 : -1, (i & 2) ? 2 : -2, (i & 4) ? 3 : -3);
        EXPECT_EQ(corners[i], glm::dvec3(10, 20, 30) + 2.0 * local) << "corner " << i;
    }
    const OBB::Corners moved = box.worldVerticesTransformed(placedAt({0, 0, 0}));
    EXPECT_EQ(moved[0], glm::dvec3(-1, -2, -3));
    EXPECT_EQ(moved[7], glm::dvec3(1, 2, 3));
}

TEST(OBB, OuterRadiusIsTheHalfDiagonalWhateverTheScale) {
    OBB box({2, 3, 6});
    EXPECT_DOUBLE_EQ(box.outerRadius(), 7.0);
    box.setTransform(glm::scale(glm::dmat4(1.0), glm::dvec3(3)));
    EXPECT_DOUBLE_EQ(box.outerRadius(), 7.0);
}

TEST(OBB, InverseInertiaTurnsAndScalesWithTheBox) {
    struct Case {
        const char* what;
        glm::dvec3 halfSize;
        glm::dmat4 transform;
        glm::dvec3 expected;
    };
    const Case cases[] = {
        {"plain", {1, 2, 3}, glm::dmat4(1.0), {1.0 / 13, 1.0 / 10, 1.0 / 5}},
        {"scaled by 2", {1, 2, 3}, glm::scale(glm::dmat4(1.0), glm::dvec3(2)), {2.0 / 13, 2.0 / 10, 2.0 / 5}},
        // A quarter turn about z takes the x component to y and the y component to -x.
        {"turned about z", {1, 2, 3}, glm::rotate(glm::dmat4(1.0), std::numbers::pi / 2, glm::dvec3(0, 0, 1)),
         {-1.0 / 10, 1.0 / 13, 1.0 / 5}},
        {"moved, which changes nothing", {1, 2, 3}, placedAt({50, 60, 70}), {1.0 / 13, 1.0 / 10, 1.0 / 5}},
        // Flat along y and z: no turn about x instead of a division by zero.
        {"a box of no height and depth", {4, 0, 0}, glm::dmat4(1.0), {0, 1.0 / 16, 1.0 / 16}},
    };
    for (const Case& c : cases) {
        OBB box(c.halfSize);
        box.setTransform(c.transform);
        expectNear(box.inverseInertia(), c.expected, 1e-15, c.what);
    }
}

class RecordingListener : public ITransformListener {
public:
    void onTransformChanged(const glm::dmat4& t) override { seen.push_back(glm::dvec3(t[3])); }
    std::vector<glm::dvec3> seen;
};

TEST(OBB, TellsItsListenerOfEveryChange) {
    OBB box({1, 1, 1});
    RecordingListener listener;
    box.setListener(&listener);
    box.setTransform(placedAt({1, 2, 3}));
    box.setPosition({4, 5, 6});
    box.translate({1, 1, 1});
    ASSERT_EQ(listener.seen.size(), 3u);
    EXPECT_EQ(listener.seen[0], glm::dvec3(1, 2, 3));
    EXPECT_EQ(listener.seen[1], glm::dvec3(4, 5, 6));
    EXPECT_EQ(listener.seen[2], glm::dvec3(5, 6, 7));
    box.setListener(nullptr);
    box.translate({1, 0, 0});
    EXPECT_EQ(listener.seen.size(), 3u);
}

TEST(OBB, SetPositionKeepsTurnAndScale) {
    OBB box({1, 1, 1});
    const glm::dmat4 turned = glm::rotate(glm::dmat4(1.0), 0.7, glm::dvec3(1, 0, 0)) * 2.0;
    box.setTransform(turned);
    box.setPosition({3, 4, 5});
    for (int c = 0; c < 3; ++c) EXPECT_EQ(box.transform()[c], turned[c]);
    EXPECT_EQ(box.position(), glm::dvec3(3, 4, 5));
}

// Box sweeps: an obstacle box B (half size 3, 4, 0: outer radius 5) at the origin, the moving box A (half size
// 0, 0, 0 padded to radius 5 by half size 3, 0, 4) from one centre to another; R = 10.
struct SphereCase {
    std::string name;
    glm::dvec3 from, to;
    bool hit;
    double fraction;
    glm::dvec3 normal;
    glm::dvec3 contact;
};

/// Failures name the case instead of dumping its bytes.
void PrintTo(const SphereCase& c, std::ostream* os) { *os << c.name; }

class BoxSweep : public testing::TestWithParam<SphereCase> {};

TEST_P(BoxSweep, TreatsBothBoxesAsSpheres) {
    const SphereCase& c = GetParam();
    const OBB obstacle({3, 4, 0});
    OBB moving({3, 0, 4});
    moving.setPosition(c.from);
    CollisionDescription collision(moving);
    collision.setDest(placedAt(c.to));
    obstacle.collisionTest(collision);
    if (!c.hit) {
        EXPECT_EQ(collision.fraction(), 1.0);
        EXPECT_EQ(collision.object(), nullptr);
        return;
    }
    EXPECT_NEAR(collision.fraction(), c.fraction, 1e-12);
    EXPECT_EQ(collision.object(), &obstacle);
    expectNear(collision.normal(), c.normal, 1e-12, "normal");
    expectNear(collision.position(), c.contact, 1e-12, "contact");
}

INSTANTIATE_TEST_SUITE_P(
    OBB, BoxSweep,
    testing::Values(
        // Head on along x from 30 to -10: the spheres touch when A's centre is at 10, half way.
        SphereCase{"head_on", {30, 0, 0}, {-10, 0, 0}, true, 0.5, {1, 0, 0}, {5, 0, 0}},
        // Off the line by 6: first touch at x = 8 (8² + 6² = 10²), 22 of a 40-unit move.
        SphereCase{"glancing", {30, 6, 0}, {-10, 6, 0}, true, 22.0 / 40, {0.8, 0.6, 0}, {4, 3, 0}},
        SphereCase{"passing_beyond_reach", {30, 10.5, 0}, {-10, 10.5, 0}, false, 1, {}, {}},
        SphereCase{"stopping_short", {30, 0, 0}, {10.5, 0, 0}, false, 1, {}, {}},
        SphereCase{"moving_away", {12, 0, 0}, {40, 0, 0}, false, 1, {}, {}},
        SphereCase{"overlapping_at_the_start", {9, 0, 0}, {-20, 0, 0}, false, 1, {}, {}},
        SphereCase{"already_past", {-12, 0, 0}, {-40, 0, 0}, false, 1, {}, {}},
        SphereCase{"far_on_one_axis_both_ends", {0, 0, 11}, {30, 0, 12}, false, 1, {}, {}},
        // A centre that does not move (a pure turn) never hits a box.
        SphereCase{"not_moving", {10.001, 0, 0}, {10.001, 0, 0}, false, 1, {}, {}}),
    platform::TestNames());

TEST(OBB, NeverHitsItself) {
    OBB box({5, 5, 5});
    box.setPosition({0, 0, 0});
    CollisionDescription collision(box);
    collision.setDest(placedAt({100, 0, 0}));
    box.collisionTest(collision);
    EXPECT_EQ(collision.fraction(), 1.0);
}

TEST(OBB, AnEarlierHitAlreadyRecordedStays) {
    const OBB obstacle({3, 4, 0});
    OBB moving({3, 0, 4});
    moving.setPosition({30, 0, 0});
    CollisionDescription collision(moving);
    collision.setDest(placedAt({-10, 0, 0}));
    collision.setCollision(0.5, {0, 1, 0}, {1, 2, 3}, nullptr);
    obstacle.collisionTest(collision); // also at 0.5: not strictly earlier
    EXPECT_EQ(collision.normal(), glm::dvec3(0, 1, 0));
    EXPECT_EQ(collision.object(), nullptr);
}

} // namespace
} // namespace quadrel
