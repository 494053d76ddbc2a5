#pragma once
// A node of the retained UI tree. Nodes are made with std::make_shared and
// held by std::shared_ptr; a node knows its parent group by a plain pointer.
//
// Transform. The layout transform maps the node's own coordinates (its box
// spans 0..width, 0..height) into its parent's: scaled by scaleX, scaleY,
// then turned by rotation (degrees, clockwise on screen), then moved to x, y;
// an explicit matrix, while one is set, replaces all five. The pulse factor
// (the tween key "scale") is multiplied on top of it, about the pulse pivot
// (the box's centre; a left or right aligned label's left or right edge
// middle), so layout never overwrites a running pulse: a node laid out at
// scale 0.5 and pulsed to 1.2 shows at 0.6.
//
// Display. Alpha multiplies down the tree; an invisible node and its subtree
// draw nothing and take no pointer; a disabled node and its subtree take no
// pointer (it passes to what lies beneath). A node may be masked by another
// node (its box, or for a group the box around its children): the masked
// node shows, and takes the pointer, only inside the mask. A mask itself is
// neither drawn nor hit.
//
// Events bubble from the target up the parents; listeners run in the order
// they were added and may add or remove listeners and nodes while they run.
#include "platform/Bitmap.h"
#include "platform/Signal.h"
#include "ui/Event.h"
#include "ui/Point.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ui {

class Group;
class IAttachment;

enum class NodeKind { Group, Image, Label, Rect, Line };

class Node : public std::enable_shared_from_this<Node> {
public:
    using Listener = std::function<void(Event&)>;
    using ListenerId = uint64_t;

    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    /// What kind of node this is (the renderers draw by kind).
    virtual NodeKind kind() const = 0;

    /// A name for logs, tests and the caller's own bookkeeping.
    const std::string& id() const { return _id; }
    void setId(std::string id) { _id = std::move(id); }

    /// The group holding the node, or null.
    Group* parent() const { return _parent; }
    /// Takes the node out of its parent group (nothing when it has none).
    void removeFromParent();

    double x() const { return _x; }
    void setX(double x) { _x = x; }
    double y() const { return _y; }
    void setY(double y) { _y = y; }
    /// Sets x and y.
    void setPosition(double x, double y) { _x = x, _y = y; }
    /// The width: the parent's when the node fills it, else the one set, else the measured one.
    double width() const;
    /// The height, as width.
    double height() const;
    /// Sets the width (no longer measured; not a number goes back to the measured width).
    void setWidth(double width);
    /// Sets the height, as setWidth.
    void setHeight(double height);
    /// Sets width and height.
    void setSize(double width, double height) { setWidth(width), setHeight(height); }
    /// Whether the node takes its parent's size (a screen filling the application).
    bool fillsParent() const { return _fillsParent; }
    void setFillsParent(bool fills) { _fillsParent = fills; }
    /// The natural width when none is set (a picture's or a text's); 0 by default.
    virtual double measuredWidth() const { return 0; }
    /// The natural height when none is set.
    virtual double measuredHeight() const { return 0; }

    /// The turn in degrees, clockwise on screen.
    double rotation() const { return _rotation; }
    void setRotation(double degrees) { _rotation = degrees; }
    double scaleX() const { return _scaleX; }
    void setScaleX(double s) { _scaleX = s; }
    double scaleY() const { return _scaleY; }
    void setScaleY(double s) { _scaleY = s; }
    /// The pulse factor (tween key "scale"), 1 when not pulsing.
    double pulse() const { return _pulse; }
    void setPulse(double factor) { _pulse = factor; }
    /// The explicit layout matrix, when one is set.
    const std::optional<platform::Affine>& matrix() const { return _matrix; }
    /// Replaces x, y, rotation and the scale factors by an explicit matrix.
    void setMatrix(const platform::Affine& m) { _matrix = m; }
    /// Goes back to x, y, rotation and the scale factors.
    void clearMatrix() { _matrix.reset(); }

    /// Own coordinates to the parent's, without the pulse.
    platform::Affine layoutTransform() const;
    /// Own coordinates to the parent's, pulse included.
    platform::Affine localTransform() const;
    /// Own coordinates to the stage's (the root's coordinates).
    platform::Affine globalTransform() const;
    /// A point of the node's own coordinates in stage coordinates.
    Point localToGlobal(Point p) const;
    /// A stage point in the node's own coordinates (not a number when the transform is singular).
    Point globalToLocal(Point p) const;

    /// Opacity 0 to 1, multiplied into every descendant.
    double alpha() const { return _alpha; }
    void setAlpha(double alpha) { _alpha = alpha; }
    bool visible() const { return _visible; }
    /// Shows or hides the node and its subtree.
    virtual void setVisible(bool visible) { _visible = visible; }
    bool enabled() const { return _enabled; }
    /// A disabled node and its subtree ignore the pointer.
    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    /// Whether the node itself can be the pointer's target (its children are not affected).
    bool mouseEnabled() const { return _mouseEnabled; }
    void setMouseEnabled(bool enabled) { _mouseEnabled = enabled; }

    /// The node that masks this one, or null.
    std::shared_ptr<Node> mask() const { return _mask.lock(); }
    /// Masks this node by mask (null removes the mask). The mask should lie in the tree.
    void setMask(const std::shared_ptr<Node>& mask);
    /// True while the node masks another one.
    bool isMask() const { return _maskUsers > 0; }

    /// A named number property ("x", "y", "width", "height", "alpha", "rotation",
    /// "scaleX", "scaleY", "scale" the pulse factor; "color" on coloured kinds); nothing for other names.
    virtual std::optional<double> property(std::string_view name) const;
    /// Writes a named number property; false for a name the node does not have.
    virtual bool setProperty(std::string_view name, double value);

    /// Adds a listener for events of type; returns its id.
    ListenerId addEventListener(std::string_view type, Listener listener);
    /// Removes a listener; unknown ids are ignored.
    void removeEventListener(std::string_view type, ListenerId id);
    /// Whether some listener waits for type here.
    bool hasEventListener(std::string_view type) const;
    /// Sends event to this node and, when it bubbles, to every parent up to the root.
    void dispatchEvent(Event& event);

    /// What a higher layer hung on the node, or null.
    IAttachment* attachment() const { return _attachment.get(); }
    /// Hangs something on the node for its lifetime (replacing what hung there).
    void setAttachment(std::unique_ptr<IAttachment> attachment);

protected:
    Node();
    /// The point about which the pulse factor scales, in own coordinates.
    virtual Point pulsePivot() const;

private:
    friend class Group;
    using Signal = platform::Signal<Event&>;
    void notify(Event& event);

    std::string _id;
    Group* _parent = nullptr;
    double _x = 0, _y = 0;
    std::optional<double> _width, _height;
    bool _fillsParent = false;
    double _rotation = 0, _scaleX = 1, _scaleY = 1, _pulse = 1;
    std::optional<platform::Affine> _matrix;
    double _alpha = 1;
    bool _visible = true, _enabled = true, _mouseEnabled = true;
    std::weak_ptr<Node> _mask;
    int _maskUsers = 0;
    std::vector<std::pair<std::string, std::unique_ptr<Signal>>> _listeners;
    std::unique_ptr<IAttachment> _attachment;
};

} // namespace ui
