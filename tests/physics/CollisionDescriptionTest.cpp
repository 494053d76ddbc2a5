/*
 * Checks how a moving box finds the first obstacle in its way. A CollisionDescription is made for
 * one box, given a destination with setDest and handed to obstacles, whose collisionTest records a
 * hit as a fraction of the move; 1.0 means no hit. testMove does this over an ObstacleList. An
 * earlier hit replaces a later one but an equal one does not, so list order decides ties. A random
 * test compares the list, which skips far boxes, with a plain loop over the same obstacles.
 */
#include "physics/CollisionDescription.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "physics/ObstacleList.h"
#include "physics/Plane.h"
#include "physics/PlaneXZ.h"
#include "physics/PlaneYZ.h"
#include "platform/Random.h"
#include "support/PhysicsMath.h"

namespace quadrel {
namespace {

TEST(CollisionDescription, KeepsOnlyStrictlyEarlierHits) {
    const OBB box({1, 1, 1});
    // Both planes are the same surface, so only their addresses tell whose hit was kept.
    const PlaneXZ a({0, 1, 0}, {0, 0, 0}), b({0, 1, 0}, {0, 0, 0});
    CollisionDescription c(box);
    c.setDest(placedAt({0, -5, 0}));
    EXPECT_EQ(c.fraction(), 1.0);
    c.setCollision(1.0, {0, 1, 0}, {0, 0, 0}, &a); // not below 1: no hit
    EXPECT_EQ(c.object(), nullptr);
    c.setCollision(0.4, {0, 1, 0}, {1, 0, 0}, &a);
    // This equal fraction and the later 0.6 must change nothing, normal and position included, or
    // the record would mix two hits.
    c.setCollision(0.4, {1, 0, 0}, {2, 0, 0}, &b);
    c.setCollision(0.6, {1, 0, 0}, {3, 0, 0}, &b);
    EXPECT_EQ(c.fraction(), 0.4);
    EXPECT_EQ(c.object(), &a);
    EXPECT_EQ(c.normal(), glm::dvec3(0, 1, 0));
    EXPECT_EQ(c.position(), glm::dvec3(1, 0, 0));
    // Fractions are not cut off at 0: -0.2 counts as earlier than 0.4 and replaces it.
    c.setCollision(-0.2, {0, 0, 1}, {4, 0, 0}, &b);
    EXPECT_EQ(c.object(), &b);
}

TEST(CollisionDescription, ANewTrialStartsWithoutAHitAndDisposeKeepsOnlyTheFraction) {
    OBB box({1, 1, 1});
    box.setPosition({0, 3, 0});
    const PlaneXZ floor({0, 1, 0}, {0, 0, 0});
    CollisionDescription c(box);
    c.setDest(placedAt({0, -1, 0}));
    // The lowest corners start at y = 3 - 1 = 2 and would end at -1 - 1 = -2, so they meet y = 0
    // after 2 of 4 units, at 0.5.
    floor.collisionTest(c);
    EXPECT_DOUBLE_EQ(c.fraction(), 0.5);
    EXPECT_EQ(c.oldPositions()[0], glm::dvec3(-1, 2, -1));
    EXPECT_EQ(c.destPositions()[0], glm::dvec3(-1, -2, -1));
    c.dispose();
    EXPECT_DOUBLE_EQ(c.fraction(), 0.5);
    EXPECT_EQ(c.object(), nullptr);
    EXPECT_EQ(c.normal(), glm::dvec3(0));
    EXPECT_EQ(c.dest(), glm::dmat4(1.0));
    // setDest opens the next trial by putting the fraction back to 1.0; a leftover 0.5 would shut
    // out later hits.
    c.setDest(placedAt({0, 10, 0}));
    EXPECT_EQ(c.fraction(), 1.0);
}

// Equal fractions: the obstacle first in the list keeps the hit, whatever the kinds.
TEST(CollisionDescription, TheFirstObstacleInTheListWinsATie) {
    OBB box({1, 1, 1});
    box.setPosition({0, 3, 0});
    const PlaneXZ floor({0, 1, 0}, {0, 0, 0});
    // Another point of the same plane y = 0, so both obstacles report 0.5 and only their order can
    // decide.
    const Plane sameFloor({0, 1, 0}, {5, 0, 5});
    for (const bool floorFirst : {true, false}) {
        ObstacleList list;
        // The cast gives both branches one type, so the conditional yields a reference to the
        // obstacle itself, whose address is compared below.
        list.add(floorFirst ? static_cast<const ICollidable&>(floor) : sameFloor);
        list.add(floorFirst ? static_cast<const ICollidable&>(sameFloor) : floor);
        CollisionDescription c(box);
        EXPECT_DOUBLE_EQ(c.testMove(placedAt({0, -1, 0}), list), 0.5);
        EXPECT_EQ(c.object(), floorFirst ? static_cast<const ICollidable*>(&floor) : &sameFloor);
    }
}

// The list passes over boxes out of reach without calling them; what it finds must be what testing every
// obstacle in order finds, over many random boxes and moves (some touching, some overlapping, some far). Some
// boxes move after they joined (the list follows them), and some are held by another list as well.
TEST(CollisionDescription, PassingOverFarBoxesFindsWhatTestingEveryObstacleFinds) {
    // The seed is fixed so that a failing round can be run again.
    platform::Random random(20240611);
    const auto uniform = [&](double lo, double hi) { return lo + (hi - lo) * random.next(); };
    const auto point = [&](double extent) {
        return glm::dvec3(uniform(-extent, extent), uniform(-extent, extent), uniform(-extent, extent));
    };
    const auto place = [&](OBB& box) {
        // The small offset keeps an all-zero point from being normalized, as it has no direction.
        box.setTransform(glm::rotate(placedAt(point(120)), uniform(0, 6), glm::normalize(point(1) + 1e-6)));
    };
    int hits = 0;
    for (int round = 0; round < 400; ++round) {
        // Each box has its own allocation, so the addresses held elsewhere stay valid while the
        // vector grows. Declared before the lists, the boxes also outlive them.
        std::vector<std::unique_ptr<OBB>> boxes;
        ObstacleList other;
        ObstacleList list;
        const PlaneXZ floor({0, 1, 0}, {0, -150, 0});
        const PlaneYZ wall({-1, 0, 0}, {150, 0, 0});
        // Filled in the same order as list, since ties go to the earlier obstacle. The planes come
        // in before boxes 10 and 20 so that this order mixes both kinds.
        std::vector<const ICollidable*> all;
        for (int i = 0; i < 30; ++i) {
            boxes.push_back(std::make_unique<OBB>(glm::dvec3(uniform(1, 20), uniform(1, 20), uniform(1, 20))));
            place(*boxes.back());
            if (i == 10) {
                list.add(floor);
                all.push_back(&floor);
            }
            if (i == 20) {
                list.add(wall);
                all.push_back(&wall);
            }
            if (i % 7 == 3) other.addBox(*boxes.back());
            list.addBox(*boxes.back());
            all.push_back(boxes.back().get());
        }
        // Moves boxes in three ways, four times each, after they joined, so bounds the list
        // remembered from the start would now be wrong.
        for (int k = 0; k < 12; ++k) {
            OBB& moved = *boxes[random.nextInt(30)];
            if (k % 3 == 0) moved.translate(point(60));
            else if (k % 3 == 1) moved.setPosition(point(120));
            else place(moved);
        }
        const OBB& mover = *boxes[random.nextInt(30)];
        // Multiplying from the left shifts the box along the world axes and keeps its rotation.
        // Odd rounds move up to 200 per axis, even ones up to 20.
        const glm::dmat4 dest = glm::translate(glm::dmat4(1.0), point(round % 2 ? 200 : 20)) * mover.transform();
        CollisionDescription fast(mover), full(mover);
        fast.testMove(dest, list);
        // The destination has to be set before the loop, because setting it resets the fraction.
        full.setDest(dest);
        for (const ICollidable* o : all) o->collisionTest(full);
        // Exact equality is meant: skipping a box may not change even the last bit of the result.
        ASSERT_EQ(fast.fraction(), full.fraction()) << "round " << round;
        ASSERT_EQ(fast.object(), full.object()) << "round " << round;
        ASSERT_EQ(fast.normal(), full.normal()) << "round " << round;
        ASSERT_EQ(fast.position(), full.position()) << "round " << round;
        if (full.fraction() < 1.0) ++hits;
    }
    // Rounds without a hit prove little, so this guards against a setup in which almost nothing
    // collides.
    EXPECT_GT(hits, 100) << "the cases should mostly hit something";
}

TEST(CollisionDescription, APureTurnMeetsPlanesButNoBox) {
    OBB box({10, 10, 10});
    box.setPosition({0, 10, 0});
    OBB neighbour({10, 10, 10});
    neighbour.setPosition({15, 10, 0}); // overlapping, and so never hit anyway
    OBB far({10, 10, 10});
    far.setPosition({100, 10, 0});
    const PlaneXZ floor({0, 1, 0}, {0, 0, 0});
    ObstacleList list;
    list.addBox(neighbour);
    list.addBox(far);
    list.add(floor);
    CollisionDescription c(box);
    glm::dmat4 turned = glm::rotate(glm::dmat4(1.0), 0.3, glm::dvec3(0, 0, 1));
    // The fourth column holds the position. Setting it to the box's own centre leaves a move that
    // only turns.
    turned[3] = glm::dvec4(0, 10, 0, 1);
    EXPECT_EQ(c.testMove(turned, list), 0.0); // a bottom corner goes into the floor it lies on
    EXPECT_EQ(c.object(), &floor);
}

} // namespace
} // namespace quadrel
