#pragma once
// Told of every change of a box's transform. A pad's scene node listens to its own
// box, so the node and the box keep one transform however the box is moved
// (by the physics step, by a stage pushing it back into the tray, by the pad's setters).
#include <glm/mat4x4.hpp>

namespace quadrel {

class ITransformListener {
public:
    virtual ~ITransformListener() = default;
    /// The box's transform has become transform.
    virtual void onTransformChanged(const glm::dmat4& transform) = 0;
};

} // namespace quadrel
