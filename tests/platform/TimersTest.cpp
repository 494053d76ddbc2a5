/*
 * Drives Timers from a ManualClock, so time moves just when a test moves it and every result is
 * exact. Setting a timer runs nothing; callbacks run inside update, which compares the clock with
 * the planned times. The tests pin down the firing order, changes made from within callbacks, the
 * fixed grid of intervals and what is left after a callback throws.
 */
#include "platform/Timers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using platform::ManualClock;
using platform::Timers;

namespace {

// The clock is declared before the timers because members are built in that order and timers is
// constructed from it. The string fired collects one letter per callback, so it shows order and
// number at once.
struct TimersTest : ::testing::Test {
    ManualClock clock;
    Timers timers{clock};
    std::string fired;

    std::function<void()> mark(char c) { return [this, c] { fired += c; }; }
    // Timers do not notice the clock moving; without the update nothing would fire.
    void step(double ms) { clock.advance(ms); timers.update(); }
};

} // namespace

TEST_F(TimersTest, FireEarliestFirstAndTiesInTheOrderSet) {
    timers.setTimeout(300, mark('c'));
    timers.setTimeout(100, mark('a'));
    timers.setInterval(200, mark('I'));
    timers.setTimeout(200, mark('b'));   // same time as the interval, set after it
    timers.setTimeout(-5, mark('0'));    // negative delays mean now
    // A delay that is not a number counts as now as well, and keeps its place behind the timer set
    // before it.
    timers.setTimeout(std::numeric_limits<double>::quiet_NaN(), mark('n'));
    step(0);
    EXPECT_EQ(fired, "0n");
    step(99);
    EXPECT_EQ(fired, "0n") << "nothing fires before it is due";
    step(1000);
    EXPECT_EQ(fired, "0naIbc") << "one late update runs everything due, earliest first, the interval once";
    EXPECT_EQ(timers.active(), 1u) << "only the interval is left";
}

TEST_F(TimersTest, CallbacksSetAndCancelTimersDuringUpdate) {
    // The callbacks capture these by reference and read them when they run, so victim can get its
    // id after the callback that cancels it was set.
    Timers::Id self = 0, victim = 0;
    self = timers.setInterval(10, [&] { fired += 'S'; timers.cancel(self); });
    timers.setTimeout(10, [&] {
        fired += 'A';
        timers.cancel(victim);                  // due in this same update, must not run
        timers.setTimeout(0, mark('z'));        // set during update: waits for the next one
    });
    victim = timers.setTimeout(10, mark('V'));
    timers.cancel(12345);                       // unknown ids are ignored
    step(10);
    EXPECT_EQ(fired, "SA");
    // The one left is z: the interval and the victim are cancelled, and the one-shot A is spent.
    EXPECT_EQ(timers.active(), 1u);
    step(0);
    EXPECT_EQ(fired, "SAz");
    step(100);
    EXPECT_EQ(fired, "SAz") << "the interval that cancelled itself stays cancelled";
    EXPECT_EQ(timers.active(), 0u);
}

TEST_F(TimersTest, IntervalKeepsItsGridOverManyPeriods) {
    // A period that is no whole number of frames: 1000/7 ms, driven by 30 fps frames.
    const double period = 1000.0 / 7, frame = 1000.0 / 30;
    int count = 0;
    std::vector<double> at;
    timers.setInterval(period, [&] { ++count; at.push_back(clock.nowMs()); });
    const int frames = 30 * 600;   // ten minutes
    for (int i = 1; i <= frames; ++i) {
        // The time is computed from the frame number, not summed up, so rounding errors do not
        // build up over the 18000 frames.
        clock.set(i * frame);
        timers.update();
    }
    int plannedByNow = 0;
    while ((plannedByNow + 1) * period <= clock.nowMs()) ++plannedByNow;
    EXPECT_EQ(count, plannedByNow) << "no period lost or doubled";
    // Ten minutes hold 600000 / (1000 / 7) = 4200 periods. The last ends right on the final frame,
    // where rounding may put it on either side, hence 4199.
    EXPECT_GE(count, 4199);
    for (size_t k = 0; k < at.size(); ++k) {
        const double planned = (k + 1) * period;
        ASSERT_GE(at[k], planned - 1e-6) << "firing " << k << " came early";
        // A frame is shorter than the period, so each firing belongs to the first frame at or
        // after its planned time and is less than one frame late.
        ASSERT_LT(at[k], planned + frame) << "firing " << k << " drifted late";
    }
}

TEST_F(TimersTest, LongStallFiresOnceAndSkipsMissedPeriods) {
    int count = 0;
    timers.setInterval(100, [&] { ++count; });
    // The periods from 100 to 10000 have all passed, a hundred of them, and give a single call.
    step(10050);
    EXPECT_EQ(count, 1) << "no burst after a stall";
    step(0);
    EXPECT_EQ(count, 1);
    step(49);   // 10099
    EXPECT_EQ(count, 1);
    step(1);    // 10100: back on the planned grid, not 10050 + 100
    EXPECT_EQ(count, 2);
    step(100);
    EXPECT_EQ(count, 3);
}

TEST_F(TimersTest, ZeroPeriodIntervalFiresOncePerUpdate) {
    int count = 0;
    timers.setInterval(0, [&] { ++count; });
    // The clock stands still, so the interval is due again at once; one call per update is what
    // lets update return.
    for (int i = 0; i < 3; ++i) timers.update();
    EXPECT_EQ(count, 3);
}

TEST_F(TimersTest, ThrowingCallbackLosesNoOtherTimer) {
    // The main loop catches what a callback throws; the timers due after it run on the next update.
    int ticks = 0;
    // All three are due at 10 and run in the order set. Each exception ends its update, so it
    // takes three updates to get through them.
    timers.setTimeout(10, [] { throw std::runtime_error("boom"); });
    timers.setInterval(10, [&] { ++ticks; throw std::runtime_error("again"); });
    timers.setTimeout(10, mark('c'));
    clock.advance(10);
    EXPECT_THROW(timers.update(), std::runtime_error);
    // These are the interval, which has not run yet, and the timer for c.
    EXPECT_EQ(timers.active(), 2u) << "the one-shot that threw is gone";
    EXPECT_THROW(timers.update(), std::runtime_error);
    EXPECT_EQ(ticks, 1);
    timers.update();
    EXPECT_EQ(fired, "c");
    EXPECT_EQ(ticks, 1) << "the interval was rescheduled before its callback threw";
    // The clock reaches 20, the interval's second planned time, so its earlier exception did not
    // cancel it.
    EXPECT_THROW(step(10), std::runtime_error);
    EXPECT_EQ(ticks, 2);
}
