/*
 * Checks a vertical slider whose value runs from 0 at the bottom to 1 at the top. rescale()
 * derives the control, track and knob from the design sizes, and setValue() places the knob
 * silently. A drag turns the pointer's y into a value and sends VALUE_CHANGED. Pointer tests go
 * through a ControlStage, which delivers the input and records the events it was told to listen
 * for, so listen() has to precede the input.
 */
#include "hud/Slider.h"

#include "support/ControlStage.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace quadrel {
namespace {

struct RescaleCase {
    const char* name;
    double scale;
    double width, height, knobWidth, knobHeight, knobX;
    // GoogleTest finds this friend by argument-dependent lookup and prints the case name instead
    // of the raw bytes of the struct.
    friend void PrintTo(const RescaleCase& c, std::ostream* os) { *os << c.name; }
};

class SliderRescale : public testing::TestWithParam<RescaleCase> {};

// The expected sizes are whole pixels, so exact comparison of doubles works. The knob's x scales
// from its own design value of 18 and is not found by centring, which would give (127 - 93) / 2 =
// 17.
TEST_P(SliderRescale, SizesControlAndKnobFromTheDesignSizes) {
    const RescaleCase& c = GetParam();
    Slider slider;
    slider.rescale(c.scale);
    EXPECT_EQ(slider.width(), c.width);
    EXPECT_EQ(slider.height(), c.height);
    EXPECT_EQ(slider._slider->width(), c.knobWidth);
    EXPECT_EQ(slider._slider->height(), c.knobHeight);
    EXPECT_EQ(slider._slider->x(), c.knobX);
    // The track fills the control.
    EXPECT_EQ(slider._background->width(), c.width);
    EXPECT_EQ(slider._background->height(), c.height);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderRescale,
                         testing::Values(RescaleCase{"DesignSize", 1, 127, 416, 93, 51, 18},
                                         // R(84.67), R(277.33), R(62), R(34), R(12)
                                         RescaleCase{"TwoThirds", 2.0 / 3, 85, 277, 62, 34, 12},
                                         RescaleCase{"Double", 2, 254, 832, 186, 102, 36}),
                         platform::TestNames());

TEST(Slider, BeforeTheFirstRescaleItHasItsDesignSize) {
    Slider slider;
    EXPECT_EQ(slider.width(), 127);
    EXPECT_EQ(slider.height(), 416);
    EXPECT_EQ(slider.value(), 0);
}

TEST(Slider, WritingTheValueMovesTheKnobAndSendsNothing) {
    ControlStage stage;
    stage.listen(Slider::VALUE_CHANGED);
    auto slider = std::make_shared<Slider>();
    stage.add(slider);
    // Travel L = 416 - 2 x 30 - 51 = 305 below the top margin of 30.
    const struct {
        double value, knobY;
    } cases[] = {{0, 335}, {1, 30}, {0.5, 183}, {0.25, 259}};
    // The knob's y is R((1 - value) x 305 + 30). For 0.5 that is R(182.5) = 183, so halves round
    // up; for 0.25 it is R(258.75) = 259.
    for (const auto& c : cases) {
        slider->setValue(c.value);
        EXPECT_EQ(slider->value(), c.value);
        EXPECT_EQ(slider->_slider->y(), c.knobY) << c.value;
    }
    // After a rescale the knob is placed for the new size: m = 20, L = 277 - 40 - 34 = 203.
    slider->rescale(2.0 / 3);
    EXPECT_EQ(slider->_slider->y(), 172); // R((1 - 0.25) x 203 + 20) = R(172.25)
    slider->setValue(1);
    EXPECT_EQ(slider->_slider->y(), 20);
    EXPECT_TRUE(stage.heard().empty());
}

// A slider at (100, 20) of the stage at scale 1: the knob's centre can travel from y 75.5 (value 1)
// to 380.5 (value 0); the control spans y 20 to 436.
class SliderDrag : public testing::Test {
protected:
    // At value 0.5 the knob covers y 203 to 254 and x 118 to 211 of the stage, so a press at (160,
    // 228) lands on it.
    SliderDrag() {
        slider->setId("volume");
        slider->setPosition(100, 20);
        slider->setValue(0.5);
        stage.add(slider);
        stage.listen(Slider::VALUE_CHANGED);
    }
    ControlStage stage;
    const std::shared_ptr<Slider> slider = std::make_shared<Slider>();
};

TEST_F(SliderDrag, APressWithoutAMoveKeepsTheValue) {
    // This point is on the track above the knob. If the press itself moved the knob there, the
    // value would become (380.5 - 100) / 305, about 0.92.
    stage.press(160, 100);
    stage.release(160, 100);
    EXPECT_EQ(slider->value(), 0.5);
    EXPECT_TRUE(stage.heard().empty());
}

TEST_F(SliderDrag, TheKnobCentreFollowsThePointer) {
    stage.press(160, 228);
    // The value is (380.5 - y) / 305, which gives 0 here and 1 at y 75.5.
    stage.move(160, 380.5);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(slider->_slider->y(), 335);
    stage.move(150, 75.5);
    EXPECT_EQ(slider->value(), 1);
    stage.move(150, 136.5); // 61 of 305 below the top: 0.8
    // (380.5 - 136.5) / 305 = 0.8 has no exact double, hence the tolerance. The knob's y is
    // rounded and can be compared exactly: 0.2 x 305 + 30 = 91.
    EXPECT_NEAR(slider->value(), 0.8, 1e-12);
    EXPECT_EQ(slider->_slider->y(), 91);
    // One event per move; the press adds none.
    EXPECT_EQ(stage.heard().size(), 3u);
    EXPECT_EQ(stage.heard().front(), "valueChanged@volume");
}

TEST_F(SliderDrag, BeyondEitherEndTheValueHoldsAndEveryMoveSends) {
    stage.press(160, 228);
    stage.move(160, 25);
    // The value stays at 1 from the move before, yet this move sends as well. Listeners have to
    // expect repeated events with an unchanged value.
    stage.move(160, 30);
    EXPECT_EQ(slider->value(), 1);
    // Still inside the control, which ends at y 436, but below the lowest knob centre of 380.5, so
    // the value is held at 0.
    stage.move(160, 430);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(stage.heard().size(), 3u);
}

TEST_F(SliderDrag, AReleaseOutsideLeavesTheDragUnderWay) {
    stage.press(160, 228);
    // The control ends at x 227, so from here on the pointer is outside and the release below does
    // not reach the slider.
    stage.move(400, 228);
    stage.release(400, 228);
    EXPECT_TRUE(slider->active());
    stage.press(400, 136.5);
    stage.move(160, 136.5); // over the control with the button held again
    EXPECT_NEAR(slider->value(), 0.8, 1e-12);
    stage.release(160, 136.5);
    EXPECT_FALSE(slider->active());
    stage.move(160, 380.5); // no button: nothing
    EXPECT_NEAR(slider->value(), 0.8, 1e-12);
}

TEST_F(SliderDrag, MovesWithoutAPressOnItDoNothing) {
    stage.press(400, 228);
    stage.move(160, 380.5);
    EXPECT_EQ(slider->value(), 0.5);
    EXPECT_TRUE(stage.heard().empty());
}

TEST_F(SliderDrag, RescaleEndsTheDrag) {
    stage.press(160, 228);
    // The scale does not change, yet the call ends the drag all the same: the button is still down
    // at the next move and the value stays.
    slider->rescale(1);
    stage.move(160, 380.5);
    EXPECT_EQ(slider->value(), 0.5);
}

TEST_F(SliderDrag, ADisabledSliderIgnoresThePointer) {
    slider->setEnabled(false);
    stage.press(160, 228);
    stage.move(160, 380.5);
    EXPECT_EQ(slider->value(), 0.5);
    EXPECT_FALSE(slider->active());
}

TEST_F(SliderDrag, DrawsTheKnobOverTheTrack) {
    const auto& frame = stage.render();
    // Items come in drawing order, back to front, so the knob has to be the second one.
    ASSERT_EQ(frame.items().size(), 2u);
    EXPECT_EQ(frame.items()[0].node, slider->_background.get());
    EXPECT_EQ(frame.items()[1].node, slider->_slider.get());
    EXPECT_EQ(frame.items()[0].bounds.height, 416);
    // Bounds are in stage coordinates: the slider's x of 100 plus the knob's 18.
    EXPECT_EQ(frame.items()[1].bounds.x, 118);
    EXPECT_EQ(frame.items()[1].bounds.y, 20 + 183);
}

} // namespace
} // namespace quadrel
