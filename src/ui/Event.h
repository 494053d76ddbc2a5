#pragma once
// An event sent to a node: its type, whether it bubbles up the parents, the
// node it was sent to (target) and the node whose listeners run now (current
// target). Pointer events also carry the stage point, whether the primary
// button is held and the modifier keys. Custom events ("pushClicked",
// "valueChanged", ...) carry no payload: listeners read the current target.
#include "ui/Point.h"

#include <string>
#include <string_view>

namespace ui {

class Node;

class Event {
public:
    /// The pointer event types the pointer router sends (all bubble).
    static constexpr std::string_view MOUSE_DOWN = "mouseDown";
    static constexpr std::string_view MOUSE_UP = "mouseUp";
    static constexpr std::string_view MOUSE_MOVE = "mouseMove";
    static constexpr std::string_view MOUSE_OVER = "mouseOver";
    static constexpr std::string_view MOUSE_OUT = "mouseOut";
    static constexpr std::string_view CLICK = "click";

    /// An event of type that bubbles (or stays at its target).
    Event(std::string_view type, bool bubbles) : _type(type), _bubbles(bubbles) {}

    const std::string& type() const { return _type; }
    bool bubbles() const { return _bubbles; }
    /// The node the event was sent to; null before it is sent.
    Node* target() const { return _target; }
    /// The node whose listeners are running.
    Node* currentTarget() const { return _currentTarget; }
    /// No node above the current one receives the event (its own other listeners still run).
    void stopPropagation() { _stopped = true; }
    bool propagationStopped() const { return _stopped; }

    /// The pointer in stage pixels (pointer events).
    Point stage() const { return _stage; }
    /// The pointer in the current target's own coordinates.
    Point local() const;
    /// Whether the primary button (or the finger) is down.
    bool buttonDown() const { return _buttonDown; }
    bool altKey() const { return _alt; }
    bool ctrlKey() const { return _ctrl; }
    bool shiftKey() const { return _shift; }
    /// Fills the pointer fields.
    void setPointer(Point stage, bool buttonDown, bool alt, bool ctrl, bool shift) {
        _stage = stage, _buttonDown = buttonDown, _alt = alt, _ctrl = ctrl, _shift = shift;
    }

private:
    friend class Node;
    std::string _type;
    bool _bubbles;
    bool _stopped = false;
    Node* _target = nullptr;
    Node* _currentTarget = nullptr;
    Point _stage;
    bool _buttonDown = false, _alt = false, _ctrl = false, _shift = false;
};

} // namespace ui
