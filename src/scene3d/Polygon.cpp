/*
 * Moves the corners and texture coordinates into the clip polygon base, then sets the material.
 */
#include "scene3d/Polygon.h"

namespace quadrel {

Polygon::Polygon(std::shared_ptr<gfx::Material> material, std::vector<glm::vec3> corners,
                 std::optional<std::vector<glm::vec2>> uvs)
    : gfx::ClipPolygon(std::move(corners), std::move(uvs)) {
    setMaterial(std::move(material));
}

} // namespace quadrel
