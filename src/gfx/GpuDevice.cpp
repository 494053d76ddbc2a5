/*
 * Tracks loss and return of the context, ignoring repeated reports, and clears the shared link
 * when the device dies.
 */
#include "gfx/GpuDevice.h"

#include <atomic>

#include "platform/Log.h"

namespace gfx {

namespace {
std::atomic<uint64_t> gNextDeviceSerial{1};
}

GpuDevice::GpuDevice() : _serial(gNextDeviceSerial++), _link(std::make_shared<Link>(Link{this})) {}

GpuDevice::~GpuDevice() { _link->device = nullptr; }

void GpuDevice::notifyContextLost() {
    if (_lost) return;
    _lost = true;
    platform::Log::info("gfx: graphics context lost");
    contextLostEvent.emit();
}

void GpuDevice::notifyContextRestored() {
    if (!_lost) return;
    _lost = false;
    // Raised before onContextRestored and the signal, so that resources made by listeners carry
    // the new generation.
    ++_generation;
    onContextRestored();
    platform::Log::info("gfx: graphics context re-created");
    contextRestoredEvent.emit();
}

void GpuDevice::forceContextLoss() {
    if (_lost) return;
    dropAllObjects();
    notifyContextLost();
}

void GpuDevice::forceContextRestore() { notifyContextRestored(); }

} // namespace gfx
