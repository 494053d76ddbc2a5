#pragma once
// What the renderer asks of the device while it draws a frame: the current program and its uniforms,
// textures and vertex streams, render state, draws, clearing and reading the frame back. While the
// context is lost every call does nothing (see GpuDevice).
#include "gfx/GpuTypes.h"
#include "platform/Bitmap.h"

#include <optional>
#include <span>

#include <glm/glm.hpp>

namespace gfx {

class IGpuDrawing {
public:
    virtual ~IGpuDrawing() = default;

    /// Makes a program current.
    virtual void useProgram(GpuHandle program) = 0;
    /// Uniform setters for the current program; location -1 is ignored.
    virtual void setUniform(int location, float value) = 0;
    virtual void setUniform(int location, int value) = 0;
    virtual void setUniform(int location, const glm::vec3& value) = 0;
    virtual void setUniform(int location, const glm::vec4& value) = 0;
    virtual void setUniform(int location, const glm::mat3& value) = 0;
    virtual void setUniform(int location, const glm::mat4& value) = 0;
    /// An array of vec4 starting at location.
    virtual void setUniformArray(int location, std::span<const glm::vec4> values) = 0;
    /// An array of vec3 starting at location.
    virtual void setUniformArray(int location, std::span<const glm::vec3> values) = 0;
    /// Binds a texture to a unit with the given sampling.
    virtual void bindTexture(int unit, GpuHandle texture, const SamplerState& sampler) = 0;

    /// Feeds the vertex attributes; locations not listed are switched off.
    virtual void setVertexStreams(std::span<const VertexStream> streams) = 0;
    /// Draws count indices (3 per triangle) of a 32-bit index buffer from firstIndex.
    virtual void drawTriangles(GpuHandle indexBuffer, uint32_t firstIndex, uint32_t count) = 0;

    /// Blending on or off, with its factors.
    virtual void setBlend(bool enabled, BlendFactor src, BlendFactor dst) = 0;
    /// Depth test (passing when nearer) and depth writing.
    virtual void setDepth(bool test, bool write) = 0;
    /// Which faces are culled; front faces wind clockwise on screen.
    virtual void setCull(CullMode mode) = 0;
    /// The viewport in pixels.
    virtual void setViewport(int width, int height) = 0;
    /// Clears colour (straight RGBA, 0 to 1) and depth.
    virtual void clear(const glm::vec4& rgba) = 0;
    /// Copies the top-left width x height texels of texture pixel for pixel onto the framebuffer's
    /// width x height pixels, the texture's first row at the top, without blending, depth or sampling;
    /// false (and nothing drawn) when the device cannot, so that the caller draws instead.
    virtual bool copyTextureToFrame(GpuHandle /*texture*/, int /*width*/, int /*height*/) { return false; }
    /// Reads the frame back, top row first; nothing when lost.
    virtual std::optional<platform::Bitmap> readPixels(int width, int height) = 0;
};

} // namespace gfx
