#pragma once
// A Background whose layer lies in a root group that stands for the stage:
// stage(w, h) sizes the root and lets the background measure it again.
#include "hud/Background.h"
#include "platform/Bitmap.h"
#include "ui/Group.h"

#include <memory>

namespace quadrel {

class BackgroundOnStage {
public:
    BackgroundOnStage() { root->addChild(background.layer()); }

    /// Resizes the stage to w x h pixels and calls onResize.
    void stage(double w, double h) {
        root->setSize(w, h);
        background.onResize();
    }
    /// A w x h picture of one colour (0xRRGGBBAA).
    static std::shared_ptr<platform::Bitmap> Picture(int w, int h, uint32_t rgba = 0x808080FF) {
        return std::make_shared<platform::Bitmap>(w, h, rgba);
    }

    std::shared_ptr<ui::Group> root = std::make_shared<ui::Group>();
    Background background;
};

} // namespace quadrel
