/*
 * Keeps a perspective projection and its inverse in step with the lens settings: setters only mark
 * both stale, and the first read of either recomputes the pair.
 */
#include "gfx/Lens.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace gfx {

// Starts at 60 because setFieldOfView ignores a non-finite angle and would leave _fov unset.
Lens::Lens(float fieldOfView, float near, float far) : _fov(60.0f), _near(near), _far(far) {
    setFieldOfView(fieldOfView);
}

void Lens::setFieldOfView(float degrees) {
    if (!std::isfinite(degrees)) return;
    _fov = std::clamp(degrees, 0.001f, 179.0f);
    _dirty = true;
}

void Lens::setNear(float n) {
    _near = n;
    _dirty = true;
}

void Lens::setFar(float f) {
    _far = f;
    _dirty = true;
}

void Lens::setAspectRatio(float aspect) {
    if (!(aspect > 0) || !std::isfinite(aspect)) return;
    _aspect = aspect;
    _dirty = true;
}

const glm::mat4& Lens::projectionMatrix() const {
    if (_dirty) {
        _projection = glm::perspectiveLH_NO(glm::radians(_fov), _aspect, _near, _far);
        _inverse = glm::inverse(_projection);
        _dirty = false;
    }
    return _projection;
}

const glm::mat4& Lens::inverseProjectionMatrix() const {
    // Called for its side effect: it refreshes _inverse too.
    projectionMatrix();
    return _inverse;
}

} // namespace gfx
