#include "platform/MainQueue.h"
#include "support/FakeStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

using platform::FakeStage;
using platform::KeyEvent;
using platform::MainQueue;
using platform::ManualClock;
using platform::MouseEvent;
using Type = platform::StageEvent::Type;

TEST(Stage, EachFrameRunsEventsThenQueueThenTimersThenEnterFrame) {
    ManualClock clock;
    FakeStage stage(clock);
    std::vector<std::string> order;
    stage.invoke.connect([&] { order.push_back("invoke"); });
    stage.mouseDown.connect([&](const MouseEvent& e) { order.push_back("mouse " + std::to_string(int(e.x))); });
    stage.enterFrame.connect([&] { order.push_back("frame"); });
    stage.injectMouse(Type::MouseDown, 12, 34);
    MainQueue::Main().post([&] { order.push_back("queue"); });
    stage.timers().setTimeout(0, [&] { order.push_back("timer"); });
    stage.step();
    stage.step();
    EXPECT_EQ(order, (std::vector<std::string>{"invoke", "mouse 12", "queue", "timer", "frame", "frame"}));
}

TEST(Stage, StepsAdvanceTheClockOneFrameIntervalAndTimersFollowIt) {
    ManualClock clock;
    FakeStage stage(clock);
    int fired = 0;
    stage.timers().setInterval(100, [&] { ++fired; });
    stage.step(30);
    EXPECT_NEAR(clock.nowMs(), 1000, 1e-9);
    EXPECT_EQ(fired, 9);   // due at 100..900 ms; the 30th frame starts at 966.7 ms
    stage.setFrameRate(60);
    stage.step(60);
    EXPECT_NEAR(clock.nowMs(), 2000, 1e-9);
}

TEST(Stage, AHandlerThatThrowsIsReportedAndTheOthersStillRun) {
    struct Case {
        std::function<void()> fail;
        std::string message;
    };
    const Case cases[] = {
        {[] { throw std::runtime_error("pad not ready"); }, "pad not ready"},
        {[] { throw 42; }, "Uncaught error"},
    };
    for (const Case& c : cases) {
        ManualClock clock;
        FakeStage stage(clock);
        std::vector<std::string> reported;
        int later = 0, keys = 0;
        stage.uncaughtError.connect([&](const std::string& m) { reported.push_back(m); });
        stage.enterFrame.connect([&] { c.fail(); });
        stage.enterFrame.connect([&] { ++later; });
        stage.keyDown.connect([&](const KeyEvent&) { c.fail(); });
        stage.keyDown.connect([&](const KeyEvent&) { ++keys; });
        stage.timers().setTimeout(0, [&] { c.fail(); });
        stage.injectKey(Type::KeyDown, KeyEvent::A, 'a');
        stage.step(2);
        EXPECT_EQ(later, 2) << "the loop goes on after a failing frame handler";
        EXPECT_EQ(keys, 1);
        // key handler, timer, then the frame handler twice
        EXPECT_EQ(reported, std::vector<std::string>(4, c.message));
    }
}

TEST(Stage, AFailingErrorListenerDoesNotStopTheLoop) {
    ManualClock clock;
    FakeStage stage(clock);
    int frames = 0;
    stage.uncaughtError.connect([](const std::string&) { throw std::runtime_error("log is gone"); });
    stage.enterFrame.connect([] { throw std::runtime_error("boom"); });
    stage.enterFrame.connect([&] { ++frames; });
    stage.step(3);
    EXPECT_EQ(frames, 3);
}

TEST(Stage, ActivationEventsPassOnlyWhenTheStateChanges) {
    struct Case {
        std::vector<Type> events;
        int deactivations, activations;
        bool active;
    };
    const Case cases[] = {
        {{Type::Activate}, 0, 0, true},   // the stage starts active
        {{Type::Deactivate, Type::Deactivate}, 1, 0, false},   // focus lost, then minimised
        {{Type::Deactivate, Type::Activate, Type::Activate}, 1, 1, true},   // restored, then focus gained
        {{Type::Deactivate, Type::Activate, Type::Deactivate, Type::Activate}, 2, 2, true},
    };
    for (const Case& c : cases) {
        ManualClock clock;
        FakeStage stage(clock);
        int deactivations = 0, activations = 0;
        stage.deactivate.connect([&] { ++deactivations; });
        stage.activate.connect([&] { ++activations; });
        for (Type t : c.events) stage.injectSimple(t);
        stage.step();
        EXPECT_EQ(deactivations, c.deactivations);
        EXPECT_EQ(activations, c.activations);
        EXPECT_EQ(stage.active(), c.active);
    }
}

TEST(Stage, ResizeIsSignalledOnlyForANewSize) {
    ManualClock clock;
    FakeStage stage(clock, 800, 480);
    std::vector<std::pair<int, int>> sizes;
    stage.resize.connect([&](int w, int h) { sizes.emplace_back(w, h); });
    stage.injectResize(800, 480);
    stage.injectResize(1024, 600);
    stage.injectResize(1024, 600);
    stage.step();
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{1024, 600}}));
    EXPECT_EQ(stage.stageWidth(), 1024);
    EXPECT_EQ(stage.stageHeight(), 600);
}

TEST(Stage, InvokeComesOnceAndTheFirstExitCodeStands) {
    ManualClock clock;
    FakeStage stage(clock);
    int invokes = 0;
    stage.invoke.connect([&] { ++invokes; });
    stage.exitRequest.connect([&] { stage.exit(3); });
    stage.injectSimple(Type::ExitRequest);
    stage.step(3);
    stage.exit(0);
    EXPECT_EQ(invokes, 1);
    EXPECT_TRUE(stage.exiting());
    EXPECT_EQ(stage.exitCode(), 3);
}

TEST(Stage, FrameRatesOutsideTheRangeAreRefused) {
    ManualClock clock;
    FakeStage stage(clock);
    EXPECT_EQ(stage.frameRate(), 30);
    for (double bad : {0.0, -1.0, 1000.5, std::nan(""), double(INFINITY)}) {
        stage.setFrameRate(bad);
        EXPECT_EQ(stage.frameRate(), 30) << bad;
    }
    stage.setFrameRate(1000);
    EXPECT_EQ(stage.frameRate(), 1000);
}
