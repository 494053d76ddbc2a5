#pragma once
// One edge of the usable screen area as a plane through the camera: figures
// and wires fade over the last world unit inside it and vanish beyond it.
#include <glm/vec3.hpp>

namespace quadrel {

struct ClipPlane {
    glm::dvec3 pos{0.0};    ///< a point of the plane (the camera position)
    glm::dvec3 normal{0.0}; ///< length 1, pointing into the usable screen area
};

} // namespace quadrel
