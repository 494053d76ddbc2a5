#pragma once
// Perspective projection for the left-handed world: view space looks along +z,
// the near plane maps to clip depth -1 and the far plane to +1 (GL's range).
// The field of view is the full vertical angle; the aspect ratio (width over
// height) comes from the view's size.
#include <glm/glm.hpp>

namespace gfx {

class Lens {
public:
    /// A lens with a vertical field of view in degrees and near and far distances.
    explicit Lens(float fieldOfView = 60.0f, float near = 20.0f, float far = 3000.0f);

    float fieldOfView() const { return _fov; }
    /// Full vertical angle in degrees; kept within (0, 180).
    void setFieldOfView(float degrees);
    float near() const { return _near; }
    void setNear(float n);
    float far() const { return _far; }
    void setFar(float f);
    float aspectRatio() const { return _aspect; }
    /// Width over height; the view sets it on every resize.
    void setAspectRatio(float aspect);
    /// View to clip space.
    const glm::mat4& projectionMatrix() const;
    /// Clip to view space.
    const glm::mat4& inverseProjectionMatrix() const;

private:
    float _fov, _near, _far, _aspect = 1.0f;
    mutable bool _dirty = true;
    mutable glm::mat4 _projection{1.0f}, _inverse{1.0f};
};

} // namespace gfx
