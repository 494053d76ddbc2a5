#pragma once
// A texture made from a platform picture. The picture is kept so that the GPU
// copy can be made again after a context loss; setPicture re-uploads. A
// picture that can make its pixels again (Bitmap::setSource) lets them go once
// uploaded, and makes them again for the next upload.
#include <memory>

#include "gfx/GpuResource.h"
#include "platform/Bitmap.h"

namespace gfx {

class Texture {
public:
    /// A texture over picture, with mip levels when mipmaps is set.
    explicit Texture(std::shared_ptr<const platform::Bitmap> picture, bool mipmaps = false);

    /// Replaces the picture (or re-uploads the same one after it was drawn into).
    void setPicture(std::shared_ptr<const platform::Bitmap> picture);
    const std::shared_ptr<const platform::Bitmap>& picture() const { return _picture; }
    bool mipmaps() const { return _mipmaps; }
    /// The GPU texture, made or refreshed as needed; 0 while lost or without a picture.
    GpuHandle handle(GpuDevice& device);
    /// Frees the GPU copy.
    void releaseGpu() { _gpu.release(); }

private:
    std::shared_ptr<const platform::Bitmap> _picture;
    bool _mipmaps;
    bool _dirty = true;
    GpuResource _gpu{HandleKind::Texture};
};

} // namespace gfx
