#pragma once
// A plane parallel to the XZ plane (the floor and the ceiling: the y coordinate): its distance rule
// measures only that coordinate, times that component of the normal.
#include "physics/Plane.h"

namespace quadrel {

class PlaneXZ : public Plane {
public:
    /// A plane with normal n through the point p.
    PlaneXZ(const glm::dvec3& n, const glm::dvec3& p) : Plane(n, p, Rule::Y) {}
};

} // namespace quadrel
