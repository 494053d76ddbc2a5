/*
 * Finds the topmost node under a stage point by walking the tree, and turns mouse and touch input
 * into events sent to that node. The public handlers filter by button, finger and pressed state,
 * then pass on to press, move or release. Each of these hit-tests first, lets setOver report a
 * change of target, and then sends its own event. _pressed, _byTouch and _touchId together tell
 * which pointer is followed. _over and _down are weak, so the router does not keep those nodes
 * alive.
 */
#include "ui/PointerRouter.h"

#include "ui/ClipSet.h"
#include "ui/Event.h"
#include "ui/Group.h"
#include "ui/MaskArea.h"

#include <cmath>

namespace ui {

namespace {

// clip comes by value: a region added for one branch reaches its descendants but not its siblings.
std::shared_ptr<Node> hit(const std::shared_ptr<Node>& self, const Node& n, const platform::Affine& parent,
                          ClipSet clip, Point p) {
    if (!n.visible() || !n.enabled() || n.isMask()) return nullptr;
    const platform::Affine g = n.localTransform().then(parent);
    if (const auto mask = n.mask()) {
        clip.add(MaskArea::Of(*mask));
        if (!clip.contains(p)) return nullptr;
    }
    switch (n.kind()) {
    case NodeKind::Group: {
        const auto& group = static_cast<const Group&>(n);
        if (group.clipContent()) {
            clip.add(ClipRegion::Of(g, n.width(), n.height()));
            if (!clip.contains(p)) return nullptr;
        }
        const auto& children = group.children();
        // The last child is tried first, so where children overlap the later one wins.
        for (size_t i = children.size(); i-- > 0;) {
            auto found = hit(children[i], *children[i], g, clip, p);
            if (!found) continue;
            // When the group hides its children from the mouse, a hit on a child counts as a hit
            // on the group itself. If the group does not take the mouse either, null lets the
            // caller go on to the siblings beneath.
            if (group.mouseChildren()) return found;
            return n.mouseEnabled() ? self : nullptr;
        }
        return nullptr;
    }
    case NodeKind::Line: return nullptr;
    case NodeKind::Image:
    case NodeKind::Label:
    case NodeKind::Rect: break;
    }
    if (!n.mouseEnabled() || !clip.contains(p)) return nullptr;
    const auto inverse = g.inverted();
    // A transform that flattens the node, such as a scale of 0, has no inverse and nothing to hit.
    if (!inverse) return nullptr;
    const Point local = apply(*inverse, p);
    // The far edges are excluded: in a width of 100, 99.9 hits and 100 does not, so boxes side by
    // side never share a point.
    return local.x >= 0 && local.x < n.width() && local.y >= 0 && local.y < n.height() ? self : nullptr;
}

} // namespace

PointerRouter::PointerRouter(std::shared_ptr<Node> root) : _root(std::move(root)) {}

std::shared_ptr<Node> PointerRouter::HitTest(const Node& root, Point stage) {
    if (!std::isfinite(stage.x) || !std::isfinite(stage.y)) return nullptr;
    // The root stands for the stage, as for the renderers: whatever holds it plays no part.
    return hit(std::const_pointer_cast<Node>(root.weak_from_this().lock()), root, platform::Affine{}, ClipSet{}, stage);
}

void PointerRouter::send(const std::shared_ptr<Node>& target, std::string_view type, Point p, Keys keys) const {
    if (!target) return;
    Event e(type, true);
    // The event carries _pressed as it is now, so callers set it before sending.
    e.setPointer(p, _pressed, keys.alt, keys.ctrl, keys.shift);
    target->dispatchEvent(e);
}

void PointerRouter::setOver(const std::shared_ptr<Node>& now, Point p, Keys keys) {
    auto old = _over.lock();
    if (old == now) return;
    // Stored before the events go out, so over() already names the new node while their listeners
    // run. A former node that has since been destroyed locks to null and gets no "mouseOut".
    _over = now;
    send(old, Event::MOUSE_OUT, p, keys);
    send(now, Event::MOUSE_OVER, p, keys);
}

void PointerRouter::press(Point p, Keys keys) {
    auto target = HitTest(*_root, p);
    setOver(target, p, keys);
    // Set after setOver, so a change of target on press is still reported as unpressed, while
    // "mouseDown" is reported as pressed.
    _pressed = true;
    _down = target;
    send(target, Event::MOUSE_DOWN, p, keys);
}

void PointerRouter::move(Point p, Keys keys) {
    auto target = HitTest(*_root, p);
    setOver(target, p, keys);
    if (_pressed) send(target, Event::MOUSE_MOVE, p, keys);
}

void PointerRouter::release(Point p, Keys keys, bool leave) {
    auto target = HitTest(*_root, p);
    setOver(target, p, keys);
    _pressed = false;
    auto down = _down.lock();
    _down.reset();
    send(target, Event::MOUSE_UP, p, keys);
    // The check for null matters: a press and a release that both hit nothing would otherwise
    // compare equal.
    if (target && target == down) send(target, Event::CLICK, p, keys);
    if (leave) setOver(nullptr, p, keys);
}

void PointerRouter::mouseDown(const platform::MouseEvent& e) {
    if (e.button != platform::MouseEvent::LEFT || _pressed) return;
    _byTouch = false;
    press({e.x, e.y}, {e.altKey, e.ctrlKey, e.shiftKey});
}

void PointerRouter::mouseUp(const platform::MouseEvent& e) {
    if (e.button != platform::MouseEvent::LEFT || !_pressed || _byTouch) return;
    release({e.x, e.y}, {e.altKey, e.ctrlKey, e.shiftKey}, false);
}

void PointerRouter::mouseMove(const platform::MouseEvent& e) {
    // Without a press the mouse still passes, which keeps the node under it up to date.
    if (_pressed && _byTouch) return;
    move({e.x, e.y}, {e.altKey, e.ctrlKey, e.shiftKey});
}

void PointerRouter::touchBegin(const platform::TouchEvent& e) {
    if (_pressed) return;
    _byTouch = true;
    _touchId = e.id;
    press({e.x, e.y}, {e.altKey, e.ctrlKey, e.shiftKey});
}

void PointerRouter::touchMove(const platform::TouchEvent& e) {
    if (!_pressed || !_byTouch || e.id != _touchId) return;
    move({e.x, e.y}, {e.altKey, e.ctrlKey, e.shiftKey});
}

void PointerRouter::touchEnd(const platform::TouchEvent& e) {
    if (!_pressed || !_byTouch || e.id != _touchId) return;
    release({e.x, e.y}, {e.altKey, e.ctrlKey, e.shiftKey}, true);
    _byTouch = false;
}

} // namespace ui
