#pragma once
// What the GPU objects (buffers, textures, programs) ask of the device: making, filling and deleting them,
// and the uniform locations of a program. While the context is lost the makers return 0 and the rest do
// nothing (see GpuDevice).
#include "gfx/GpuTypes.h"
#include "platform/Bitmap.h"

#include <cstddef>
#include <string>

namespace gfx {

class IGpuResources {
public:
    virtual ~IGpuResources() = default;

    /// Makes a buffer and uploads bytes (null data: storage of bytes, contents undefined); 0 when lost or on
    /// failure.
    virtual GpuHandle createBuffer(HandleKind kind, const void* data, size_t bytes) = 0;
    /// Replaces a buffer's contents with bytes (draws read only those); the storage stays where they fit.
    virtual void updateBuffer(HandleKind kind, GpuHandle buffer, const void* data, size_t bytes) = 0;
    /// Makes a texture from a picture, with mip levels when asked; 0 when lost or on failure.
    virtual GpuHandle createTexture(const platform::Bitmap& picture, bool mipmaps) = 0;
    /// Replaces a texture's picture (its size may change).
    virtual void updateTexture(GpuHandle texture, const platform::Bitmap& picture, bool mipmaps) = 0;
    /// Copies the part region of picture into the same place of a texture of picture's size (no mip levels).
    virtual void updateTextureRegion(GpuHandle texture, const platform::Bitmap& picture,
                                     const platform::IntRect& region) = 0;
    /// Compiles and links a program from complete sources; 0 and the compiler's text in log on failure.
    virtual GpuHandle createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                    std::string* log) = 0;
    /// Deletes an object of this generation.
    virtual void deleteHandle(HandleKind kind, GpuHandle handle) = 0;

    /// Location of a uniform in a program, -1 when the program has none of that name.
    virtual int uniformLocation(GpuHandle program, const char* name) = 0;
};

} // namespace gfx
