#pragma once
// A surface material of one colour (0xRRGGBB) and an alpha.
#include <cstdint>

#include "gfx/SurfaceMaterial.h"

namespace gfx {

class ColorMaterial : public SurfaceMaterial {
public:
    /// A material of colour rgb with alpha.
    explicit ColorMaterial(uint32_t rgb = 0xCCCCCC, float alpha = 1.0f);

    uint32_t color() const { return _color; }
    void setColor(uint32_t rgb) { _color = rgb & 0xFFFFFF; }

protected:
    bool textured() const override { return false; }
    void uploadAlbedo(RenderContext& ctx, Program& program) override;

private:
    uint32_t _color;
};

} // namespace gfx
