#pragma once
// A plane parallel to the XY plane (front and back walls: the z coordinate): its distance rule
// measures only that coordinate, times that component of the normal.
#include "physics/Plane.h"

namespace quadrel {

class PlaneXY : public Plane {
public:
    /// A plane with normal n through the point p.
    PlaneXY(const glm::dvec3& n, const glm::dvec3& p) : Plane(n, p, Rule::Z) {}
};

} // namespace quadrel
