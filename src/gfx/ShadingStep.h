#pragma once
// A step that a surface material runs in its fragment program after lighting,
// the colour transform and the alpha. Its code may read `vWorldPos` (vec3, the
// fragment's world position) and change `color` (vec4, straight RGBA). Every
// name it declares starts with the prefix it is given, so that one step can
// serve several materials and several steps one material. When the code a
// step generates changes (say, its plane count), the materials holding it must
// be told with invalidateProgram().
#include <string>

#include "gfx/GpuDevice.h"
#include "gfx/Program.h"

namespace gfx {

class ShadingStep {
public:
    virtual ~ShadingStep() = default;
    /// GLSL declarations (uniforms, functions) placed before main.
    virtual std::string declarations(const std::string& prefix) const = 0;
    /// GLSL statements placed in main after lighting.
    virtual std::string code(const std::string& prefix) const = 0;
    /// Uploads the step's constants into program (current on device) at each activation.
    virtual void upload(GpuDevice& device, Program& program, const std::string& prefix) const = 0;
};

} // namespace gfx
