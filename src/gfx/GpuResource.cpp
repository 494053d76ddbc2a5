/*
 * Ties a handle to its device and generation, so that one from a lost context is dropped without a
 * delete call.
 */
#include "gfx/GpuResource.h"

namespace gfx {

GpuHandle GpuResource::current(GpuDevice& device) {
    if (_handle == 0) return 0;
    if (_deviceSerial != device.serial() || device.contextLost() || _generation != device.generation()) {
        _handle = 0;
        return 0;
    }
    return _handle;
}

void GpuResource::adopt(GpuDevice& device, GpuHandle handle) {
    release();
    _handle = handle;
    _generation = device.generation();
    _deviceSerial = device.serial();
    _device = device.link();
}

void GpuResource::release() {
    if (_handle == 0) return;
    auto link = _device.lock();
    // A newer generation may have given the same number to another object, which a delete would
    // destroy.
    if (link && link->device && !link->device->contextLost() && link->device->generation() == _generation)
        link->device->deleteHandle(_kind, _handle);
    _handle = 0;
}

} // namespace gfx
