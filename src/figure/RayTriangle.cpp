/*
 * Solves the ray against the triangle's plane first, then expresses the crossing point in the
 * triangle's two edge vectors and checks those coordinates. The near test only shifts both ray
 * points sideways by the same amount and hands them to the exact test, so both share one set of
 * tolerances.
 */
#include "figure/RayTriangle.h"

#include <algorithm>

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
    if (r < -e) return false;
    const glm::dvec3 w = p0 * (1 - r) + p1 * r - a;
    const double uv = glm::dot(u, v), uu = glm::dot(u, u), vv = glm::dot(v, v);
    const double wu = glm::dot(w, u), wv = glm::dot(w, v);
    const double den = uv * uv - uu * vv;
    if (den == 0) return false;
    // s and t solve w = s * u + t * v; b lies at s = 1 and c at t = 1, so inside means s, t >= 0
    // and s + t <= 1.
    const double s = (uv * wv - vv * wu) / den;
    const double t = (uv * wu - uu * wv) / den;
    return s > -e && t > -e && s + t < 1 + e;
}

std::optional<double> RayTriangle::hitsNear(const glm::dvec3& p0, const glm::dvec3& p1, const glm::dvec3& a,
                                            const glm::dvec3& b, const glm::dvec3& c, double radius) {
    const glm::dvec3 ray = p1 - p0;
    const double length = glm::length(ray);
    if (length == 0) return std::nullopt;
    const glm::dvec3 u = ray / length;
    const glm::dvec3 toCentre = (a + b + c) / 3.0 - p0;
    const glm::dvec3 q = toCentre - u * glm::dot(toCentre, u);
    const double off = glm::length(q);
    // Capping at off stops the ray at the centre: with radius 2, an off of 5 moves it 2 and an off
    // of 1 only 1.
    const double shift = std::min(radius, off);
    const glm::dvec3 move = off > 0 ? q * (shift / off) : glm::dvec3(0.0);
    if (!hits(p0 + move, p1 + move, a, b, c)) return std::nullopt;
    // Can be 0 on a hit, so callers must test the optional's presence, not the number.
    return shift;
}

} // namespace quadrel
