/*
 * Sends bytes to the GPU only when they changed or no valid handle remains.
 */
#include "gfx/GpuBuffer.h"

namespace gfx {

GpuHandle GpuBuffer::upload(GpuDevice& device, std::span<const std::byte> bytes) {
    GpuHandle h = _gpu.current(device);
    if (h != 0 && !_dirty) return h;
    if (device.contextLost()) return 0;
    if (h != 0) {
        device.updateBuffer(_kind, h, bytes.data(), bytes.size());
    } else {
        // Reached on first use and after a context loss, even with unchanged data.
        h = device.createBuffer(_kind, bytes.data(), bytes.size());
        _gpu.adopt(device, h);
    }
    _dirty = false;
    return h;
}

} // namespace gfx
