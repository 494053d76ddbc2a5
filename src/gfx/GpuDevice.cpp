#include "gfx/GpuDevice.h"

#include "platform/Log.h"

namespace gfx {

GpuDevice::GpuDevice() : _link(std::make_shared<Link>(Link{this})) {}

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
