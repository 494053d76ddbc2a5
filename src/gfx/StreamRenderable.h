#pragma once
// A renderable with its own interleaved vertex layout (for example seven
// floats per vertex: two points and a side for screen-thick wires) over one
// vertex buffer and one index buffer, both shareable with clones.
#include <memory>
#include <vector>

#include "gfx/IndexBuffer.h"
#include "gfx/Renderable.h"
#include "gfx/VertexBuffer.h"

namespace gfx {

class StreamRenderable : public Renderable {
public:
    /// One attribute of the layout: its location, float count and first float within a vertex.
    struct Attribute {
        uint32_t location;
        int components;
        int offsetFloats;
    };

    /// A renderable over vertices laid out as attributes, drawing all of indices.
    StreamRenderable(std::shared_ptr<VertexBuffer> vertices, std::vector<Attribute> layout,
                     std::shared_ptr<IndexBuffer> indices);

    /// The shared vertex and index buffers.
    const std::shared_ptr<VertexBuffer>& vertices() const { return _vertices; }
    const std::shared_ptr<IndexBuffer>& indices() const { return _indices; }
    /// Replaces the buffers (a clone may take over its source's).
    void setBuffers(std::shared_ptr<VertexBuffer> vertices, std::shared_ptr<IndexBuffer> indices);
    const std::vector<Attribute>& layout() const { return _layout; }

    bool drawData(GpuDevice& device, DrawData& data) override;
    uint32_t triangleCount() const override;

private:
    std::shared_ptr<VertexBuffer> _vertices;
    std::vector<Attribute> _layout;
    std::shared_ptr<IndexBuffer> _indices;
};

} // namespace gfx
