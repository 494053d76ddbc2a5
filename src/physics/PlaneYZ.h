#pragma once
// A plane parallel to the YZ plane (side walls: the x coordinate): its distance rule
// measures only that coordinate, times that component of the normal.
#include "physics/Plane.h"

namespace quadrel {

class PlaneYZ : public Plane {
public:
    /// A plane with normal n through the point p.
    PlaneYZ(const glm::dvec3& n, const glm::dvec3& p) : Plane(n, p, Rule::X) {}
};

} // namespace quadrel
