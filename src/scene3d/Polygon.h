#pragma once
// A convex polygon with optional texture coordinates, drawn as a fan from its
// first corner; the background renderer's clip-space quad.
#include <optional>
#include <vector>

#include "gfx/ClipPolygon.h"

namespace quadrel {

class Polygon : public gfx::ClipPolygon {
public:
    /// A polygon with material, corners in order and optionally one (u, v) per corner.
    Polygon(std::shared_ptr<gfx::Material> material, std::vector<glm::vec3> corners,
            std::optional<std::vector<glm::vec2>> uvs = std::nullopt);

    /// Replaces the texture coordinates (rebuilt at the next draw).
    void setUVs(std::optional<std::vector<glm::vec2>> uvs) { gfx::ClipPolygon::setUVs(std::move(uvs)); }
    /// The present texture coordinates.
    const std::optional<std::vector<glm::vec2>>& getUVs() const { return uvs(); }
    /// Replaces the corners (rebuilt at the next draw).
    void setVertices(std::vector<glm::vec3> corners) { setCorners(std::move(corners)); }
    /// The present corners.
    const std::vector<glm::vec3>& getVertices() const { return corners(); }
};

} // namespace quadrel
