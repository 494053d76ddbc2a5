#pragma once
// The GPU device over OpenGL 3.3 core or OpenGL ES 3.0 through libepoxy. Needs
// a current context when made and on every call. Keeps the render state it set
// last, so repeated state costs no GL call. The stage reports a real loss and a
// new context with notifyContextLost and notifyContextRestored.
#include <array>
#include <unordered_map>
#include <unordered_set>

#include "gfx/GpuDevice.h"

namespace gfx {

class GlDevice : public GpuDevice {
public:
    /// A device over the context current on this thread.
    GlDevice();
    ~GlDevice() override;

    /// Forgets the GL state this device believes is set; call after drawing with GL outside the device.
    void forgetState() { resetStateCache(); }

    ShaderDialect dialect() const override { return _dialect; }
    GpuHandle createBuffer(HandleKind kind, const void* data, size_t bytes) override;
    void updateBuffer(HandleKind kind, GpuHandle buffer, const void* data, size_t bytes) override;
    GpuHandle createTexture(const platform::Bitmap& picture, bool mipmaps) override;
    void updateTexture(GpuHandle texture, const platform::Bitmap& picture, bool mipmaps) override;
    void updateTextureRegion(GpuHandle texture, const platform::Bitmap& picture,
                             const platform::IntRect& region) override;
    GpuHandle createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                            std::string* log) override;
    void deleteHandle(HandleKind kind, GpuHandle handle) override;
    int uniformLocation(GpuHandle program, const char* name) override;
    void useProgram(GpuHandle program) override;
    void setUniform(int location, float value) override;
    void setUniform(int location, int value) override;
    void setUniform(int location, const glm::vec3& value) override;
    void setUniform(int location, const glm::vec4& value) override;
    void setUniform(int location, const glm::mat3& value) override;
    void setUniform(int location, const glm::mat4& value) override;
    void setUniformArray(int location, std::span<const glm::vec4> values) override;
    void setUniformArray(int location, std::span<const glm::vec3> values) override;
    void bindTexture(int unit, GpuHandle texture, const SamplerState& sampler) override;
    void setVertexStreams(std::span<const VertexStream> streams) override;
    void drawTriangles(GpuHandle indexBuffer, uint32_t firstIndex, uint32_t count) override;
    void setBlend(bool enabled, BlendFactor src, BlendFactor dst) override;
    void setDepth(bool test, bool write) override;
    void setCull(CullMode mode) override;
    void setViewport(int width, int height) override;
    void clear(const glm::vec4& rgba) override;
    bool copyTextureToFrame(GpuHandle texture, int width, int height) override;
    std::optional<platform::Bitmap> readPixels(int width, int height) override;

protected:
    std::string describeDriver() const override;
    void dropAllObjects() override;
    void onContextRestored() override;

private:
    static constexpr size_t MAX_STREAMS = 8;
    void setupContext();
    void resetStateCache();
    ShaderDialect _dialect;
    uint32_t _vao = 0;
    uint32_t _copyFramebuffer = 0; // reads a texture for copyTextureToFrame
    std::unordered_map<GpuHandle, size_t> _buffers; // buffer -> bytes of storage
    std::unordered_set<GpuHandle> _textures, _programs;
    // Cached state; reset with the context.
    GpuHandle _program = 0, _elementBuffer = 0;
    std::array<VertexStream, MAX_STREAMS> _streams{};
    std::array<bool, MAX_STREAMS> _streamOn{};
    int _blend = -1, _depthTest = -1, _depthWrite = -1, _cull = -1;
    BlendFactor _src = BlendFactor::One, _dst = BlendFactor::Zero;
    bool _factorsValid = false;
};

} // namespace gfx
