// The band: batches shown as a row revealed from its right end, the drift at
// band speed, the catch-up ease that keeps pads apart, the new-pad bonus and
// outline, the end of the band, standing pads without movement, dealing all
// pads at once, picking, and the band's place on the screen.
#include "stages/BandConveyor.h"

#include <gtest/gtest.h>

#include "view/IGameView.h"
#include "core/PadFlags.h"
#include "gfx/View.h"
#include "figure/PadObject.h"
#include "support/StageFixture.h"

namespace quadrel {
namespace {

// Holds a row of boxes whose pads the tests deal to one band. The stage fixture is declared first
// and so outlives the band, whose host it supplies.
class BandConveyorTest : public testing::Test {
protected:
    BandConveyorTest() {
        figure = fx.boxRow(20);
        band = std::make_shared<BandConveyor>(fx.host);
    }
    ~BandConveyorTest() override { band->clear(); }

    // Takes count neighbouring pads starting at index first: pads(1, 4) gives pads 1 to 4.
    // Separate batches in a test use different indices, so no pad is dealt twice.
    PadList pads(size_t first, size_t count) {
        PadList list;
        for (size_t i = first; i < first + count; ++i) list.push_back(fx.pad(figure, i));
        return list;
    }
    // Ticks frames of ms for seconds and gathers what leaves the band.
    PadList run(double seconds, int32_t ms = 50) {
        PadList left;
        // The margin keeps rounding from adding a frame; run(0.05) is exactly one tick of 50 ms.
        for (double t = 0; t < seconds * 1000 - 1e-6; t += ms) {
            const PadList out = band->tick(ms, 0, false);
            left.insert(left.end(), out.begin(), out.end());
        }
        return left;
    }
    // Distance travelled from the band's start, in scene units. The pad has to be on the band, or
    // there is no value to read.
    double x(const std::shared_ptr<PadObject>& pad) const { return band->bandX(pad).value() - band->start().x; }

    StageFixture fx;
    std::shared_ptr<PaddedObject> figure;
    std::shared_ptr<BandConveyor> band;
};

TEST_F(BandConveyorTest, LiesAtTheFiguresDepthEndingTwoHundredUnitsInFromTheRightTopCorner) {
    const glm::dvec3 end = band->start() + glm::dvec3(BandConveyor::MAX_DISTANCE, 0, 0);
    EXPECT_DOUBLE_EQ(band->start().z, IGameView::DIST);
    const glm::vec3 onScreen = fx.h.view().project(glm::vec3(end));
    // The projection is in pixels of a view 800 wide, so the band ends at x = 600.
    EXPECT_NEAR(onScreen.x, 800 - 200, 0.01);
    EXPECT_NEAR(onScreen.y, 100, 0.01);
}

TEST_F(BandConveyorTest, ABatchComesIntoViewPadByPadAsARowThirtyApart) {
    const PadList batch = pads(1, 4);
    EXPECT_TRUE(band->addPads(batch, 0, {}).empty());
    for (const auto& p : batch) {
        // Two separate flags: the pad is visible as a scene object from the start, while its state
        // keeps it faded out.
        EXPECT_TRUE(p->visible());
        EXPECT_TRUE(p->states().invisible()) << "faded out until its turn";
    }
    run(0.05);
    EXPECT_FALSE(batch[0]->states().invisible());
    EXPECT_TRUE(batch[1]->states().invisible());
    run(0.25);  // 0.30 s
    EXPECT_FALSE(batch[1]->states().invisible());
    EXPECT_TRUE(batch[2]->states().invisible());
    run(0.25);  // 0.55 s
    EXPECT_FALSE(batch[2]->states().invisible());
    EXPECT_TRUE(batch[3]->states().invisible());
    run(0.20);  // 0.75 s: the last pad comes into view at the band's start
    // Drift alone would carry the first pad 0.75 * 12 = 9 units. The other 81 come from being
    // pushed ahead as each later pad comes in.
    EXPECT_NEAR(x(batch[0]), 90, 1e-6);
    EXPECT_NEAR(x(batch[1]), 60, 1e-6);
    EXPECT_NEAR(x(batch[2]), 30, 1e-6);
    EXPECT_NEAR(x(batch[3]), 0, 1e-6);
    // The list runs from the band's start to its end, so the pad that came in last stands first.
    EXPECT_EQ(band->getAllPads(), (PadList{batch[3], batch[2], batch[1], batch[0]}));
}

TEST_F(BandConveyorTest, APadGlidesOntoTheBandFromTheViewersSide) {
    const PadList batch = pads(1, 1);
    band->addPads(batch, 0, {});
    const glm::dvec3 camera(fx.h.view().camera().scenePosition());
    const glm::dvec3 onBand = band->start();
    // The approach begins a fifth of the way from the band to the camera, before any tick.
    EXPECT_NEAR(glm::length(batch[0]->position() - (onBand + (camera - onBand) * 0.2)), 0, 1e-6);
    run(0.4);
    // The remaining offset shrinks with the square of the time left: 0.2 * 0.25 = 0.05. Meanwhile
    // the point aimed for has drifted 0.4 * 12 = 4.8 units along the band.
    const double f = 0.2 * 0.5 * 0.5;  // halfway through the 0.8 s approach
    const glm::dvec3 there = onBand + glm::dvec3(0.4 * 12, 0, 0);
    EXPECT_NEAR(glm::length(batch[0]->position() - (there + (camera - there) * f)), 0, 1e-3);
    run(0.4);
    EXPECT_NEAR(glm::length(batch[0]->position() - (onBand + glm::dvec3(0.8 * 12, 0, 0))), 0, 1e-3);
}

TEST_F(BandConveyorTest, APadLeavesAfterCrossingTheBandInTwentyFiveSeconds) {
    const PadList batch = pads(1, 1);
    band->addPads(batch, 0, {});
    // At 12 units a second the pad has covered 298.8 units after 24.9 s and is still held; the
    // next 0.2 s take it to 301.2 and off the band.
    EXPECT_TRUE(run(24.9).empty());
    const PadList left = run(0.2);
    EXPECT_EQ(left, batch);
    EXPECT_FALSE(band->contains(batch[0]));
}

TEST_F(BandConveyorTest, ANewBatchPushesOlderPadsRightWithAnEaseAndNeverLeft) {
    const PadList older = pads(1, 1);
    band->addPads(older, 0, {});
    run(1.0);
    const PadList newer = pads(2, 3);
    band->addPads(newer, 0, {});
    const double before = x(older[0]);
    // Frames of 1 ms catch the very start of the push, which a 50 ms frame would hide.
    run(0.001, 1);  // the batch's first pad comes into view and pushes
    run(0.001, 1);
    // The push starts from the pad's speed: in a millisecond it moves about as far as at band speed.
    EXPECT_NEAR(x(older[0]) - before, 2 * 0.012, 0.01);
    double last = x(older[0]);
    // Thirty frames make 1.5 s, enough for the three new pads to come in and for the last ease to
    // finish.
    for (int frame = 0; frame < 30; ++frame) {
        run(0.05);
        const double now = x(older[0]);
        EXPECT_GE(now, last - 1e-9) << "frame " << frame;
        last = now;
    }
    // Once the ease is over the older pad keeps 30 units ahead of the batch's first pad.
    EXPECT_NEAR(x(older[0]) - x(newer[0]), 30, 1e-6);
}

TEST_F(BandConveyorTest, WithoutPadMovementPadsStandUntilPushedPastTheEnd) {
    fx.host->flags = PadFlags::FLAG_PAD_MOVEMENT_DISABLED;
    EXPECT_EQ(band->defaultSpeed(), 0);
    const PadList first = pads(1, 1);
    band->addPads(first, 0, {});
    // Thirty seconds is longer than the 25 s crossing, so a pad that drifted at all would show up
    // here.
    EXPECT_TRUE(run(30).empty());
    EXPECT_NEAR(x(first[0]), 0, 1e-9);
    PadList left;
    // Each new pad pushes the first one on by 30 units. Ten pushes bring it to 300, where it is
    // still held, and the eleventh takes it off.
    for (size_t k = 0; k < 11 && left.empty(); ++k) {
        band->addPads(pads(2 + k, 1), 0, {});
        left = run(1.0);
        if (k < 10) { EXPECT_TRUE(left.empty()) << "after " << k + 1 << " pushes"; }
    }
    EXPECT_EQ(left, first);
}

TEST_F(BandConveyorTest, ABatchWithABonusShowsItWhenItsFirstPadComesIntoView) {
    fx.host->flags = PadFlags::FLAG_OUTLINE_NEW_PADS;
    const PadList batch = pads(1, 2);
    band->addPads(batch, 12, {});
    // The outline flag is set, yet a batch that carries a bonus does not get the outline.
    EXPECT_FALSE(batch[0]->states().tutorial());
    EXPECT_TRUE(fx.host->scores.empty());
    run(0.05);
    ASSERT_EQ(fx.host->scores.size(), 1u);
    EXPECT_EQ(fx.host->scores[0].points, 12);
    run(0.5);
    ASSERT_EQ(fx.host->scores.size(), 2u);
    EXPECT_EQ(fx.host->scores[1].points, 0) << "the other pads of the batch carry nothing";
}

TEST_F(BandConveyorTest, ABatchWithoutBonusGetsTheNewPadOutlineUntilAPadIsPicked) {
    fx.host->flags = PadFlags::FLAG_OUTLINE_NEW_PADS;
    const PadList batch = pads(1, 2);
    band->addPads(batch, 0, {});
    // The outline is there as soon as the batch is added, before a tick has brought any pad into
    // view.
    EXPECT_TRUE(batch[0]->states().tutorial());
    EXPECT_TRUE(batch[1]->states().tutorial());
    band->pickPad(batch[0]);
    EXPECT_FALSE(batch[1]->states().tutorial());
    EXPECT_FALSE(band->contains(batch[0]));
    EXPECT_TRUE(band->contains(batch[1]));
}

TEST_F(BandConveyorTest, PadsDeliveredByTheFlyingStageStayShown) {
    const PadList batch = pads(1, 1);
    // The destination names this band, so the pad skips the faded-out wait that an empty
    // destination brings.
    band->addPads(batch, 0, PadDestination{static_cast<IConveyor*>(band.get())});
    EXPECT_FALSE(batch[0]->states().invisible());
}

TEST_F(BandConveyorTest, DealingAllPadsAtOnceHandsTheBatchOn) {
    fx.host->flags = PadFlags::FLAG_SHOW_ALL_PADS;
    const PadList batch = pads(1, 3);
    // The whole batch comes back to the caller and the band keeps none of it; in normal play
    // addPads returns an empty list.
    EXPECT_EQ(band->addPads(batch, 20, {}), batch);
    EXPECT_TRUE(band->getAllPads().empty());
}

TEST_F(BandConveyorTest, PausedTheBandStandsStill) {
    const PadList batch = pads(1, 1);
    band->addPads(batch, 0, {});
    run(1);
    const double before = x(batch[0]);
    // A hundred seconds of ticks, four times the crossing, so a pause that let any time through
    // would empty the band.
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(band->tick(1000, 0, true).empty());
    EXPECT_DOUBLE_EQ(x(batch[0]), before);
}

TEST_F(BandConveyorTest, ChoosesPicksAndReplacesItsPads) {
    const PadList batch = pads(1, 3);
    band->addPads(batch, 0, {});
    // With false as first argument the pad is chosen but stays on the band; with true, below, it
    // is also taken off.
    const auto chosen = band->choosePad(false, false);
    ASSERT_NE(chosen, nullptr);
    EXPECT_TRUE(band->contains(chosen));
    const auto picked = band->choosePad(true, false);
    ASSERT_NE(picked, nullptr);
    EXPECT_FALSE(band->contains(picked));
    EXPECT_EQ(band->getAllPads().size(), 2u);

    const PadList all = band->getAllPads();
    const auto replacement = fx.pad(figure, 10);
    // The replacement takes over the same place in the order. The list all is a copy, so all[1]
    // still names the pad that was replaced.
    band->replacePad(all[1], replacement);
    EXPECT_EQ(band->getAllPads()[1], replacement);
    EXPECT_FALSE(band->contains(all[1]));
    band->pickPad(all[1]);  // not held: silent
    EXPECT_TRUE(fx.host->log.empty());
}

TEST_F(BandConveyorTest, ClearTakesItsPadsOffTheScene) {
    const PadList batch = pads(1, 2);
    band->addPads(batch, 0, {});
    band->clear();
    EXPECT_TRUE(band->getAllPads().empty());
    for (const auto& p : batch) EXPECT_EQ(p->parent(), nullptr);
}

TEST_F(BandConveyorTest, TheClipAreaEndsAtTheBandsLowerEdgeOnTheScreen) {
    // The band's lower edge is compared in screen pixels: the areas start below it.
    const double edge = fx.h.view().project(glm::vec3(band->start() - glm::dvec3(0, 30, 0))).y;
    // Both areas have to begin above the edge, at 0 and 50, or there would be nothing to cut.
    ASSERT_GT(edge, 100);
    Rectangle clip{0, 0, 800, 600}, center{100, 50, 600, 450};
    band->addClipPlanes(clip, center);
    EXPECT_NEAR(clip.y, edge, 1e-3);
    // Cutting moves the top and keeps the bottom: 0 + 600 stays 600, and 50 + 450 stays 500 for
    // the centre.
    EXPECT_NEAR(clip.y + clip.height, 600, 1e-3);
    EXPECT_NEAR(center.y, edge, 1e-3);
    EXPECT_NEAR(center.y + center.height, 500, 1e-3);
    // An area that starts below the edge stays as it is.
    Rectangle lower{0, edge + 10, 800, 100}, same = lower;
    band->addClipPlanes(lower, same);
    EXPECT_DOUBLE_EQ(lower.y, edge + 10);
    EXPECT_DOUBLE_EQ(lower.height, 100);
}

TEST_F(BandConveyorTest, DealingAllPadsLeavesTheClipArea) {
    fx.host->flags = PadFlags::FLAG_SHOW_ALL_PADS;
    // The same two areas as in the test above, but with all pads dealt at once they keep their
    // tops.
    Rectangle clip{0, 0, 800, 600}, center{100, 50, 600, 450};
    band->addClipPlanes(clip, center);
    EXPECT_DOUBLE_EQ(clip.y, 0);
    EXPECT_DOUBLE_EQ(center.y, 50);
}

} // namespace
} // namespace quadrel
