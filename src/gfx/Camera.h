#pragma once
// The camera: a scene node whose local +z is the direction of view, with a
// perspective lens. World to view is its inverse scene transform.
#include <memory>

#include "gfx/Node.h"
#include "gfx/Lens.h"

namespace gfx {

class Camera : public Node {
public:
    Camera() : _lens(std::make_shared<Lens>()) {}

    Lens& lens() { return *_lens; }
    const Lens& lens() const { return *_lens; }
    /// Replaces the lens (a null lens is ignored).
    void setLens(std::shared_ptr<Lens> lens);
    /// Turns the camera, keeping its position, so that it looks at target with y up as near as possible to up.
    void lookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));
    /// World to view.
    const glm::mat4& viewMatrix() const { return inverseSceneTransform(); }
    /// World to clip.
    glm::mat4 viewProjection() const { return _lens->projectionMatrix() * viewMatrix(); }

private:
    std::shared_ptr<Lens> _lens;
};

} // namespace gfx
