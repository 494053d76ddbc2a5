/*
 * Keeps the lens parameters and derives the projection matrix and its inverse from them on demand.
 * Setters only store a value and raise a shared dirty flag, so several changes before a read cost
 * one rebuild.
 */
#include "gfx/PerspectiveLens.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace gfx {

// The 60-degree start value survives when fieldOfView is not finite, because the setter then
// returns early.
PerspectiveLens::PerspectiveLens(float fieldOfView, float near, float far) : _fov(60.0f), _near(near), _far(far) {
    setFieldOfView(fieldOfView);
}

void PerspectiveLens::setFieldOfView(float degrees) {
    if (!std::isfinite(degrees)) return;
    _fov = std::clamp(degrees, 0.001f, 179.0f);
    _dirty = true;
}

void PerspectiveLens::setNear(float n) {
    _near = n;
    _dirty = true;
}

void PerspectiveLens::setFar(float f) {
    _far = f;
    _dirty = true;
}

void PerspectiveLens::setAspectRatio(float aspect) {
    // Written as a negated comparison so that NaN is rejected along with zero and negatives.
    if (!(aspect > 0) || !std::isfinite(aspect)) return;
    _aspect = aspect;
    _dirty = true;
}

const glm::mat4& PerspectiveLens::projectionMatrix() const {
    if (_dirty) {
        _projection = glm::perspectiveLH_NO(glm::radians(_fov), _aspect, _near, _far);
        _inverse = glm::inverse(_projection);
        _dirty = false;
    }
    return _projection;
}

const glm::mat4& PerspectiveLens::inverseProjectionMatrix() const {
    // Called for its side effect: it refreshes _inverse when a parameter has changed.
    projectionMatrix();
    return _inverse;
}

} // namespace gfx
