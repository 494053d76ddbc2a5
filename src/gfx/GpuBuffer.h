#pragma once
// The GPU side of a buffer that the CPU holds: one GPU buffer of one kind,
// made on first use, refreshed after a change of the CPU data and made again
// after a context loss. VertexBuffer and IndexBuffer keep their data and
// hand it over here.
#include <cstddef>
#include <span>

#include "gfx/GpuResource.h"

namespace gfx {

class GpuBuffer {
public:
    /// Frees the GPU copy (the CPU data stays).
    void releaseGpu() { _gpu.release(); }

protected:
    /// A buffer of kind (a vertex or an index buffer) with no GPU copy yet.
    explicit GpuBuffer(HandleKind kind) : _kind(kind), _gpu(kind) {}
    ~GpuBuffer() = default;  // not deleted through the base

    /// Marks the CPU data changed: the GPU copy follows on next use.
    void changed() { _dirty = true; }
    /// The GPU buffer holding bytes, made or refreshed as needed; 0 while the context is lost.
    GpuHandle upload(GpuDevice& device, std::span<const std::byte> bytes);

private:
    HandleKind _kind;
    bool _dirty = true;
    GpuResource _gpu;
};

} // namespace gfx
