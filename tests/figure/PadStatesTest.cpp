// The five eased states of a pad over time (on and off ramps, a switch-off
// in the middle of a ramp, the special's restart), and the wire colour,
// thickness and alphas that each state and their mixes give.
#include "figure/PadStates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "figure/FigureConstants.h"
#include "support/TestNames.h"

namespace quadrel {
namespace {

constexpr double THICKNESS = FigureConstants::DefaultWireThickness;
constexpr uint32_t CELL_COLOR = 0xFF4040;  // the first palette colour

// Smoothstep: 0 at 0, 0.15625 at a quarter, 0.5 at half and 1 at 1, flat at both ends. It holds
// only for shares from 0 to 1; ease(3) would be -27, so the callers treat a share of 1 or more on
// their own.
double ease(double s) { return 3 * s * s - 2 * s * s * s; }

// A sine with a period of 2 s, shifted into 0 to 1: a half at time 0, 1 at 0.5 s, 0 at 1.5 s and 1
// again at 2.5 s.
double tutorialPulse(double t) { return (1 + std::sin(std::numbers::pi * t)) / 2; }

// One row for each state that is a plain on/off switch; the special takes an age, a life and a
// colour and has its own test. The on and off ramps are in seconds. The pulse is read from the
// states themselves because the tutorial's depends on its running clock.
struct Ramped {
    const char* name;
    std::function<void(PadStates&, bool)> set;
    std::function<double(const PadStates::Weights&)> weight;
    double on, off;
    std::function<double(const PadStates&)> pulse;  // the pulse the weight is multiplied by
};

const Ramped RAMPED[] = {
    {"highlighted", [](PadStates& s, bool v) { s.setHighlighted(v); }, [](const auto& w) { return w.H; }, 0.25, 1,
     [](const PadStates&) { return 1.0; }},
    {"tutorial", [](PadStates& s, bool v) { s.setTutorial(v); }, [](const auto& w) { return w.U; }, 0.5, 1,
     [](const PadStates& s) { return tutorialPulse(s.tutorialTime()); }},
    {"transparent", [](PadStates& s, bool v) { s.setTransparent(v); }, [](const auto& w) { return w.T; }, 0.25, 1,
     [](const PadStates&) { return 1.0; }},
    {"invisible", [](PadStates& s, bool v) { s.setInvisible(v); }, [](const auto& w) { return w.I; }, 0, 0.8,
     [](const PadStates&) { return 1.0; }},
};

// A clock of 100 lies far beyond the longest ramp of 1 s, so a new pad counts as having finished
// fading out and shows its plain look from the first frame.
TEST(PadStates, EveryStateStartsSettledAndOff) {
    const PadStates s;
    const auto w = s.weights();
    EXPECT_EQ(w.T + w.I + w.H + w.U + w.X, 0);
    EXPECT_EQ(s.highlightedTime(), 100);
    EXPECT_EQ(s.extraTime(), 100);
    const auto look = s.look(CELL_COLOR, THICKNESS);
    EXPECT_EQ(look.wireColor, FigureConstants::WireDefaultColor);
    EXPECT_EQ(look.wireThickness, THICKNESS);
    EXPECT_EQ(look.wireAlpha, 1);
    EXPECT_EQ(look.faceAlpha, 1);
}

class PadStateRamp : public testing::TestWithParam<Ramped> {};

TEST_P(PadStateRamp, EasesInOverItsOnRampAndOutOverItsOffRamp) {
    const Ramped& r = GetParam();
    PadStates s;
    r.set(s, true);
    // Along the on ramp: 0, a quarter, half, the end, long after.
    for (const double share : {0.0, 0.25, 0.5, 1.0, 3.0}) {
        // Each share is measured on a fresh copy, so the steps do not add up and every sample
        // starts from the moment of the switch.
        PadStates at = s;
        at.advance(r.on * share);
        // An on ramp of 0 has full weight even at time 0, where the share says nothing.
        const double expected = r.on <= 0 || share >= 1 ? 1.0 : ease(share);
        EXPECT_NEAR(r.weight(at.weights()), expected * r.pulse(at), 1e-12) << "on, share " << share;
    }
    // Ten seconds past the ramp's end, so the switch-off is tested from a settled state.
    s.advance(r.on + 10);
    r.set(s, false);
    for (const double share : {0.0, 0.25, 0.5, 1.0, 3.0}) {
        PadStates at = s;
        at.advance(r.off * share);
        // The off ramp is the same curve turned over: at a quarter of it the weight is 1 - 0.15625
        // = 0.84375, before the pulse.
        const double expected = share >= 1 ? 0.0 : 1 - ease(share);
        EXPECT_NEAR(r.weight(at.weights()), expected * r.pulse(at), 1e-12) << "off, share " << share;
    }
}

INSTANTIATE_TEST_SUITE_P(States, PadStateRamp, testing::ValuesIn(RAMPED), platform::TestNames());

TEST(PadStates, SwitchedOffMidRampFadesFromFullWeight) {
    PadStates s;
    s.setHighlighted(true);
    s.advance(0.1);
    // 0.1 s is 0.4 of the 0.25 s ramp, which eases to 0.48 - 0.128 = 0.352. The switch-off below
    // lifts this to 1 and does not fade on from 0.352.
    EXPECT_NEAR(s.weights().H, ease(0.4), 1e-12);
    s.setHighlighted(false);
    EXPECT_EQ(s.weights().H, 1) << "the off ramp starts at full weight";
    s.advance(0.5);
    EXPECT_NEAR(s.weights().H, 0.5, 1e-12);
    s.advance(0.5);
    EXPECT_EQ(s.weights().H, 0);
}

TEST(PadStates, SettingTheSameValueKeepsTheRampGoing) {
    PadStates s;
    // A switch-off that restarted the clock here would start an off ramp at full weight, and a
    // visible pad would vanish and fade back in.
    s.setInvisible(false);
    EXPECT_EQ(s.invisibleTime(), 100) << "off was already off";
    s.setTransparent(true);
    s.advance(0.125);
    s.setTransparent(true);
    EXPECT_EQ(s.transparentTime(), 0.125);
}

TEST(PadStates, SpecialAlwaysRestartsAtItsAgeAndPulsesFasterTowardsItsEnd) {
    PadStates s;
    s.setSpecial(3, 12, 0xFF0000);
    EXPECT_EQ(s.extraTime(), 3);
    auto pulseAt = [](double t, double life) {
        // The rate climbs from 0.5 at time 0 to 2 at the end of the life: at 3 of 12 it is 1.5 *
        // 0.015625 + 0.5 = 0.5234, at 11 of 12 about 1.655.
        const double f = 1.5 * std::pow(t / life, 3) + 0.5;
        return (1 + std::sin(2 * std::numbers::pi * t * f)) / 2;
    };
    EXPECT_NEAR(s.weights().X, pulseAt(3, 12), 1e-12) << "a special under way enters at full weight";
    s.advance(8);
    EXPECT_NEAR(s.weights().X, pulseAt(11, 12), 1e-12);
    // Unlike the switched states, where the same value leaves the clock alone, the same special
    // sets it back from 11 to 3.
    s.setSpecial(3, 12, 0xFF0000);
    EXPECT_EQ(s.extraTime(), 3) << "setting the special again restarts it at its age";

    // A fresh special ramps in over 1 s.
    PadStates fresh;
    fresh.setSpecial(0, 12, 0xFF0000);
    fresh.advance(0.5);
    // Half of the 1 s ramp eases to 0.5, which multiplies the pulse.
    EXPECT_NEAR(fresh.weights().X, 0.5 * pulseAt(0.5, 12), 1e-12);

    // Cleared: the clock restarts at 0 with a life of 1 and black, fading out over 1 s.
    s.clearSpecial();
    EXPECT_EQ(s.extraTime(), 0);
    EXPECT_EQ(s.extraLifeTime(), 1);
    EXPECT_EQ(s.extraColor(), 0u);
    // The fade starts at full weight, but the sine is 0 at time 0, so the weight of X is 0.5 here.
    EXPECT_NEAR(s.weights().X, pulseAt(0, 1), 1e-12);
    s.advance(0.5);
    EXPECT_NEAR(s.weights().X, 0.5 * pulseAt(0.5, 1), 1e-12);
    s.advance(0.5);
    EXPECT_EQ(s.weights().X, 0);
}

TEST(PadStates, SpecialWithoutALifeDoesNotBreakThePulse) {
    PadStates s;
    // An age of 2 over a life of 0 is infinite in floating point, and the sine of infinity is not
    // a number; unchecked, that would spread into the wire thickness.
    s.setSpecial(2, 0, 0xFF0000);
    const auto look = s.look(CELL_COLOR, THICKNESS);
    EXPECT_TRUE(std::isfinite(look.wireThickness));
}

struct LookCase {
    const char* name;
    std::function<void(PadStates&)> make;
    uint32_t color;
    double thickness, wireAlpha, faceAlpha;
};

// Times chosen for full weights: the tutorial pulse peaks at 2.5 s and is gone at 1.5 s; a special of a very
// long life pulses at 0.5 per second and peaks at 2.5 s too.
void specialAtItsPeak(PadStates& s) { s.setSpecial(2.5, 1e12, 0x00FF00); }

// Highlight, tutorial and special each add their weight times the base thickness, so two at full
// weight give three times the base. Colour weights that sum to more than 1 are divided by the sum:
// highlighted and transparent mix 0x50 and 0xFF half and half, (80 + 255) / 2 = 167.5, floored to
// 0xA7. A full special hides the highlight's colour but not its thickness. In that row the time
// advances before the special is set, as a later step would carry it past its peak.
const LookCase LOOKS[] = {
    {"highlighted", [](PadStates& s) { s.setHighlighted(true), s.advance(0.25); }, 0x505050, 2 * THICKNESS, 1, 1},
    {"half highlighted", [](PadStates& s) { s.setHighlighted(true), s.advance(0.125); }, 0x373737, 1.5 * THICKNESS,
     1, 1},
    {"tutorial at its peak", [](PadStates& s) { s.setTutorial(true), s.advance(2.5); }, 0x505050, 2 * THICKNESS, 1,
     1},
    {"tutorial at its trough", [](PadStates& s) { s.setTutorial(true), s.advance(1.5); },
     FigureConstants::WireDefaultColor, THICKNESS, 1, 1},
    {"transparent", [](PadStates& s) { s.setTransparent(true), s.advance(0.25); }, CELL_COLOR, THICKNESS, 1, 0},
    {"invisible", [](PadStates& s) { s.setInvisible(true); }, FigureConstants::WireDefaultColor, THICKNESS, 0, 0},
    {"special at its peak", specialAtItsPeak, 0x00FF00, 2 * THICKNESS, 1, 1},
    {"highlighted with a tutorial peak",
     [](PadStates& s) { s.setHighlighted(true), s.setTutorial(true), s.advance(2.5); }, 0x505050, 3 * THICKNESS, 1,
     1},
    {"highlighted under a special", [](PadStates& s) { s.setHighlighted(true), s.advance(0.25), specialAtItsPeak(s); },
     0x00FF00, 3 * THICKNESS, 1, 1},
    {"highlighted and transparent",
     [](PadStates& s) { s.setHighlighted(true), s.setTransparent(true), s.advance(0.25); }, 0xA74848, 2 * THICKNESS,
     1, 0},
};

class PadStateLook : public testing::TestWithParam<LookCase> {};

TEST_P(PadStateLook, WireColourThicknessAndAlphas) {
    const LookCase& c = GetParam();
    PadStates s;
    c.make(s);
    const auto look = s.look(CELL_COLOR, THICKNESS);
    EXPECT_EQ(look.wireColor, c.color) << std::hex << look.wireColor;
    EXPECT_NEAR(look.wireThickness, c.thickness, 1e-12);
    EXPECT_EQ(look.wireAlpha, c.wireAlpha);
    EXPECT_EQ(look.faceAlpha, c.faceAlpha);
}

INSTANTIATE_TEST_SUITE_P(States, PadStateLook, testing::ValuesIn(LOOKS), platform::TestNames());

TEST(PadStates, FullHighlightUnderAnyTutorialPulseIsExactlyTheHighlightColour) {
    PadStates s;
    s.setHighlighted(true);
    s.setTutorial(true);
    // Both on ramps are over at 0.5 s, so the highlight weighs 1 and the tutorial only its pulse,
    // and the sum moves between 1 and 2.
    s.advance(0.5);
    // Two full periods of the pulse in steps of a millisecond: every weight sum above 1 divides to exactly 1.
    for (int step = 0; step < 4000; ++step) {
        // Both states share one colour, so their mix must not change it. Because channels are
        // floored, a total just below 1 would turn 0x50 into 0x4F and the wire would flicker.
        ASSERT_EQ(s.look(CELL_COLOR, THICKNESS).wireColor, FigureConstants::WireHighlightColor)
            << "tutorial time " << s.tutorialTime();
        s.advance(0.001);
    }
}

TEST(PadStates, AddScaledColorFloorsEachChannelAndCapsIt) {
    struct Case {
        uint32_t rgb, colour;
        double weight;
        uint32_t out;
    };
    // Half of 0xFF is 127.5 and gives 0x7F; 0xF0 + 0x20 is 272 and stops at 0xFF without carrying
    // into the next channel; halves of 3, 2 and 1 give 1, 1 and 0.
    const Case cases[] = {
        {0x000000, 0xFFFFFF, 0.5, 0x7F7F7F}, {0xF0F0F0, 0x202020, 1, 0xFFFFFF}, {0x000000, 0x030201, 0.5, 0x010100},
        {0x123456, 0xFFFFFF, 0, 0x123456},   {0x102030, 0x010203, 1, 0x112233},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PadStates::AddScaledColor(c.rgb, c.colour, c.weight), c.out)
            << std::hex << c.rgb << " + " << c.colour << " x " << c.weight;
}

} // namespace
} // namespace quadrel
