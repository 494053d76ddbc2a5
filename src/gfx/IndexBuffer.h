#pragma once
// 32-bit triangle indices (three per triangle), kept on the CPU and mirrored in
// one GPU buffer that many renderables may share, each drawing a range of it.
// Made on first use, refreshed after a change, made again after a context loss.
#include <cstdint>
#include <span>
#include <vector>

#include "gfx/GpuResource.h"

namespace gfx {

class IndexBuffer {
public:
    IndexBuffer() = default;
    /// A buffer holding indices.
    explicit IndexBuffer(std::vector<uint32_t> indices) { setIndices(std::move(indices)); }

    /// Replaces the indices; the GPU copy follows on next use.
    void setIndices(std::vector<uint32_t> indices);
    std::span<const uint32_t> indices() const { return _indices; }
    size_t indexCount() const { return _indices.size(); }
    /// The largest index held (0 when empty), to check against the vertex count before drawing.
    uint32_t maxIndex() const { return _maxIndex; }
    /// The GPU buffer, made or refreshed as needed; 0 while the context is lost.
    GpuHandle handle(GpuDevice& device);
    /// Frees the GPU copy (the indices stay).
    void releaseGpu() { _gpu.release(); }

private:
    std::vector<uint32_t> _indices;
    uint32_t _maxIndex = 0;
    bool _dirty = true;
    GpuResource _gpu{HandleKind::IndexBuffer};
};

} // namespace gfx
