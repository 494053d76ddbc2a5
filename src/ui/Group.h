#pragma once
// A node holding children; child order is draw order (the last child is drawn
// on top and is hit first). A group draws nothing itself and is the pointer's
// target only through its children; with mouseChildren off the group itself
// takes the pointer over any of its children (a button over its skin parts).
// With clipContent on, children show and take the pointer only inside the
// group's box.
#include "ui/Node.h"

#include <memory>
#include <vector>

namespace ui {

class Group : public Node {
public:
    Group() = default;
    ~Group() override;

    NodeKind kind() const override { return NodeKind::Group; }

    /// Appends child on top, taking it from its former parent; a null child or an ancestor is refused (error log).
    void addChild(std::shared_ptr<Node> child);
    /// Inserts child at index (clamped to the child count), taking it from its former parent.
    void addChildAt(std::shared_ptr<Node> child, size_t index);
    /// Takes child out; false when it is not a child of this group.
    bool removeChild(const Node& child);
    /// Takes every child out.
    void removeAllChildren();
    /// The children, bottom first.
    const std::vector<std::shared_ptr<Node>>& children() const { return _children; }
    size_t numChildren() const { return _children.size(); }
    /// The position of child among the children, or nothing.
    std::optional<size_t> childIndex(const Node& child) const;

    /// Whether children are cut to the group's box.
    bool clipContent() const { return _clipContent; }
    void setClipContent(bool clip) { _clipContent = clip; }
    /// Whether the children can be the pointer's target (else the group is, over any of them).
    bool mouseChildren() const { return _mouseChildren; }
    void setMouseChildren(bool on) { _mouseChildren = on; }

private:
    std::vector<std::shared_ptr<Node>> _children;
    bool _clipContent = false;
    bool _mouseChildren = true;
};

} // namespace ui
