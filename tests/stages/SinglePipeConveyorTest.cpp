// The single-pipe drag band: interval and slots by level, the shuffled
// hidden store and its keys compared as text, drops one at a time, the
// push-out in the drop's own frame, early drops after an empty store or an
// emptied pipe, what it chooses and gives up, and releasing the store.
#include "stages/SinglePipeConveyor.h"

#include <gtest/gtest.h>

#include "stages/PipeConveyor.h"
#include "gfx/View.h"
#include "figure/PadObj.h"
#include "figure/PadObject.h"
#include "support/FakeDragStageHost.h"
#include "gfx/NullDevice.h"
#include "support/TestNames.h"

#include <cmath>

namespace quadrel {
namespace {

// The fixture drives one band through 33 ms frames. addPads puts a batch into a hidden store, and
// tick moves stored pads one at a time into the pipe and returns those pushed out of it. The wait
// until the next drop is remainingTime, which some tests read directly. The host's random source
// decides the order in the store, so tests take the pads they need from the store or the pipe
// instead of relying on their place in the batch.
constexpr int32_t FRAME_MS = 33;

class SinglePipeConveyorTest : public testing::Test {
protected:
    // The game's camera on an 800 x 600 view, set before the band lays itself out.
    static bool gameCamera(gfx::View& v) {
        v.setSize(800, 600);
        v.camera().lens().setFar(100000);
        v.camera().setPosition({0, 350, 0});
        v.camera().lookAt({0, -140, 5000});
        // The value carries no meaning; it lets the call stand as the initializer of a data
        // member.
        return true;
    }
    static PadList pads(size_t n) {
        PadList list;
        for (size_t i = 0; i < n; ++i) list.push_back(std::make_shared<PadObject>(nullptr));
        return list;
    }
    // The clock moves by the same amount as the frame, so elapsed time and timestamp agree in each
    // tick.
    PadList frame(int32_t ms = FRAME_MS) { return band.tick(ms, now += ms, false); }
    // Runs frames for seconds; every pad that left meanwhile.
    PadList run(double seconds) {
        PadList left;
        // The time is rounded to whole frames: 1.95 seconds makes 59 frames, or 1.947 seconds, and
        // 0.066 makes 2.
        for (int i = 0; i < int(std::lround(seconds * 1000 / FRAME_MS)); ++i)
            for (const auto& p : frame()) left.push_back(p);
        return left;
    }
    // A random draw r for which floor(r x 123456789) mod 99469 is part.
    static double drawFor(int64_t part) { return (double(part) + 0.5) / SinglePipeConveyor::SHUFFLE_SCALE; }

    gfx::NullDevice device;
    gfx::View view{device};
    // Members are initialized in declaration order, and the band below lays itself out while it is
    // built. A constructor body would set the camera too late, so this line has to stay between
    // view and band.
    bool cameraSet = gameCamera(view);
    std::shared_ptr<FakeDragStageHost> host = std::make_shared<FakeDragStageHost>(view);
    SinglePipeConveyor band{host, host, false};
    double now = 1000;
};

struct LevelCase {
    const char* name;
    uint32_t level;
    double interval;
    int32_t slots;
};

class SinglePipeLevels : public SinglePipeConveyorTest, public testing::WithParamInterface<LevelCase> {};

// The interval of 5 applies until a level is set and appears in none of the table's rows, so the
// second check cannot pass on the starting value.
TEST_P(SinglePipeLevels, TheLevelSetsTheDropIntervalAndTheSlots) {
    EXPECT_DOUBLE_EQ(band.padInterval(), 5) << "before a level";
    band.setDifficultyLevel(GetParam().level);
    EXPECT_DOUBLE_EQ(band.padInterval(), GetParam().interval);
    EXPECT_EQ(band.pipe().padCount(), GetParam().slots);
}

INSTANTIATE_TEST_SUITE_P(Table, SinglePipeLevels,
                         testing::Values(LevelCase{"level 0", 0, 10, 7}, LevelCase{"level 1", 1, 8, 7},
                                         LevelCase{"level 2", 2, 6, 7}, LevelCase{"level 3", 3, 4, 6},
                                         LevelCase{"level 4", 4, 2, 5}),
                         platform::TestNames());

// A key is part x batch size + index, which gives 5 x 3 + 0 = 15, 1 x 3 + 1 = 4 and 10 x 3 + 2 =
// 32. The index keeps two equal parts from making equal keys. Sorted by value the first order
// would be 1, 0, 2. Without the modulo the second batch would have the keys 198938 and 11, and its
// order would turn round.
TEST_F(SinglePipeConveyorTest, ShuffleKeysAreSortedAsDecimalTextsNotByValue) {
    // Parts 5, 1 and 10 make the keys 15, 4 and 32 for a batch of three: as texts "15" < "32" < "4".
    EXPECT_EQ(SinglePipeConveyor::ShuffleOrder(3, {drawFor(5), drawFor(1), drawFor(10)}),
              (std::vector<size_t>{0, 2, 1}));
    // The part is taken modulo 99469: 99469 gives part 0, so the keys are 0 and 11 ("0" < "11").
    EXPECT_EQ(SinglePipeConveyor::ShuffleOrder(2, {drawFor(99469), drawFor(5)}), (std::vector<size_t>{0, 1}));
}

TEST_F(SinglePipeConveyorTest, ABatchIsStoredHiddenInTheShuffledOrderOfTheSeededSourceWithTheWholeBonusEach) {
    // The copy is made before addPads draws from the host's source, so both yield the same five
    // numbers. The band must draw once per pad, in batch order, for the two orders to agree.
    platform::Random ref = host->rng;
    const PadList batch = pads(5);
    std::vector<double> r;
    for (int i = 0; i < 5; ++i) r.push_back(ref.next());
    band.addPads(batch, 45, std::monostate{});
    PadList expected;
    for (size_t i : SinglePipeConveyor::ShuffleOrder(5, r)) expected.push_back(batch[i]);
    EXPECT_EQ(band.storage(), expected);
    // Unlike the band with several pipes, where the points go to one pipe, each stored pad keeps
    // the full 45.
    EXPECT_EQ(band.storedScores(), std::vector<int32_t>(5, 45));
    for (const auto& p : batch) EXPECT_FALSE(p->visible());
    EXPECT_EQ(band.getAllPads(), expected) << "the store first, then the pipe";
}

TEST_F(SinglePipeConveyorTest, AtLevelFourAPadDropsEveryTwoSecondsAndTheSixthDropPushesOutTheOldestInItsOwnFrame) {
    band.setDifficultyLevel(4);
    band.addPads(pads(8), 0, std::monostate{});
    frame();
    ASSERT_EQ(band.pipe().getAllPads().size(), 1u) << "the first pad drops at once";
    EXPECT_TRUE(band.pipe().getAllPads()[0]->visible());
    const PadList oldest = band.pipe().getAllPads();
    // The first 59 frames end at 1.947 seconds, just short of the interval, and two more reach
    // 2.013. The checks on both sides pin the drop to that short gap.
    for (int drop = 2; drop <= 5; ++drop) {
        run(2 - 0.05);
        EXPECT_EQ(band.pipe().getAllPads().size(), size_t(drop - 1));
        run(0.066);
        EXPECT_EQ(band.pipe().getAllPads().size(), size_t(drop));
    }
    PadList left;
    // Up to 70 frames, 2.31 seconds, leave room for one more drop. The loop ends at the first
    // frame that returns a pad, and the five pads still in the pipe show that the new one came in
    // during that same frame.
    for (int i = 0; i < 70 && left.empty(); ++i) left = frame();
    EXPECT_EQ(left, oldest) << "returned in the frame of the drop";
    EXPECT_EQ(band.pipe().getAllPads().size(), 5u);
}

TEST_F(SinglePipeConveyorTest, AfterTheStoreRunsEmptyTheNextPadDropsOnTheNextFrame) {
    band.setDifficultyLevel(0);
    band.addPads(pads(1), 0, std::monostate{});
    frame();
    // About 10.99 seconds pass, more than the interval of 10. The wait must stop at 0 and not run
    // negative.
    run(11);
    EXPECT_DOUBLE_EQ(band.remainingTime(), 0) << "held at 0 while the store is empty";
    const PadList late = pads(1);
    band.addPads(late, 0, std::monostate{});
    frame();
    EXPECT_TRUE(band.pipe().contains(late[0]));
}

// After one second about nine of the ten would still be left, so the 0 comes from the pick that
// emptied the pipe. Two of the three pads have then dropped, and one remains stored.
TEST_F(SinglePipeConveyorTest, APickThatEmptiesThePipeLetsTheNextStoredPadDropOnTheNextFrame) {
    band.setDifficultyLevel(0);
    band.addPads(pads(3), 0, std::monostate{});
    frame();
    const auto first = band.pipe().getAllPads().front();
    run(1);
    band.pickPad(first);
    EXPECT_DOUBLE_EQ(band.remainingTime(), 0);
    frame();
    EXPECT_EQ(band.pipe().getAllPads().size(), 1u);
    EXPECT_EQ(band.storage().size(), 1u);
}

// As in the band with several pipes, the first argument takes the pad out and the second refuses
// extras. Here the search goes on to the next pad up in the same pipe. No frame runs after the
// picks, so the two stored pads stay where they are even when the pipe is empty.
TEST_F(SinglePipeConveyorTest, ChoosePadGoesUpThePipeSkippingExtrasAndNeverLooksIntoTheStore) {
    band.setDifficultyLevel(0);
    band.addPads(pads(4), 0, std::monostate{});
    EXPECT_EQ(band.choosePad(false, false), nullptr) << "nothing has dropped yet";
    EXPECT_EQ(band.dropNextPad(), nullptr);
    frame();
    run(10.1);
    ASSERT_EQ(band.pipe().getAllPads().size(), 2u);
    const auto bottom = band.pipe().getPadAt(0), second = band.pipe().getPadAt(1);
    bottom->setSpecial(std::make_shared<PadObj>(0, 0, 0));
    EXPECT_EQ(band.choosePad(false, false), bottom);
    EXPECT_EQ(band.choosePad(true, true), second);
    EXPECT_FALSE(band.contains(second));
    EXPECT_EQ(band.dropNextPad(), bottom) << "the oldest pad of the pipe";
    EXPECT_EQ(band.dropNextPad(), nullptr) << "the stored pads are never taken";
    EXPECT_EQ(band.storage().size(), 2u);
}

// Points are kept by place in the store, so the new pad must take over the same index or the
// scores would belong to the wrong pads.
TEST_F(SinglePipeConveyorTest, ReplacingAStoredPadKeepsItsPlaceAndPoints) {
    band.addPads(pads(2), 7, std::monostate{});
    const auto old = band.storage()[1];
    const auto twin = std::make_shared<PadObject>(nullptr);
    band.replacePad(old, twin);
    EXPECT_EQ(band.storage()[1], twin);
    EXPECT_EQ(band.storedScores()[1], 7);
    EXPECT_FALSE(band.contains(old));
}

// No frame has run, so the pad is still hidden in the store. pickPad has to find it there as well
// as in the pipe.
TEST_F(SinglePipeConveyorTest, AStoredPadThatIsGivenUpLeavesTheStore) {
    band.addPads(pads(2), 0, std::monostate{});
    const auto stored = band.storage()[0];
    band.pickPad(stored);
    EXPECT_FALSE(band.contains(stored));
    EXPECT_EQ(band.storage().size(), 1u);
}

TEST_F(SinglePipeConveyorTest, ClearReleasesTheStoredPadsWithThePipesAndLeavesThePointerChain) {
    band.setDifficultyLevel(0);
    const PadList batch = pads(3);
    // The pads get a parent first, so that the null parent after clear shows a real removal. One
    // frame then puts one pad into the pipe and leaves two in the store, which covers both places.
    for (const auto& p : batch) view.scene().addChild(p);
    band.addPads(batch, 0, std::monostate{});
    frame();
    ASSERT_EQ(host->chain.size(), 1u);
    band.clear();
    for (const auto& p : batch) {
        EXPECT_EQ(p->parent(), nullptr);
        EXPECT_TRUE(p->disposed());
    }
    EXPECT_TRUE(band.getAllPads().empty());
    EXPECT_TRUE(band.storedScores().empty());
    EXPECT_TRUE(host->chain.empty());
}

// The first pad is due at once, so the dialog is what holds it back. The halted frame still counts
// as not perfect, and the pad drops in the first frame after the dialog closes.
TEST_F(SinglePipeConveyorTest, NothingDropsWhileTheTutorialDialogShows) {
    band.addPads(pads(2), 0, std::monostate{});
    host->dialog = true;
    frame();
    EXPECT_TRUE(band.pipe().getAllPads().empty());
    EXPECT_EQ(host->notPerfectCalls, 1);
    host->dialog = false;
    frame();
    EXPECT_EQ(band.pipe().getAllPads().size(), 1u);
}

// Two spacings of 50 units make the distance of 100.
TEST_F(SinglePipeConveyorTest, ThePipeStandsTwoSpacingsInFromTheEdgeOnTheHandSide) {
    const glm::dvec3 edge = band.pipe().startPos() + glm::dvec3(100, 0, 0);
    const glm::vec3 px = view.project(glm::vec3(edge));
    EXPECT_NEAR(px.x, 800, 0.01);
    EXPECT_NEAR(px.y, 100, 0.01);
    host->left = true;
    // The hand is read when a band is built, so a second band on the same host shows the mirrored
    // layout while the first keeps its place.
    const SinglePipeConveyor left{host, host, false};
    EXPECT_NEAR(left.pipe().startPos().x, -band.pipe().startPos().x, 1e-6);
}

} // namespace
} // namespace quadrel
