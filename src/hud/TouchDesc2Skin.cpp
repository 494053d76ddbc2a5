/*
 * Makes a translucent black shadow of the second label that TouchDescSkin puts under the main one.
 */
#include "hud/TouchDesc2Skin.h"

#include "hud/GFX.h"
#include "hud/Rounding.h"

#include <algorithm>

namespace quadrel {

namespace {
constexpr double SHADOW_ALPHA = 0.6;
}

TouchDesc2Skin::TouchDesc2Skin() : TouchDescSkin(GFX::TouchDesc2Image(), GFX::TouchDesc2PressedImage(), true) {
    _dummy->setColor(0x000000);
    _dummy->setAlpha(SHADOW_ALPHA);
}

double TouchDesc2Skin::iconFraction() const { return GFX::TouchDesc2IconWidth; }

void TouchDesc2Skin::layout(double width, double height) {
    // Must run first, as the shadow is placed from the label's position.
    TouchDescSkin::layout(width, height);
    // Font size 40 gives an offset of 2 pixels, size 10 the minimum of 1.
    const double offset = std::max(1.0, Rounding::R(_dummy->fontSize() / 20));
    _dummy->setPosition(_text->x() + offset, _text->y() + offset);
}

} // namespace quadrel
