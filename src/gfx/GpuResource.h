#pragma once
// One GPU object owned by a scene-layer object: remembers the device and the
// context generation it was made in. A handle from an older generation (the
// context was lost since) is forgotten, never deleted, and made again by its
// owner on next use.
#include <memory>

#include "gfx/GpuDevice.h"

namespace gfx {

class GpuResource {
public:
    explicit GpuResource(HandleKind kind) : _kind(kind) {}
    ~GpuResource() { release(); }
    GpuResource(const GpuResource&) = delete;
    GpuResource& operator=(const GpuResource&) = delete;

    /// The handle when it is still valid on device, else 0 (a stale one is forgotten).
    GpuHandle current(GpuDevice& device);
    /// Takes over a handle just made on device.
    void adopt(GpuDevice& device, GpuHandle handle);
    /// Deletes the object when it still exists on a living device, then forgets it.
    void release();
    /// Forgets the handle without deleting it.
    void forget() { _handle = 0; }
    /// The raw handle, whatever its generation (0 when none).
    GpuHandle raw() const { return _handle; }

private:
    HandleKind _kind;
    GpuHandle _handle = 0;
    uint64_t _generation = 0;
    uint64_t _deviceSerial = 0; // checked on every use; cheaper than locking the link
    std::weak_ptr<GpuDevice::Link> _device;
};

} // namespace gfx
