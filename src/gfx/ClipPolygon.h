#pragma once
// A convex polygon (corners in order, optional UVs) drawn as a triangle fan
// from corner 0. With a program that passes positions through unchanged its
// corners are clip-space points (x, y, depth in -1..1), as for a full-view
// background quad. The geometry is built when it is next drawn after a change.
#include <optional>
#include <vector>

#include "gfx/Mesh.h"

namespace gfx {

class ClipPolygon : public Mesh {
public:
    /// A polygon with corners and optionally one UV pair per corner.
    explicit ClipPolygon(std::vector<glm::vec3> corners = {},
                         std::optional<std::vector<glm::vec2>> uvs = std::nullopt);

    /// Replaces the corners; the geometry is rebuilt at the next draw.
    void setCorners(std::vector<glm::vec3> corners);
    const std::vector<glm::vec3>& corners() const { return _corners; }
    /// Replaces the UVs (none: no UV stream); rebuilt at the next draw.
    void setUVs(std::optional<std::vector<glm::vec2>> uvs);
    const std::optional<std::vector<glm::vec2>>& uvs() const { return _uvs; }

    bool drawData(GpuDevice& device, DrawData& data) override;

private:
    void build();
    std::vector<glm::vec3> _corners;
    std::optional<std::vector<glm::vec2>> _uvs;
    bool _geometryStale = true, _uvsStale = true;
};

} // namespace gfx
