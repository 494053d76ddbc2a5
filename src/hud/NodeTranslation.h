#pragma once
// A tween target over a scene node's translation: its "x", "y" and "z"
// properties move the node. It holds the node weakly, so a node that is gone
// reads 0 and ignores writes, and the tweens on it end with nothing to move.
#include <memory>
#include <string_view>

#include "tween/ITweenTarget.h"

namespace gfx {
class Node;
}

namespace quadrel {

class NodeTranslation : public ITweenTarget {
public:
    /// A target that moves node.
    explicit NodeTranslation(std::weak_ptr<gfx::Node> node) : _node(std::move(node)) {}
    /// "x", "y" or "z" of the node's translation; 0 for other names or without the node.
    double getProperty(std::string_view name) const override;
    /// Writes "x", "y" or "z" of the node's translation; other names are ignored.
    void setProperty(std::string_view name, double value) override;
    /// The node that this target moves, or null once it is gone.
    std::shared_ptr<gfx::Node> node() const { return _node.lock(); }

private:
    std::weak_ptr<gfx::Node> _node;
};

} // namespace quadrel
