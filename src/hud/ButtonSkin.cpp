/*
 * Builds the parts shared by the button skins and keeps the two labels in step. The constructor
 * stacks the three pictures bottom first but leaves _text out of the tree, so a derived skin must
 * add it, after its own pictures if it is to lie on top. layout centres the labels by their
 * measured height, so it has to run again after the font size changes.
 */
#include "hud/ButtonSkin.h"

#include "hud/Rounding.h"
#include "hud/SkinPictures.h"

namespace quadrel {

namespace {

std::shared_ptr<ui::Image> picture(std::string_view id, std::string_view path) {
    auto image = std::make_shared<ui::Image>();
    image->setId(std::string(id));
    image->setPicture(SkinPictures::Get(path));
    return image;
}

} // namespace

ButtonSkin::ButtonSkin(std::string_view base, std::string_view pressed)
    : _img(picture("_img", base)),
      _pressed(picture("_pressed", pressed)),
      _icon(picture("_icon", {})),
      _text(std::make_shared<ui::Label>()) {
    setId("skin");
    setFillsParent(true);
    _img->setFillsParent(true);
    _pressed->setFillsParent(true);
    _pressed->setAlpha(0);
    _icon->setVisible(false);
    _text->setId("_text");
    _text->setTextAlign(ui::TextAlign::Center);
    _text->setMouseEnabled(false);
    addChild(_img);
    addChild(_pressed);
    addChild(_icon);
}

ButtonSkin::~ButtonSkin() = default;

void ButtonSkin::showExperience(bool, int32_t) {}

void ButtonSkin::layout(double width, double height) {
    for (const auto& label : {_dummy, _text}) {
        // _dummy may be null, and the loop must then still reach _text.
        if (!label) continue;
        label->setX(0);
        label->setWidth(width);
        label->setY(Rounding::R((height - label->measuredHeight()) / 2));
    }
}

void ButtonSkin::setText(const std::string& text) {
    _text->setText(text);
    if (_dummy) _dummy->setText(text);
}

void ButtonSkin::setFontSize(double pixels) {
    _text->setFontSize(pixels);
    if (_dummy) _dummy->setFontSize(pixels);
}

} // namespace quadrel
