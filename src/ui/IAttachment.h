#pragma once
// Something a higher layer hangs on a node for the node's lifetime (the tween
// engine's target adapter): the node owns it and destroys it with itself.

namespace ui {

class IAttachment {
public:
    virtual ~IAttachment() = default;
};

} // namespace ui
