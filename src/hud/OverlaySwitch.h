#pragma once
// The switch icon that flies from the cell just filled to the cell of the
// next correct pad and turns on it. Its side is W x 50 / 1920 pixels, W being
// the 3D viewport's width.
#include "hud/OverlaySprite.h"

#include <memory>
#include <string>
#include <string_view>

namespace quadrel {

class OverlaySwitch : public OverlaySprite {
public:
    static constexpr std::string_view PREFIX = "switch";
    static constexpr double SIDE = 50;  // in pixels of a 1920 wide viewport

    /// An idle switch icon named id.
    explicit OverlaySwitch(std::string id);

    Kind spriteKind() const override { return Kind::Switch; }
    /// Sizes the picture for a 3D viewport viewWidth pixels wide (cut to whole pixels).
    void setScale(double viewWidth);
    /// The picture.
    const std::shared_ptr<ui::Image>& picture() const { return _picture; }

private:
    std::shared_ptr<ui::Image> _picture;
};

} // namespace quadrel
