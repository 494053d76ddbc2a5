#pragma once
// Vertex normals of a triangle surface averaged over its smooth parts. Around
// each point (corners are matched by position, so the pieces of one surface cut
// apart, by cells or by paints, shade as one), the triangles that meet along an
// edge turning less than the crease angle form one smooth patch and share the
// angle-weighted mean of their face normals; where the surface turns more on
// every path round the point, the patches keep normals of their own: a hard edge.
#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace quadrel {

class SurfaceNormals {
public:
    /// The normal of every corner of triangles (three per triangle, in order) over positions, the triangles
    /// wound counter-clockwise seen from outside.
    static std::vector<glm::dvec3> corners(const std::vector<glm::dvec3>& positions,
                                           const std::vector<std::array<uint32_t, 3>>& triangles,
                                           double creaseDegrees);
};

} // namespace quadrel
