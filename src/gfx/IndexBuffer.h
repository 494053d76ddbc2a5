#pragma once
// 32-bit triangle indices (three per triangle), kept on the CPU and mirrored in
// one GPU buffer that many renderables may share, each drawing a range of it.
// Made on first use, refreshed after a change, made again after a context loss.
#include <cstdint>
#include <span>
#include <vector>

#include "gfx/GpuBuffer.h"

namespace gfx {

class IndexBuffer : public GpuBuffer {
public:
    /// An empty buffer.
    IndexBuffer() : GpuBuffer(HandleKind::IndexBuffer) {}
    /// A buffer holding indices.
    explicit IndexBuffer(std::vector<uint32_t> indices) : IndexBuffer() { setIndices(std::move(indices)); }

    /// Replaces the indices; the GPU copy follows on next use.
    void setIndices(std::vector<uint32_t> indices);
    /// The indices as the CPU holds them.
    std::span<const uint32_t> indices() const { return _indices; }
    /// Indices held.
    size_t indexCount() const { return _indices.size(); }
    /// The largest index held (0 when empty), to check against the vertex count before drawing.
    uint32_t maxIndex() const { return _maxIndex; }
    /// The GPU buffer, made or refreshed as needed; 0 while the context is lost.
    GpuHandle handle(GpuDevice& device) { return upload(device, std::as_bytes(indices())); }

private:
    std::vector<uint32_t> _indices;
    uint32_t _maxIndex = 0;
};

} // namespace gfx
