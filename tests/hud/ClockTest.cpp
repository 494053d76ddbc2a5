/*
 * Checks the dial's geometry, the turning of its hand and the rule for showing its stars. The hand
 * is tested through its tip, found by applying its layout transform to its end point, so size and
 * rotation are checked together. setBPZ comes first where time matters, as the speed depends on
 * it.
 */
#include "hud/Clock.h"

#include "support/HudHarness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quadrel {
namespace {

double R(double v) { return std::floor(v + 0.5); }

// The hand's tip in the dial's coordinates.
ui::Point tip(const Clock& clock) { return ui::apply(clock.hand()->layoutTransform(), clock.hand()->to()); }

TEST(Clock, DialIsAHundredUnitsSquareCentredOnItsPoint) {
    auto clock = std::make_shared<Clock>();
    EXPECT_EQ(clock->width(), 200) << "until the first rescale";
    clock->setCenterX(300.4);
    EXPECT_EQ(clock->x(), R(300.4 - 100));
    for (const double s : {1.0, 0.5625, 1.5}) {
        clock->setCenterY(200.5);
        // The centre is kept unrounded and the corner worked out anew from the rounded size: at
        // 0.5625 the size is R(56.25) = 56, x is R(272.4) = 272 and y is R(172.5) = 173.
        clock->rescale(s);
        EXPECT_EQ(clock->width(), R(100 * s));
        EXPECT_EQ(clock->height(), R(100 * s));
        EXPECT_EQ(clock->x(), R(300.4 - R(100 * s) / 2));
        EXPECT_EQ(clock->y(), R(200.5 - R(100 * s) / 2));
        EXPECT_EQ(clock->hand()->from(), (ui::Point{R(50 * s), R(50 * s)}));
        EXPECT_EQ(clock->hand()->to().x, R(50 * s));
    }
}

TEST(Clock, HandTurnsClockwiseOnceEveryEighteenSecondsPerPad) {
    HudHarness h;
    auto clock = std::make_shared<Clock>();
    clock->rescale(1);
    clock->setBPZ(40);
    const ui::Point start = tip(*clock);
    EXPECT_EQ(start, (ui::Point{50, 10})) << "straight up";
    struct Case {
        double secs;
        ui::Point tip;
    };
    // With 40 pads a turn takes 18 * 40 = 720 s, so 180 s is a quarter, and 900 s shows the same
    // place after a full turn.
    const Case cases[] = {{0, {50, 10}},       {18 * 40 / 4.0, {90, 50}}, {9 * 40, {50, 90}},
                          {18 * 40, {50, 10}}, {720 + 180, {90, 50}}};
    for (const Case& c : cases) {
        clock->setTime(c.secs);
        const ui::Point p = tip(*clock);
        EXPECT_NEAR(p.x, c.tip.x, 1e-9) << c.secs << " s";
        EXPECT_NEAR(p.y, c.tip.y, 1e-9) << c.secs << " s";
    }
    // The transform is replaced, not added to.
    clock->setTime(180);
    // Adding the second quarter turn would bring the tip to x 50.
    clock->setTime(180);
    EXPECT_NEAR(tip(*clock).x, 90, 1e-9);
    // A pad count that would stop or break the hand is refused.
    clock->setBPZ(0);
    EXPECT_EQ(clock->bpz(), 40);
    EXPECT_EQ(h.log.size(), 1u);
}

TEST(Clock, StarsShowBlinkInTheirLastHalfMinuteAndGo) {
    auto clock = std::make_shared<Clock>();
    clock->setBPZ(10);
    struct Case {
        uint32_t star;
        double playSeconds;
        bool finished;
        bool shownOn, shownOff;  // at a wall time in the blink's on and off half
    };
    // With 10 pads star n goes at 60 * (n + 1) s and blinks in the 30 s before. Finishing stops
    // the blinking but does not save a star past its limit.
    const Case cases[] = {
        {0, 0, false, true, true},       {0, 29.999, false, true, true}, {0, 30, false, true, false},
        {0, 59.999, false, true, false}, {0, 60, false, false, false},   {1, 60, false, true, true},
        {1, 90, false, true, false},     {1, 120, false, false, false},  {2, 179, false, true, false},
        {2, 180, false, false, false},   {0, 45, true, true, true},      {0, 60, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "star " << c.star << " at " << c.playSeconds << " s"
                                        << (c.finished ? ", finished" : ""));
        EXPECT_EQ(clock->starShown(c.star, c.playSeconds * 1000, c.finished, 40999), c.shownOn);
        EXPECT_EQ(clock->starShown(c.star, c.playSeconds * 1000, c.finished, 41000), c.shownOff);
    }
}

} // namespace
} // namespace quadrel
