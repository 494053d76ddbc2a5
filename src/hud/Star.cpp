/*
 * Draws one gold star picture that fills its control, and combines each setVisible request with
 * the hidden flag, so callers that set visible every frame cannot bring a hidden star back.
 */
#include "hud/Star.h"

#include "hud/GFX.h"
#include "hud/Rounding.h"
#include "hud/SkinPictures.h"

namespace quadrel {

Star::Star() : _image(std::make_shared<ui::Image>()) {
    setId("star");
    setSize(SIZE, SIZE);
    _image->setId("starImage");
    _image->setPicture(SkinPictures::Get(GFX::StarGoldImage()));
    _image->setFillsParent(true);
    addChild(_image);
}

void Star::setHidden(bool hidden) {
    _hidden = hidden;
    ui::Group::setVisible(!hidden);
}

void Star::setVisible(bool visible) { ui::Group::setVisible(visible && !_hidden); }

void Star::rescale(double scale) {
    const double side = Rounding::R(SIZE * scale);
    resizeCentred(scale, side, side);
}

} // namespace quadrel
