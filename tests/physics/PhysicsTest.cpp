/*
 * Runs whole worlds of boxes and planes and checks what a step does around the motion of a single
 * box: who is in the world, who is met first, what is reported and who keeps whom alive. A test
 * makes a body, sets its speeds through its energy, adds it and calls update, which moves the
 * members in turn against one obstacle list holding planes and boxes together. The world owns its
 * planes but not its elements, so a test must hold each body for as long as it should take part.
 * Expected values follow from gravity of 150 and speeds damped to a fifth per second.
 */
#include "physics/Physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "core/TraceSink.h"
#include "physics/Plane.h"
#include "physics/PlaneXY.h"
#include "physics/PlaneXZ.h"
#include "physics/PlaneYZ.h"
#include "platform/Random.h"
#include "support/PhysicsBody.h"

namespace quadrel {
namespace {

// One step of gravity adds 150 / 30 = 5 to the falling speed, so a box starting from rest drops 5
// / 30, a sixth of a unit, in its first step. Several start heights below depend on this.
constexpr double FRAME = 1.0 / 30;
// These are half sizes: an unturned cube lies on a floor at y = 0 when its centre is at y = 10.
const glm::dvec3 CUBE(10, 10, 10);

TEST(Physics, AnElementJoinsOnceWithItsBox) {
    Physics world;
    world.addPlaneXZ({0, 1, 0}, {0, 0, 0});
    auto body = PhysicsBody::Make(CUBE, {0, 50, 0});
    world.addElement(body);
    world.addElement(body);
    EXPECT_EQ(world.elementCount(), 1u);
    // The floor and one box. A second entry for the box would show up here even if the element
    // count were right.
    ASSERT_EQ(world.obstacles().size(), 2u);
    EXPECT_EQ(world.obstacles()[1], &body->box());
}

TEST(Physics, LeavingClearsTheVelocitiesAndTakesTheBoxAlong) {
    Physics world;
    auto body = PhysicsBody::Make(CUBE, {0, 50, 0});
    auto other = PhysicsBody::Make(CUBE, {100, 50, 0});
    world.addElement(body);
    world.addElement(other);
    body->energy().setVelocity({1, 2, 3});
    body->energy().setAngularVelocity({4, 5, 6});
    world.removeElement(body.get());
    EXPECT_FALSE(world.hasElement(body.get()));
    EXPECT_EQ(body->energy().velocity(), glm::dvec3(0));
    EXPECT_EQ(body->energy().angularVelocity(), glm::dvec3(0));
    ASSERT_EQ(world.obstacles().size(), 1u);
    EXPECT_EQ(world.obstacles()[0], &other->box());
    // The speeds are already zero, so gravity is what would give a remaining member away: it would
    // sink by a sixth of a unit.
    world.update(FRAME);
    EXPECT_EQ(body->box().position(), glm::dvec3(0, 50, 0)) << "no longer moved";
}

TEST(Physics, AWorldThatEndsTellsOnlyTheElementsStillInIt) {
    auto stays = PhysicsBody::Make(CUBE, {0, 50, 0});
    // Both bodies are declared outside the block so that they outlive the world and their counters
    // can still be read after it ends.
    auto left = PhysicsBody::Make(CUBE, {100, 50, 0});
    {
        Physics world;
        world.addElement(stays);
        world.addElement(left);
        world.removeElement(left.get());
    }
    EXPECT_EQ(stays->worldEnds, 1);
    EXPECT_EQ(left->worldEnds, 0) << "it had left";
}

TEST(Physics, RemovingWhatIsNotThereChangesNothing) {
    Physics world;
    auto member = PhysicsBody::Make(CUBE, {0, 50, 0});
    // Same size and place as the member, so a removal that went by anything but address would take
    // the wrong one.
    auto stranger = PhysicsBody::Make(CUBE, {0, 50, 0});
    world.addElement(member);
    stranger->energy().setVelocity({1, 2, 3});
    world.removeElement(stranger.get());
    world.removeElement(nullptr);
    world.removeCollidable(&stranger->box());
    EXPECT_EQ(stranger->energy().velocity(), glm::dvec3(1, 2, 3));
    EXPECT_EQ(world.elementCount(), 1u);
    EXPECT_EQ(world.obstacles().size(), 1u);
}

TEST(Physics, PlanesComeAndGoInOrder) {
    Physics world;
    const auto floor = world.addPlaneXZ({0, 1, 0}, {0, -5, 0});
    const auto left = world.addPlaneYZ({1, 0, 0}, {-5, 0, 0});
    const auto near = world.addPlaneXY({0, 0, 1}, {0, 0, -5});
    const auto slanted = world.addPlane(glm::normalize(glm::dvec3(1, 1, 0)), {0, 0, 0});
    ASSERT_EQ(world.obstacles().size(), 4u);
    EXPECT_EQ(world.obstacles()[0], floor.get());
    EXPECT_EQ(world.obstacles()[3], slanted.get());
    // Each axis kind measures its own coordinate only.
    EXPECT_DOUBLE_EQ(floor->signedDistance({100, 0, 100}), 5);
    EXPECT_DOUBLE_EQ(left->signedDistance({0, 100, 100}), 5);
    EXPECT_DOUBLE_EQ(near->signedDistance({100, 100, 0}), 5);
    world.removeCollidable(left.get());
    // The second removal finds no entry and must not take a neighbour instead: the size goes from
    // 4 to 3 once, and the plane at index 2 moves up to 1.
    world.removeCollidable(left.get());
    ASSERT_EQ(world.obstacles().size(), 3u);
    EXPECT_EQ(world.obstacles()[1], near.get());
}

TEST(Physics, RemoveCollidableTakesTheFirstEntryOnly) {
    Physics world;
    const auto plane = std::make_shared<PlaneXZ>(glm::dvec3(0, 1, 0), glm::dvec3(0, 0, 0));
    world.addCollidable(plane);
    world.addCollidable(plane);
    // A null plane adds no entry. If it did, two entries would be left after the removal instead
    // of one.
    world.addCollidable(nullptr);
    world.removeCollidable(plane.get());
    ASSERT_EQ(world.obstacles().size(), 1u);
    EXPECT_EQ(world.obstacles()[0], plane.get());
}

TEST(Physics, TheWorldKeepsItsPlanesAlive) {
    Physics world;
    // The returned shared pointer dies at the end of this line, which leaves the world as the only
    // owner.
    std::weak_ptr<Plane> weak = world.addPlaneXZ({0, 1, 0}, {0, 0, 0});
    // The underside starts 0.1 above the floor and the first step falls a sixth of a unit, so the
    // floor is met within the single update.
    auto body = PhysicsBody::Make(CUBE, {0, 10.1, 0});
    world.addElement(body);
    world.update(FRAME);
    EXPECT_FALSE(weak.expired());
    EXPECT_EQ(body->collisions(), 1) << "met the floor";
    // The temporary from lock() keeps the plane alive until the call has returned. It goes at the
    // end of the statement, so the plane is gone by the next line.
    world.removeCollidable(weak.lock().get());
    EXPECT_TRUE(weak.expired());
}

// Each element moves in turn and sees the others where they already are: a box that rises out of the way
// first is not hit by one that crosses its old place.
TEST(Physics, ElementsMoveInTheOrderTheyJoined) {
    for (const bool leaverFirst : {true, false}) {
        Physics world;
        auto leaver = PhysicsBody::Make(CUBE, {0, 0, 0});
        auto crosser = PhysicsBody::Make(CUBE, {-200, 0, 0});
        // In 0.1 s the leaver climbs almost 300 units and the crosser runs 300, from x = -200 past
        // 0. Box against box counts as two spheres of radius 17.3, so the paths meet only while
        // the leaver is still within about 35 units of its old place.
        leaver->energy().setVelocity({0, 3000, 0});
        crosser->energy().setVelocity({3000, 0, 0});
        world.addElement(leaverFirst ? leaver : crosser);
        world.addElement(leaverFirst ? crosser : leaver);
        world.update(0.1);
        EXPECT_EQ(crosser->collisions(), leaverFirst ? 0 : 1) << (leaverFirst ? "leaver first" : "crosser first");
    }
}

// A box lying on the floor against a wall meets both at fraction 0 in its fall: the plane added first decides.
TEST(Physics, TheObstacleAddedFirstWinsATie) {
    for (const bool floorFirst : {true, false}) {
        Physics world;
        const auto addFloor = [&] { world.addPlaneXZ({0, 1, 0}, {0, 0, 0}); };
        const auto addWall = [&] { world.addPlane({-1, 0, 0}, {10, 0, 0}); };
        if (floorFirst) addFloor(), addWall();
        else addWall(), addFloor();
        auto body = PhysicsBody::Make(CUBE, {0, 10, 0});
        world.addElement(body);
        world.update(FRAME);
        if (floorFirst) {
            EXPECT_EQ(body->energy().velocity(), glm::dvec3(0)) << "lying on the floor";
        } else {
            // Bounced off the wall: the step ends without a move, falling speed kept (damped).
            EXPECT_NEAR(body->energy().velocity().y, -150 * FRAME * std::pow(0.2, FRAME), 1e-9);
        }
        EXPECT_EQ(body->box().position(), glm::dvec3(0, 10, 0));
    }
}

TEST(Physics, ACollisionReportsHowFarTheBoxMovedInTheStep) {
    Physics world;
    world.addPlaneXZ({0, 1, 0}, {0, 0, 0});
    auto body = PhysicsBody::Make(CUBE, {0, 15, 0});
    // Gravity makes the fall -100, a drop of 10 in this step with the floor 5 below the box. The
    // hit comes half way, so the step has two passes, and the reported movement must cover both,
    // not just the way to the hit.
    body->energy().setVelocity({20, -85, 0});
    world.addElement(body);
    const glm::dvec3 before = body->box().position();
    world.update(0.1);
    ASSERT_EQ(body->collisions(), 1);
    EXPECT_EQ(body->movements()[0], body->box().position() - before);
    // Read after the response: the bounce and the rest of the step, 0.5 × 100 × damping - 7.5, over 150.
    EXPECT_NEAR(body->potentials()[0], (50 * std::pow(0.2, 0.05) - 7.5) / 150, 1e-9);
}

// Steps at least once and until the box rests (at most ten seconds); returns its collisions so far.
int settle(Physics& world, PhysicsBody& body) {
    int step = 0;
    // The update comes before the test because a box that was just pushed may still count as
    // resting from the step before. Testing first would return without moving it.
    do world.update(FRAME);
    while (!body.energy().resting() && ++step < 300);
    // After 300 steps without rest this fails, but the count is still returned. The count runs
    // over the body's whole life, so callers subtract what they had before.
    EXPECT_TRUE(body.energy().resting());
    return body.collisions();
}

// A box at rest on a plane reports nothing new, step after step, until it moves again.
TEST(Physics, ABoxAtRestFallsSilentUntilItMovesAgain) {
    Physics world;
    world.addPlaneXZ({0, 1, 0}, {0, 0, 0});
    auto body = PhysicsBody::Make(CUBE, {0, 100, 0});
    world.addElement(body);
    const int landed = settle(world, *body);
    EXPECT_GE(landed, 1);
    const glm::dvec3 place = body->box().position();
    for (int step = 0; step < 90; ++step) world.update(FRAME);
    EXPECT_EQ(body->collisions(), landed) << "three seconds of rest";
    EXPECT_EQ(body->box().position(), place);

    // Sliding along the floor is no new collision either.
    body->energy().addBodyForce({60, 0, 0}, {0, 0, 0});
    for (int step = 0; step < 30; ++step) world.update(FRAME);
    EXPECT_GT(body->box().position().x, place.x + 1);
    EXPECT_EQ(body->collisions(), landed);

    // Thrown up, it lands again and says so.
    body->energy().addBodyForce({0, 200, 0}, {0, 0, 0});
    const int thrown = settle(world, *body) - landed;
    EXPECT_GE(thrown, 1);

    // Lifted from outside (a stage moving the pad), it falls and lands again.
    body->box().translate({0, 50, 0});
    // The box was moved behind its energy's back, so it takes a step to find nothing underneath
    // and end the rest. That step falls far less than 50, so the box is still in the air at the
    // check.
    world.update(FRAME);
    EXPECT_FALSE(body->energy().resting());
    EXPECT_GT(settle(world, *body), landed + thrown);
}

TEST(Physics, ARestingBoxLeftAndJoinedAgainStartsAnew) {
    Physics world;
    world.addPlaneXZ({0, 1, 0}, {0, 0, 0});
    auto body = PhysicsBody::Make(CUBE, {0, 100, 0});
    world.addElement(body);
    const int landed = settle(world, *body);
    world.removeElement(body.get());
    // Leaving must end the rest as well as the speeds. Otherwise the body would come back marked
    // as lying while it hangs 200 units up.
    EXPECT_FALSE(body->energy().resting());
    body->box().setPosition({0, 200, 0});
    world.addElement(body);
    EXPECT_GT(settle(world, *body), landed);
}

TEST(Physics, AnElementThatIsGoneLeavesTheWorldWithItsBox) {
    Physics world;
    world.addPlaneXZ({0, 1, 0}, {0, 0, 0});
    auto gone = PhysicsBody::Make(CUBE, {0, 12, 0});
    auto stays = PhysicsBody::Make(CUBE, {0, 50, 0});
    world.addElement(gone);
    world.addElement(stays);
    // Drops the last owner without telling the world, which has to notice during the update. What
    // remains is one element, the floor and one box.
    gone.reset();
    world.update(FRAME);
    EXPECT_EQ(world.elementCount(), 1u);
    EXPECT_EQ(world.obstacles().size(), 2u);
    EXPECT_LT(stays->box().position().y, 50);
}

TEST(Physics, ACallbackMayTakeAnotherElementOutDuringTheStep) {
    Physics world;
    world.addPlaneXZ({0, 1, 0}, {0, 0, 0});
    auto lander = PhysicsBody::Make(CUBE, {0, 10.1, 0});
    auto later = PhysicsBody::Make(CUBE, {500, 500, 0});
    std::weak_ptr<PhysicsBody> weakLater = later;
    lander->setOnCollision([&] {
        // The lambda sees the test's own pointer, so clearing it below makes this a one-time
        // action. Later collisions of the lander would otherwise add a newcomer each time.
        if (!later) return;
        world.removeElement(later.get());
        // Gives up the test's share while the step is still running over the elements. The body
        // may not outlive the step, which the weak pointer checks afterwards.
        later.reset();
        world.addElement(PhysicsBody::Make(CUBE, {900, 900, 0})); // joins, moves from the next step on
    });
    world.addElement(lander);
    world.addElement(later);
    world.update(FRAME);
    EXPECT_EQ(lander->collisions(), 1);
    EXPECT_TRUE(weakLater.expired());
    // The newcomer had no one holding it but the step: it is gone again, and its box with it.
    EXPECT_EQ(world.elementCount(), 1u);
    world.update(FRAME);
    EXPECT_EQ(world.obstacles().size(), 2u);
}

TEST(Physics, AStepOfNoFiniteLengthIsRefusedWithALogLine) {
    std::string log;
    TraceSink::Register([&](const std::string& msg) { log += msg; });
    Physics world;
    auto body = PhysicsBody::Make(CUBE, {0, 50, 0});
    world.addElement(body);
    // NaN needs its own case because every ordered comparison with it is false, so a test for dt
    // <= 0 lets it through.
    for (const double dt : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        world.update(dt);
    EXPECT_EQ(body->box().position(), glm::dvec3(0, 50, 0));
    EXPECT_NE(log.find("physics step skipped"), std::string::npos) << log;
    world.update(0);
    world.update(-FRAME);
    EXPECT_EQ(body->box().position(), glm::dvec3(0, 50, 0));
    // The sink writes into the local log by reference, so it has to be taken out before that
    // string goes out of scope.
    TraceSink::Unregister();
}

// Boxes dropped with random turns, spins and pushes into a closed tray, far enough apart not to meet: each comes
// to rest on the floor inside the tray and falls silent.
TEST(Physics, DroppedBoxesComeToRestInsideTheTray) {
    Physics world;
    // Two opposite corners are enough for six planes, since each axis plane uses only its own
    // coordinate of the point it is given.
    const glm::dvec3 low(-700, 0, 4300), high(700, 1400, 5300);
    world.addPlaneXZ({0, 1, 0}, low);
    world.addPlaneXZ({0, -1, 0}, high);
    world.addPlaneYZ({1, 0, 0}, low);
    world.addPlaneYZ({-1, 0, 0}, high);
    world.addPlaneXY({0, 0, 1}, low);
    world.addPlaneXY({0, 0, -1}, high);
    platform::Random random(77);
    const auto unit = [&] { return glm::dvec3(random.next(), random.next(), random.next()) - 0.5; };
    std::vector<std::shared_ptr<PhysicsBody>> bodies;
    for (int i = 0; i < 20; ++i) {
        // Five columns 300 apart and four rows 260 apart, using whole-number division for the row:
        // box 7 is in column 2, row 1, at x = 0, z = 4710.
        const glm::dvec3 at(-600 + (i % 5) * 300, 200 + random.next() * 1000, 4450 + (i / 5) * 260);
        auto body = PhysicsBody::Make(glm::dvec3(20, 20, 6) + 14.0 * random.next(), at);
        // The tiny offset keeps a zero vector from being normalized, which would fill the whole
        // transform with NaN.
        glm::dmat4 t = glm::rotate(glm::dmat4(1.0), random.next() * 6.28, glm::normalize(unit() + 1e-9));
        // setTransform replaces the position too, so the place has to go into the matrix or the
        // box would start at the origin, outside the tray.
        t[3] = glm::dvec4(at, 1.0);
        body->box().setTransform(t);
        body->energy().addBodyForce(glm::dvec3(unit().x, -0.5 * random.next(), unit().z) * 50.0, unit() * 3.5);
        world.addElement(body);
        bodies.push_back(body);
    }
    // Twenty seconds to settle, then the counts are taken and two more seconds run. Comparing the
    // two catches a box that lies still but goes on reporting.
    for (int step = 0; step < 600; ++step) world.update(FRAME);
    std::vector<int> counts;
    for (const auto& b : bodies) counts.push_back(b->collisions());
    for (int step = 0; step < 60; ++step) world.update(FRAME);
    for (size_t i = 0; i < bodies.size(); ++i) {
        PhysicsBody& b = *bodies[i];
        EXPECT_TRUE(b.energy().resting()) << "box " << i;
        EXPECT_EQ(b.collisions(), counts[i]) << "box " << i << " keeps reporting";
        double lowest = 1e300;
        for (const glm::dvec3& c : b.box().worldVertices()) {
            lowest = std::min(lowest, c.y);
            EXPECT_GE(c.x, low.x - 0.01) << "box " << i;
            EXPECT_LE(c.x, high.x + 0.01) << "box " << i;
            EXPECT_GE(c.z, low.z - 0.01) << "box " << i;
            EXPECT_LE(c.z, high.z + 0.01) << "box " << i;
        }
        // Lying: the floor within a tenth of one step's fall (0.1 × 150 / 30², 1/60 of a unit) or a hair inside.
        EXPECT_GE(lowest, -0.01) << "box " << i;
        EXPECT_LE(lowest, 0.1 * 150 * FRAME * FRAME) << "box " << i << " lies on the floor";
    }
}

} // namespace
} // namespace quadrel
