/*
 * Turns the sign of a star's type into its picture, pool kind and id prefix, and sizes the picture
 * by the viewport.
 */
#include "hud/OverlayStar.h"

#include "hud/GFX.h"
#include "hud/SkinPictures.h"

#include <cmath>

namespace quadrel {

OverlayStar::OverlayStar(std::string id, int32_t type)
    : OverlaySprite(std::move(id)), _picture(std::make_shared<ui::Image>()), _type(type) {
    // Reads the stored id back, because the parameter was already moved into the base.
    _picture->setId(this->id() + "Picture");
    _picture->setPicture(SkinPictures::Get(type == 0  ? GFX::StarGoldImage()
                                           : type > 0 ? GFX::StarGreenImage()
                                                      : GFX::StarRedImage()));
    addChild(_picture);
}

OverlaySprite::Kind OverlayStar::spriteKind() const {
    return _type == 0 ? Kind::StarGold : _type > 0 ? Kind::StarGreen : Kind::StarRed;
}

std::string OverlayStar::Prefix(int32_t type) {
    return type == 0 ? "scalagold" : type > 0 ? "scalagreen" : "scalared";
}

// A width of 1280.7 is cut to 1280 and gives 33.33; the side itself stays unrounded.
void OverlayStar::setScale(double viewWidth) { sizePicture(*_picture, std::trunc(viewWidth) * SIDE / 1920); }

} // namespace quadrel
