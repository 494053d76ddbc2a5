#pragma once
// Something the renderer draws: a node without a transform of its own (it
// draws where its parent is; its own transform is ignored), with a material
// and the vertex streams and index range of one draw.
#include <array>
#include <memory>

#include "gfx/GpuDevice.h"
#include "gfx/Node.h"

namespace gfx {

class Material;

/// The GPU inputs of one draw.
struct DrawData {
    std::array<VertexStream, 4> streams{};
    int streamCount = 0;
    GpuHandle indexBuffer = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    /// Appends a stream (up to four).
    void add(const VertexStream& s) {
        if (streamCount < static_cast<int>(streams.size())) streams[static_cast<size_t>(streamCount++)] = s;
    }
};

class Renderable : public Node {
public:
    /// The material drawing this renderable (may be none: then it is not drawn).
    const std::shared_ptr<Material>& material() const { return _material; }
    /// Replaces the material; subclasses may refuse kinds they cannot draw with.
    virtual void setMaterial(std::shared_ptr<Material> material);
    /// Makes the GPU buffers as needed and fills data; false when there is nothing to draw.
    virtual bool drawData(GpuDevice& device, DrawData& data) = 0;
    /// Triangles drawn.
    virtual uint32_t triangleCount() const = 0;
    Renderable* asRenderable() override { return this; }

protected:
    const Node* transformSource() const override { return parent(); }
    /// False, with one error-log line per renderable, when indices reach past the vertices.
    bool indicesFit(uint32_t maxIndex, size_t vertexCount);

private:
    std::shared_ptr<Material> _material;
    bool _reportedBadIndices = false;
};

} // namespace gfx
