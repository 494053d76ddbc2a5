#pragma once
// What a frame hands to the renderer and the materials: the device, the
// camera's matrices, the view size and the program cache.
#include <glm/glm.hpp>

#include "gfx/Camera.h"
#include "gfx/GpuDevice.h"
#include "gfx/ProgramCache.h"

namespace gfx {

struct RenderContext {
    GpuDevice& device;
    ProgramCache& programs;
    const Camera& camera;
    glm::mat4 view{1.0f};           ///< world to view
    glm::mat4 projection{1.0f};     ///< view to clip
    glm::mat4 viewProjection{1.0f}; ///< world to clip
    glm::vec3 cameraPosition{0.0f}; ///< the camera in world space
    int width = 0, height = 0;      ///< the view in pixels
    glm::vec4 clearColor{1.0f};     ///< straight RGBA, 0 to 1
};

} // namespace gfx
