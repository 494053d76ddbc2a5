/*
 * Unpacks a packed colour into the shader's albedo uniform, with channels scaled to 0..1.
 */
#include "gfx/ColorMaterial.h"

namespace gfx {

ColorMaterial::ColorMaterial(uint32_t rgb, float alpha) : _color(rgb & 0xFFFFFF) { setAlpha(alpha); }

void ColorMaterial::uploadAlbedo(RenderContext& ctx, Program& program) {
    // 0xFF8000 uploads as about (1, 0.502, 0, 1); the material's own alpha is set separately
    // through setAlpha.
    glm::vec4 c(float((_color >> 16) & 0xFF), float((_color >> 8) & 0xFF), float(_color & 0xFF), 255.0f);
    ctx.device.setUniform(program.location(ctx.device, "uColor"), c / 255.0f);
}

} // namespace gfx
