#pragma once
// The GPU behind the scene layer: the whole of its resource makers (IGpuResources) and its drawing
// calls (IGpuDrawing), with the context-loss bookkeeping. GlDevice talks to OpenGL 3.3 core / ES 3.00;
// the tests use a null device that only counts.
//
// Context loss: while the context is lost every call is a no-op and the makers
// return 0. Each re-creation starts a new generation; a handle made in an
// earlier generation no longer exists on the GPU. Its owner forgets it (never
// deletes it) and makes it again on next use (see GpuResource).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include <glm/glm.hpp>

#include "gfx/GpuTypes.h"
#include "gfx/IGpuDrawing.h"
#include "gfx/IGpuResources.h"
#include "platform/Bitmap.h"
#include "platform/Signal.h"

namespace gfx {

class GpuDevice : public IGpuResources, public IGpuDrawing {
public:
    /// Keeps a weak link to the device so that resources outliving it never touch it.
    struct Link {
        GpuDevice* device;
    };

    GpuDevice();
    virtual ~GpuDevice();
    GpuDevice(const GpuDevice&) = delete;
    GpuDevice& operator=(const GpuDevice&) = delete;

    /// True while the context is lost.
    bool contextLost() const { return _lost; }
    /// Counts context re-creations; handles of an older generation are gone.
    uint64_t generation() const { return _generation; }
    /// The link that GPU resources hold weakly.
    std::weak_ptr<Link> link() const { return _link; }
    /// A number unique to this device in the process.
    uint64_t serial() const { return _serial; }
    /// "Disposed" while the context is lost, else the driver's description.
    std::string driverInfo() const { return _lost ? "Disposed" : describeDriver(); }
    /// The GLSL flavour whose version line programs get.
    virtual ShaderDialect dialect() const = 0;

    /// Sent after the context was lost (handles are already gone).
    platform::Signal<> contextLostEvent;
    /// Sent after the context was made again.
    platform::Signal<> contextRestoredEvent;

    /// The platform reports that the context has been lost.
    void notifyContextLost();
    /// The platform reports a new context (current on this thread).
    void notifyContextRestored();
    /// Test hook: drops every GPU object as a real loss would, then reports the loss.
    void forceContextLoss();
    /// Test hook: re-creates the context after forceContextLoss.
    void forceContextRestore();

protected:
    /// The driver's description while the context lives.
    virtual std::string describeDriver() const = 0;
    /// Frees every GPU object this device made (the simulated loss).
    virtual void dropAllObjects() = 0;
    /// Called when a new context has come: forget every object and cached state of the old one.
    virtual void onContextRestored() {}

private:
    bool _lost = false;
    uint64_t _generation = 1;
    uint64_t _serial;
    std::shared_ptr<Link> _link;
};

} // namespace gfx
