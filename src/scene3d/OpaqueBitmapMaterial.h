#pragma once
// The picture material of the figure's faces and the pads: blends by alpha
// (source alpha, one minus source alpha) and is drawn among the blended
// renderables. Its "alpha" can be tweened.
#include <memory>

#include "gfx/BitmapMaterial.h"
#include "tween/ITweenTarget.h"

namespace quadrel {

class OpaqueBitmapMaterial : public gfx::BitmapMaterial, public ITweenTarget {
public:
    /// A material over picture with the given sampling.
    explicit OpaqueBitmapMaterial(std::shared_ptr<const platform::Bitmap> picture = nullptr, bool smooth = true,
                                  bool repeat = false, bool mipmaps = true);

    /// Always sorted among the blended renderables.
    bool requiresBlending() const override { return true; }

    /// "alpha"; anything else reads 0.
    double getProperty(std::string_view name) const override;
    /// "alpha"; anything else is ignored.
    void setProperty(std::string_view name, double value) override;

protected:
    void applyRenderState(gfx::RenderContext& ctx) override;
};

} // namespace quadrel
