#pragma once
// A star flying to a star scale: gold (type 0), green for a gain (type > 0)
// or red for a loss (type < 0); the type is fixed when the sprite is made.
// Its side is W x 50 / 1920 pixels, W being the 3D viewport's width.
#include "hud/OverlaySprite.h"

#include <cstdint>
#include <memory>
#include <string>

namespace quadrel {

class OverlayStar : public OverlaySprite {
public:
    static constexpr double SIDE = 50;  // in pixels of a 1920 wide viewport

    /// An idle star of type (0 gold, > 0 green, < 0 red) named id.
    OverlayStar(std::string id, int32_t type);

    Kind spriteKind() const override;
    /// 0 gold, positive green, negative red.
    int32_t type() const { return _type; }
    /// The id prefix of a star of type: "scalagold", "scalagreen" or "scalared".
    static std::string Prefix(int32_t type);
    /// Sizes the picture for a 3D viewport viewWidth pixels wide (cut to whole pixels).
    void setScale(double viewWidth);
    /// The picture.
    const std::shared_ptr<ui::Image>& picture() const { return _picture; }

private:
    std::shared_ptr<ui::Image> _picture;
    int32_t _type;
};

} // namespace quadrel
