/*
 * Checks easing functions as plain calls with progress, start value and change, without a tween
 * running. A table of values worked out by hand feeds one parameterised test. Two more tests cover
 * the ends of the curves: ordinary easings must land on start plus change, while a bump swings to
 * its extreme and comes back to its start.
 */
#include "support/TestNames.h"
#include "tween/Bump.h"
#include "tween/Cubic.h"
#include "tween/Linear.h"
#include "tween/Quad.h"
#include "tween/Quart.h"
#include "tween/Sine.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quadrel;

namespace {

struct EaseCase {
    const char* name;
    EaseFunction ease;
    double t;
    double expected; // for start 2 and change 8
};

// Sine and cosine of 45 degrees, which the sine easings reach at half time: easeIn gives 2 + 8 *
// (1 - S) = 10 - 8 * S.
const double S = std::sqrt(0.5);

// Values worked out by hand from Penner's equations with duration 1, start 2, change 8.
const EaseCase EASE_CASES[] = {
    {"Linear.easeNone", Linear::easeNone, 0.25, 4},
    {"Quad.easeIn", Quad::easeIn, 0.5, 4},
    {"Quad.easeOut", Quad::easeOut, 0.5, 8},
    {"Quad.easeInOut first half", Quad::easeInOut, 0.25, 3},
    {"Quad.easeInOut second half", Quad::easeInOut, 0.75, 9},
    {"Cubic.easeIn", Cubic::easeIn, 0.5, 3},
    {"Cubic.easeOut", Cubic::easeOut, 0.5, 9},
    {"Cubic.easeInOut", Cubic::easeInOut, 0.25, 2.5},
    {"Cubic.easeInOut late", Cubic::easeInOut, 0.75, 9.5},
    {"Quart.easeIn", Quart::easeIn, 0.5, 2.5},
    {"Quart.easeOut", Quart::easeOut, 0.5, 9.5},
    {"Quart.easeInOut", Quart::easeInOut, 0.75, 9.75},
    {"Sine.easeIn", Sine::easeIn, 0.5, 10 - 8 * S},
    {"Sine.easeOut", Sine::easeOut, 0.5, 2 + 8 * S},
    {"Sine.easeInOut", Sine::easeInOut, 0.5, 6},
    {"Bump 5 at half", Bump::GetBump(5), 0.5, 5},
    {"Bump 5 at quarter", Bump::GetBump(5), 0.25, 3.5},
    {"Bump 5 at end", Bump::GetBump(5), 1, 2},
};

class Easing : public testing::TestWithParam<EaseCase> {};

TEST_P(Easing, GivesPennerValue) {
    const auto& c = GetParam();
    EXPECT_NEAR(c.ease(c.t, 2, 8), c.expected, 1e-12) << c.name;
}

INSTANTIATE_TEST_SUITE_P(AllFunctions, Easing, testing::ValuesIn(EASE_CASES), platform::TestNames());

TEST(Easing, EveryNonBumpEasingRunsFromStartToEnd) {
    const EaseFunction all[] = {Linear::easeNone, Quad::easeIn,   Quad::easeOut,  Quad::easeInOut,
                                Cubic::easeIn,    Cubic::easeOut, Cubic::easeInOut, Quart::easeIn,
                                Quart::easeOut,   Quart::easeInOut, Sine::easeIn, Sine::easeOut,
                                Sine::easeInOut};
    for (const auto& f : all) {
        // The third argument is a change, not an end value: from -3 with change 7 the curve must
        // end at 4.
        EXPECT_NEAR(f(0, -3, 7), -3, 1e-12);
        EXPECT_NEAR(f(1, -3, 7), 4, 1e-12);
    }
}

TEST(Easing, ButtonPulseBumpReachesItsExtremeAndReturns) {
    // The argument is the extreme value itself, not an offset from the start: from 1 the bump
    // rises by 0.2.
    auto bump = Bump::GetBump(1.2);
    EXPECT_DOUBLE_EQ(bump(0.5, 1, 0), 1.2);
    EXPECT_NEAR(bump(1, 1, 0), 1, 1e-12);
    EXPECT_NEAR(bump(1, 1, 99), 1, 1e-12) << "a bump ignores the change";
}

} // namespace
