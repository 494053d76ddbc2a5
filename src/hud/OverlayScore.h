#pragma once
// A flying score number: a label centred on the sprite whose size and colour
// grow with the score. With m = min(1, score x 0.01) the font is R(40 + 40 m)
// pixels (the layout scale does not apply) and the colour is that of row 0 of
// the score gradient picture at column R(m x (width - 1)): a score of 100 or
// more shows at 80 pixels in the gradient's last colour.
#include "hud/OverlaySprite.h"
#include "ui/Label.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace quadrel {

class OverlayScore : public OverlaySprite {
public:
    static constexpr std::string_view PREFIX = "score";

    /// An idle score sprite named id.
    explicit OverlayScore(std::string id);

    Kind spriteKind() const override { return Kind::Score; }
    /// The score shown.
    int32_t score() const { return _score; }
    /// Shows score with the font size and the gradient colour it calls for.
    void setScore(int32_t score);
    /// Overrides the colour with a text such as "#ff0000" (until the next setScore).
    void setColor(std::string_view color);
    /// The label.
    const std::shared_ptr<ui::Label>& label() const { return _label; }

private:
    void centreLabel();

    std::shared_ptr<ui::Label> _label;
    int32_t _score = 0;
};

} // namespace quadrel
