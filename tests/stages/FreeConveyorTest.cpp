// The belt: its place from the screen, rows by level filled from the middle
// outwards, the 400 units a row needs before its next pad, the fall onto the
// belt and the 45-second ride, the belt's activation and clip bound, dealing
// all pads at once onto the floor, and clearing (the waiting pads included).
#include "stages/FreeConveyor.h"
#include "stages/GameStageHost.h"
#include "support/CountingStarTally.h"

#include <gtest/gtest.h>

#include "view/IGameView.h"
#include "core/PadFlags.h"
#include "gfx/View.h"
#include "figure/PadObject.h"
#include "physics/Energy.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DClipPlanes.h"
#include "view/Player.h"
#include "modes/ConveyorMode.h"
#include "platform/Stores.h"
#include "support/FakeTrayStageHost.h"
#include "support/StageFixture.h"

#include <glm/geometric.hpp>

namespace quadrel {
namespace {

// A floor stage that answers one random position.
class PointFloor : public ConveyorBase {
public:
    // The base gets a null argument here, so this stage is fit only for the one query it
    // overrides.
    PointFloor() : ConveyorBase(nullptr) {}
    // A fixed point instead of a random one lets the deal-all test compare pad positions exactly.
    glm::dvec4 getRandomPosition() const override { return {10, 20, 4700, 1}; }
};

// Members are destroyed in reverse order of declaration, so the belt goes before the host, the
// figure, the floor and the stage fixture it was built from. The floor is held by the host as a
// plain address, so it has to be a member that outlives the host.
class FreeConveyorTest : public testing::Test {
protected:
    // The floor is set on the host before the belt is built, and the same host fills both
    // constructor parameters of the belt.
    FreeConveyorTest() {
        figure = fx.boxRow(20);
        host = std::make_shared<FakeTrayStageHost>(fx.h.view(), &fx.h.game(), &fx.h.player);
        host->floorStage = &floor;
        belt = std::make_shared<FreeConveyor>(host, host);
    }
    // Tests that call clear() themselves reach it a second time here, so clearing an already empty
    // belt has to work.
    ~FreeConveyorTest() override { belt->clear(); }

    // Takes the figure's pads first to first + count - 1: pads(1, 3) asks for pads 1, 2 and 3. The
    // figure is built with boxRow(20), which bounds the usable indices.
    PadList pads(size_t first, size_t count) {
        PadList list;
        for (size_t i = first; i < first + count; ++i) list.push_back(fx.pad(figure, i));
        return list;
    }
    // Ticks the belt in steps of ms and gathers each pad that leaves on the way. The step count is
    // rounded up: run(0.25) makes five ticks of 50 ms, while run(0.12) would make three and so
    // cover 150 ms.
    PadList run(double seconds, int32_t ms = 50) {
        PadList left;
        // The small margin keeps a rounding error in seconds * 1000 from adding one more tick.
        for (double t = 0; t < seconds * 1000 - 1e-6; t += ms) {
            const PadList out = belt->tick(ms, 0, false);
            left.insert(left.end(), out.begin(), out.end());
        }
        return left;
    }
    // Where a pad of row r with belt time t lies.
    glm::dvec3 spot(uint32_t r, double t) const {
        // r is an index into rows(), not an offset; the offset found there is scaled by padDir. A
        // negative belt time means the pad is still falling, so it counts as zero and the spot
        // stays at the start of the belt.
        return belt->beltStart() + belt->padDir() * belt->rows()[r] + belt->moveDir() * std::max(t, 0.0);
    }

    StageFixture fx;
    PointFloor floor;
    std::shared_ptr<PaddedObject> figure;
    std::shared_ptr<FakeTrayStageHost> host;
    std::shared_ptr<FreeConveyor> belt;
};

// moveDir is a velocity per second, which is why 45 times it must lead exactly from start to end.
// padDir is the sideways step between rows: level, at right angles to the movement and 30 units
// long.
TEST_F(FreeConveyorTest, RunsFromDeepBehindTheFigureToItsDepthInFortyFiveSeconds) {
    EXPECT_NEAR(belt->beltStart().z, 1.4 * IGameView::DIST, 1e-6);
    EXPECT_NEAR(belt->beltEnd().z, IGameView::DIST, 1e-6);
    const glm::vec3 start = fx.h.view().project(glm::vec3(belt->beltStart()));
    EXPECT_NEAR(start.x, 800 - 200, 0.01);
    EXPECT_NEAR(start.y, 150, 0.01);
    EXPECT_NEAR(glm::length(belt->beltStart() + belt->moveDir() * 45.0 - belt->beltEnd()), 0, 1e-6);
    EXPECT_NEAR(belt->padDir().y, 0, 1e-9);
    EXPECT_NEAR(glm::dot(belt->padDir(), belt->moveDir()), 0, 1e-6);
    EXPECT_NEAR(glm::length(belt->padDir()), 30, 1e-9);
}

// The offsets are in units of padDir, and their order matters, because it is the order in which
// the rows are filled.
struct RowsCase {
    uint32_t level;
    std::vector<double> offsets;
};

// Level n gives n + 1 rows, up to five, so level 9 has the same rows as level 4. An odd number of
// rows has one in the middle; an even number straddles it. At level 3 the offsets 0.5 and 1.5 put
// the rows 15 and 45 units to either side.
TEST_F(FreeConveyorTest, HasOneRowMorePerLevelFilledFromTheMiddle) {
    const RowsCase cases[] = {{0, {0}},
                              {1, {0.5, -0.5}},
                              {2, {0, 1, -1}},
                              {3, {0.5, -0.5, 1.5, -1.5}},
                              {4, {0, 1, -1, 2, -2}},
                              {9, {0, 1, -1, 2, -2}}};
    // Before a level is set, the belt has the single middle row.
    EXPECT_EQ(belt->rows(), std::vector<double>{0});
    for (const RowsCase& c : cases) {
        belt->setDifficultyLevel(c.level);
        EXPECT_EQ(belt->rows(), c.offsets) << "level " << c.level;
    }
}

TEST_F(FreeConveyorTest, FiveRowsTakeWaitingPadsInTheOrderOfTheirOffsets) {
    belt->setDifficultyLevel(4);
    const PadList batch = pads(1, 6);
    // Adding only queues the pads. Nothing is handed back, and they stay hidden until a tick finds
    // rows for them.
    EXPECT_TRUE(belt->addPads(batch, 10, {}).empty());
    for (const auto& p : batch) EXPECT_FALSE(p->visible());
    // A tick of zero milliseconds moves nothing on but still puts waiting pads onto free rows.
    belt->tick(0, 0, false);
    for (uint32_t k = 0; k < 5; ++k) EXPECT_EQ(belt->rowOf(batch[k]), k);
    EXPECT_FALSE(belt->rowOf(batch[5]).has_value()) << "no row is free for the sixth";
    EXPECT_TRUE(belt->contains(batch[5]));
    const PadList all = belt->getAllPads();
    EXPECT_EQ(all.back(), batch[5]) << "waiting pads follow the belt pads";
    EXPECT_EQ(all.front(), batch[4]) << "newest belt pad first";
}

TEST_F(FreeConveyorTest, OneRowTakesTheNextPadOnlyAfterFourHundredUnits) {
    const PadList batch = pads(1, 2);
    belt->addPads(batch, 0, {});
    belt->tick(0, 0, false);
    ASSERT_TRUE(belt->rowOf(batch[0]).has_value());
    EXPECT_FALSE(belt->rowOf(batch[1]).has_value());
    // The row is free again once its pad has been on the belt for 400 units at belt speed.
    const double wait = 400 / glm::length(belt->moveDir());
    double elapsed = 0;
    // The limit of 100 seconds ends the loop with a failed check, not a hang, if the row is never
    // freed.
    while (!belt->rowOf(batch[1]) && elapsed < 100) {
        belt->tick(10, 0, false);
        elapsed += 0.01;
    }
    // The loop sees the row taken only at whole steps of 0.01 s, so the result may be one step
    // late; the tolerance is that step and a little for rounding.
    EXPECT_NEAR(elapsed, wait, 0.011);
    // Belt time starts at MIN_TIME when a pad is put on a row, so subtracting it gives the time
    // spent there, fall included.
    EXPECT_NEAR(*belt->beltTime(batch[0]) - FreeConveyor::MIN_TIME, wait, 0.011);
}

TEST_F(FreeConveyorTest, APadFallsOntoTheBeltRidesItAndDropsOffAtItsEnd) {
    const PadList batch = pads(1, 1);
    const auto pad = batch[0];
    belt->addPads(batch, 0, {});
    belt->tick(0, 0, false);  // put onto the belt, still hidden
    EXPECT_FALSE(pad->visible());
    belt->tick(0, 0, false);
    EXPECT_TRUE(pad->visible());
    // The fall starts 37.5 units above the row's first spot.
    EXPECT_NEAR(glm::length(pad->position() - (spot(0, 0) + glm::dvec3(0, 37.5, 0))), 0, 1e-6);
    run(0.25);
    // The height left after t seconds is 150 * (0.5² - t²). At a quarter of a second that is 150 *
    // 0.1875 = 28.125 units, and after half a second it is zero, where the ride begins.
    EXPECT_NEAR(pad->position().y - spot(0, 0).y, 150 * (0.25 - 0.0625), 1e-6);
    run(0.25);
    EXPECT_NEAR(glm::length(pad->position() - spot(0, 0)), 0, 1e-6);
    // 44.9 of the 45 seconds leave the pad just short of the end; the next 0.2 seconds carry it
    // across, and that run must return it.
    EXPECT_TRUE(run(44.9).empty());
    const PadList left = run(0.2);
    ASSERT_EQ(left, batch);
    EXPECT_FALSE(belt->contains(pad));
    EXPECT_NE(pad->energy().velocity(), glm::dvec3(0.0)) << "it falls into the tray with a random push";
}

TEST_F(FreeConveyorTest, TheFirstArrivalsActivateTheBeltWhichKeepsTheFigureClearOfIt) {
    Rectangle clip{0, 0, 800, 600}, center{100, 50, 600, 450};
    belt->addClipPlanes(clip, center);
    EXPECT_DOUBLE_EQ(clip.width, 800) << "an idle belt narrows nothing";
    belt->addPads(pads(1, 1), 0, {});
    // A second arrival finds the belt already active, so the clip planes are set up once, not
    // twice.
    belt->addPads(pads(2, 1), 0, {});
    EXPECT_TRUE(belt->active());
    EXPECT_EQ(host->clipSetUps, 1);
    belt->addClipPlanes(clip, center);
    // The first two terms give the camera position plus 1.2 times the way from there to the belt's
    // end. That point lies on the same line of sight as the end itself. The sideways shift of
    // three pad steps, seen from 1.2 times the distance, looks like 3 / 1.2 = 2.5 steps at the
    // end.
    const glm::vec3 bound = fx.h.view().project(
        glm::vec3(fx.h.view().camera().scenePosition()) * -0.2f + glm::vec3(belt->beltEnd()) * 1.2f -
        glm::vec3(3 * belt->padDir().x, 0, 0));
    EXPECT_NEAR(clip.width, bound.x, 1e-3);
    EXPECT_LT(clip.width, 800);
    EXPECT_DOUBLE_EQ(center.width, 600);
    // Empty again, the belt stays active and the area narrowed.
    run(100);
    EXPECT_TRUE(belt->getAllPads().empty());
    // A fresh rectangle is needed, since the first one is already narrowed and would pass whatever
    // the belt did.
    Rectangle again{0, 0, 800, 600}, c2 = center;
    belt->addClipPlanes(again, c2);
    EXPECT_NEAR(again.width, bound.x, 1e-3);
}

// With this flag the belt is bypassed: addPads returns the whole batch at once for the caller to
// pass on. The belt keeps none of the pads, so it must neither become active nor narrow the clip
// area.
TEST_F(FreeConveyorTest, DealingAllPadsPutsThemOnTheFloorAndHandsThemOn) {
    host->flags = PadFlags::FLAG_SHOW_ALL_PADS;
    const PadList batch = pads(1, 3);
    EXPECT_EQ(belt->addPads(batch, 0, {}), batch);
    for (const auto& p : batch) {
        EXPECT_TRUE(p->visible());
        EXPECT_NEAR(glm::length(p->position() - glm::dvec3(10, 20, 4700)), 0, 1e-6);
        EXPECT_NE(p->energy().velocity(), glm::dvec3(0.0));
    }
    EXPECT_TRUE(belt->getAllPads().empty());
    EXPECT_FALSE(belt->active());
    EXPECT_EQ(host->clipSetUps, 0);
    Rectangle clip{0, 0, 800, 600}, center{};
    belt->addClipPlanes(clip, center);
    EXPECT_DOUBLE_EQ(clip.width, 800);
}

TEST_F(FreeConveyorTest, OnlyBeltPadsArePickedAndChosen) {
    const PadList batch = pads(1, 2);
    belt->addPads(batch, 0, {});
    belt->tick(0, 0, false);
    // With the default single row, the second pad is still waiting after the tick, and picking it
    // must change nothing.
    belt->pickPad(batch[1]);  // waiting: it stays
    EXPECT_TRUE(belt->contains(batch[1]));
    // Asking twenty times would show up a choice that sometimes fell on the waiting pad.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(belt->choosePad(false, false), batch[0]);
    // With true as its first argument, choosePad also takes the pad off the belt. After that the
    // answer is null, although the second pad is still waiting.
    EXPECT_EQ(belt->choosePad(true, false), batch[0]);
    EXPECT_FALSE(belt->contains(batch[0]));
    EXPECT_EQ(belt->choosePad(false, false), nullptr);
}

TEST_F(FreeConveyorTest, ReplacesPadsOnTheBeltAndAmongTheWaiting) {
    const PadList batch = pads(1, 2);
    belt->addPads(batch, 0, {});
    belt->tick(0, 0, false);
    const auto a = fx.pad(figure, 10), b = fx.pad(figure, 11);
    // One call meets a pad on a row and the other a waiting pad; each newcomer takes over the
    // exact place, so the order of getAllPads() and the row stay as they were.
    belt->replacePad(batch[0], a);
    belt->replacePad(batch[1], b);
    EXPECT_EQ(belt->getAllPads(), (PadList{a, b}));
    EXPECT_EQ(belt->rowOf(a), 0u);
    // The replaced pads are no longer in the belt, so its clear() would not detach them; the test
    // does it for all four by hand.
    a->removeFromParent();
    b->removeFromParent();
    for (const auto& p : batch) p->removeFromParent();
}

TEST_F(FreeConveyorTest, ClearReleasesTheWaitingPadsToo) {
    const PadList batch = pads(1, 3);
    belt->addPads(batch, 0, {});
    // One tick leaves the first pad on the only row and two in the queue, so that clear() meets
    // both kinds.
    belt->tick(0, 0, false);
    ASSERT_TRUE(belt->rowOf(batch[0]).has_value());
    ASSERT_FALSE(belt->rowOf(batch[2]).has_value());
    belt->clear();
    EXPECT_TRUE(belt->getAllPads().empty());
    for (const auto& p : batch) {
        EXPECT_EQ(p->parent(), nullptr);
        EXPECT_TRUE(p->disposed());
    }
}

TEST_F(FreeConveyorTest, PausedTheBeltStandsStill) {
    belt->addPads(pads(1, 1), 0, {});
    belt->tick(0, 0, false);
    const auto pad = belt->getAllPads()[0];
    const double before = *belt->beltTime(pad);
    // A hundred paused ticks of one second are more than twice the whole ride, so a belt that
    // ignored the pause would have dropped the pad.
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(belt->tick(1000, 0, true).empty());
    EXPECT_DOUBLE_EQ(*belt->beltTime(pad), before);
}

// Uses the real game host instead of the fake, to show that activating the belt reaches the game
// view. No tick is needed: addPads alone brings the centre planes from none to four.
TEST(FreeConveyorInAGame, TheFirstArrivalsSetTheGameViewsClipPlanesUpAnew) {
    // The stores are switched to memory before the game objects are built.
    platform::Stores::useMemory();
    StageFixture fx;
    const auto figure = fx.boxRow(4);
    ConveyorMode mode;
    Player player(mode, 0, fx.h.game(), 0);
    CountingStarTally stars;
    const auto host = std::make_shared<GameStageHost>(fx.h.view(), fx.h.game(), player, stars);
    FreeConveyor belt(host, host);
    ASSERT_TRUE(fx.h.game().clipPlaneArea().centerPlanes().empty());
    belt.addPads({fx.pad(figure, 1)}, 0, {});
    EXPECT_EQ(fx.h.game().clipPlaneArea().centerPlanes().size(), 4u);
    belt.clear();
}

} // namespace
} // namespace quadrel
