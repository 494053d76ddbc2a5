#pragma once
// The ray–triangle test of the cut figure's line of sight and pointer test:
// a ray from p0 toward p1 that goes on beyond p1 and starts a hair (1e-5 of
// the way to p1) behind p0, against one triangle, with the same tolerance
// on the triangle's edges. The pads' picking moves the ray first, up to a
// snap radius towards the triangle's centre, so a thin pad is easy to hit.
#include <optional>

#include <glm/vec3.hpp>

namespace quadrel {

class RayTriangle {
public:
    /// Tolerance on the ray's start and the triangle's edges.
    static constexpr double EPSILON = 0.00001;
    /// True when the ray from p0 toward p1 meets the triangle (a, b, c); never for a degenerate triangle
    /// or a ray parallel to its plane.
    static bool hits(const glm::dvec3& p0, const glm::dvec3& p1, const glm::dvec3& a, const glm::dvec3& b,
                     const glm::dvec3& c);
    /// The ray from p0 toward p1 moved at right angles by up to radius towards the centre of the triangle
    /// (a, b, c), then tested as hits does: the length it was moved on a hit, none on a miss.
    static std::optional<double> hitsNear(const glm::dvec3& p0, const glm::dvec3& p1, const glm::dvec3& a,
                                          const glm::dvec3& b, const glm::dvec3& c, double radius);
};

} // namespace quadrel
