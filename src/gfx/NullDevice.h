#pragma once
// A GPU device that draws nothing and counts what would be made and drawn: the
// executable's --null-gpu runs and the tests that look at rules, stores and
// input rather than pixels. Handles are numbers; deleting one that does not
// exist in the present context generation counts as a stale use (a bug: lost
// handles must be forgotten, not deleted). While recording (the default) every
// draw and a checksum of every texture's pixels are kept for a test to read; a
// long run switches recording off, so it keeps only the counts.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gfx/GpuDevice.h"

namespace gfx {

class NullDevice : public GpuDevice {
public:
    /// One recorded draw with the state it ran under.
    struct Draw {
        GpuHandle program, indexBuffer;
        uint32_t firstIndex, count;
        bool blend, depthTest, depthWrite;
        CullMode cull;
    };

    ShaderDialect dialect() const override { return ShaderDialect::Glsl330Core; }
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
    void setUniform(int location, float value) override { record(location, glm::vec4(value, 0, 0, 0)); }
    void setUniform(int location, int value) override { record(location, glm::vec4(float(value), 0, 0, 0)); }
    void setUniform(int location, const glm::vec3& value) override { record(location, glm::vec4(value, 0)); }
    void setUniform(int location, const glm::vec4& value) override { record(location, value); }
    void setUniform(int location, const glm::mat3& value) override { record(location, glm::vec4(value[0], 0)); }
    void setUniform(int location, const glm::mat4& value) override;
    void setUniformArray(int location, std::span<const glm::vec4> values) override;
    void setUniformArray(int location, std::span<const glm::vec3> values) override;
    void bindTexture(int, GpuHandle, const SamplerState&) override {}
    void setVertexStreams(std::span<const VertexStream> streams) override;
    void drawTriangles(GpuHandle indexBuffer, uint32_t firstIndex, uint32_t count) override;
    void setBlend(bool enabled, BlendFactor, BlendFactor) override { _state.blend = enabled; }
    void setDepth(bool test, bool write) override { _state.depthTest = test, _state.depthWrite = write; }
    void setCull(CullMode mode) override { _state.cull = mode; }
    void setViewport(int, int) override {}
    void clear(const glm::vec4&) override { ++clears; }
    std::optional<platform::Bitmap> readPixels(int width, int height) override;

    /// Whether every draw, its streams and its textures' checksums are kept (on at first).
    void setRecording(bool on) { _recording = on; }
    /// Programs whose fragment source contains this text fail to build.
    void failProgramsContaining(std::string text) { _failMarker = std::move(text); }
    /// Objects of a kind alive in this generation.
    size_t live(HandleKind kind) const;
    /// The last value written to a uniform (vec4, first column of a matrix, or one float in x) of program.
    std::optional<glm::vec4> uniform(GpuHandle program, const std::string& name, int element = 0) const;

    std::map<HandleKind, int> created;  ///< objects made, by kind
    std::map<HandleKind, int> deleted;  ///< objects deleted, by kind
    std::map<HandleKind, int> updated;  ///< buffers refreshed in place, by kind
    int staleUses = 0;                  ///< deletes or updates of handles that do not exist
    int textureRegionUpdates = 0;       ///< updateTextureRegion calls on living textures
    int programBuilds = 0;              ///< createProgram calls, failed ones included
    int clears = 0;
    std::vector<Draw> draws;            ///< every draw, in order
    std::vector<std::vector<VertexStream>> streams; ///< the streams of every draw
    uint64_t trianglesDrawn = 0;
    std::vector<uint64_t> texturePixels; ///< a checksum of the pixels of every texture made, in order

protected:
    std::string describeDriver() const override { return "null device"; }
    void dropAllObjects() override;
    void onContextRestored() override { dropAllObjects(); }

private:
    void record(int location, const glm::vec4& value);
    GpuHandle _next = 1;
    std::map<GpuHandle, HandleKind> _live;
    std::map<std::pair<GpuHandle, std::string>, int> _locations;
    std::map<std::pair<GpuHandle, int>, glm::vec4> _values;
    std::vector<VertexStream> _streams;
    GpuHandle _program = 0;
    Draw _state{};
    std::string _failMarker;
    bool _recording = true;
};

} // namespace gfx
