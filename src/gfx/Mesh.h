#pragma once
// A renderable over separate position (3 floats), normal (3) and UV (2)
// buffers and a range of a 32-bit index buffer, all of which may be shared
// with many other meshes. Attribute locations: 0 position, 1 normal, 2 UV.
#include <memory>

#include "gfx/IndexBuffer.h"
#include "gfx/Renderable.h"
#include "gfx/VertexBuffer.h"

namespace gfx {

class Mesh : public Renderable {
public:
    Mesh() = default;
    /// A mesh over shared buffers drawing the whole index buffer (normals and UVs may be null).
    Mesh(std::shared_ptr<VertexBuffer> positions, std::shared_ptr<VertexBuffer> normals,
         std::shared_ptr<VertexBuffer> uvs, std::shared_ptr<IndexBuffer> indices);

    /// Replaces the vertex buffers (normals and UVs may be null).
    void setVertexBuffers(std::shared_ptr<VertexBuffer> positions, std::shared_ptr<VertexBuffer> normals,
                          std::shared_ptr<VertexBuffer> uvs);
    /// Draws count indices of indices from first; count 0 means to the end.
    void setIndexBuffer(std::shared_ptr<IndexBuffer> indices, uint32_t first = 0, uint32_t count = 0);
    const std::shared_ptr<VertexBuffer>& positions() const { return _positions; }
    const std::shared_ptr<VertexBuffer>& normals() const { return _normals; }
    const std::shared_ptr<VertexBuffer>& uvs() const { return _uvs; }
    const std::shared_ptr<IndexBuffer>& indices() const { return _indices; }

    bool drawData(GpuDevice& device, DrawData& data) override;
    uint32_t triangleCount() const override;

protected:
    /// The drawn index range, clamped to the index buffer.
    void indexRange(uint32_t& first, uint32_t& count) const;

private:
    std::shared_ptr<VertexBuffer> _positions, _normals, _uvs;
    std::shared_ptr<IndexBuffer> _indices;
    uint32_t _first = 0, _count = 0;
};

} // namespace gfx
