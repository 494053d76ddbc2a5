#include "physics/ObstacleList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "physics/CollisionDescription.h"
#include "physics/OBB.h"
#include "physics/PlaneXZ.h"
#include "support/PhysicsMath.h"

namespace quadrel {
namespace {

// A box of half size 1 at x = 0 moving 10 units along +x: what it meets first in list.
const ICollidable* firstHit(const ObstacleList& list) {
    OBB mover({1, 1, 1});
    CollisionDescription c(mover);
    c.testMove(placedAt({10, 0, 0}), list);
    return c.object();
}

// Boxes sorted by where they are: a box that moves into the path, out of it, or along x past the others is met
// where it is now.
TEST(ObstacleList, BoxesAreMetWhereTheyAreNow) {
    OBB near({1, 1, 1}), far({1, 1, 1});
    near.setPosition({4, 0, 0});
    far.setPosition({8, 0, 0});
    ObstacleList list;
    list.addBox(far);
    list.addBox(near);
    EXPECT_EQ(firstHit(list), &near);
    near.setPosition({12, 0, 0}); // past the other along x
    EXPECT_EQ(firstHit(list), &far);
    far.translate({0, 50, 0}); // out of the path
    EXPECT_EQ(firstHit(list), &near);
    far.setTransform(placedAt({12, 0, 0}));
    EXPECT_EQ(firstHit(list), &far) << "both touch at once: the box first in the list is met";
    EXPECT_TRUE(list.remove(&far));
    EXPECT_EQ(firstHit(list), &near);
}

// A box held by two lists is met by both wherever it goes.
TEST(ObstacleList, ABoxInTwoListsIsMetByBoth) {
    OBB box({1, 1, 1});
    ObstacleList first, second;
    first.addBox(box);
    second.addBox(box);
    box.setPosition({5, 0, 0});
    EXPECT_EQ(firstHit(first), &box);
    EXPECT_EQ(firstHit(second), &box);
    EXPECT_TRUE(first.remove(&box));
    box.setPosition({6, 0, 0});
    EXPECT_EQ(firstHit(second), &box);
    EXPECT_EQ(firstHit(first), nullptr);
}

// A box destroyed while in a list is no longer met, and its entry can still be removed by address; a list
// destroyed before its boxes lets them go, and they move and join other lists as before.
TEST(ObstacleList, ABoxAndItsListMayGoInEitherOrder) {
    const PlaneXZ floor({0, 1, 0}, {0, -10, 0});
    auto gone = std::make_unique<OBB>(glm::dvec3(1, 1, 1));
    OBB stays({1, 1, 1});
    gone->setPosition({4, 0, 0});
    stays.setPosition({8, 0, 0});
    {
        ObstacleList list;
        list.add(floor);
        list.addBox(*gone);
        list.addBox(stays);
        const OBB* address = gone.get();
        gone.reset();
        EXPECT_EQ(firstHit(list), &stays);
        EXPECT_EQ(list.size(), 3u);
        EXPECT_TRUE(list.remove(address));
        EXPECT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0], &floor);
    }
    stays.setPosition({5, 0, 0});
    ObstacleList next;
    next.addBox(stays);
    stays.translate({1, 0, 0});
    EXPECT_EQ(firstHit(next), &stays);
}

} // namespace
} // namespace quadrel
