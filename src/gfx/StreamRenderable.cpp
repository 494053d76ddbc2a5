/*
 * Feeds one draw from an interleaved vertex buffer and an index buffer. Each attribute in the
 * layout becomes a stream over the same buffer, sharing its stride and differing in offset and
 * component count.
 */
#include "gfx/StreamRenderable.h"

namespace gfx {

StreamRenderable::StreamRenderable(std::shared_ptr<VertexBuffer> vertices, std::vector<Attribute> layout,
                                   std::shared_ptr<IndexBuffer> indices)
    : _vertices(std::move(vertices)), _layout(std::move(layout)), _indices(std::move(indices)) {}

void StreamRenderable::setBuffers(std::shared_ptr<VertexBuffer> vertices, std::shared_ptr<IndexBuffer> indices) {
    _vertices = std::move(vertices);
    _indices = std::move(indices);
}

uint32_t StreamRenderable::triangleCount() const {
    // Division drops leftover indices: 7 indices give 2 triangles, and drawData then draws 6.
    return _indices ? static_cast<uint32_t>(_indices->indexCount() / 3) : 0;
}

bool StreamRenderable::drawData(GpuDevice& device, DrawData& data) {
    if (!_vertices || !_indices || _indices->indexCount() < 3) return false;
    // Checked before the buffers' GPU handles are requested.
    if (!indicesFit(_indices->maxIndex(), _vertices->vertexCount())) return false;
    GpuHandle vb = _vertices->handle(device);
    // Resets the count so a reused DrawData does not keep earlier streams.
    data.streamCount = 0;
    for (const Attribute& a : _layout)
        if (a.offsetFloats + a.components <= _vertices->floatsPerVertex())
            data.add({a.location, vb, a.components, _vertices->floatsPerVertex(), a.offsetFloats});
    data.indexBuffer = _indices->handle(device);
    data.firstIndex = 0;
    data.indexCount = triangleCount() * 3;
    return vb != 0 && data.indexBuffer != 0;
}

} // namespace gfx
