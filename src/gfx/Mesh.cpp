/*
 * Turns shared vertex and index buffers into one draw of a triangle list. The requested range is
 * stored as given and clamped on each use, so it follows later changes of the index buffer.
 * drawData checks range and indices before it asks for any GPU handle.
 */
#include "gfx/Mesh.h"

#include <algorithm>

namespace gfx {

Mesh::Mesh(std::shared_ptr<VertexBuffer> positions, std::shared_ptr<VertexBuffer> normals,
           std::shared_ptr<VertexBuffer> uvs, std::shared_ptr<IndexBuffer> indices) {
    setVertexBuffers(std::move(positions), std::move(normals), std::move(uvs));
    setIndexBuffer(std::move(indices));
}

void Mesh::setVertexBuffers(std::shared_ptr<VertexBuffer> positions, std::shared_ptr<VertexBuffer> normals,
                            std::shared_ptr<VertexBuffer> uvs) {
    _positions = std::move(positions);
    _normals = std::move(normals);
    _uvs = std::move(uvs);
}

void Mesh::setIndexBuffer(std::shared_ptr<IndexBuffer> indices, uint32_t first, uint32_t count) {
    _indices = std::move(indices);
    _first = first;
    _count = count;
}

// With 100 indices, first 90 and count 0, 10 are left and 9 are drawn: a trailing partial triangle
// is dropped. A first past the end gives an empty range.
void Mesh::indexRange(uint32_t& first, uint32_t& count) const {
    size_t total = _indices ? _indices->indexCount() : 0;
    first = static_cast<uint32_t>(std::min<size_t>(_first, total));
    size_t left = total - first;
    count = static_cast<uint32_t>(_count == 0 ? left : std::min<size_t>(_count, left));
    count -= count % 3;
}

uint32_t Mesh::triangleCount() const {
    uint32_t first, count;
    indexRange(first, count);
    return count / 3;
}

bool Mesh::drawData(GpuDevice& device, DrawData& data) {
    if (!_positions || !_indices) return false;
    indexRange(data.firstIndex, data.indexCount);
    if (data.indexCount == 0) return false;
    // The shortest stream sets the limit, since an index reads every stream at the same place;
    // maxIndex covers the whole buffer, not just the drawn range.
    size_t vertices = _positions->vertexCount();
    if (_normals) vertices = std::min(vertices, _normals->vertexCount());
    if (_uvs) vertices = std::min(vertices, _uvs->vertexCount());
    if (!indicesFit(_indices->maxIndex(), vertices)) return false;
    data.streamCount = 0;
    data.add({0, _positions->handle(device), 3, _positions->floatsPerVertex(), 0});
    if (_normals) data.add({1, _normals->handle(device), 3, _normals->floatsPerVertex(), 0});
    if (_uvs) data.add({2, _uvs->handle(device), 2, _uvs->floatsPerVertex(), 0});
    data.indexBuffer = _indices->handle(device);
    return data.indexBuffer != 0 && data.streams[0].buffer != 0;
}

} // namespace gfx
