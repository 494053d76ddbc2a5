#pragma once
// The GPU behind the scene layer: buffers, textures, programs, render state and
// draws. GlDevice talks to OpenGL 3.3 core / ES 3.00; the tests use a null
// device that only counts. The base class keeps the context-loss bookkeeping.
//
// Context loss: while the context is lost every call is a no-op and the makers
// return 0. Each re-creation starts a new generation; a handle made in an
// earlier generation no longer exists on the GPU. Its owner forgets it (never
// deletes it) and makes it again on next use (see GpuResource).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include <glm/glm.hpp>

#include "platform/Bitmap.h"
#include "platform/Signal.h"

namespace gfx {

/// A GPU object's name; 0 means none.
using GpuHandle = uint32_t;

enum class HandleKind { VertexBuffer, IndexBuffer, Texture, Program };
enum class ShaderDialect { Glsl330Core, GlslEs300 };
enum class BlendFactor { Zero, One, SrcAlpha, OneMinusSrcAlpha };
enum class CullMode { None, Back, Front };

/// Sampling of a texture, set where a material binds it.
struct SamplerState {
    bool smooth = true;  ///< linear filtering, else nearest
    bool repeat = false; ///< wrap, else clamp to the edge
    bool mipmaps = false; ///< trilinear over the mip levels (the texture must have them)
    bool operator==(const SamplerState&) const = default;
};

/// One vertex attribute fed from a float buffer.
struct VertexStream {
    uint32_t location = 0;  ///< attribute location in the vertex program
    GpuHandle buffer = 0;   ///< vertex buffer
    int components = 3;     ///< floats per attribute (1 to 4)
    int strideFloats = 3;   ///< floats from one vertex to the next
    int offsetFloats = 0;   ///< first float of the attribute within a vertex
    bool operator==(const VertexStream&) const = default;
};

class GpuDevice {
public:
    /// Keeps a weak link to the device so that resources outliving it never touch it.
    struct Link {
        GpuDevice* device;
    };

    GpuDevice();
    virtual ~GpuDevice();
    GpuDevice(const GpuDevice&) = delete;
    GpuDevice& operator=(const GpuDevice&) = delete;

    /// True while the context is lost.
    bool contextLost() const { return _lost; }
    /// Counts context re-creations; handles of an older generation are gone.
    uint64_t generation() const { return _generation; }
    /// The link that GPU resources hold weakly.
    std::weak_ptr<Link> link() const { return _link; }
    /// A number unique to this device in the process.
    uint64_t serial() const { return _serial; }
    /// "Disposed" while the context is lost, else the driver's description.
    std::string driverInfo() const { return _lost ? "Disposed" : describeDriver(); }
    /// The GLSL flavour whose version line programs get.
    virtual ShaderDialect dialect() const = 0;

    /// Sent after the context was lost (handles are already gone).
    platform::Signal<> contextLostEvent;
    /// Sent after the context was made again.
    platform::Signal<> contextRestoredEvent;

    /// The platform reports that the context has been lost.
    void notifyContextLost();
    /// The platform reports a new context (current on this thread).
    void notifyContextRestored();
    /// Test hook: drops every GPU object as a real loss would, then reports the loss.
    void forceContextLoss();
    /// Test hook: re-creates the context after forceContextLoss.
    void forceContextRestore();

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
    /// Reads the frame back, top row first; nothing when lost.
    virtual std::optional<platform::Bitmap> readPixels(int width, int height) = 0;

protected:
    /// The driver's description while the context lives.
    virtual std::string describeDriver() const = 0;
    /// Frees every GPU object this device made (the simulated loss).
    virtual void dropAllObjects() = 0;
    /// Called when a new context has come: forget every object and cached state of the old one.
    virtual void onContextRestored() {}

private:
    bool _lost = false;
    uint64_t _generation = 1;
    uint64_t _serial;
    std::shared_ptr<Link> _link;
};

} // namespace gfx
