#pragma once
// Turns the stage's pointer input into events of the UI tree. One pointer is
// followed: the mouse's left button, or the first finger down (further
// fingers, other buttons and the mouse while a finger is down are ignored).
//
// The target of a pointer event is the topmost node under the point that is
// visible, enabled and takes the pointer (see Group and Node). Sent, all
// bubbling, in stage pixels:
// - "mouseOut" to the old and "mouseOver" to the new target whenever the
//   target under the pointer changes (also without a button; a lifted finger
//   leaves its node);
// - "mouseDown" on press, "mouseUp" on release, each to the target under the point;
// - "mouseMove" to the target under the point on every move while pressed;
// - "click" after "mouseUp" when press and release hit the same node.
#include "platform/MouseEvent.h"
#include "platform/TouchEvent.h"
#include "ui/Point.h"

#include <memory>
#include <string_view>

namespace ui {

class Node;

class PointerRouter {
public:
    /// A router for the tree under root (the root stands for the stage: its parent coordinates are stage pixels).
    explicit PointerRouter(std::shared_ptr<Node> root);

    /// The node that takes the pointer at a stage point under root (taken as the stage's top), or null.
    static std::shared_ptr<Node> HitTest(const Node& root, Point stage);

    /// A mouse button went down (only the left button counts).
    void mouseDown(const platform::MouseEvent& e);
    /// A mouse button went up.
    void mouseUp(const platform::MouseEvent& e);
    /// The mouse moved.
    void mouseMove(const platform::MouseEvent& e);
    /// A finger touched.
    void touchBegin(const platform::TouchEvent& e);
    /// A finger moved.
    void touchMove(const platform::TouchEvent& e);
    /// A finger lifted.
    void touchEnd(const platform::TouchEvent& e);

    /// Whether the followed pointer is pressed.
    bool pressed() const { return _pressed; }
    /// The node under the pointer at its last event, or null.
    std::shared_ptr<Node> over() const { return _over.lock(); }

private:
    struct Keys {
        bool alt = false, ctrl = false, shift = false;
    };
    void press(Point p, Keys keys);
    void move(Point p, Keys keys);
    void release(Point p, Keys keys, bool leave);
    void setOver(const std::shared_ptr<Node>& now, Point p, Keys keys);
    void send(const std::shared_ptr<Node>& target, std::string_view type, Point p, Keys keys) const;

    std::shared_ptr<Node> _root;
    std::weak_ptr<Node> _over, _down;
    bool _pressed = false;
    bool _byTouch = false;
    int _touchId = 0;
};

} // namespace ui
