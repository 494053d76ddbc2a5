// One pipe of pad slots: where pads enter and come to rest, the push-out of
// a full pipe, sinking after a pick, pauses, the two ways of sizing it, the
// new-pad outline, the hit area of its free part, and slot bookkeeping when
// pushed-out pads have not left yet.
#include "support/WorldViewSettings.h"
#include "stages/PipeConveyor.h"

#include <gtest/gtest.h>

#include "core/PadFlags.h"
#include "view/Quadrel3D.h"
#include "gfx/View.h"
#include "figure/PadObject.h"
#include "support/FakeDragStageHost.h"
#include "gfx/NullDevice.h"
#include "support/TestNames.h"

#include <set>

namespace quadrel {
namespace {

constexpr int32_t FRAME_MS = 33;
// The pipe's foot lies 400 units below this point, at y = -200, and the slots are counted up from
// there.
const glm::dvec3 START{300, 200, 5000};

// The pipe is tested without a game or a physics world: pads have no figure and are moved by ticks
// alone. It needs the view for projecting its hit area, and the members are declared in the order
// in which they depend on each other.
class PipeConveyorTest : public testing::Test {
protected:
    PipeConveyorTest() {
        view.setSize(800, 600);
        view.camera().lens().setFar(100000);
        view.camera().setPosition({0, 350, 0});
        view.camera().lookAt({0, -140, 5000});
        pipe.reposition(glm::dvec4(START, 1), glm::dvec4(0));
    }
    PadList pads(size_t n) {
        PadList list;
        for (size_t i = 0; i < n; ++i) list.push_back(std::make_shared<PadObject>(nullptr));
        return list;
    }
    // The clock advances while paused as well, so a paused pipe has to hold still by itself and
    // not rely on time standing still.
    PadList tick(bool paused = false) {
        now += FRAME_MS;
        return pipe.tick(FRAME_MS, now, paused);
    }
    // Ticks until nothing falls; returns every pad that left meanwhile.
    PadList settle() {
        // The first tick is made even if nothing falls, so that pads waiting to leave are
        // collected. The limit of 300 ticks, about ten seconds, ends the loop for a pipe that
        // never comes to rest.
        PadList left;
        for (int i = 0; i < 300 && (i == 0 || pipe.hasFallingPads()); ++i)
            for (const auto& p : tick()) left.push_back(p);
        return left;
    }
    // With a spacing of 50, slot 0 lies at 200 - 400 + 50 = -150 and slot 3 at 0.
    double slotY(int32_t k) const { return START.y - 400 + (k + 1) * pipe.padDistance(); }

    gfx::NullDevice device;
    gfx::View view{device};
    TestView game;
    std::shared_ptr<FakeDragStageHost> host = std::make_shared<FakeDragStageHost>(view);
    PipeConveyor pipe{host};
    double now = 1000;
};

TEST_F(PipeConveyorTest, ABatchEntersOneSpacingHigherAndOneTenthLaterPerPadAndRestsInOrder) {
    pipe.setPadCount(5);
    const PadList batch = pads(3);
    pipe.addPads(batch, 0, std::monostate{});
    for (size_t i = 0; i < 3; ++i) {
        // With five slots the first pad enters one spacing above the top slot, at -200 + 6 * 50 =
        // 100, and the next two at 150 and 200.
        EXPECT_DOUBLE_EQ(batch[i]->y(), START.y - 400 + (5 + 1 + double(i)) * 50) << i;
        EXPECT_DOUBLE_EQ(batch[i]->x(), START.x);
        EXPECT_TRUE(batch[i]->visible());
        EXPECT_TRUE(batch[i]->states().invisible()) << "a new batch is hidden until each pad's turn";
    }
    // One frame is 33 ms, less than the tenth of a second between two pads, so only the first can
    // have appeared.
    tick();
    EXPECT_FALSE(batch[0]->states().invisible());
    EXPECT_TRUE(batch[1]->states().invisible()) << "the second pad waits 0.1 s";
    for (int f = 0; f < 60; ++f) {
        tick();
        EXPECT_LE(batch[0]->y(), batch[1]->y());
        EXPECT_LE(batch[1]->y(), batch[2]->y()) << "no pad overtakes another";
    }
    EXPECT_FALSE(pipe.hasFallingPads());
    for (int32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(pipe.getPadAt(k), batch[size_t(k)]);
        EXPECT_DOUBLE_EQ(batch[size_t(k)]->y(), slotY(k));
    }
    EXPECT_EQ(pipe.getAllPads().back(), batch[0]) << "the oldest, lowest pad comes last";
}

// Two new pads in a full pipe of four push out the two lowest. They stay in the pipe's list until
// the next tick, which returns them newest first, as getAllPads() orders them.
TEST_F(PipeConveyorTest, AFullPipePushesOutItsOldestPadsAtTheNextTick) {
    pipe.setPadCount(4);
    const PadList first = pads(4);
    pipe.addPads(first, 0, std::monostate{});
    settle();
    const PadList second = pads(2);
    pipe.addPads(second, 0, std::monostate{});
    const PadList left = tick();
    EXPECT_EQ(left, (PadList{first[1], first[0]})) << "pushed out, returned in list order";
    EXPECT_FALSE(pipe.contains(first[0]));
    // All pushed-out pads left in that single tick; settling must not release more.
    EXPECT_EQ(settle(), PadList{});
    EXPECT_EQ(pipe.getPadAt(0), first[2]);
    EXPECT_EQ(pipe.getPadAt(1), first[3]);
    EXPECT_EQ(pipe.getPadAt(2), second[0]);
    EXPECT_EQ(pipe.getPadAt(3), second[1]);
    EXPECT_DOUBLE_EQ(first[2]->y(), slotY(0)) << "the others sank two slots";
}

TEST_F(PipeConveyorTest, PickingAPadLetsThePadsAboveFallOneSlotWhileTheBottomPadStays) {
    pipe.setPadCount(4);
    const PadList p = pads(4);
    pipe.addPads(p, 0, std::monostate{});
    settle();
    pipe.pickPad(p[1]);
    EXPECT_FALSE(pipe.contains(p[1]));
    // Checked before any tick, since falling gives the pad a speed. The pads above the gap then
    // move down one slot each, and the one below it does not move.
    EXPECT_EQ(pipe.getSpeed(p[2]), 0) << "they start from rest";
    tick();
    EXPECT_TRUE(pipe.hasFallingPads());
    settle();
    EXPECT_DOUBLE_EQ(p[0]->y(), slotY(0));
    EXPECT_DOUBLE_EQ(p[2]->y(), slotY(1));
    EXPECT_DOUBLE_EQ(p[3]->y(), slotY(2));
}

TEST_F(PipeConveyorTest, WhilePausedAPushedOutPadNeitherMovesNorLeaves) {
    pipe.setPadCount(2);
    const PadList p = pads(2);
    pipe.addPads(p, 0, std::monostate{});
    settle();
    // The pipe of two is full, so this pad pushes out the oldest, which could leave at once if the
    // pipe were not paused.
    pipe.addPads(pads(1), 0, std::monostate{});
    const glm::dvec3 before = p[0]->position();
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(tick(true).empty());
    EXPECT_EQ(p[0]->position(), before);
    EXPECT_TRUE(pipe.contains(p[0]));
    EXPECT_EQ(tick(), PadList{p[0]});
}

// setPadDistance() takes a number of slots, not a distance. Five slots give a spacing of 75 and an
// entry at -200 + 6 * 75 = 250, above the start. Eight slots give 50; cutting the count to five
// then keeps 50, so the top slot lies at 50 and the entry at 100.
TEST_F(PipeConveyorTest, SizingBySpacingKeepsTheEntryAboveTheStartSizingByCountKeepsTheSpacing) {
    pipe.setPadDistance(5);
    EXPECT_DOUBLE_EQ(pipe.padDistance(), 75);
    EXPECT_DOUBLE_EQ(pipe.destPos().y, START.y + 50);
    pipe.setPadCount(5);
    EXPECT_DOUBLE_EQ(pipe.padDistance(), 75) << "the count alone keeps the spacing";
    pipe.setPadDistance(8);
    pipe.setPadCount(5);
    EXPECT_DOUBLE_EQ(pipe.padDistance(), 50);
    EXPECT_DOUBLE_EQ(pipe.destPositions().back().y, START.y - 150);
    EXPECT_DOUBLE_EQ(pipe.destPos().y, START.y - 100);
}

// One case: the host's flags, the bonus points of the batch, and whether its pads should be
// outlined.
struct OutlineCase {
    const char* name;
    uint32_t flags;
    int32_t scores;
    bool outlined;
};

class PipeOutline : public PipeConveyorTest, public testing::WithParamInterface<OutlineCase> {};

TEST_P(PipeOutline, NewPadsAreOutlinedOnlyWithoutBonusUnderTheOutlineFlag) {
    host->flags = GetParam().flags;
    const PadList p = pads(2);
    pipe.addPads(p, GetParam().scores, std::monostate{});
    EXPECT_EQ(p[0]->states().tutorial(), GetParam().outlined);
    EXPECT_EQ(p[1]->states().tutorial(), GetParam().outlined);
    // The picked pad is not in the pipe at all, yet the outlines go: clearing them does not depend
    // on finding the pad.
    pipe.pickPad(std::make_shared<PadObject>(nullptr));
    EXPECT_FALSE(p[0]->states().tutorial()) << "any pick clears the outline of every pad in the pipe";
    EXPECT_FALSE(p[1]->states().tutorial());
}

INSTANTIATE_TEST_SUITE_P(
    Flags, PipeOutline,
    testing::Values(OutlineCase{"outline flag without bonus", PadFlags::FLAG_OUTLINE_NEW_PADS, 0, true},
                    OutlineCase{"outline flag with bonus", PadFlags::FLAG_OUTLINE_NEW_PADS, 12, false},
                    OutlineCase{"all pads shown",
                                PadFlags::FLAG_OUTLINE_NEW_PADS | PadFlags::FLAG_SHOW_ALL_PADS, 0, false},
                    OutlineCase{"no outline flag", 0, 0, false}),
    platform::TestNames());

TEST_F(PipeConveyorTest, PadsFromAFlightAreNotHiddenAndTheBonusStaysWithTheFirstPad) {
    const PadList p = pads(2);
    // The source is passed as a pointer to the interface, so that it counts as a conveyor and not
    // as the empty source of the other tests. The pipe itself serves as the flight.
    IConveyor* flight = &pipe;
    pipe.addPads(p, 32, flight);
    EXPECT_FALSE(p[0]->states().invisible());
    EXPECT_FALSE(p[1]->states().invisible());
    // The points go to the first pad of the batch alone, not to each, so they are counted once.
    EXPECT_EQ(pipe.getScore(p[0]), 32);
    EXPECT_EQ(pipe.getScore(p[1]), 0);
    const auto other = std::make_shared<PadObject>(nullptr);
    pipe.replacePad(p[0], other);
    EXPECT_EQ(pipe.getScore(other), 32) << "a replacing pad keeps slot, speed, time and points";
    EXPECT_FALSE(pipe.contains(p[0]));
    EXPECT_EQ(pipe.slotOf(other), 0);
}

TEST_F(PipeConveyorTest, TheHitAreaRunsFromTheFirstFreeSlotUpToTheTopSlot) {
    pipe.setPadCount(4);
    auto pixel = [&](const glm::dvec3& w) { return glm::dvec3(view.project(glm::vec3(w))); };
    const glm::dvec3 bottom = pixel(pipe.destPositions()[0]);
    const glm::dvec3 top = pixel(pipe.destPositions()[3]);
    EXPECT_TRUE(pipe.isInside(bottom.x, bottom.y));
    EXPECT_TRUE(pipe.isInside(top.x, top.y));
    // 40 units to the side is outside the half width of 27.5, although the height is right.
    const glm::dvec3 aside = pixel(pipe.destPositions()[1] + glm::dvec3(40, 0, 0));
    EXPECT_FALSE(pipe.isInside(aside.x, aside.y)) << "27.5 units either side";
    // With all four slots taken, the area shrinks to the top slot, and the lower ones no longer
    // react.
    pipe.addPads(pads(4), 0, std::monostate{});
    settle();
    EXPECT_FALSE(pipe.isInside(bottom.x, bottom.y));
    EXPECT_FALSE(pipe.isInside(pixel(pipe.destPositions()[2]).x, pixel(pipe.destPositions()[2]).y));
    EXPECT_TRUE(pipe.isInside(top.x, top.y)) << "a full pipe offers its top slot";
}

// After the push and the pick, three pads hold slots in a pipe of four, so the late pad fits. If
// the departing pad still counted, the pipe would look full and push out another one.
TEST_F(PipeConveyorTest, APushedOutPadThatHasNotLeftYetHoldsNoSlot) {
    pipe.setPadCount(4);
    const PadList p = pads(4);
    pipe.addPads(p, 0, std::monostate{});
    settle();
    const PadList extra = pads(1);
    pipe.addPads(extra, 0, std::monostate{}); // pushes p[0] out; it leaves at the next tick
    pipe.pickPad(p[2]);                        // the player frees a slot before that tick
    const PadList late = pads(1);
    pipe.addPads(late, 0, std::monostate{});
    EXPECT_EQ(tick(), PadList{p[0]}) << "only the pad pushed out leaves: the new pad took the free slot";
    settle();
    // A set drops duplicates, so two pads in one slot would leave it with fewer than four entries;
    // the size check after it rules out extra pads.
    std::set<int32_t> slots;
    for (const auto& pad : pipe.getAllPads()) slots.insert(pipe.slotOf(pad));
    EXPECT_EQ(slots, (std::set<int32_t>{0, 1, 2, 3})) << "one pad per slot, no gap";
    EXPECT_EQ(pipe.getAllPads().size(), 4u);
}

TEST_F(PipeConveyorTest, AfterASmallerCountThePadsBeyondItLeaveAtTheNextTick) {
    pipe.setPadCount(5);
    const PadList p = pads(5);
    pipe.addPads(p, 0, std::monostate{});
    settle();
    pipe.setPadCount(3);
    const PadList left = tick();
    // Here the pads above the new top leave, newest first, whereas a full pipe pushes out its
    // oldest from the bottom.
    EXPECT_EQ(left, (PadList{p[4], p[3]}));
    const PadList more = pads(1);
    pipe.addPads(more, 0, std::monostate{});
    tick();
    EXPECT_EQ(pipe.getAllPads().size(), 3u) << "a full pipe of three pushes out its bottom pad";
}

TEST_F(PipeConveyorTest, ClearReleasesEveryHeldPadAndKeepsTheSlots) {
    const PadList p = pads(3);
    // The pads are put into the scene first, so that the missing parent afterwards shows that
    // clear() detached them.
    for (const auto& pad : p) view.scene().addChild(pad);
    pipe.addPads(p, 0, std::monostate{});
    pipe.clear();
    EXPECT_TRUE(pipe.getAllPads().empty());
    for (const auto& pad : p) {
        EXPECT_EQ(pad->parent(), nullptr);
        EXPECT_TRUE(pad->disposed());
    }
    // Eight is the slot count of a pipe that was never sized, and clearing leaves it alone.
    EXPECT_EQ(pipe.destPositions().size(), 8u);
}

} // namespace
} // namespace quadrel
