/*
 * Builds a description card's extra parts once and afterwards only shows, hides, recolours or
 * places them. The constructor stacks them, showExperience and setSkinState switch their
 * visibility, and layout places them as fractions of the card's size. Visibility and placement are
 * independent, so hidden parts are laid out too and are in place when they appear.
 */
#include "hud/TouchDescSkin.h"

#include "hud/GFX.h"
#include "hud/Rounding.h"
#include "hud/SkinPictures.h"

#include <algorithm>
#include <string>

namespace quadrel {

namespace {

// A star's top-left corner as a fraction of the card's width (x) and height (y).
struct Place {
    double x, y;
};
constexpr Place STAR_PLACES[3] = {{GFX::TouchStar0X, GFX::TouchStar0Y},
                                  {GFX::TouchStar1X, GFX::TouchStar1Y},
                                  {GFX::TouchStar2X, GFX::TouchStar2Y}};

std::shared_ptr<ui::Image> star(const std::string& id, std::string_view path) {
    auto image = std::make_shared<ui::Image>();
    image->setId(id);
    image->setPicture(SkinPictures::Get(path));
    image->setVisible(false);
    image->setMouseEnabled(false);
    return image;
}

} // namespace

TouchDescSkin::TouchDescSkin() : TouchDescSkin(GFX::TouchDescImage(), GFX::TouchDescPressedImage(), false) {}

// The order of the addChild calls is the stacking order: the optional second label under the main
// one, each earned star over its grey star, and the disabled overlay over everything else. With
// secondLabel false, _dummy is not created here.
TouchDescSkin::TouchDescSkin(std::string_view base, std::string_view pressed, bool secondLabel)
    : ButtonSkin(base, pressed), _disabled(std::make_shared<ui::Image>()) {
    if (secondLabel) {
        _dummy = std::make_shared<ui::Label>();
        _dummy->setId("_dummy");
        _dummy->setTextAlign(ui::TextAlign::Center);
        _dummy->setMouseEnabled(false);
        addChild(_dummy);
    }
    addChild(_text);
    for (size_t i = 0; i < 3; ++i) {
        _star[i] = star("_star" + std::to_string(i), GFX::StarGreyImage());
        _exp[i] = star("_exp" + std::to_string(i), GFX::StarGoldImage());
        addChild(_star[i]);
        addChild(_exp[i]);
    }
    _disabled->setId("_disabled");
    _disabled->setPicture(SkinPictures::Get(GFX::TouchDisabledImage()));
    _disabled->setVisible(false);
    addChild(_disabled);
}

double TouchDescSkin::iconFraction() const { return GFX::TouchDescIconWidth; }

void TouchDescSkin::setSkinState(bool enabled) { _disabled->setVisible(!enabled); }

void TouchDescSkin::showExperience(bool show, int32_t experience) {
    const int32_t earned = std::clamp(experience, 0, 3);
    const std::string_view colours[3] = {GFX::StarRedImage(), GFX::StarGreenImage(), GFX::StarGoldImage()};
    for (int32_t i = 0; i < 3; ++i) {
        _star[i]->setVisible(show);
        _exp[i]->setVisible(show && i < earned);
        // All three earned stars take the colour of the total, not of their place: experience 2
        // makes them green and shows the first two. The test keeps the index from becoming -1 at
        // 0, where no earned star is visible anyway.
        if (earned > 0) _exp[i]->setPicture(SkinPictures::Get(colours[earned - 1]));
    }
}

void TouchDescSkin::layout(double width, double height) {
    ButtonSkin::layout(width, height);
    for (size_t i = 0; i < 3; ++i) {
        // Grey and earned star get the same box, so one covers the other exactly. Both sides of
        // the star are taken from the width, so a change of the card's height alone moves the
        // stars without stretching them.
        for (const auto& part : {_star[i], _exp[i]}) {
            part->setPosition(Rounding::R(STAR_PLACES[i].x * width), Rounding::R(STAR_PLACES[i].y * height));
            part->setSize(Rounding::R(GFX::TouchStarW * width), Rounding::R(GFX::TouchStarH * width));
        }
    }
    _disabled->setPosition(Rounding::R(GFX::TouchDisabledX * width), Rounding::R(GFX::TouchDisabledY * height));
    _disabled->setSize(Rounding::R(GFX::TouchDisabledW * width), Rounding::R(GFX::TouchDisabledH * height));
}

} // namespace quadrel
