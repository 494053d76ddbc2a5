/*
 * Raises a stride below 1 to 1, so that vertexCount() can divide by it, and calls changed() after
 * setData() has swapped in the new floats.
 */
#include "gfx/VertexBuffer.h"

#include <algorithm>

namespace gfx {

VertexBuffer::VertexBuffer(int floatsPerVertex)
    : GpuBuffer(HandleKind::VertexBuffer), _floatsPerVertex(std::max(1, floatsPerVertex)) {}

VertexBuffer::VertexBuffer(int floatsPerVertex, std::vector<float> data)
    : GpuBuffer(HandleKind::VertexBuffer), _floatsPerVertex(std::max(1, floatsPerVertex)), _data(std::move(data)) {}

void VertexBuffer::setData(std::vector<float> data) {
    _data = std::move(data);
    changed();
}

} // namespace gfx
