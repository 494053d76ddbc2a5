#include "platform/FramePacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using platform::FramePacer;
using platform::ManualClock;

namespace {

constexpr double INTERVAL = 1000.0 / 30.0;

// Runs frames that each take work[i % size] ms, sleeping as the pacer says;
// returns the start time of every frame.
std::vector<double> runFrames(FramePacer& pacer, ManualClock& clock, int frames, const std::vector<double>& work) {
    std::vector<double> starts;
    pacer.start();
    for (int i = 0; i < frames; ++i) {
        starts.push_back(clock.nowMs());
        clock.advance(work[static_cast<size_t>(i) % work.size()]);
        const double sleep = pacer.endFrame();
        EXPECT_GE(sleep, 0);
        clock.advance(sleep);
    }
    starts.push_back(clock.nowMs());
    return starts;
}

} // namespace

TEST(FramePacer, ThirtyFramesPerSecondWithoutDriftWhateverEachFrameTakes) {
    // Frames of uneven length, some longer than an interval, never far behind.
    const std::vector<double> works[] = {{0}, {5, 12.5, 33, 1}, {40, 20, 10}, {33.3333}};
    for (const auto& work : works) {
        ManualClock clock(1000);
        FramePacer pacer(clock, 30);
        auto starts = runFrames(pacer, clock, 300, work);
        // 300 frames take exactly 10 s: the schedule, not the sum of sleeps, decides.
        EXPECT_NEAR(starts.back() - starts.front(), 300 * INTERVAL, 1e-6) << work.front();
        EXPECT_NEAR((starts.back() - starts.front()) / 300, 33.333333, 1e-5);
        EXPECT_EQ(pacer.resyncCount(), 0);
    }
}

TEST(FramePacer, CatchesUpAFewLateFramesButResynchronisesAfterAStall) {
    struct Case {
        double stallMs;
        bool resync;
    };
    // Up to MAX_LAG_FRAMES behind the loop runs the missed frames back to back;
    // beyond that the schedule starts again from now, with no burst.
    const Case cases[] = {{2 * INTERVAL, false}, {3.5 * INTERVAL, false}, {500, true}, {5000, true}};
    for (const Case& c : cases) {
        ManualClock clock;
        FramePacer pacer(clock, 30);
        pacer.start();
        for (int i = 0; i < 10; ++i) clock.advance(pacer.endFrame());
        const double stallStart = clock.nowMs();
        clock.advance(c.stallMs);
        const double stallEnd = clock.nowMs();
        int burst = 0;
        std::vector<double> starts;
        for (int i = 0; i < 30; ++i) {
            const double sleep = pacer.endFrame();
            if (sleep == 0) ++burst;
            clock.advance(sleep);
            starts.push_back(clock.nowMs());
        }
        EXPECT_EQ(pacer.resyncCount(), c.resync ? 1 : 0) << c.stallMs;
        if (c.resync) {
            EXPECT_EQ(burst, 1) << "only the frame right after the stall starts at once";
            EXPECT_NEAR(starts[1] - stallEnd, INTERVAL, 1e-9);
        } else {
            EXPECT_GE(burst, 1);
            // Back on the old schedule: frame k after the stall starts where it was planned.
            EXPECT_NEAR(std::fmod(starts.back() - stallStart + 1e-9, INTERVAL), 0, 1e-6) << c.stallMs;
        }
        for (size_t i = static_cast<size_t>(burst) + 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], INTERVAL, 1e-9);
    }
}

TEST(FramePacer, FrameRateChangeTakesEffectFromTheNextFrameAndBadRatesAreRefused) {
    ManualClock clock;
    FramePacer pacer(clock, 30);
    pacer.start();
    EXPECT_NEAR(pacer.endFrame(), INTERVAL, 1e-9);
    clock.advance(INTERVAL);
    pacer.setFrameRate(60);
    EXPECT_NEAR(pacer.endFrame(), 1000.0 / 60, 1e-9);
    for (double bad : {0.0, -30.0, std::nan("")}) {
        pacer.setFrameRate(bad);
        EXPECT_NEAR(pacer.frameIntervalMs(), 1000.0 / 60, 1e-9) << bad;
    }
}

TEST(FramePacer, FixedStepAdvancesTheClockByExactlyOneThirtiethWithoutSleeping) {
    ManualClock clock(250);
    FramePacer pacer(clock);
    EXPECT_TRUE(pacer.fixedStep());
    pacer.setFrameRate(60);   // the step stays 1/30 s, so runs repeat whatever the stage asks
    for (int i = 1; i <= 300; ++i) {
        EXPECT_EQ(pacer.endFrame(), 0);
        EXPECT_NEAR(clock.nowMs(), 250 + i * (1000.0 / 30.0), 1e-6);
    }
}
