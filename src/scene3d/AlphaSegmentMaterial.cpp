/*
 * Wraps one line pass as a two-sided, blended material.
 */
#include "scene3d/AlphaSegmentMaterial.h"

namespace quadrel {

AlphaSegmentMaterial::AlphaSegmentMaterial(double thickness, uint32_t color) : _pass(thickness, color) {
    setBothSides(true);
    setBlending(true);
}

bool AlphaSegmentMaterial::activate(gfx::RenderContext& ctx) {
    // Checked first, so the base activation runs after the invalidation.
    if (_pass.takeProgramStale()) invalidateProgram();
    return gfx::Material::activate(ctx);
}

} // namespace quadrel
