// The finger demo of the drag modes: the drag demo's states, its pad draw,
// aborts when the pad goes, the leave on a press, the return after an idle
// time, and the flip demo.
#include "stages/DragTutorial.h"

#include <gtest/gtest.h>

#include "figure/PadObject.h"
#include "platform/Random.h"
#include "support/FakeTutorialHost.h"

#include <algorithm>
#include <cmath>

namespace quadrel {
namespace {

// One step of the demo clock. Checks around a duration leave a frame or two of slack, because time
// moves only in whole steps.
constexpr double FRAME = 1.0 / 30;

class DragTutorialTest : public testing::Test {
protected:
    // Grabbing a pad takes it out of the band, as drop does, so from then on the membership test
    // given to tut answers false for the dragged pad.
    DragTutorialTest() {
        for (int i = 0; i < 3; ++i) {
            band.push_back(std::make_shared<PadObject>(nullptr));
            host->padPoints[band.back().get()] = {1200.0, 100.0 + 100 * i};
        }
        host->onGrab = [this](const std::shared_ptr<PadObject>& pad) { drop(pad); };
        tut.setHost(host);
    }
    void drop(const std::shared_ptr<PadObject>& pad) { std::erase(band, pad); }
    // One frame as the game runs it: the band's step, then the view's call.
    void frame() {
        // The state is recorded between the two calls, so a change made by tutorial() enters
        // states one frame later. That is why states can end in 0 while tut.state() is already 1.
        tut.advance(FRAME);
        if (states.empty() || states.back() != tut.state()) states.push_back(tut.state());
        tut.tutorial();
    }
    void run(double seconds) {
        for (int i = 0; i < int(std::lround(seconds / FRAME)); ++i) frame();
    }
    // Runs until the state is s (at most limit seconds); false when it never came.
    bool runUntil(int32_t s, double limit = 20) {
        // Judges by the recorded state, not by tut.state(), so it returns after the frame whose
        // advance showed s; tutorial() has then already run once in that state.
        for (int i = 0; i < int(limit / FRAME); ++i) {
            frame();
            if (states.back() == s) return true;
        }
        return false;
    }
    int count(const std::string& call) const { return int(std::ranges::count(host->calls, call)); }

    PadList band;
    std::shared_ptr<FakeTutorialHost> host = std::make_shared<FakeTutorialHost>();
    // Both callbacks read the band at the time of the call, so a pad dropped in the middle of a
    // demo is noticed.
    DragTutorial tut{[this] { return band; },
                     [this](const std::shared_ptr<PadObject>& p) { return std::ranges::find(band, p) != band.end(); }};
    std::vector<int32_t> states;
};

TEST_F(DragTutorialTest, ADemoTakesAPadDragsItToItsCellAndReturnsToRest) {
    tut.tutorial();
    ASSERT_EQ(tut.state(), 1);
    ASSERT_TRUE(runUntil(0));
    EXPECT_EQ(states, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0}));
    EXPECT_EQ(count("dragPadStart"), 1);
    EXPECT_EQ(count("dragPadEnd"), 1);
    EXPECT_EQ(host->droppedAt, host->cell) << "the pad is let go on its cell";
    EXPECT_EQ(host->lastMouse, host->cell) << "the held pad followed the finger to the cell";
    EXPECT_NEAR(host->fingerAt.x, host->rest.x, 1e-9);
    EXPECT_NEAR(host->fingerAt.y, host->rest.y, 1e-9);
    EXPECT_EQ(band.size(), 2u);
    frame();
    EXPECT_EQ(tut.state(), 1) << "the next demo starts at once";
}

TEST_F(DragTutorialTest, TheHeadStartAndThePadDrawComeFromTheSeededSource) {
    platform::Random::Global().seed(42);
    platform::Random ref(42);
    const double head = ref.next() * 0.5;
    // The source gives the head start first and the pad second; swapping the two draws would break
    // both expectations. The modulo 3 is the size of the band.
    const auto draw = size_t(int64_t(std::floor(ref.next() * DragTutorial::PAD_DRAW)) % 3);
    const auto expected = band[draw];
    tut.tutorial();
    EXPECT_DOUBLE_EQ(tut.time(), head);
    ASSERT_TRUE(runUntil(2, 2));
    EXPECT_EQ(tut.pad(), expected);
}

TEST_F(DragTutorialTest, WithAnEmptyPoolTheWaitFallsBackToIdleAndStartsAgain) {
    band.clear();
    tut.tutorial();
    const double head = tut.time();
    // The head start counts towards the 1.7 s wait. With a head of 0.2 s the wait has 1.5 s or 45
    // frames left, and this run stops one or two frames short of that.
    run(1.7 - head - FRAME * 1.5);
    EXPECT_EQ(tut.state(), 1);
    run(2 * FRAME);
    EXPECT_EQ(states, (std::vector<int32_t>{1, 0})) << "it fell back after 1.7 s in all";
    EXPECT_EQ(tut.state(), 1) << "and the view's call started the next wait";
    EXPECT_EQ(count("dragPadStart"), 0);
}

TEST_F(DragTutorialTest, APadThatLeavesWhileTheFingerTravelsSendsTheFingerBackFromWhereItIs) {
    tut.tutorial();
    ASSERT_TRUE(runUntil(2, 3));
    // Moves the finger off its rest point, without which the check that it returns from elsewhere
    // would mean nothing.
    run(0.5);
    const auto chosen = tut.pad();
    ASSERT_NE(chosen, nullptr);
    drop(chosen);
    // Only advance runs here, so state 10 is seen before the view's call could change it.
    tut.advance(FRAME);
    EXPECT_EQ(tut.state(), 10);
    EXPECT_EQ(tut.pad(), nullptr);
    const glm::dvec2 from = host->fingerAt;
    EXPECT_NE(from, host->rest);
    run(0.8);
    EXPECT_NEAR(host->fingerAt.x, host->rest.x, 1e-9);
    EXPECT_EQ(count("dragPadStart"), 0);
}

TEST_F(DragTutorialTest, APressLeavesAtOnceOnlyWhileIdleWaitingReturningOrComingBack) {
    struct Case {
        int32_t state;
        bool leaves;
    };
    for (const Case c : {Case{0, true}, Case{1, true}, Case{10, true}, Case{20, true}, Case{2, false},
                         Case{6, false}, Case{13, false}, Case{19, false}}) {
        SCOPED_TRACE(c.state);
        host->calls.clear();
        host->flags = PadFlags::FLAG_TUTORIAL | PadFlags::FLAG_TUTORIAL_ACTIVE | PadFlags::FLAG_TUTORIAL_DEACTIVATE;
        // Each case is put into its state directly and gets a single tutorial() call without
        // advance, so leaving has to happen in that call. State 18 and one endTutorial go
        // together.
        tut.setState(c.state, 0.3);
        tut.tutorial();
        EXPECT_EQ(tut.state() == 18, c.leaves);
        EXPECT_EQ(count("endTutorial"), c.leaves ? 1 : 0);
    }
}

TEST_F(DragTutorialTest, APressDuringTheDragLetsTheDemoPlaceItsPadAndThenLeave) {
    tut.tutorial();
    ASSERT_TRUE(runUntil(2, 3));
    // The press comes in state 2, one of those that do not leave at once; the request stays set
    // until the finger is on its way back.
    host->flags |= PadFlags::FLAG_TUTORIAL_DEACTIVATE;
    ASSERT_TRUE(runUntil(18, 10));
    EXPECT_EQ(count("dragPadEnd"), 1) << "the demo finished its drag first";
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states[states.size() - 2], 10) << "and left at the first call in state 10";
    run(0.8 + FRAME);
    EXPECT_EQ(tut.state(), 19);
    EXPECT_NEAR(host->fingerAt.y, host->height, 1e-9) << "the finger slid off the bottom edge";
}

TEST_F(DragTutorialTest, TheFingerComesBackFourSecondsAfterThePlayerLastHeldAPad) {
    tut.setState(19, 0);
    host->flags = PadFlags::FLAG_TUTORIAL;
    host->held = std::make_shared<PadObject>(nullptr);
    // Five seconds exceed the four of idle time, so a held pad must keep resetting the count
    // rather than merely blocking the return at its end: the next four seconds are needed in full.
    run(5);
    EXPECT_EQ(tut.state(), 19) << "holding a pad keeps it away";
    host->held = nullptr;
    run(4 - 2 * FRAME);
    EXPECT_EQ(tut.state(), 19);
    run(3 * FRAME);
    EXPECT_EQ(tut.state(), 20);
    run(0.8 + FRAME);
    EXPECT_EQ(count("restartTutorial"), 1);
    EXPECT_NE(host->flags & PadFlags::FLAG_TUTORIAL_ACTIVE, 0u);
    EXPECT_NEAR(host->fingerAt.y, host->rest.y, 1e-9);
}

TEST_F(DragTutorialTest, WithAnEmptyPoolTheFingerStaysAway) {
    band.clear();
    tut.setState(19, 0);
    run(6);
    EXPECT_EQ(tut.state(), 19);
}

TEST_F(DragTutorialTest, APadTakenWhileTheFingerComesBackSendsItAwayAgainWithoutRestartingTheDemo) {
    tut.setState(20, 0);
    host->flags = PadFlags::FLAG_TUTORIAL;
    // Half of the 0.8 s return, so the finger is still under way when the pad is taken.
    run(0.4);
    host->held = band[0]; // the player's press took a pad: the tutorial was not active, so the press went through
    run(FRAME);
    EXPECT_EQ(tut.state(), 18);
    run(0.8 + FRAME);
    EXPECT_EQ(count("restartTutorial"), 0);
    EXPECT_EQ(host->flags & PadFlags::FLAG_TUTORIAL_ACTIVE, 0u);
    EXPECT_EQ(tut.state(), 19);
    EXPECT_EQ(count("dragPadStart"), 0);
    host->held = nullptr;
    run(4.2);
    EXPECT_EQ(tut.state(), 20) << "it comes back once the player is idle";
}

TEST_F(DragTutorialTest, TheFlipDemoPressesTheFlipButtonOnceAndSetsTheNextFlip) {
    host->flipShown = true;
    host->added = DragTutorial::FIRST_FLIP_PADS;
    tut.tutorial();
    ASSERT_TRUE(runUntil(0, 10));
    // The flip demo walks its states downwards from 17 to 13 and then rests. The next flip falls
    // due 3 to 6 pads after this one.
    EXPECT_EQ(states, (std::vector<int32_t>{17, 16, 15, 14, 13, 0}));
    EXPECT_EQ(count("flipOrientation"), 1);
    EXPECT_GE(tut.flipPads(), DragTutorial::FIRST_FLIP_PADS + 3);
    EXPECT_LE(tut.flipPads(), DragTutorial::FIRST_FLIP_PADS + 6);
    EXPECT_NEAR(host->fingerAt.x, host->rest.x, 1e-9);
}

TEST_F(DragTutorialTest, NoDemoStartsWhenTheGameIsFinishedOrTheDialogShows) {
    host->gameFinished = true;
    tut.tutorial();
    // A refused start leaves the state at 0, so a later call simply tries again and succeeds once
    // neither condition holds.
    EXPECT_EQ(tut.state(), 0);
    host->gameFinished = false;
    host->dialogShown = true;
    tut.tutorial();
    EXPECT_EQ(tut.state(), 0);
    host->dialogShown = false;
    tut.tutorial();
    EXPECT_EQ(tut.state(), 1);
}

} // namespace
} // namespace quadrel
