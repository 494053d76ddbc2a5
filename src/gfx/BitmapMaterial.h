#pragma once
// A surface material whose albedo is a texture made from a platform picture,
// sampled with or without smoothing, repeat and mip levels.
#include <memory>

#include "gfx/SurfaceMaterial.h"

namespace gfx {

class BitmapMaterial : public SurfaceMaterial {
public:
    /// A material over picture (may be null: then it draws nothing until a picture is set).
    explicit BitmapMaterial(std::shared_ptr<const platform::Bitmap> picture = nullptr, bool smooth = true,
                            bool repeat = false, bool mipmaps = false);

    /// Replaces the picture, or uploads the same picture again after it changed.
    void setPicture(std::shared_ptr<const platform::Bitmap> picture);
    const std::shared_ptr<const platform::Bitmap>& picture() const { return _texture->picture(); }
    /// Shares a texture made elsewhere.
    void setTexture(std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& texture() const { return _texture; }
    bool smooth() const { return _sampler.smooth; }
    void setSmooth(bool s) { _sampler.smooth = s; }
    bool repeat() const { return _sampler.repeat; }
    void setRepeat(bool r) { _sampler.repeat = r; }
    bool mipmaps() const { return _texture->mipmaps(); }

    bool activate(RenderContext& ctx) override;
    void dispose() override;

protected:
    bool textured() const override { return true; }
    void uploadAlbedo(RenderContext& ctx, Program& program) override;

private:
    std::shared_ptr<Texture> _texture;
    SamplerState _sampler;
};

} // namespace gfx
