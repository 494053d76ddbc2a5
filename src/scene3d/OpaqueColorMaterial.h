#pragma once
// The colour material of the figure's grey faces and the pads: drawn among
// the opaque renderables, yet blending by alpha (source alpha, one minus
// source alpha), so that faces faded at a clip plane show what lies behind.
// Its "alpha" can be tweened.
#include <memory>

#include "gfx/ColorMaterial.h"
#include "tween/ITweenTarget.h"

namespace quadrel {

class OpaqueColorMaterial : public gfx::ColorMaterial, public ITweenTarget {
public:
    /// A material of colour rgb (0xRRGGBB) and alpha.
    explicit OpaqueColorMaterial(uint32_t rgb, double alpha = 1.0);

    /// Never sorted among the blended renderables.
    bool requiresBlending() const override { return false; }

    /// "alpha"; anything else reads 0.
    double getProperty(std::string_view name) const override;
    /// "alpha"; anything else is ignored.
    void setProperty(std::string_view name, double value) override;

protected:
    void applyRenderState(gfx::RenderContext& ctx) override;
};

} // namespace quadrel
