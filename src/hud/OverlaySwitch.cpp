/*
 * Wraps the skin's switch picture in a pooled sprite and scales it with the viewport: a width of
 * 960 gives a side of 25.
 */
#include "hud/OverlaySwitch.h"

#include "hud/GFX.h"
#include "hud/SkinPictures.h"

#include <cmath>

namespace quadrel {

OverlaySwitch::OverlaySwitch(std::string id) : OverlaySprite(std::move(id)), _picture(std::make_shared<ui::Image>()) {
    _picture->setId(this->id() + "Picture");
    _picture->setPicture(SkinPictures::Get(GFX::SwitchImage()));
    addChild(_picture);
}

void OverlaySwitch::setScale(double viewWidth) { sizePicture(*_picture, std::trunc(viewWidth) * SIDE / 1920); }

} // namespace quadrel
