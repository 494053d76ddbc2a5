/*
 * Gives the sprite one picture child and sizes it from the viewport width and the cell count.
 */
#include "hud/OverlayBorder.h"

#include "hud/GFX.h"
#include "hud/SkinPictures.h"

#include <algorithm>
#include <cmath>

namespace quadrel {

OverlayBorder::OverlayBorder(std::string id) : OverlaySprite(std::move(id)), _picture(std::make_shared<ui::Image>()) {
    _picture->setId(this->id() + "Picture");
    _picture->setPicture(SkinPictures::Get(GFX::BorderImage()));
    addChild(_picture);
}

void OverlayBorder::setScale(double viewWidth, uint32_t cells) {
    const double n = std::max<uint32_t>(2, cells);  // ln 1 = 0 would give no size at all
    // At 1920 pixels, 2 cells give 40 / 0.693 = 57.7 and 8 cells 40 / 2.079 = 19.2.
    sizePicture(*_picture, std::trunc(viewWidth) * (SIDE / 1920) / std::log(n));
}

} // namespace quadrel
