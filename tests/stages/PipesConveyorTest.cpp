// The multi-pipe drag band: pipes and slots by level, round-robin dealing
// and its points, the layout on either hand, the pads it gives up, its frame
// (not-perfect mark, four-star indicator, pauses), the redrop click and the
// clip edge.
#include "stages/PipesConveyor.h"

#include <gtest/gtest.h>

#include "core/PadFlags.h"
#include "core/Rectangle.h"
#include "stages/ConveyorBase.h"
#include "stages/PipeConveyor.h"
#include "gfx/View.h"
#include "figure/PadObj.h"
#include "figure/PadObject.h"
#include "support/FakeDragStageHost.h"
#include "gfx/NullDevice.h"
#include "support/TestNames.h"

namespace quadrel {
namespace {

// Each test sets fields on a fake host, has make() build a band, deals pads with addPads and moves
// them with tick, then reads the pipes or the calls the host recorded. The hand and the flags are
// set on the host before the band is built. The fixture's constructor places the camera first, so
// the band's layout and pixel() work from the same view. The clock now carries on from settle into
// later ticks, so time does not run backwards within a test.
constexpr int32_t FRAME_MS = 33;

class PipesConveyorTest : public testing::Test {
protected:
    PipesConveyorTest() {
        view.setSize(800, 600);
        view.camera().lens().setFar(100000);
        view.camera().setPosition({0, 350, 0});
        view.camera().lookAt({0, -140, 5000});
    }
    std::unique_ptr<PipesConveyor> make(bool redrop = false) {
        // The one fake host fills both host arguments, so calls made through either end up in the
        // same record.
        return std::make_unique<PipesConveyor>(host, host, redrop);
    }
    static PadList pads(size_t n) {
        PadList list;
        for (size_t i = 0; i < n; ++i) list.push_back(std::make_shared<PadObject>(nullptr));
        return list;
    }
    // Runs 200 frames of 33 ms, 6.6 seconds in all, so that dealt pads can come to rest, and
    // returns the pads pushed out meanwhile.
    PadList settle(PipesConveyor& band) {
        PadList left;
        for (int i = 0; i < 200; ++i) {
            now += FRAME_MS;
            for (const auto& p : band.tick(FRAME_MS, now, false)) left.push_back(p);
        }
        return left;
    }
    // The point is cut to single precision before it is projected, so a comparison with an exact
    // pixel needs a tolerance such as 0.01.
    glm::dvec2 pixel(const glm::dvec3& w) const {
        const glm::vec3 p = view.project(glm::vec3(w));
        return {p.x, p.y};
    }

    gfx::NullDevice device;
    gfx::View view{device};
    std::shared_ptr<FakeDragStageHost> host = std::make_shared<FakeDragStageHost>(view);
    double now = 1000;
};

struct LevelCase {
    const char* name;
    uint32_t level;
    int32_t pipes, slots;
};

class PipesLevels : public PipesConveyorTest, public testing::WithParamInterface<LevelCase> {};

// The single pad dealt first moves the pointer to 1, so the 0 after the level change shows a reset
// and not just the starting value. The six pads then make two for each of three pipes, or three
// for each of two.
TEST_P(PipesLevels, TheLevelSetsActivePipesAndSlotsAndDealsFromPipeZeroAgain) {
    auto band = make();
    band->addPads(pads(1), 0, std::monostate{});
    ASSERT_EQ(band->nextPipe(), 1);
    band->setDifficultyLevel(GetParam().level);
    EXPECT_EQ(band->maxPipes(), GetParam().pipes);
    EXPECT_EQ(band->nextPipe(), 0);
    // The slot count goes to the inactive pipes as well, so the loop runs to PIPE_COUNT and not to
    // maxPipes.
    for (int32_t i = 0; i < PipesConveyor::PIPE_COUNT; ++i) EXPECT_EQ(band->pipe(i).padCount(), GetParam().slots);
    band->addPads(pads(6), 0, std::monostate{});
    for (int32_t i = 0; i < PipesConveyor::PIPE_COUNT; ++i)
        EXPECT_EQ(band->pipe(i).getAllPads().empty(), i >= GetParam().pipes) << "only active pipes get pads";
}

INSTANTIATE_TEST_SUITE_P(Table, PipesLevels,
                         testing::Values(LevelCase{"level 0", 0, 3, 5}, LevelCase{"level 1", 1, 3, 4},
                                         LevelCase{"level 2", 2, 2, 5}, LevelCase{"level 3", 3, 2, 4},
                                         LevelCase{"level 4", 4, 2, 3}),
                         platform::TestNames());

// With two pipes and the pointer at 1, pads 0, 2 and 4 go to pipe 1 and pads 1 and 3 to pipe 0,
// which already holds one and so ends with three. The 45 points are not split: pipe 1 receives its
// share with 0.
TEST_F(PipesConveyorTest, ABatchIsDealtRoundRobinFromThePointerAndThePointsGoToTheFirstPipeThatGetsPads) {
    auto band = make();
    band->setDifficultyLevel(2);
    band->addPads(pads(1), 0, std::monostate{});
    ASSERT_EQ(band->nextPipe(), 1);
    const PadList batch = pads(5);
    band->addPads(batch, 45, std::monostate{});
    EXPECT_EQ(band->pipe(0).getAllPads().size(), 3u);
    for (size_t i : {1u, 3u}) EXPECT_TRUE(band->pipe(0).contains(batch[i])) << i;
    for (size_t i : {0u, 2u, 4u}) EXPECT_TRUE(band->pipe(1).contains(batch[i])) << i;
    EXPECT_EQ(band->nextPipe(), 0);
    EXPECT_EQ(band->pipe(0).getScore(batch[1]), 45) << "pipe 0 comes first whatever the pointer's start";
    EXPECT_EQ(band->pipe(1).getScore(batch[0]), 0);
    // The pointer is already 0 here, so this check cannot tell keeping from resetting. The pad
    // dealt next moves it to 1 to make the difference visible.
    band->clear();
    EXPECT_EQ(band->nextPipe(), 0);
    band->addPads(pads(1), 0, std::monostate{});
    band->clear();
    EXPECT_EQ(band->nextPipe(), 1) << "clearing keeps the pointer";
    band->init();
    EXPECT_EQ(band->nextPipe(), 0);
}

// The bonus of 12 stays with pipe 0, so pad 0 is not outlined. Pad 1 reaches pipe 1 without points
// and is outlined, although the batch as a whole carried a bonus.
TEST_F(PipesConveyorTest, WithTheOutlineFlagAPipeAfterTheFirstOutlinesItsShareEvenWithABonus) {
    host->flags = PadFlags::FLAG_OUTLINE_NEW_PADS;
    auto band = make();
    const PadList batch = pads(2);
    band->addPads(batch, 12, std::monostate{});
    EXPECT_FALSE(batch[0]->states().tutorial());
    EXPECT_TRUE(batch[1]->states().tutorial()) << "pipe 1 received its share with 0 points";
}

// Pipe 0 is the outermost. With 75 units to the edge and 50 between pipes, the first three stand
// 75, 125 and 175 units in.
TEST_F(PipesConveyorTest, ThePipesStandInwardFromTheEdgeOnThePlayersHandSide) {
    auto right = make();
    for (int32_t i = 0; i < PipesConveyor::PIPE_COUNT; ++i) {
        const glm::dvec3 s = right->pipe(i).startPos();
        EXPECT_DOUBLE_EQ(s.z, 5000);
        if (i > 0) { EXPECT_DOUBLE_EQ(right->pipe(i - 1).startPos().x - s.x, 50) << "one spacing per pipe"; }
    }
    const glm::dvec3 edge = right->pipe(0).startPos() + glm::dvec3(75, 0, 0);
    EXPECT_NEAR(pixel(edge).x, 800, 0.01) << "pipe 0 stands 75 units in from the right edge";
    EXPECT_NEAR(pixel(edge).y, 100, 0.01) << "100 below the top";
    right->clear();
    // The hand is set before the second band is built, since the layout is made for the hand found
    // then. The cleared band still reports its start positions for the comparison.
    host->left = true;
    auto left = make();
    for (int32_t i = 0; i < PipesConveyor::PIPE_COUNT; ++i)
        EXPECT_NEAR(left->pipe(i).startPos().x, -right->pipe(i).startPos().x, 1e-6) << "mirrored";
}

// The first argument decides whether the chosen pad is taken out, the second whether pads with an
// extra are refused. Pad 0 lies below pad 3 in pipe 0 and gets the extra, so a refusing call moves
// on to pipe 1. Calls with false as first argument leave the pad in place, which is why pad 1 can
// be returned twice and is gone after the last call.
TEST_F(PipesConveyorTest, ChoosePadTakesTheFirstQualifyingBottomPadAndPassesOverPipesWithAnExtraBelow) {
    auto band = make();
    band->setDifficultyLevel(0);
    const PadList batch = pads(4); // pipe 0 gets 0 and 3, pipe 1 gets 1, pipe 2 gets 2
    band->addPads(batch, 0, std::monostate{});
    settle(*band);
    batch[0]->setSpecial(std::make_shared<PadObj>(0, 0, 0));
    EXPECT_EQ(band->choosePad(false, false), batch[0]);
    EXPECT_EQ(band->choosePad(false, true), batch[1]) << "pipe 0's higher pad without an extra is not looked at";
    EXPECT_EQ(band->choosePad(true, true), batch[1]);
    EXPECT_FALSE(band->contains(batch[1]));
}

// Four pads over three pipes leave the pointer at 1, so pipe 1 gives first, then pipe 2, then pipe
// 0 twice with pad 0 before the younger pad 3. An empty band returns null, both before the deal
// and after the last pad.
TEST_F(PipesConveyorTest, DropNextPadGivesTheOldestPadCyclingFromTheDealingPipe) {
    auto band = make();
    band->setDifficultyLevel(0);
    EXPECT_EQ(band->dropNextPad(), nullptr);
    const PadList batch = pads(4);
    band->addPads(batch, 0, std::monostate{}); // pointer ends at pipe 1
    EXPECT_EQ(band->dropNextPad(), batch[1]);
    EXPECT_FALSE(band->contains(batch[1]));
    EXPECT_EQ(band->dropNextPad(), batch[2]) << "pipe 1 is empty now: the next active pipe gives";
    EXPECT_EQ(band->dropNextPad(), batch[0]) << "the oldest of pipe 0";
    EXPECT_EQ(band->dropNextPad(), batch[3]);
    EXPECT_EQ(band->dropNextPad(), nullptr);
}

TEST_F(PipesConveyorTest, EveryFrameMarksTheGameNotPerfectAndOnlyUnpausedFramesFeedTheIndicatorAndMovePads) {
    auto band = make();
    const PadList batch = pads(1);
    band->addPads(batch, 0, std::monostate{});
    // A sinceConnect of 2 comes out as an indicator value of 0.5. The single entry after three
    // ticks shows that neither of the two halted frames sent one.
    host->sinceConnect = 2;
    const double y = batch[0]->y();
    band->tick(FRAME_MS, now += FRAME_MS, true);
    host->dialog = true;
    band->tick(FRAME_MS, now += FRAME_MS, false);
    EXPECT_EQ(host->notPerfectCalls, 2);
    EXPECT_TRUE(host->progress4.empty());
    EXPECT_DOUBLE_EQ(batch[0]->y(), y) << "the tutorial dialog counts as a pause";
    host->dialog = false;
    band->tick(FRAME_MS, now += FRAME_MS, false);
    EXPECT_EQ(host->progress4, std::vector<double>{0.5});
    EXPECT_LT(batch[0]->y(), y);
    EXPECT_DOUBLE_EQ(host->autoFlipIgnore, 10);
}

// Pads 0, 2 and 4 lie in pipe 0 and pads 1, 3 and 5 in pipe 1, and within a pipe the newest is
// listed first. Both pipes are full at three, so one more pad each makes them give up their
// oldest, 0 and 1, in the next tick.
TEST_F(PipesConveyorTest, TickReturnsWhatThePipesPushOutInPipeOrderAndGetAllPadsListsThePipesInOrder) {
    auto band = make();
    band->setDifficultyLevel(4); // two pipes of three
    const PadList first = pads(6);
    band->addPads(first, 0, std::monostate{});
    EXPECT_EQ(band->getAllPads(), (PadList{first[4], first[2], first[0], first[5], first[3], first[1]}));
    settle(*band);
    band->addPads(pads(2), 0, std::monostate{});
    EXPECT_EQ(band->tick(FRAME_MS, now += FRAME_MS, false), (PadList{first[0], first[1]}));
}

TEST_F(PipesConveyorTest, ARedropClickPutsTheHeldPadIntoThePipeUnderThePointerFromTheHeightItWasHeldAt) {
    auto band = make(true);
    band->setDifficultyLevel(0);
    // A destination position of pipe 1, projected to the screen, serves as a click point inside
    // that pipe.
    const glm::dvec2 at = pixel(band->pipe(1).destPositions()[2]);
    EXPECT_TRUE(band->check(nullptr, at.x, at.y));
    EXPECT_EQ(band->getPipe(at.x, at.y), 1);
    const auto held = std::make_shared<PadObject>(nullptr);
    held->setPosition({100, 50, 4500});
    host->held = held;
    const glm::dvec3 eye = host->cameraPosition();
    band->onClick(nullptr, at.x, at.y, false, false, false);
    EXPECT_TRUE(band->pipe(1).contains(held));
    EXPECT_EQ(host->rethrown, PadList{held});
    EXPECT_EQ(band->nextPipe(), 0) << "the dealing pointer does not move";
    EXPECT_DOUBLE_EQ(held->x(), band->pipe(1).startPos().x);
    // The held height of 50 belongs to depth 4500. AtDepth carries it to the pipe's depth of 5000
    // as seen from the eye, so the expected height is the converted one and not the raw y.
    EXPECT_NEAR(held->y(), ConveyorBase::AtDepth(eye, {100, 50, 4500}, 5000).y, 1e-9);
    EXPECT_TRUE(host->viewClicks.empty());
}

// Each half lacks one condition: first a pad is held but the band was built without redrop, then
// redrop is on but nothing is held. Both clicks must reach the view, hence the count of 2.
TEST_F(PipesConveyorTest, WithoutRedropOrWithoutAHeldPadTheClickGoesToTheGameView) {
    auto band = make(false);
    const glm::dvec2 at = pixel(band->pipe(0).destPositions()[2]);
    EXPECT_FALSE(band->check(nullptr, at.x, at.y));
    host->held = std::make_shared<PadObject>(nullptr);
    band->onClick(nullptr, at.x, at.y, false, false, false);
    band->clear();
    auto redrop = make(true);
    host->held = nullptr;
    redrop->onClick(nullptr, at.x, at.y, false, false, false);
    EXPECT_EQ(host->viewClicks.size(), 2u);
    EXPECT_TRUE(host->rethrown.empty());
}

// The chain holds plain pointers, so an entry does not keep the band alive; clear is what takes it
// out.
TEST_F(PipesConveyorTest, TheBandJoinsThePointerChainWhenMadeAndLeavesItAtClear) {
    auto band = make();
    EXPECT_EQ(host->chain, std::vector<IMouseControl*>{band.get()});
    band->clear();
    EXPECT_TRUE(host->chain.empty());
}

// Two pipes are active at level 2, so pipe 1 is the innermost, and the edge lies 25 units, half a
// pipe spacing, further in than its start.
TEST_F(PipesConveyorTest, TheClipEdgeMovesOffTheInnermostActivePipe) {
    auto band = make();
    band->setDifficultyLevel(2);
    Rectangle clip{0, 0, 800, 600}, center{10, 10, 700, 500};
    band->addClipPlanes(clip, center);
    // Unlike in the layout test, the point passes through the camera's sceneTransform before it is
    // projected, so the expected x is not simply the pixel of r.
    const glm::dmat4 camera(view.camera().sceneTransform());
    const glm::dvec3 r = band->pipe(1).startPos() - glm::dvec3(25, 0, 0);
    const double x = pixel(glm::dvec3(camera * glm::dvec4(r, 1))).x;
    EXPECT_NEAR(clip.x + clip.width, x, 1e-6);
    EXPECT_LT(clip.width, 800);
    EXPECT_DOUBLE_EQ(center.width, 700) << "the centre stays";
    band->clear();
    host->left = true;
    auto left = make();
    left->setDifficultyLevel(2);
    // On the left hand the clip's x grows while its right edge has to stay at 800, so the width
    // must shrink by the same amount.
    Rectangle mirrored{0, 0, 800, 600};
    left->addClipPlanes(mirrored, center);
    EXPECT_NEAR(mirrored.x, 800 - x, 1e-3) << "the left edge moves right";
    EXPECT_NEAR(mirrored.x + mirrored.width, 800, 1e-9);
}

} // namespace
} // namespace quadrel
