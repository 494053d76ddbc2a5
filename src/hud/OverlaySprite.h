#pragma once
// A short-lived sprite of the overlay layer: a group of 2 x 2 pixels holding
// one child, made once, added to the layer for good, and then either live
// (shown, in the layer's live list) or idle (hidden, in its kind's pool). Its
// position is its child's centre, so turns and scale factors act about it.
#include "ui/Group.h"
#include "ui/Image.h"

#include <string>

namespace quadrel {

class OverlaySprite : public ui::Group {
public:
    /// The pools of the layer, one per kind.
    enum class Kind { Score, StarRed, StarGreen, StarGold, Switch, Border };
    static constexpr int KINDS = 6;

    /// The sprite's kind, which names its pool.
    virtual Kind spriteKind() const = 0;
    /// Whether the sprite lies in its pool.
    bool idle() const { return _idle; }
    /// Set by the layer as it takes the sprite out of its pool or puts it back.
    void setIdle(bool idle) { _idle = idle; }

protected:
    /// A hidden, idle sprite named id.
    explicit OverlaySprite(std::string id);
    /// Sizes picture side x side with its centre on the sprite's origin.
    static void sizePicture(ui::Image& picture, double side);

private:
    bool _idle = true;
};

} // namespace quadrel
