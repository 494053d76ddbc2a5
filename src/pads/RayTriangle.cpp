/*
 * Cuts the ray with the triangle's plane, then accepts the point if its coordinates along two
 * edges fall inside; either winding counts.
 */
#include "pads/RayTriangle.h"

#include <glm/glm.hpp>

namespace quadrel {

bool RayTriangle::hits(const glm::dvec3& p0, const glm::dvec3& p1, const glm::dvec3& a, const glm::dvec3& b,
                       const glm::dvec3& c) {
    constexpr double e = EPSILON;
    const glm::dvec3 u = b - a, v = c - a;
    const glm::dvec3 nrm = glm::cross(u, v);
    const double along = glm::dot(nrm, p1) - glm::dot(nrm, p0);
    if (along == 0) return false;
    const double r = (glm::dot(nrm, a) - glm::dot(nrm, p0)) / along;
    // r is 0 at p0 and 1 at p1; without an upper bound, triangles beyond p1 count too.
    if (r < -e) return false;
    const glm::dvec3 w = p0 * (1 - r) + p1 * r - a;
    const double uv = glm::dot(u, v), uu = glm::dot(u, u), vv = glm::dot(v, v);
    const double wu = glm::dot(w, u), wv = glm::dot(w, v);
    const double den = uv * uv - uu * vv;
    if (den == 0) return false;
    // Solves w = s*u + t*v: perpendicular unit edges with wu 0.25, wv 0.5 give den -1, s 0.25, t
    // 0.5, a hit.
    const double s = (uv * wv - vv * wu) / den;
    const double t = (uv * wu - uu * wv) / den;
    return s > -e && t > -e && s + t < 1 + e;
}

} // namespace quadrel
