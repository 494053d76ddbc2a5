/*
 * Starts every sprite as a hidden 2 x 2 group and centres pictures: a side of 50 is placed at
 * (-25, -25).
 */
#include "hud/OverlaySprite.h"

namespace quadrel {

OverlaySprite::OverlaySprite(std::string id) {
    setId(std::move(id));
    setSize(2, 2);
    setVisible(false);
}

void OverlaySprite::sizePicture(ui::Image& picture, double side) {
    picture.setSize(side, side);
    picture.setPosition(-side / 2, -side / 2);
}

} // namespace quadrel
