#pragma once
// What the physics tray (PhysicsConveyor) asks of the running game beyond the
// common stage host: the physics world, what the pointer is over, and the
// game view's own pad drag and click for the presses it does not keep. The
// game's stage host (GameStageHost) is one; tests hand in a fake.
#include <memory>

namespace gfx {
class Node;
}

namespace quadrel {

class PadObject;
class Physics;

class ITrayHost {
public:
    virtual ~ITrayHost() = default;
    /// The physics world of the run, or null.
    virtual Physics* physics() const = 0;
    /// The scene object under view pixel (viewX, viewY) as the game view picks it, or null.
    virtual gfx::Node* computeMouseOver(double viewX, double viewY) const = 0;
    /// The game view starts dragging pad from view pixel (viewX, viewY).
    virtual void dragPadStart(const std::shared_ptr<PadObject>& pad, double viewX, double viewY) = 0;
    /// The game view lets the dragged pad go at view pixel (viewX, viewY).
    virtual void dragPadEnd(double viewX, double viewY) = 0;
    /// The game view drags a pad.
    virtual bool isPadDragged() const = 0;
    /// A click at view pixel (viewX, viewY) on target, as the game view itself handles it.
    virtual void onViewClick(gfx::Node* target, double viewX, double viewY, bool altKey, bool ctrlKey,
                             bool shiftKey) = 0;
};

} // namespace quadrel
