#pragma once
// A member of the game view's mouse-control chain. Points are stage pixels;
// the three key flags are the Alt, Ctrl and Shift states of the event. The
// target is the scene node under the pointer, or null (never owned).
#include <cstdint>

namespace gfx {
class Node;
}

namespace quadrel {

class IMouseControl {
public:
    virtual ~IMouseControl() = default;
    /// Asked in chain order when a press starts; true takes the gesture.
    virtual bool check(gfx::Node* target, double viewX, double viewY) = 0;
    /// The hovered object became target (only while no gesture is under way).
    virtual void onMouseEnter(gfx::Node* target) = 0;
    /// The hover left target.
    virtual void onMouseLeave(gfx::Node* target) = 0;
    /// Mouse released within 5 pixels of the press, sent to the control that took it.
    virtual void onClick(gfx::Node* target, double viewX, double viewY, bool altKey, bool ctrlKey,
                         bool shiftKey) = 0;
    /// The gesture turns into a move (touchMask -1 mouse, 1 touch; bit 0 drag a pad, bit 1 turn).
    virtual void onStartMovePressed(gfx::Node* target, int32_t touchMask, double viewX, double viewY, bool altKey,
                                    bool ctrlKey, bool shiftKey) = 0;
    /// The move ends.
    virtual void onEndMovePressed(gfx::Node* target, int32_t touchMask, double viewX, double viewY, bool altKey,
                                  bool ctrlKey, bool shiftKey) = 0;
    /// Every pointer move of the moving gesture.
    virtual void onMovePressed(gfx::Node* target, int32_t touchMask, double viewX, double viewY, bool altKey,
                               bool ctrlKey, bool shiftKey) = 0;
};

} // namespace quadrel
