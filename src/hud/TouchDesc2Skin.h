#pragma once
// The skin of the content browser's top-page item buttons and of the continue
// offer's buttons: TouchDescSkin with card pictures of its own and a second
// label, `_dummy`, that repeats the label's text as its shadow, a little
// below and to the right of it.
#include "hud/TouchDescSkin.h"

namespace quadrel {

class TouchDesc2Skin : public TouchDescSkin {
public:
    /// The skin with the skin's second description-card pictures.
    TouchDesc2Skin();

    /// GFX::TouchDesc2IconWidth.
    double iconFraction() const override;
    /// As TouchDescSkin, with the shadow label offset from the label by a twentieth of the font size
    /// (at least 1 pixel) across and down.
    void layout(double width, double height) override;
};

} // namespace quadrel
