/*
 * Keeps a unit direction in the node's frame, converts it to world space on request, and hands a
 * list of lights to the materials of a subtree.
 */
#include "gfx/DirectionalLight.h"

#include "gfx/Material.h"
#include "gfx/Renderable.h"

namespace gfx {

// The preset direction stays in force if the argument is a zero vector, which setDirection
// ignores.
DirectionalLight::DirectionalLight(const glm::vec3& direction) : _direction(0, 0, 1) { setDirection(direction); }

void DirectionalLight::setDirection(const glm::vec3& d) {
    if (glm::length(d) > 0) _direction = glm::normalize(d);
}

glm::vec3 DirectionalLight::sceneDirection() const {
    // The mat3 drops translation, which must not affect a direction; scale remains, hence the
    // division by length.
    glm::vec3 d = glm::mat3(sceneTransform()) * _direction;
    float len = glm::length(d);
    return len > 0 ? d / len : _direction;
}

glm::vec3 DirectionalLight::colorVector() const {
    return glm::vec3((_color >> 16) & 0xFF, (_color >> 8) & 0xFF, _color & 0xFF) / 255.0f;
}

void DirectionalLight::applyLights(Node& container, const std::vector<std::shared_ptr<DirectionalLight>>& lights) {
    // Nodes that are not renderable or have no material are skipped, but their children are still
    // visited.
    if (Renderable* r = container.asRenderable())
        if (r->material()) r->material()->setLights(lights);
    for (const auto& child : container.children()) applyLights(*child, lights);
}

} // namespace gfx
