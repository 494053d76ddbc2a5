/*
 * Implements what the node kinds share: size, transforms, masking, named properties and events.
 * Layout and pulse combine into the local transform, and the local transforms chained up the
 * parents give the global one. Event dispatch follows the same parent pointers, which Group
 * maintains. Masks are held weakly and counted on the mask's side, so every change of _mask has to
 * adjust that count.
 */
#include "ui/Node.h"

#include "platform/Log.h"
#include "ui/Group.h"
#include "ui/IAttachment.h"

#include <cmath>
#include <numbers>

namespace ui {

Node::Node() = default;

// Gives back the count on the mask; otherwise isMask() would stay true there with no node left to
// mask.
Node::~Node() {
    if (auto m = _mask.lock()) --m->_maskUsers;
}

void Node::removeFromParent() {
    // May destroy this node if the group held the last reference, so no member may be used after
    // it.
    if (_parent) _parent->removeChild(*this);
}

double Node::width() const {
    // Filling wins over a set width; without a parent the set or measured width applies.
    if (_fillsParent && _parent) return _parent->width();
    return _width ? *_width : measuredWidth();
}

double Node::height() const {
    if (_fillsParent && _parent) return _parent->height();
    return _height ? *_height : measuredHeight();
}

void Node::setWidth(double width) {
    if (std::isnan(width)) _width.reset();
    else _width = width;
}

void Node::setHeight(double height) {
    if (std::isnan(height)) _height.reset();
    else _height = height;
}

platform::Affine Node::layoutTransform() const {
    if (_matrix) return *_matrix;
    platform::Affine m = platform::Affine::scaling(_scaleX, _scaleY);
    if (_rotation != 0) m = m.then(platform::Affine::rotation(_rotation * std::numbers::pi / 180));
    // Added last, so the position is neither scaled nor turned. With scale 2, rotation 90 and x =
    // 10, the point (1, 0) goes to (2, 0), then (0, 2), then (10, 2).
    m.tx += _x;
    m.ty += _y;
    return m;
}

Point Node::pulsePivot() const { return {width() / 2, height() / 2}; }

platform::Affine Node::localTransform() const {
    const platform::Affine layout = layoutTransform();
    if (_pulse == 1) return layout;
    const Point p = pulsePivot();
    // The offset keeps the pivot still: with pivot x 50 and pulse 1.2 it is -10, and 50 * 1.2 - 10
    // = 50.
    const platform::Affine pulse{_pulse, 0, 0, _pulse, p.x * (1 - _pulse), p.y * (1 - _pulse)};
    return pulse.then(layout);
}

platform::Affine Node::globalTransform() const {
    platform::Affine m = localTransform();
    // Includes the root's own transform as the last step.
    for (const Node* p = _parent; p; p = p->_parent) m = m.then(p->localTransform());
    return m;
}

Point Node::localToGlobal(Point p) const { return apply(globalTransform(), p); }

Point Node::globalToLocal(Point p) const {
    const auto inverse = globalTransform().inverted();
    // Happens for example when a scale on the way up is 0, which leaves no single point to return.
    if (!inverse) return {std::nan(""), std::nan("")};
    return apply(*inverse, p);
}

void Node::setMask(const std::shared_ptr<Node>& mask) {
    if (mask.get() == this) {
        platform::Log::error("ui: a node cannot mask itself (%s)", _id.c_str());
        return;
    }
    // The old count goes down before the new one goes up, so setting the same mask again leaves it
    // unchanged. A mask already destroyed has no count to adjust.
    if (auto old = _mask.lock()) --old->_maskUsers;
    _mask = mask;
    if (mask) ++mask->_maskUsers;
}

std::optional<double> Node::property(std::string_view name) const {
    if (name == "x") return _x;
    if (name == "y") return _y;
    if (name == "width") return width();
    if (name == "height") return height();
    if (name == "alpha") return _alpha;
    if (name == "rotation") return _rotation;
    if (name == "scaleX") return _scaleX;
    if (name == "scaleY") return _scaleY;
    // This name means the pulse and leaves scaleX and scaleY untouched.
    if (name == "scale") return _pulse;
    return std::nullopt;
}

bool Node::setProperty(std::string_view name, double value) {
    if (name == "x") setX(value);
    else if (name == "y") setY(value);
    else if (name == "width") setWidth(value);
    else if (name == "height") setHeight(value);
    else if (name == "alpha") setAlpha(value);
    else if (name == "rotation") setRotation(value);
    else if (name == "scaleX") setScaleX(value);
    else if (name == "scaleY") setScaleY(value);
    else if (name == "scale") setPulse(value);
    else return false;
    return true;
}

// Each type has one signal, made at its first listener. The id comes from that signal, so removal
// needs the same type as well.
Node::ListenerId Node::addEventListener(std::string_view type, Listener listener) {
    for (auto& [t, signal] : _listeners)
        if (t == type) return signal->connect(std::move(listener));
    // The signal lives on the heap, so its address stays the same when the vector grows.
    _listeners.emplace_back(std::string(type), std::make_unique<Signal>());
    return _listeners.back().second->connect(std::move(listener));
}

void Node::removeEventListener(std::string_view type, ListenerId id) {
    for (auto& [t, signal] : _listeners)
        if (t == type) signal->disconnect(id);
}

bool Node::hasEventListener(std::string_view type) const {
    for (const auto& [t, signal] : _listeners)
        if (t == type) return signal->listenerCount() > 0;
    return false;
}

void Node::notify(Event& event) {
    // Signals are never erased, so one found here outlives its emit even when a
    // listener adds listeners of a new type meanwhile.
    for (auto& [t, signal] : _listeners) {
        if (t == event.type()) {
            // A listener that adds a new type may reallocate the vector and leave the loop's
            // references dangling, hence the plain pointer and the return straight after emit.
            Signal* s = signal.get();
            s->emit(event);
            return;
        }
    }
}

void Node::dispatchEvent(Event& event) {
    // The path is fixed before any listener runs and held alive, so listeners
    // may take nodes out of the tree (or drop them) while the event travels.
    std::vector<std::shared_ptr<Node>> keep;
    std::vector<Node*> path;
    for (Node* n = this; n; n = n->_parent) {
        // A node not owned by a shared_ptr yields nothing here; it still joins the path but is not
        // kept alive.
        if (auto held = n->weak_from_this().lock()) keep.push_back(std::move(held));
        path.push_back(n);
        // Checked after the push, so an event that does not bubble still reaches its target.
        if (!event.bubbles()) break;
    }
    event._target = this;
    // Cleared so that an event stopped in an earlier dispatch can be sent again.
    event._stopped = false;
    for (Node* n : path) {
        event._currentTarget = n;
        n->notify(event);
        // Tested between nodes: a stop keeps the event from the remaining parents.
        if (event._stopped) break;
    }
    event._currentTarget = nullptr;
}

// Defined here, where IAttachment is a complete type, because replacing the old attachment
// destroys it.
void Node::setAttachment(std::unique_ptr<IAttachment> attachment) { _attachment = std::move(attachment); }

} // namespace ui
