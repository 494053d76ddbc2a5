#pragma once
// A GLSL program written once for both desktop GL 3.30 core and GLSL ES 3.00:
// the sources hold no version line; the device's dialect picks the prelude
// (version, and precision for ES). Compiled on first use, again after
// invalidate() or a context loss. A failed compile is logged once and the
// program draws nothing until it is invalidated.
#include <array>
#include <string>
#include <unordered_map>

#include "gfx/GpuResource.h"

namespace gfx {

/// Uniforms the layer sets itself whenever a program declares them.
enum class StandardUniform {
    Model,          ///< mat4 uModel: model to world
    NormalMatrix,   ///< mat3 uNormalMatrix: model normals to world
    View,           ///< mat4 uView: world to view
    Projection,     ///< mat4 uProjection: view to clip
    ViewProjection, ///< mat4 uViewProjection: world to clip
    CameraPosition, ///< vec3 uCameraPosition: the camera in world space
    Count
};

class Program {
public:
    /// A program from a vertex and a fragment source without version lines.
    Program(std::string vertexSource, std::string fragmentSource);

    /// The version and precision lines for a dialect.
    static std::string prelude(ShaderDialect dialect);
    /// The program on device, compiled as needed; 0 while lost or after a failed compile.
    GpuHandle handle(GpuDevice& device);
    /// Marks the program stale: it is compiled again at its next use.
    void invalidate();
    /// Location of a named uniform, cached per compile; -1 when absent.
    int location(GpuDevice& device, const std::string& name);
    /// Location of a standard uniform in the current compile; -1 when absent.
    int standard(StandardUniform u) const { return _standard[static_cast<size_t>(u)]; }
    const std::string& vertexSource() const { return _vertex; }
    const std::string& fragmentSource() const { return _fragment; }
    /// How often the program was compiled successfully.
    int compileCount() const { return _compiles; }

private:
    std::string _vertex, _fragment;
    GpuResource _gpu{HandleKind::Program};
    bool _stale = true;
    bool _failed = false;
    uint64_t _failedGeneration = 0;
    int _compiles = 0;
    std::array<int, static_cast<size_t>(StandardUniform::Count)> _standard{};
    std::unordered_map<std::string, int> _locations;
};

} // namespace gfx
