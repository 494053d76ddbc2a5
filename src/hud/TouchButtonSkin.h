#pragma once
// The default skin of the touch button: a base and a pressed button picture,
// the icon (half the button's width), the check picture of a toggle button
// over the icon's square, and the label on top. Disabled, the whole skin
// shows at half alpha.
#include "hud/ButtonSkin.h"

namespace quadrel {

class TouchButtonSkin : public ButtonSkin {
public:
    /// The skin with the skin's button pictures.
    TouchButtonSkin();

    /// GFX::TouchIconWidth.
    double iconFraction() const override;
    /// Alpha 1 while enabled, 0.5 while disabled.
    void setSkinState(bool enabled) override;
};

} // namespace quadrel
