#pragma once
// A light from infinitely far away along one direction (the way the light
// travels, in the light node's frame), with diffuse and specular strengths.
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/Node.h"

namespace gfx {

class DirectionalLight : public Node {
public:
    /// A white light travelling along direction.
    explicit DirectionalLight(const glm::vec3& direction = glm::vec3(0, -1, 1));

    /// The direction the light travels, in the node's frame (normalised; a zero vector is ignored).
    void setDirection(const glm::vec3& d);
    const glm::vec3& direction() const { return _direction; }
    /// The direction in world space.
    glm::vec3 sceneDirection() const;
    /// Colour as 0xRRGGBB.
    uint32_t color() const { return _color; }
    void setColor(uint32_t rgb) { _color = rgb & 0xFFFFFF; }
    float diffuse() const { return _diffuse; }
    void setDiffuse(float d) { _diffuse = d; }
    float specular() const { return _specular; }
    void setSpecular(float s) { _specular = s; }
    /// The colour as linear RGB from 0 to 1.
    glm::vec3 colorVector() const;

    /// Gives lights to the material of every renderable in container's subtree (container included).
    static void applyLights(Node& container, const std::vector<std::shared_ptr<DirectionalLight>>& lights);

private:
    glm::vec3 _direction;
    uint32_t _color = 0xFFFFFF;
    float _diffuse = 1.0f, _specular = 1.0f;
};

} // namespace gfx
