#pragma once
// What the drag tutorial's finger demo reads and moves in the running game:
// the finger picture, the flip button, the tutorial dialog, the rest point,
// the held pad of player 0, the demo's drag and the tutorial flags. The game
// side (GameTutorialHost) forwards to the game view and the game screen;
// tests give a fake. Screen coordinates are those of the game screen.
#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>

namespace quadrel {

class PadObject;

class ITutorialHost {
public:
    virtual ~ITutorialHost() = default;
    /// The finger picture's position.
    virtual glm::dvec2 finger() const = 0;
    /// Moves the finger picture.
    virtual void setFinger(const glm::dvec2& p) = 0;
    /// The finger position that puts the fingertip on screen point s (mirrored for the left hand).
    virtual glm::dvec2 fingerFor(const glm::dvec2& s) const = 0;
    /// The finger's rest point.
    virtual glm::dvec2 restPoint() const = 0;
    /// The game screen's height in pixels.
    virtual double screenHeight() const = 0;
    /// The 3D view's height in pixels (the bottom edge the finger leaves by).
    virtual double viewHeight() const = 0;
    /// The pad's screen position.
    virtual glm::dvec2 screenPosition(const PadObject& pad) const = 0;
    /// The screen projection of the pad's cell.
    virtual glm::dvec2 destScreenPosition(const PadObject& pad) const = 0;
    /// The flip button shows; its top-centre point.
    virtual bool flipVisible() const = 0;
    virtual glm::dvec2 flipPoint() const = 0;
    /// The game screen's tutorial dialog shows.
    virtual bool dialogVisible() const = 0;
    /// The pad player 0 holds, or null.
    virtual std::shared_ptr<PadObject> heldPad() const = 0;
    /// The running game's flag word.
    virtual uint32_t gameFlags() const = 0;
    /// The game has ended.
    virtual bool finished() const = 0;
    /// The number of cells set so far.
    virtual int32_t addedPads() const = 0;
    /// Clears the tutorial's active and deactivate flags.
    virtual void endTutorial() = 0;
    /// Sets the tutorial's active flag again.
    virtual void restartTutorial() = 0;
    /// Sets the pointer that player 0's held pad follows while the tutorial is active.
    virtual void setLastMouse(double x, double y) = 0;
    /// Player 0 takes pad as a drag at the point.
    virtual void dragPadStart(const std::shared_ptr<PadObject>& pad, double x, double y) = 0;
    /// Player 0 lets go of the dragged pad at the point.
    virtual void dragPadEnd(double x, double y) = 0;
    /// Turns the figure half round about the vertical axis.
    virtual void flipOrientation() = 0;
};

} // namespace quadrel
