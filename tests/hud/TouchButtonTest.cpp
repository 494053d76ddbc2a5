/*
 * Drives TouchButton through sizing, pointer input, its push, toggle and radio modes, and the
 * drawing of its skins. The button holds the size, mode and selected state, while its ButtonSkin
 * holds the pictures and label whose places and alphas the tests read. Size follows from design
 * width, scale and the base picture's ratio, and a set centre is applied again after a resize.
 * Pointer tests send input through a ControlStage, let frames pass so that fades can advance, and
 * then compare alphas and the recorded events.
 */
#include "hud/TouchButton.h"

#include "hud/GFX.h"
#include "hud/SkinIcons.h"
#include "hud/SkinPictures.h"
#include "hud/TouchButtonSkin.h"
#include "hud/TouchDesc2Skin.h"
#include "hud/TouchDescSkin.h"
#include "support/ControlStage.h"
#include "support/TestNames.h"
#include "ui/Event.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace quadrel {
namespace {

// A kind that is neither "desc" nor "desc2" gets the plain button skin, so a misspelt kind does
// not fail here.
std::shared_ptr<ButtonSkin> skinOf(const std::string& kind) {
    if (kind == "desc") return std::make_shared<TouchDescSkin>();
    if (kind == "desc2") return std::make_shared<TouchDesc2Skin>();
    return std::make_shared<TouchButtonSkin>();
}

// A button of the standard design width at scale 1 (172 x 84) in the skin of kind, centred on
// (400, 240) of a stage: from (314, 198) to (486, 282).
std::shared_ptr<TouchButton> centredButton(const std::string& kind, ControlStage& stage) {
    auto button = std::make_shared<TouchButton>(skinOf(kind));
    // The width is set before rescale(1), which gives 4 R(42.5) = 172 by 4 R(21.25) = 84. Half of
    // that is taken from the centre: 400 - 86 = 314 and 240 - 42 = 198.
    button->setTouchWidth(170);
    button->setCenterX(400);
    button->setCenterY(240);
    button->rescale(1);
    stage.add(button);
    return button;
}

// ---- sizing ---------------------------------------------------------------------------------

struct SizeCase {
    const char* name;
    const char* skin;
    // The inputs. Both scales multiply the design width before it is rounded to a multiple of
    // four.
    double touchWidth, scale, globalScale;
    // The expected results. The font size is R(20 x scale x globalScale), so 20 x 2/3 gives 13.
    double width, height, fontSize;
    // In the plain skin the icon is a square of half the button's width, starting at a quarter of
    // it and centred in height. For 172 x 84 that is side 86, x 43 and y (84 - 86) / 2 = -1, so it
    // may reach past the button.
    double iconX, iconY, iconSide;
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
};

const SizeCase SIZES[] = {
    // 4 R(170 * 2/3 / 4) = 4 R(28.33) = 112; 4 R(14.17) = 56.
    {"TwoThirdsOfTheStandardWidth", "button", 170, 2.0 / 3, 1, 112, 56, 13, 28, 0, 56},
    // 4 R(113.33) = 452; 4 R(56.67) = 228; R(20 * 8/3) = 53.
    {"GlobalScaleFour", "button", 170, 2.0 / 3, 4, 452, 228, 53, 113, 1, 226},
    // The height is rounded on its own: 4 R(10.625) = 44, not half of 4 R(21.25) = 84.
    {"HeightRoundedOnItsOwn", "button", 170, 0.5, 1, 84, 44, 10, 21, 1, 42},
    // 150 stands for 170: 4 R(42.5) = 172, 4 R(21.25) = 84.
    {"OldStandardWidthIsTheStandard", "button", 150, 1, 1, 172, 84, 20, 43, -1, 86},
    {"OtherWidthsStay", "button", 151, 1, 1, 152, 76, 20, 38, 0, 76},
    // The description cards' icon is as wide as the card and centred on it: y -28 to 84.
    {"DescriptionIconSpansTheCard", "desc", 170, 2.0 / 3, 1, 112, 56, 13, 0, -28, 112},
    {"SecondDescriptionIconSpansTheCard", "desc2", 170, 2.0 / 3, 1, 112, 56, 13, 0, -28, 112},
};

class TouchButtonSizing : public testing::TestWithParam<SizeCase> {};

TEST_P(TouchButtonSizing, SizesFromTheDesignWidthInStepsOfFour) {
    const SizeCase& c = GetParam();
    TouchButton button(skinOf(c.skin));
    // The global scale and design width are in place before rescale(), which does the sizing that
    // is checked here.
    button.setGlobalScale(c.globalScale);
    button.setTouchWidth(c.touchWidth);
    button.rescale(c.scale);
    EXPECT_EQ(button.width(), c.width);
    EXPECT_EQ(button.height(), c.height);
    EXPECT_EQ(button.skin()._text->fontSize(), c.fontSize);
    const auto& icon = *button.skin()._icon;
    EXPECT_EQ(icon.x(), c.iconX);
    EXPECT_EQ(icon.y(), c.iconY);
    EXPECT_EQ(icon.width(), c.iconSide);
    EXPECT_EQ(icon.height(), c.iconSide);
    // A skin may have no check picture, so the pointer is tested first. Where there is one, it has
    // to lie on the icon's place.
    if (const auto& check = button.skin()._checkbox) {
        EXPECT_EQ(check->x(), c.iconX);
        EXPECT_EQ(check->y(), c.iconY);
        EXPECT_EQ(check->width(), c.iconSide);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TouchButtonSizing, testing::ValuesIn(SIZES), platform::TestNames());

TEST(TouchButton, TouchWidthOfOneHundredFiftyIsStoredAsOneHundredSeventy) {
    TouchButton button;
    button.setTouchWidth(150);
    // The replacement happens in the setter, so the getter does not give back the 150 that was
    // passed in.
    EXPECT_EQ(button.touchWidth(), 170);
    button.setTouchWidth(151);
    EXPECT_EQ(button.touchWidth(), 151);
}

TEST(TouchButton, TheRatioComesFromTheBasePicture) {
    TouchButton button;
    // The base picture that comes with the default skin is twice as wide as it is high; the ratio
    // is height over width.
    EXPECT_EQ(button.buttonRatio(), 0.5);
    // A caller's base picture of another shape sizes the button from the next rescale on.
    button.skin()._img->setPicture(platform::Bitmap(100, 100, 0xFFFFFFFF));
    button.setTouchWidth(100);
    button.rescale(1);
    EXPECT_EQ(button.buttonRatio(), 1);
    // With ratio 1, both sides are 4 R(100 / 4) = 100.
    EXPECT_EQ(button.height(), 100);
}

TEST(TouchButton, KeepsItsCentreAcrossSizes) {
    TouchButton button;
    button.setTouchWidth(170);
    button.rescale(2.0 / 3);
    // The centre is set after the first sizing and has to be applied at once, using the 112 x 56
    // size the button has by then.
    button.setCenterX(400.5);
    button.setCenterY(240);
    EXPECT_EQ(button.x(), 345); // R(400.5 - 56) = R(344.5)
    EXPECT_EQ(button.y(), 212);
    button.rescale(1); // 172 x 84
    EXPECT_EQ(button.x(), 315); // R(314.5)
    EXPECT_EQ(button.y(), 198);
    // There is no rescale() after this: the setter sizes and centres the button itself. The height
    // is 4 R(12.5) = 52, so y = 240 - 26 = 214, and x = R(400.5 - 50) = 351.
    button.setTouchWidth(100); // 100 x 52 at the last scale
    EXPECT_EQ(button.width(), 100);
    EXPECT_EQ(button.x(), 351);
    EXPECT_EQ(button.y(), 214);
    // The height follows from the ratio, and the button is centred again: x = R(400.5 - 40) = 361
    // and y = 240 - 20 = 220.
    button.setSize(80.0); // 80 x 40, centred again
    EXPECT_EQ(button.size(), 80);
    EXPECT_EQ(button.height(), 40);
    EXPECT_EQ(button.x(), 361);
    EXPECT_EQ(button.y(), 220);
}

TEST(TouchButton, WithoutACentreResizingLeavesThePlace) {
    TouchButton button;
    // No centre was set, so the top left corner is what stays fixed and the button grows to the
    // right and down.
    button.setPosition(10, 20);
    button.setTouchWidth(170);
    button.rescale(2);
    EXPECT_EQ(button.width(), 340);
    EXPECT_EQ(button.x(), 10);
    EXPECT_EQ(button.y(), 20);
}

TEST(TouchButton, WithoutADesignWidthRescaleOnlyStoresTheScale) {
    TouchButton button;
    // With a design width of 0 there is nothing to size. The scale still has to be kept, or the
    // width set below would be taken at the wrong scale.
    button.rescale(2);
    EXPECT_EQ(button.width(), 0);
    EXPECT_EQ(button.lastScale(), 2);
    button.setTouchWidth(170); // sized now with the stored scale
    EXPECT_EQ(button.width(), 340);
}

// ---- pointer ----------------------------------------------------------------------------------

// A push button centred on (400, 240) of the stage, from (314, 198) to (486, 282).
class TouchButtonPointer : public testing::Test {
protected:
    // Listening to all three event types lets a test notice an event of the wrong kind as well as
    // a missing one.
    TouchButtonPointer() : button(centredButton("button", stage)) {
        button->setId("ok");
        for (auto type : {TouchButton::PUSH_CLICKED, TouchButton::TOGGLE_CLICKED, TouchButton::RADIO_CLICKED})
            stage.listen(type);
    }
    // The alpha of the pressed picture, which lies over the base picture: 0 when not shown, 1 when
    // fully shown, in between during a fade.
    double pressedAlpha() const { return button->skin()._pressed->alpha(); }

    // Must stay declared before button: members are initialised in this order, and the constructor
    // passes stage to centredButton().
    ControlStage stage;
    const std::shared_ptr<TouchButton> button;
};

TEST_F(TouchButtonPointer, PushFadesInOnPressAndOutOnReleaseThenSendsPushClicked) {
    stage.press(400, 240);
    stage.frame();
    EXPECT_GT(pressedAlpha(), 0); // a fade, not a jump
    EXPECT_LT(pressedAlpha(), 1);
    // Long enough for the fade to finish, so the alpha has to be exactly 1 and not merely close to
    // it.
    stage.run(0.25);
    EXPECT_EQ(pressedAlpha(), 1);
    EXPECT_TRUE(stage.heard().empty());

    stage.release(400, 240);
    // The event is there as soon as the button is released; it does not wait for the picture to
    // fade out.
    EXPECT_EQ(stage.heard(), std::vector<std::string>{"pushClicked@ok"});
    stage.frame();
    EXPECT_GT(pressedAlpha(), 0);
    stage.run(0.25);
    EXPECT_EQ(pressedAlpha(), 0);
}

TEST_F(TouchButtonPointer, PressMovedOutAndReleasedOutsideSendsNothing) {
    stage.press(400, 240);
    // Lets the pressed picture begin to show, so that leaving the button has something to take
    // back.
    stage.run(0.1);
    stage.move(600, 240);
    stage.release(600, 240);
    stage.run(0.3);
    EXPECT_TRUE(stage.heard().empty());
    EXPECT_EQ(pressedAlpha(), 0);
}

// A press that began elsewhere (the end of a pad drag, by mouse or finger) and ends over the
// button neither presses it nor sends anything.
TEST_F(TouchButtonPointer, APressBegunElsewhereNeverPressesIt) {
    stage.press(100, 100);
    // The pointer arrives with the button already held. Being over the button while held must not
    // be enough to press it.
    stage.move(400, 240);
    stage.run(0.3);
    EXPECT_EQ(pressedAlpha(), 0);
    stage.release(400, 240);
    stage.touchDown(100, 100);
    // (320, 205) is just inside the top left corner of the box, so the finger ends over the button
    // as the mouse did.
    stage.touchMove(320, 205);
    stage.run(0.3);
    EXPECT_EQ(pressedAlpha(), 0);
    stage.touchUp(320, 205);
    stage.run(0.3);
    EXPECT_TRUE(stage.heard().empty());
    EXPECT_EQ(pressedAlpha(), 0);
}

// A press on the button that leaves it and comes back still clicks it.
TEST_F(TouchButtonPointer, APressThatLeavesAndComesBackStillClicks) {
    stage.press(400, 240);
    stage.move(600, 240);
    // Coming back shows the pressed picture again, because the press began on this button.
    stage.move(400, 240);
    stage.run(0.3);
    EXPECT_EQ(pressedAlpha(), 1);
    stage.release(400, 240);
    EXPECT_EQ(stage.heard(), std::vector<std::string>{"pushClicked@ok"});
}

// A press that was released outside leaves nothing behind for a later press begun elsewhere.
TEST_F(TouchButtonPointer, AnEarlierPressReleasedOutsideLeavesNothingBehind) {
    stage.press(400, 240);
    stage.move(600, 240);
    // This release happens off the button, yet it has to end the remembered press. Otherwise the
    // release at (400, 240) below would count as a click.
    stage.release(600, 240);
    stage.press(100, 100);
    stage.move(400, 240);
    stage.release(400, 240);
    stage.run(0.3);
    EXPECT_TRUE(stage.heard().empty());
    EXPECT_EQ(pressedAlpha(), 0);
}

TEST_F(TouchButtonPointer, HoverWithoutTheButtonShowsNothing) {
    // No press came before this move, so it is a plain hover.
    stage.move(400, 240);
    stage.run(0.3);
    EXPECT_EQ(pressedAlpha(), 0);
}

TEST_F(TouchButtonPointer, AFingerTapSendsPushClickedAndLeavesItFadedOut) {
    stage.touchDown(320, 205);
    stage.run(0.3);
    EXPECT_EQ(pressedAlpha(), 1);
    stage.touchUp(320, 205);
    stage.run(0.3);
    EXPECT_EQ(stage.heard(), std::vector<std::string>{"pushClicked@ok"});
    EXPECT_EQ(pressedAlpha(), 0);
}

TEST_F(TouchButtonPointer, TheEdgesOfItsBox) {
    const struct {
        double x, y;
        // The box includes its left and top edges and excludes its right and bottom ones: x 314 is
        // inside and x 486 is not.
        bool inside;
    } points[] = {{314, 198, true}, {485.9, 281.9, true}, {313.9, 240, false}, {486, 240, false}, {400, 282, false}};
    for (const auto& p : points) {
        SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
        // The recorded events pile up over the loop, so a point is judged by how many it adds.
        const size_t before = stage.heard().size();
        stage.click(p.x, p.y);
        EXPECT_EQ(stage.heard().size() - before, p.inside ? 1u : 0u);
    }
}

TEST_F(TouchButtonPointer, ADisabledButtonIgnoresThePointer) {
    button->setSelected(true); // pressed picture at 1, which must stay
    button->setEnabled(false);
    // With the plain skin a disabled button is dimmed as a whole, through the alpha of the skin
    // and not of a single picture.
    EXPECT_EQ(button->skin().alpha(), 0.5);
    stage.press(400, 240);
    stage.move(420, 250);
    stage.release(420, 250);
    // Leaving the button normally fades the pressed picture out. While disabled, that must not
    // touch the picture that shows the selected state.
    stage.move(600, 240);
    stage.run(0.3);
    EXPECT_TRUE(stage.heard().empty());
    EXPECT_EQ(pressedAlpha(), 1);

    button->setEnabled(true);
    EXPECT_EQ(button->skin().alpha(), 1);
    // Exactly one event: the press and release made while disabled were not saved up for later.
    stage.click(400, 240);
    EXPECT_EQ(stage.heard().size(), 1u);
}

TEST_F(TouchButtonPointer, ADisabledToggleOrRadioButtonKeepsItsState) {
    for (const bool radio : {false, true}) {
        SCOPED_TRACE(radio ? "radio" : "toggle");
        // The first round ends with the button disabled, so it is enabled again before the mode
        // and state are set up for the second.
        button->setEnabled(true);
        if (radio) button->setRadio(true);
        else button->setToggle(true);
        button->setSelected(false);
        button->setEnabled(false);
        stage.click(400, 240);
        EXPECT_FALSE(button->selected());
    }
    EXPECT_TRUE(stage.heard().empty());
}

TEST_F(TouchButtonPointer, ToggleFlipsOnEachClickAndFadesItsCheckPicture) {
    button->setToggle(true);
    button->setCheckbox(SkinPictures::Get(GFX::CheckboxOffImage()));
    const auto& check = *button->skin()._checkbox;
    EXPECT_TRUE(check.visible());
    // The check picture runs opposite to the pressed one: full while not selected, 0 while
    // selected.
    EXPECT_EQ(check.alpha(), 1); // shown while not selected

    stage.click(400, 240);
    EXPECT_TRUE(button->selected());
    EXPECT_EQ(stage.heard(), std::vector<std::string>{"toggleClicked@ok"});
    // One frame into the change both pictures are part way, the pressed one rising and the check
    // picture falling.
    stage.frame();
    EXPECT_GT(pressedAlpha(), 0);
    EXPECT_LT(check.alpha(), 1);
    stage.run(0.25);
    EXPECT_EQ(pressedAlpha(), 1);
    EXPECT_EQ(check.alpha(), 0);

    stage.click(400, 240);
    stage.run(0.3);
    EXPECT_FALSE(button->selected());
    EXPECT_EQ(pressedAlpha(), 0);
    EXPECT_EQ(check.alpha(), 1);
    // Switching off sends an event too, so a listener has to read selected() to tell the two
    // apart.
    EXPECT_EQ(stage.heard().size(), 2u);
}

TEST_F(TouchButtonPointer, ToggleIgnoresPressAndRelease) {
    button->setToggle(true);
    stage.press(400, 240);
    stage.run(0.3);
    // In toggle mode the pressed picture stands for the selected state, so holding the button down
    // must not show it.
    EXPECT_EQ(pressedAlpha(), 0);
    stage.move(600, 240);
    stage.release(600, 240); // no click: pressed here, released there
    EXPECT_FALSE(button->selected());
    EXPECT_TRUE(stage.heard().empty());
}

TEST_F(TouchButtonPointer, RadioSelectsOnEveryClickAndNeverClearsItsSiblings) {
    auto sibling = std::make_shared<TouchButton>();
    sibling->setRadio(true);
    // Both radio buttons end up selected. Code that wants one choice at a time has to clear the
    // others itself.
    sibling->setSelected(true);
    stage.add(sibling);
    button->setRadio(true);

    stage.click(400, 240);
    // Clicking a selected radio button keeps it selected and sends again, so listeners may hear of
    // a choice that is already in force.
    stage.click(400, 240);
    EXPECT_TRUE(button->selected());
    EXPECT_TRUE(sibling->selected());
    EXPECT_EQ(stage.heard(), (std::vector<std::string>{"radioClicked@ok", "radioClicked@ok"}));
    stage.run(0.3);
    EXPECT_EQ(pressedAlpha(), 1);
}

TEST_F(TouchButtonPointer, ListenersReadTheButtonFromTheEvent) {
    // The value is held in a std::any, and any_cast needs the exact stored type. A bare literal
    // would be stored as const char* and the casts to std::string below would throw.
    button->setUserValue(std::string("level 3"));
    std::string fromTarget, fromCurrentTarget;
    // The root hears the event because it bubbles up from the button, so the button is found
    // through target().
    stage.root->addEventListener(TouchButton::PUSH_CLICKED, [&](ui::Event& e) {
        fromTarget = std::any_cast<std::string>(static_cast<TouchButton*>(e.target())->userValue());
    });
    // Here the listener sits on the button itself, which makes currentTarget() the button as well.
    button->addEventListener(TouchButton::PUSH_CLICKED, [&](ui::Event& e) {
        fromCurrentTarget = std::any_cast<std::string>(static_cast<TouchButton*>(e.currentTarget())->userValue());
    });
    stage.click(400, 240);
    EXPECT_EQ(fromTarget, "level 3");
    EXPECT_EQ(fromCurrentTarget, "level 3");
}

// ---- selected state ---------------------------------------------------------------------------

TEST_F(TouchButtonPointer, SelectingAPushOrToggleButtonShowsItAtOnceARadioButtonFades) {
    button->setSelected(true);
    // No frame has passed, so the alpha was set directly and not by a fade.
    EXPECT_EQ(pressedAlpha(), 1);
    button->setToggle(true);
    button->setSelected(false);
    EXPECT_EQ(pressedAlpha(), 0);

    button->setRadio(true);
    button->setSelected(true);
    // Still 0 right after the call: in radio mode the change starts with the next frame.
    EXPECT_EQ(pressedAlpha(), 0);
    stage.frame();
    EXPECT_GT(pressedAlpha(), 0);
    stage.run(0.25);
    EXPECT_EQ(pressedAlpha(), 1);
    EXPECT_TRUE(stage.heard().empty()); // setting the state sends nothing
}

TEST_F(TouchButtonPointer, ShowingAtOnceStopsARunningFade) {
    button->setRadio(true);
    button->setSelected(true);
    stage.frame();
    // Leaving radio mode makes the next setSelected() act at once while the fade towards 1 is
    // still under way. If that fade kept running, it would bring the alpha back up during
    // run(0.3).
    button->setRadio(false);
    button->setSelected(false);
    stage.run(0.3);
    EXPECT_EQ(pressedAlpha(), 0);
}

TEST_F(TouchButtonPointer, RadioModeClearsToggleModeAndFadesTheStateAgain) {
    button->setToggle(true);
    button->setSelected(true);
    // Set by hand to a middle value so that the fade can be followed: it has to go on from 0.5,
    // neither jumping to 1 nor starting again from 0.
    button->skin()._pressed->setAlpha(0.5);
    button->setRadio(true);
    // Toggle and radio exclude each other: turning one on turns the other off, here and in the
    // last check. The selected state is kept.
    EXPECT_FALSE(button->toggle());
    EXPECT_TRUE(button->selected());
    stage.frame();
    EXPECT_GT(pressedAlpha(), 0.5);
    EXPECT_LT(pressedAlpha(), 1);
    stage.run(0.25);
    EXPECT_EQ(pressedAlpha(), 1);

    button->setToggle(true);
    EXPECT_FALSE(button->radio());
}

TEST_F(TouchButtonPointer, TheCheckPictureShowsOnlyWhileNotSelected) {
    button->setToggle(true);
    button->setSelected(true);
    button->setCheckbox(SkinPictures::Get(GFX::CheckboxOffImage()));
    // A check picture given to a button that is already selected takes the matching alpha at once,
    // without a frame.
    EXPECT_EQ(button->skin()._checkbox->alpha(), 0);
    button->setSelected(false);
    // Gives the change time to finish before the final alpha is compared.
    stage.run(0.3);
    EXPECT_EQ(button->skin()._checkbox->alpha(), 1);
    // A null picture is the way to take the check picture off; it is hidden and not just faded.
    button->setCheckbox(nullptr);
    EXPECT_FALSE(button->skin()._checkbox->visible());
}

// ---- looks ------------------------------------------------------------------------------------

TEST_F(TouchButtonPointer, DrawsBasePressedIconAndLabelInThatOrderOverTheButton) {
    button->setText("Play");
    button->setIcon(SkinPictures::Get(SkinIcons::BackIcon()));
    // Selecting shows the pressed picture at full alpha without a frame, so it is among the items
    // drawn.
    button->setSelected(true);
    const auto& frame = stage.render();
    std::vector<std::string> order;
    for (const auto& item : frame.items()) order.push_back(item.node->id() + ":" + item.kindName());
    // Back to front. The label gives two items because the icon gives it an outline, and the
    // outline has to lie beneath the letters.
    EXPECT_EQ(order, (std::vector<std::string>{"_img:image", "_pressed:image", "_icon:image", "_text:outline",
                                               "_text:text"}));
    const auto base = frame.itemsOf("_img"), pressed = frame.itemsOf("_pressed"), icon = frame.itemsOf("_icon");
    // Checked before the first element is used, as an empty list has none.
    ASSERT_EQ(base.size(), 1u);
    EXPECT_EQ(base[0]->bounds.x, 314);
    EXPECT_EQ(base[0]->bounds.y, 198);
    EXPECT_EQ(base[0]->bounds.width, 172);
    EXPECT_EQ(base[0]->bounds.height, 84);
    EXPECT_EQ(pressed[0]->bounds.x, base[0]->bounds.x);
    EXPECT_EQ(pressed[0]->bounds.width, base[0]->bounds.width);
    EXPECT_EQ(pressed[0]->bounds.height, base[0]->bounds.height);
    // The icon starts a quarter of 172 into the button and is half of it wide, the same rule as in
    // the size table.
    EXPECT_EQ(icon[0]->bounds.x, 314 + 43);
    EXPECT_EQ(icon[0]->bounds.width, 86);
}

TEST(TouchButton, AnIconMakesTheLabelWhiteWithABlackOutline) {
    TouchButton button;
    const auto& label = *button.skin()._text;
    EXPECT_EQ(label.color(), 0xFFFFFFu);
    EXPECT_FALSE(button.skin()._icon->visible());
    button.setIcon(SkinPictures::Get(SkinIcons::PauseIcon()));
    EXPECT_TRUE(button.skin()._icon->visible());
    // glow() is empty without an outline, so this has to hold before its fields are read.
    ASSERT_TRUE(label.glow());
    EXPECT_EQ(label.glow()->color, 0u);
    EXPECT_EQ(label.glow()->alpha, 1);
    EXPECT_EQ(label.glow()->size, 2);
    // Removing the icon takes the outline away with it; a label without an icon is drawn plain.
    button.setIcon(nullptr);
    EXPECT_FALSE(button.skin()._icon->visible());
    EXPECT_FALSE(label.glow());
}

TEST(TouchButton, TheLabelIsCentredOnTheButton) {
    TouchButton button;
    button.setTouchWidth(170);
    button.rescale(1);
    button.setText("Options");
    const auto& label = *button.skin()._text;
    // The label is as wide as the button, and the centre alignment places the text within it.
    EXPECT_EQ(label.width(), 172);
    EXPECT_EQ(label.textAlign(), ui::TextAlign::Center);
    // 42 is half of the button's height of 84. The measured height depends on the font, so the
    // middle is checked to within half a pixel.
    EXPECT_NEAR(label.y() + label.measuredHeight() / 2, 42, 0.5);
}

// ---- description skins ------------------------------------------------------------------------

struct ExperienceCase {
    const char* name;
    bool show;
    int experience;
    // The expected number of grey stars drawn, which are the places for stars: three or none,
    // whatever the experience is.
    int greyStars;
    int earnedStars;
    // Gives the path of the picture for earned stars, and is null in the cases that expect none.
    // It has to be tested before it is called.
    std::string_view (*earnedPicture)();
    friend void PrintTo(const ExperienceCase& c, std::ostream* os) { *os << c.name; }
};

// The experience sets both the number of earned stars and their shared colour, so 2 gives two
// green ones and not one red and one green. Above 3 it is capped.
const ExperienceCase EXPERIENCES[] = {
    {"Hidden", false, 2, 0, 0, nullptr},
    {"NoStarYet", true, 0, 3, 0, nullptr},
    {"OneRedStar", true, 1, 3, 1, &GFX::StarRedImage},
    {"TwoGreenStars", true, 2, 3, 2, &GFX::StarGreenImage},
    {"ThreeGoldStars", true, 3, 3, 3, &GFX::StarGoldImage},
    {"AboveThreeCountsAsThree", true, 7, 3, 3, &GFX::StarGoldImage},
};

class DescriptionSkinExperience : public testing::TestWithParam<ExperienceCase> {};

TEST_P(DescriptionSkinExperience, DrawsTheEarnedStarsOverTheGreyOnes) {
    const ExperienceCase& c = GetParam();
    for (const char* kind : {"desc", "desc2"}) {
        SCOPED_TRACE(kind);
        ControlStage stage;
        auto button = centredButton(kind, stage);
        button->setExperience(c.experience);
        button->setShowExperience(c.show);
        const auto& frame = stage.render();
        int grey = 0, earned = 0;
        // Comparing pointers is enough to recognise a picture, since Get() gives the same object
        // for the same path.
        const auto greyPicture = SkinPictures::Get(GFX::StarGreyImage());
        for (const auto& item : frame.items()) {
            // The label is drawn as text items, which do not count as stars.
            if (item.kind != ui::DrawKind::Image) continue;
            if (item.picture == greyPicture) ++grey;
            else if (c.earnedPicture && item.picture == SkinPictures::Get(c.earnedPicture())) ++earned;
        }
        EXPECT_EQ(grey, c.greyStars);
        EXPECT_EQ(earned, c.earnedStars);
        // The first star sits at 0.05 of the width across and -0.6 of the height down, 0.3 of the width square.
        const auto star = frame.itemsOf("_star0");
        // From the shares above, with a card of 172 x 84 at (314, 198): x is R(8.6) = 9, y is
        // R(-50.4) = -50 and the side is R(51.6) = 52. The stars thus begin above the card.
        if (c.show) {
            ASSERT_EQ(star.size(), 1u);
            EXPECT_EQ(star[0]->bounds.x, 314 + 9);
            EXPECT_EQ(star[0]->bounds.y, 198 - 50);
            EXPECT_EQ(star[0]->bounds.width, 52);
            EXPECT_EQ(star[0]->bounds.height, 52);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DescriptionSkinExperience, testing::ValuesIn(EXPERIENCES), platform::TestNames());

TEST(TouchButton, DescriptionSkinsCoverTheCardWhileDisabled) {
    for (const char* kind : {"desc", "desc2"}) {
        SCOPED_TRACE(kind);
        ControlStage stage;
        auto button = centredButton(kind, stage);
        // The overlay is not drawn at all while the button is enabled.
        EXPECT_TRUE(stage.render().itemsOf("_disabled").empty());
        button->setEnabled(false);
        const auto& frame = stage.render();
        const auto overlay = frame.itemsOf("_disabled");
        ASSERT_EQ(overlay.size(), 1u);
        EXPECT_EQ(overlay[0]->bounds.width, 172);
        EXPECT_EQ(overlay[0]->bounds.height, 84);
        // itemsOf() gives pointers to the items of the frame, so equal addresses mean the overlay
        // is the last item drawn.
        EXPECT_EQ(&frame.items().back(), overlay[0]); // on top of everything
        // Unlike the plain skin, which goes to alpha 0.5, these skins show the disabled state
        // through the overlay alone.
        EXPECT_EQ(button->skin().alpha(), 1);         // the card itself does not change
    }
}

TEST(TouchButton, TheSecondDescriptionSkinShadowsItsLabel) {
    TouchButton button(std::make_shared<TouchDesc2Skin>());
    button.setTouchWidth(170);
    button.rescale(2);
    button.setText("Animals");
    const auto& skin = button.skin();
    // _dummy is the shadow, a second label that repeats the text. The pointer has to be set before
    // the checks below use it.
    ASSERT_TRUE(skin._dummy);
    EXPECT_EQ(skin._dummy->text(), "Animals");
    EXPECT_EQ(skin._dummy->fontSize(), 40);
    // The shadow must move with the label, so its place is compared with the label's and not with
    // fixed numbers.
    EXPECT_EQ(skin._dummy->x(), skin._text->x() + 2);
    EXPECT_EQ(skin._dummy->y(), skin._text->y() + 2);
    // A lower child index is drawn earlier, which puts the shadow behind the label. The results
    // are dereferenced, so both have to be children of the skin.
    EXPECT_LT(*skin.childIndex(*skin._dummy), *skin.childIndex(*skin._text));
}

} // namespace
} // namespace quadrel
