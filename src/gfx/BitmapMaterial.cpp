/*
 * Binds a texture as the albedo of a surface material. Activation asks the texture for a GPU
 * handle first and returns false without one; the upload step binds that handle. The texture can
 * be shared with other materials, so picture changes and disposal act on the shared object.
 */
#include "gfx/BitmapMaterial.h"

namespace gfx {

BitmapMaterial::BitmapMaterial(std::shared_ptr<const platform::Bitmap> picture, bool smooth, bool repeat,
                               bool mipmaps)
    : _texture(std::make_shared<Texture>(std::move(picture), mipmaps)) {
    _sampler.smooth = smooth;
    _sampler.repeat = repeat;
    _sampler.mipmaps = mipmaps;
}

void BitmapMaterial::setPicture(std::shared_ptr<const platform::Bitmap> picture) {
    _texture->setPicture(std::move(picture));
}

void BitmapMaterial::setTexture(std::shared_ptr<Texture> texture) {
    // The other methods dereference _texture unchecked, so null must not get in.
    if (!texture) return;
    _texture = std::move(texture);
}

bool BitmapMaterial::activate(RenderContext& ctx) {
    if (_texture->handle(ctx.device) == 0) return false;
    return SurfaceMaterial::activate(ctx);
}

void BitmapMaterial::dispose() {
    _texture->releaseGpu();
    SurfaceMaterial::dispose();
}

void BitmapMaterial::uploadAlbedo(RenderContext& ctx, Program& program) {
    SamplerState s = _sampler;
    // Taken from the current texture, since setTexture may have replaced the one the constructor's
    // flag was given for.
    s.mipmaps = _texture->mipmaps();
    ctx.device.bindTexture(0, _texture->handle(ctx.device), s);
    // 0 is the texture unit bound above, not the handle.
    ctx.device.setUniform(program.location(ctx.device, "uTexture"), 0);
}

} // namespace gfx
