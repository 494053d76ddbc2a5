#include "gfx/Texture.h"

namespace gfx {

Texture::Texture(std::shared_ptr<const platform::Bitmap> picture, bool mipmaps)
    : _picture(std::move(picture)), _mipmaps(mipmaps) {}

void Texture::setPicture(std::shared_ptr<const platform::Bitmap> picture) {
    _picture = std::move(picture);
    _dirty = true;
}

GpuHandle Texture::handle(GpuDevice& device) {
    GpuHandle h = _gpu.current(device);
    if (h != 0 && !_dirty) return h;
    if (device.contextLost() || !_picture || _picture->empty()) return 0;
    if (h != 0) {
        device.updateTexture(h, *_picture, _mipmaps);
    } else {
        h = device.createTexture(*_picture, _mipmaps);
        _gpu.adopt(device, h);
    }
    _dirty = false;
    // On the GPU now: a picture that can make its pixels again lets them go until the next upload.
    if (h != 0) _picture->releasePixels();
    return h;
}

} // namespace gfx
