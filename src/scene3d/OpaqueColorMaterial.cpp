/*
 * A colour material that blends by alpha although it is sorted as opaque, with its alpha open to
 * tweens.
 */
#include "scene3d/OpaqueColorMaterial.h"

namespace quadrel {

OpaqueColorMaterial::OpaqueColorMaterial(uint32_t rgb, double alpha) : gfx::ColorMaterial(rgb, float(alpha)) {}

double OpaqueColorMaterial::getProperty(std::string_view name) const { return name == "alpha" ? alpha() : 0.0; }

void OpaqueColorMaterial::setProperty(std::string_view name, double value) {
    if (name == "alpha") setAlpha(float(value));
}

void OpaqueColorMaterial::applyRenderState(gfx::RenderContext& ctx) {
    gfx::ColorMaterial::applyRenderState(ctx);
    // Comes after the base class's state, which could otherwise replace this blend.
    ctx.device.setBlend(true, gfx::BlendFactor::SrcAlpha, gfx::BlendFactor::OneMinusSrcAlpha);
}

} // namespace quadrel
