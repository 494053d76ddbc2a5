/*
 * Builds the camera's transform from three perpendicular unit axes and a position, and keeps the
 * lens non-null for the accessors that dereference it.
 */
#include "gfx/Camera.h"

namespace gfx {

void Camera::setLens(std::shared_ptr<Lens> lens) {
    if (lens) _lens = std::move(lens);
}

void Camera::lookAt(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 eye = position();
    glm::vec3 z = target - eye;
    if (glm::length(z) == 0) return;
    z = glm::normalize(z);
    glm::vec3 x = glm::cross(up, z);
    // The cross product vanishes when z is parallel to up: z = up = (0, 1, 0) gives x = (1, 0, 0)
    // here. The next line covers z and up both along the z axis.
    if (glm::length(x) < 1e-6f) x = glm::cross(glm::vec3(0, 0, -1), z); // looking along up
    if (glm::length(x) < 1e-6f) x = glm::cross(glm::vec3(1, 0, 0), z);
    x = glm::normalize(x);
    glm::vec3 y = glm::cross(z, x);
    glm::mat4 m(1.0f);
    // The axes are unit columns, so any scale in the previous transform is dropped.
    m[0] = glm::vec4(x, 0);
    m[1] = glm::vec4(y, 0);
    m[2] = glm::vec4(z, 0);
    m[3] = glm::vec4(eye, 1);
    setTransform(m);
}

} // namespace gfx
