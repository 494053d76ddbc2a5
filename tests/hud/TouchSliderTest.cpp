#include "hud/TouchSlider.h"

#include "hud/GFX.h"
#include "hud/SkinPictures.h"
#include "support/ControlStage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace quadrel {
namespace {

// A slider centred on x 400 with its top notch at y 100 and its bottom notch at y 500 of the
// stage, at scale 1: 170 x 570 at (315, 15). With 5 notches they lie 100 pixels apart, notch i
// centred on stage y 500 - 100 i.
class TouchSliderTest : public testing::Test {
protected:
    TouchSliderTest() {
        slider->setId("pieces");
        slider->setCenterX(400);
        slider->setVert(100, 500);
        slider->rescale(1);
        stage.add(slider);
        stage.listen(TouchSlider::CHANGED);
    }
    static double notchY(uint32_t i) { return 500 - 100.0 * i; }
    bool starsShown() const {
        for (const auto& s : slider->_star)
            if (!s->visible()) return false;
        return true;
    }

    ControlStage stage;
    const std::shared_ptr<TouchSlider> slider = std::make_shared<TouchSlider>();
};

TEST(TouchSlider, IsMadeAtItsDesignSizeWithFiveNotches) {
    TouchSlider slider;
    EXPECT_EQ(slider.width(), 170);
    EXPECT_EQ(slider.height(), 600);
    EXPECT_EQ(slider.numPoints(), 5u);
    EXPECT_EQ(slider.value(), 0u);
    EXPECT_EQ(slider.defaultValue(), 0u);
}

TEST_F(TouchSliderTest, ReachesHalfItsWidthBeyondBothEndNotches) {
    EXPECT_EQ(slider->x(), 315);
    EXPECT_EQ(slider->y(), 15);
    EXPECT_EQ(slider->width(), 170);
    EXPECT_EQ(slider->height(), 570);
    // At half the size: width even(85) = 86, x R(357), y R(100 - 43), height R(543) - 57.
    slider->rescale(0.5);
    EXPECT_EQ(slider->width(), 86);
    EXPECT_EQ(slider->x(), 357);
    EXPECT_EQ(slider->y(), 57);
    EXPECT_EQ(slider->height(), 486);
    // Centring vertically keeps the distance of the end notches.
    slider->setCenterY(200);
    EXPECT_EQ(slider->y(), -43);            // R(0 - 43): the end notches at 0 and 400
    EXPECT_EQ(slider->height(), 486);
}

TEST_F(TouchSliderTest, LaysOutItsPartsAlongTheTrack) {
    const auto& bar = *slider->_bar;
    EXPECT_EQ(bar.x(), 80);
    EXPECT_EQ(bar.y(), 80);
    EXPECT_EQ(bar.width(), 10);
    EXPECT_EQ(bar.height(), 410);
    const auto& back = *slider->_background;
    EXPECT_EQ(back.x(), 12);
    EXPECT_EQ(back.width(), 146);
    EXPECT_EQ(back.height(), 546);
    // Notch i at pos(i) = (4 - i) x 100, plus half the width, less half the notch.
    for (uint32_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(slider->_points[i]->visible()) << i;
        EXPECT_EQ(slider->_points[i]->y(), 400 - 100.0 * i + 85 - 16) << i;
        EXPECT_EQ(slider->_points[i]->x(), 69) << i;
    }
    for (uint32_t i = 5; i < 10; ++i) EXPECT_FALSE(slider->_points[i]->visible()) << i;
    EXPECT_EQ(slider->_button->width(), 94);
    EXPECT_EQ(slider->_button->height(), 52);
    EXPECT_EQ(slider->_button->x(), 38);
    EXPECT_EQ(slider->_button->y(), 400 + 85 - 26);
    // The default marks beside notch 0 (y0 = 485), 32 pixels each; the stars over them.
    EXPECT_EQ(slider->_exp[0]->width(), 32);
    EXPECT_DOUBLE_EQ(slider->_exp[0]->x(), 80 - 1.2 * 32);
    EXPECT_DOUBLE_EQ(slider->_exp[1]->x(), 80 - 1.533 * 32);
    EXPECT_DOUBLE_EQ(slider->_exp[0]->y(), 485 - 0.33 * 32);
    EXPECT_DOUBLE_EQ(slider->_exp[1]->y(), 485 + 0.5 * 32);
    EXPECT_DOUBLE_EQ(slider->_exp[2]->y(), 485 + 1.33 * 32);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(slider->_star[i]->x(), slider->_exp[i]->x());
        EXPECT_EQ(slider->_star[i]->y(), slider->_exp[i]->y());
        EXPECT_EQ(slider->_star[i]->width(), 32);
    }
    // Icons beside the bar, at the bottom and the top notch.
    EXPECT_EQ(slider->_icon1->x(), 90);
    EXPECT_EQ(slider->_icon1->y(), 570 - 85 - 43);
    EXPECT_EQ(slider->_icon2->y(), 85 - 43);
    EXPECT_EQ(slider->_icon2->width(), 86);
}

TEST_F(TouchSliderTest, IconsShowOnlyOnceGiven) {
    EXPECT_FALSE(slider->_icon1->visible());
    slider->setIcon1(SkinPictures::Get(GFX::StarGoldImage()));
    EXPECT_TRUE(slider->_icon1->visible());
    EXPECT_FALSE(slider->_icon2->visible());
    slider->setIcon1(nullptr);
    EXPECT_FALSE(slider->_icon1->visible());
}

TEST_F(TouchSliderTest, APressAndItsClickOnTheSamePlaceSendChangedOnce) {
    stage.click(400, notchY(3) + 20);
    EXPECT_EQ(slider->value(), 3u);
    EXPECT_EQ(stage.heard(), std::vector<std::string>{"changed@pieces"});
    // Laid out again: the knob stands on notch 3.
    EXPECT_EQ(slider->_button->y(), 100 + 85 - 26);
}

TEST_F(TouchSliderTest, DraggingChoosesEachNotchOnTheWayOnce) {
    stage.press(400, notchY(0));
    stage.move(400, notchY(0) - 30);
    stage.move(400, notchY(1) + 10);
    stage.move(400, notchY(2) - 40);
    stage.move(400, notchY(4));
    stage.move(400, 20); // beyond the top notch the top one holds
    stage.release(400, 20);
    EXPECT_EQ(slider->value(), 4u);
    EXPECT_EQ(stage.heard().size(), 3u); // notch 1, 2, then 4
}

TEST_F(TouchSliderTest, MovesChooseOnlyWhilePressedOnItAndOverIt) {
    stage.move(400, notchY(2)); // no button
    stage.press(100, notchY(2));
    stage.move(400, notchY(2)); // pressed elsewhere
    stage.release(400, notchY(2));
    EXPECT_EQ(slider->value(), 0u);

    stage.press(400, notchY(1));
    stage.move(600, notchY(1));
    stage.release(600, notchY(1)); // released outside: still pressed on it
    EXPECT_EQ(slider->value(), 1u);
    stage.press(600, notchY(3));
    stage.move(400, notchY(3));
    EXPECT_EQ(slider->value(), 3u);
}

TEST_F(TouchSliderTest, WithOneNotchNothingIsEverChosen) {
    slider->setNumPoints(1);
    EXPECT_EQ(slider->_points[0]->y(), 200 + 85 - 16); // the middle of the 400-pixel track
    EXPECT_EQ(slider->_button->y(), 200 + 85 - 26);
    EXPECT_FALSE(slider->_points[1]->visible());
    for (double y : {notchY(0), notchY(2), notchY(4)}) stage.click(400, y);
    EXPECT_EQ(slider->value(), 0u);
    EXPECT_TRUE(stage.heard().empty());
}

// A track of no length (top and bottom notch on one line) leaves the slider as high as it is
// wide: every notch and the knob sit in its middle, and a press there chooses nothing.
TEST_F(TouchSliderTest, ATrackOfNoLengthNeverDividesByIt) {
    slider->setVert(300, 300);
    slider->rescale(1);
    ASSERT_EQ(slider->height(), slider->width());
    for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(slider->_points[i]->y(), 85 - 16) << "notch " << i;
    EXPECT_EQ(slider->_button->y(), 85 - 26);
    for (double y : {250.0, 300.0, 350.0}) stage.click(400, y);
    stage.press(400, 260);
    stage.move(400, 340);
    stage.release(400, 340);
    EXPECT_EQ(slider->value(), 0u);
    EXPECT_TRUE(stage.heard().empty());
}

TEST_F(TouchSliderTest, ADefaultBeyondTheCountRaisesTheCount) {
    slider->setDefault(7);
    EXPECT_EQ(slider->numPoints(), 8u);
    EXPECT_EQ(slider->value(), 7u);
    EXPECT_EQ(slider->defaultValue(), 7u);
    EXPECT_TRUE(starsShown());
    EXPECT_TRUE(slider->_points[7]->visible());
    slider->setDefault(2); // the count never shrinks
    EXPECT_EQ(slider->numPoints(), 8u);
}

TEST_F(TouchSliderTest, NoNotchBeyondTheTenth) {
    slider->setNumPoints(12);
    EXPECT_EQ(slider->numPoints(), 10u);
    slider->setDefault(15);
    EXPECT_EQ(slider->defaultValue(), 9u);
}

TEST_F(TouchSliderTest, TheStarsShowOnlyWhileTheDefaultIsSelected) {
    slider->setDefault(2);
    EXPECT_TRUE(starsShown());
    stage.click(400, notchY(4));
    EXPECT_FALSE(slider->_star[0]->visible());
    EXPECT_FALSE(slider->_star[2]->visible());
    stage.click(400, notchY(2));
    EXPECT_TRUE(starsShown());
    // The marks stay at the default notch whatever is selected: y0 = pos(2) + 85.
    EXPECT_DOUBLE_EQ(slider->_exp[1]->y(), 200 + 85 + 16);
}

} // namespace
} // namespace quadrel
