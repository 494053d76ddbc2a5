#pragma once
// The game view's turning of the cut figure: the player's turning sources
// (one turn finger, a mouse move that takes no pad, Control, Shift for a
// twist about the depth axis), applied once per frame by rotateAction, which
// also feeds the zoom-slider finger and the two-finger pinch; the reset-view
// button; the half flip that turns a flat picture edge-on while a game in a
// flip-on-pause mode is paused; and the self-rotation of figures that turn by
// themselves, with their return to upright after the game.
//
// To turn the figure about a world axis means: about that axis through the
// figure's position, applied after its transform. Angles are degrees.
#include "view/Quadrel3DState.h"
#include <glm/mat4x4.hpp>

#include <cstdint>
#include <optional>

namespace quadrel {

class Quadrel3D;
struct Quadrel3DState;

class Quadrel3DRotation {
public:
    /// Seconds of a full half-turn flip; a quarter flip (edge-on) ends at half of it.
    static constexpr double FLIP_TIME = 1.2;
    /// Degrees per pixel of pointer travel.
    static constexpr double DEGREES_PER_PIXEL = 0.5;
    /// Squared pixels around the figure's projected centre within which the twist waits.
    static constexpr double TWIST_DEAD_ZONE2 = 100;
    /// Degrees per second by which a flat self-turning figure goes back upright after the game.
    static constexpr double UPRIGHT_SPEED = 75;
    /// The flip time after construction and reset: no flip has run.
    static constexpr double FLIP_TIME_IDLE = 10;

    /// The turning of view's figure.
    Quadrel3DRotation(Quadrel3D& view, Quadrel3DState& state);

    /// Starts the turning source flag (a bit number ROTATE_*) with the pointer at (x, y): the first source
    /// anchors the turning there. Ignored for a flat figure while a flip runs.
    void rotateStart(double x, double y, uint32_t flag);
    /// Ends the turning source flag.
    void rotateEnd(uint32_t flag);
    /// The set of running turning sources by bit number; 0 when nothing turns the figure.
    uint32_t rotating() const { return _rotating; }
    /// The anchor: the pointer point of the previous turning step.
    int32_t anchorX() const { return _mouseRotateX; }
    int32_t anchorY() const { return _mouseRotateY; }

    /// Once per active frame with the pointer (x, y): the slider finger, the pinch, then the turning.
    void rotateAction(double x, double y);
    /// The reset-view button: the figure back to its start rotation at the least zoom.
    void resetOrientation();

    /// Starts a quarter flip edge-on, or reverses one that runs.
    void flipOrientationHalf();
    /// Starts a quarter flip back face-on, or reverses one that runs.
    void flipOrientationHalfBack();
    /// Starts a full half-turn flip when none runs (nothing calls it in play).
    void flipOrientation();
    /// A flip runs.
    bool flipping() const { return _flipOriginalTransform.has_value(); }
    /// Seconds the running flip has run, its end time (0 when none runs) and its direction (+1 or -1).
    double flipTime() const { return _flipTime; }
    double flipMaxTime() const { return _flipMaxTime; }
    int32_t flipDirection() const { return _flipDirection; }
    /// One flip step of dt seconds, every active frame (also while paused).
    void flipAnim(double dt);
    /// One self-rotation step of dt seconds; with stop a flat figure turns back upright and a 3D one stands.
    void rotateAnim(double dt, bool stop);

    /// The automatic flip after placements and after a released pad, and the automatic turning of a
    /// finished box figure, are switched off: these exist for their callers and do nothing.
    void autoFlipOrientation() {}
    void autoFlipAfterInactivePad() {}
    void setAutoFlipIgnoreDefaultTime(double) {}
    void endAutoRotate() {}
    void startAutoRotate(double, const glm::mat4&, bool) {}
    void autoRotate(double) {}

    /// Back to the state of a new view: nothing turns, no flip.
    void reset();

    /// Degrees per second by which the figure turns by itself about the view axis.
    double rotationSpeed() const { return _s.rotationSpeed; }
    void setRotationSpeed(double degreesPerSecond);

private:
    /// Turns the figure by degrees about the world axis through its position.
    void turnAbout(double degrees, const glm::vec3& axis);
    void startFlip(double maxTime, int32_t direction);
    void twist(double px, double py);
    void updateAxesVisible();

    Quadrel3D& _view;

    Quadrel3DState& _s;  // the running game's record (the view owns it)
    uint32_t _rotating = 0;
    int32_t _mouseRotateX = 0, _mouseRotateY = 0;
    std::optional<glm::mat4> _flipOriginalTransform;
    double _flipTime = FLIP_TIME_IDLE;
    double _flipMaxTime = 0;
    int32_t _flipDirection = 1;
    bool _flipFixed = false;
};

} // namespace quadrel
