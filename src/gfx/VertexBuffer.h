#pragma once
// Float vertex data with a fixed number of floats per vertex, kept on the CPU
// and mirrored in one GPU buffer. Many renderables may share one buffer. The
// GPU copy is made on first use, refreshed after a change and made again after
// a context loss.
#include <span>
#include <vector>

#include "gfx/GpuBuffer.h"

namespace gfx {

class VertexBuffer : public GpuBuffer {
public:
    /// An empty buffer of floatsPerVertex floats per vertex (at least 1).
    explicit VertexBuffer(int floatsPerVertex);
    /// A buffer holding data (its length should be a multiple of floatsPerVertex).
    VertexBuffer(int floatsPerVertex, std::vector<float> data);

    /// Replaces the data; the GPU copy follows on next use.
    void setData(std::vector<float> data);
    /// The data as the CPU holds it.
    std::span<const float> data() const { return _data; }
    /// Floats per vertex (at least 1).
    int floatsPerVertex() const { return _floatsPerVertex; }
    /// Whole vertices held.
    size_t vertexCount() const { return _data.size() / static_cast<size_t>(_floatsPerVertex); }
    /// The GPU buffer, made or refreshed as needed; 0 while the context is lost.
    GpuHandle handle(GpuDevice& device) { return upload(device, std::as_bytes(data())); }

private:
    int _floatsPerVertex;
    std::vector<float> _data;
};

} // namespace gfx
