#pragma once
// The fade of a figure's faces at the clip planes: a shading step run after
// lighting that multiplies the alpha, per plane, by the fragment's distance
// inside the plane clamped to 0..1. Planes are handled four at a time (one
// clamp and two multiplications per group), the rest one by one.
//
// The constants are allotted identically in every program that holds the
// method (plane k's point and normal at elements k of two uniform arrays), so
// one method serves several materials.
#include <vector>

#include <glm/vec4.hpp>

#include "gfx/ShadingStep.h"
#include "scene3d/ClipPlane.h"

namespace quadrel {

class ClippingMethod : public gfx::ShadingStep {
public:
    /// One plane as the method keeps it: copies of the point and normal (w = 0) and their constants.
    struct PlaneRecord {
        glm::vec4 pos{0.0f};
        glm::vec4 normal{0.0f};
        int regPos = -1;    ///< constant element that receives pos; -1 until a program was generated
        int regNormal = -1; ///< constant element that receives normal
    };

    /// A method over copies of planes (an empty list gives a method that adds nothing).
    explicit ClippingMethod(const std::vector<ClipPlane>& planes);

    /// Takes new plane values when the list is as long as the method's; another length changes nothing.
    void setClipPlanes(const std::vector<ClipPlane>& planes);
    const std::vector<PlaneRecord>& planes() const { return _planes; }

    /// The uniform declarations of the planes.
    std::string declarations(const std::string& prefix) const override;
    /// The fade code; records each plane's constants.
    std::string code(const std::string& prefix) const override;
    /// Uploads every plane's point and normal.
    void upload(gfx::GpuDevice& device, gfx::Program& program, const std::string& prefix) const override;

private:
    mutable std::vector<PlaneRecord> _planes;
};

} // namespace quadrel
