#pragma once
// The motion state of one box: velocity, angular velocity and the step that moves
// the box under gravity through the obstacles of the world, bouncing, sliding,
// coming to rest and spinning after a hit.
//
// Turning sense: a turn by a positive angle about an axis goes clockwise as seen
// from the axis's tip looking back at the origin (the left-hand rule), so a box
// spinning about +z has its +x side turning down towards -y. With the spin a hit
// gives (HIT_SPIN, negative) this sense lifts the corner that touched, as an
// impact does, and a box that lands on one corner turns towards lying on a face.
#include "physics/CollisionDescription.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace quadrel {

class OBB;
class ObstacleList;

class Energy {
public:
    /// Gravity along -y, in units per second squared.
    static constexpr double GRAVITY = 150.0;
    /// A step is cut into at most this many passes, each up to the next hit.
    static constexpr int MAX_PASSES = 3;
    /// A hit at this part of the move or less moves the box no further in its pass.
    static constexpr double MIN_MOVE_FRACTION = 0.1;
    /// A box lying on an upward face loses horizontal speeds below this (units per second).
    static constexpr double STOP_SPEED = 10.0;
    /// In a pass with a hit the velocity shrinks to this share per second.
    static constexpr double DAMPING = 0.2;
    /// A hit takes this many times the velocity along the normal away: reversed at half its size.
    static constexpr double BOUNCE = 1.5;
    /// A hit's spin: (contact offset × normal) times the inverse inertia times this.
    static constexpr double HIT_SPIN = -75.0;
    /// A push's spin: (point × push) times the inverse inertia times this.
    static constexpr double PUSH_SPIN = 7.0;
    /// A turn cut short by a hit turns this share of the way to the hit.
    static constexpr double TURN_BACKOFF = 0.5;
    /// Small distance (world units) within which a box counts as lying on the face it touches: the slide of a
    /// lying box is tested from this far above its face (so corners lying exactly on it, or a hair inside, do
    /// not stop it), and a resting box moved by less than this from outside between steps still rests.
    static constexpr double REST_TOLERANCE = 0.01;
    /// A box counts as lying when its vertical speed after gravity is above -GRAVITY × dt less this (units per
    /// second), so a box at rest (vertical speed 0 before gravity) keeps lying instead of bouncing every other step.
    static constexpr double REST_SPEED_TOLERANCE = 1e-6;

    /// A motion state at rest for box (not owned; it must outlive the energy).
    explicit Energy(OBB& box);
    Energy(const Energy&) = delete;
    Energy& operator=(const Energy&) = delete;

    /// The box it moves.
    OBB& box() const { return *_box; }
    /// Velocity in units per second.
    const glm::dvec3& velocity() const { return _velocity; }
    /// Sets the velocity.
    void setVelocity(const glm::dvec3& v) { _velocity = v; }
    /// Axis times turn rate in radians per second.
    const glm::dvec3& angularVelocity() const { return _angularVelocity; }
    /// Sets the angular velocity.
    void setAngularVelocity(const glm::dvec3& w) { _angularVelocity = w; }

    /// Both velocities to 0; the box no longer counts as resting.
    void clear();
    /// |vertical velocity| / GRAVITY.
    double potential() const;
    /// A push: velocity += dir; angular velocity += ((pos × dir) times the inverse inertia) × PUSH_SPIN, pos the
    /// point of the push relative to the box's centre.
    void addBodyForce(const glm::dvec3& dir, const glm::dvec3& pos);
    /// Gravity for dt seconds: vertical velocity -= GRAVITY × dt.
    void updateVelocity(double dt);
    /// Moves the box by one step of dt seconds through obstacles (in list order); true when it met something
    /// new. A box at rest (held in place by what it touches, like a box lying on the floor) reports nothing
    /// while it stays there, also while it slides along the face it lies on; it reports again once it has
    /// moved (translated, turned, or moved from outside).
    bool update(double dt, const ObstacleList& obstacles);
    /// Whether the last step met something and left the box where it was (but for a slide).
    bool resting() const { return _resting; }

private:
    /// transform turned by degrees (the sense above) about the world axis unitAxis through its translation.
    static glm::dmat4 turned(const glm::dmat4& transform, double degrees, const glm::dvec3& unitAxis);

    OBB* _box;
    CollisionDescription _collision;
    glm::dvec3 _velocity{0.0};
    glm::dvec3 _angularVelocity{0.0};
    bool _resting = false;
    glm::dvec3 _restPosition{0.0};
};

} // namespace quadrel
