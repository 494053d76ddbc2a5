/*
 * A bitmap material that forces alpha blending on and exposes its alpha to tweens by name.
 */
#include "scene3d/OpaqueBitmapMaterial.h"

namespace quadrel {

OpaqueBitmapMaterial::OpaqueBitmapMaterial(std::shared_ptr<const platform::Bitmap> picture, bool smooth, bool repeat,
                                           bool mipmaps)
    : gfx::BitmapMaterial(std::move(picture), smooth, repeat, mipmaps) {}

double OpaqueBitmapMaterial::getProperty(std::string_view name) const { return name == "alpha" ? alpha() : 0.0; }

void OpaqueBitmapMaterial::setProperty(std::string_view name, double value) {
    if (name == "alpha") setAlpha(float(value));
}

void OpaqueBitmapMaterial::applyRenderState(gfx::RenderContext& ctx) {
    gfx::BitmapMaterial::applyRenderState(ctx);
    // Set after the base class so that this blend stands: alpha 0.25 mixes a quarter of the
    // picture with three quarters of the frame.
    ctx.device.setBlend(true, gfx::BlendFactor::SrcAlpha, gfx::BlendFactor::OneMinusSrcAlpha);
}

} // namespace quadrel
