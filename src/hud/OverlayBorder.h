#pragma once
// A marker that runs along the outline of a cell. Its side is
// W x (40 / 1920) / ln n pixels, W being the 3D viewport's width and n the
// largest cell count per axis of the running figure, so a finer cut gives
// smaller markers; a figure of one cell per axis is sized as one of two.
#include "hud/OverlaySprite.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace quadrel {

class OverlayBorder : public OverlaySprite {
public:
    static constexpr std::string_view PREFIX = "border";
    static constexpr double SIDE = 40;  // in pixels of a 1920 wide viewport, before the division by ln n

    /// An idle marker named id.
    explicit OverlayBorder(std::string id);

    Kind spriteKind() const override { return Kind::Border; }
    /// Sizes the picture for a viewport viewWidth pixels wide (cut) and a figure of up to cells per axis.
    void setScale(double viewWidth, uint32_t cells);
    /// The picture.
    const std::shared_ptr<ui::Image>& picture() const { return _picture; }

private:
    std::shared_ptr<ui::Image> _picture;
};

} // namespace quadrel
