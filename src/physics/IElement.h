#pragma once
// A moving body of the physics world: a box and its motion state. A pad is one:
// a scene container and a physics element sharing one transform with its box.
#include <glm/vec3.hpp>

namespace quadrel {

class Energy;
class OBB;

class IElement {
public:
    virtual ~IElement() = default;
    /// The element's box; the world moves the element by moving it.
    virtual OBB& box() = 0;
    /// The motion state that moves box().
    virtual Energy& energy() = 0;
    /// Called after a step in which the box met something new; movement is how far the box moved in that step.
    /// The energy's velocities are already those after the hit (for a collision sound read energy().potential()).
    virtual void onCollision(const glm::dvec3& movement) = 0;
    /// Called when the world that holds the element ends before the element leaves it (nothing by default).
    virtual void onWorldEnded() {}
};

} // namespace quadrel
