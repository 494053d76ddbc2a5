#pragma once
// The material of the wire outlines: one LineSegmentPass, both sides drawn,
// blended by alpha among the blended renderables.
#include <optional>
#include <vector>

#include "gfx/Material.h"
#include "scene3d/LineSegmentPass.h"

namespace quadrel {

class AlphaSegmentMaterial : public gfx::Material {
public:
    /// A wire material of thickness and colour (0xRRGGBB).
    explicit AlphaSegmentMaterial(double thickness = 1.0, uint32_t color = 0xFFFFFF);

    bool requiresBlending() const override { return true; }
    /// Hands the planes to the pass (none removes the fade).
    void setClipPlanes(const std::optional<std::vector<ClipPlane>>& planes) { _pass.setClipPlanes(planes); }
    uint32_t color() const { return _pass.color(); }
    void setColor(uint32_t rgb) { _pass.setColor(rgb); }
    double alpha() const { return _pass.alpha(); }
    void setAlpha(double a) { _pass.setAlpha(a); }
    double thickness() const { return _pass.thickness(); }
    void setThickness(double t) { _pass.setThickness(t); }
    LineSegmentPass& pass() { return _pass; }

    bool activate(gfx::RenderContext& ctx) override;

protected:
    std::pair<std::string, std::string> programSources() const override { return _pass.programSources(); }
    void uploadConstants(gfx::RenderContext& ctx, gfx::Program& program) override { _pass.upload(ctx, program); }

private:
    LineSegmentPass _pass;
};

} // namespace quadrel
