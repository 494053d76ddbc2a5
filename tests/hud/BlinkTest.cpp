/*
 * Checks the blink rule on its own and then through the stars and floor icons that follow it.
 * Everything is driven by one wall clock, so the icons agree because they read the same time,
 * whenever each began to blink.
 */
#include "hud/Blink.h"

#include "hud/Clock.h"
#include "hud/Floor.h"
#include "hud/Star.h"
#include "support/HudHarness.h"

#include <gtest/gtest.h>

namespace quadrel {
namespace {

TEST(Blink, OneSecondOnOneSecondOffByTheWallClock) {
    // Times below zero must round down: -1 lies in second -1, which is odd and off, while division
    // towards zero would make it second 0 and on.
    const std::pair<int64_t, bool> cases[] = {{0, true},     {999, true},  {1000, false}, {1999, false},
                                              {2000, true},  {40999, true}, {41000, false}, {-1, false},
                                              {-1001, true}};
    for (const auto& [ms, on] : cases) EXPECT_EQ(Blink::On(ms), on) << ms;
}

TEST(Blink, ClockStarsAndFloorIconsBlinkTogetherFrameByFrame) {
    HudHarness h;
    auto clock = std::make_shared<Clock>();
    clock->setBPZ(10);
    auto star = std::make_shared<Star>();
    auto floor = std::make_shared<Floor>(h.clock);
    const double startMs = h.clock.nowMs();
    int changes = 0;
    bool last = true;
    // 40 s into the play the first star (limit 60 s) blinks; the gauge holds two pads.
    for (int frame = 0; frame < 150; ++frame) {
        h.frame(33);
        // Stays between 40 and 45 s, short of the star's limit, so each change comes from
        // blinking.
        const double playMs = 40000 + h.clock.nowMs() - startMs;
        star->setVisible(clock->starShown(0, playMs, false, h.clock.millis()));
        floor->setVisiblePads(2);
        EXPECT_EQ(star->visible(), floor->floors()[0]->visible()) << "frame " << frame;
        EXPECT_EQ(floor->floors()[0]->visible(), floor->floors()[1]->visible());
        changes += star->visible() != last;
        last = star->visible();
    }
    EXPECT_GE(changes, 4) << "about five seconds of one-second halves";
}

} // namespace
} // namespace quadrel
