#include "gfx/VertexBuffer.h"

#include <algorithm>

namespace gfx {

VertexBuffer::VertexBuffer(int floatsPerVertex) : _floatsPerVertex(std::max(1, floatsPerVertex)) {}

VertexBuffer::VertexBuffer(int floatsPerVertex, std::vector<float> data)
    : _floatsPerVertex(std::max(1, floatsPerVertex)), _data(std::move(data)) {}

void VertexBuffer::setData(std::vector<float> data) {
    _data = std::move(data);
    _dirty = true;
}

GpuHandle VertexBuffer::handle(GpuDevice& device) {
    GpuHandle h = _gpu.current(device);
    if (h != 0 && !_dirty) return h;
    if (device.contextLost()) return 0;
    size_t bytes = _data.size() * sizeof(float);
    if (h != 0) {
        device.updateBuffer(HandleKind::VertexBuffer, h, _data.data(), bytes);
    } else {
        h = device.createBuffer(HandleKind::VertexBuffer, _data.data(), bytes);
        _gpu.adopt(device, h);
    }
    _dirty = false;
    return h;
}

} // namespace gfx
