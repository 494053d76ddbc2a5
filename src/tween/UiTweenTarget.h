#pragma once
// The tween engine's view of a node of the UI layer: the node's named number
// properties ("x", "y", "width", "height", "alpha", "rotation", "scaleX",
// "scaleY", "color" on coloured nodes, and "scale", the pulse factor that
// multiplies the node's laid-out transform). A "scale" tween thus eases from
// the node's current pulse factor to its end value, and a later layout of
// the node never stops or jumps it.
//
// The adapter lives as long as its node (the node holds it); the shared
// pointer that Of gives shares the node's ownership, so a tween holding it
// weakly ends silently once the node is gone, and every call of Of for the
// same node gives the same target (so getTweensOf and killTweensOf find the
// node's tweens).
#include "tween/ITweenTarget.h"
#include "ui/IAttachment.h"

#include <memory>
#include <set>
#include <string>

namespace ui {
class Node;
}

namespace quadrel {

class UiTweenTarget : public ITweenTarget, public ui::IAttachment {
public:
    /// The tween target of node (null for a null node).
    static std::shared_ptr<ITweenTarget> Of(const std::shared_ptr<ui::Node>& node);

    /// Made by Of only; the node owns it.
    explicit UiTweenTarget(ui::Node& node) : _node(node) {}

    /// The named property; 0 (and one error-log line per name) for a name the node does not have.
    double getProperty(std::string_view name) const override;
    /// Writes the named property; a name the node does not have is ignored (one error-log line per name).
    void setProperty(std::string_view name, double value) override;
    bool scaleIsPulseFactor() const override { return true; }

private:
    void reportUnknown(std::string_view name) const;

    ui::Node& _node;
    mutable std::set<std::string, std::less<>> _reported;
};

} // namespace quadrel
