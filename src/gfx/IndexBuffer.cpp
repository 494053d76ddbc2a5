#include "gfx/IndexBuffer.h"

#include <algorithm>

namespace gfx {

void IndexBuffer::setIndices(std::vector<uint32_t> indices) {
    _indices = std::move(indices);
    _maxIndex = _indices.empty() ? 0 : *std::max_element(_indices.begin(), _indices.end());
    _dirty = true;
}

GpuHandle IndexBuffer::handle(GpuDevice& device) {
    GpuHandle h = _gpu.current(device);
    if (h != 0 && !_dirty) return h;
    if (device.contextLost()) return 0;
    size_t bytes = _indices.size() * sizeof(uint32_t);
    if (h != 0) {
        device.updateBuffer(HandleKind::IndexBuffer, h, _indices.data(), bytes);
    } else {
        h = device.createBuffer(HandleKind::IndexBuffer, _indices.data(), bytes);
        _gpu.adopt(device, h);
    }
    _dirty = false;
    return h;
}

} // namespace gfx
