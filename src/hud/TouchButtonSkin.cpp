/*
 * Adds a check picture and then the label to the base skin, in that order so the label lies on
 * top; the check picture stays hidden until it gets a bitmap.
 */
#include "hud/TouchButtonSkin.h"

#include "hud/GFX.h"

namespace quadrel {

TouchButtonSkin::TouchButtonSkin() : ButtonSkin(GFX::TouchButtonImage(), GFX::TouchButtonPressedImage()) {
    _checkbox = std::make_shared<ui::Image>();
    _checkbox->setId("_checkbox");
    _checkbox->setVisible(false);
    addChild(_checkbox);
    addChild(_text);
}

double TouchButtonSkin::iconFraction() const { return GFX::TouchIconWidth; }

void TouchButtonSkin::setSkinState(bool enabled) { setAlpha(enabled ? 1 : 0.5); }

} // namespace quadrel
