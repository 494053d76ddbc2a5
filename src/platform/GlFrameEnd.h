#pragma once
// The end of a frame's GL work, the same on every path that draws frames (the
// stage's window or offscreen buffer, the tests' contexts, the benchmarks):
// the frame's commands are flushed to the driver, and the frame before it is
// waited for, so at most one finished frame is still being drawn while the
// next one is built. Without it an offscreen surface, whose swap flushes
// nothing, lets the driver queue frame after frame and hold their memory;
// with a full wait (glFinish) the building of a frame could never overlap the
// drawing of the last one.
//
// One per GL context, used while that context is current.
namespace platform {

class GlFrameEnd {
public:
    GlFrameEnd() = default;
    /// Drops the fence of the frame in flight (the context must still be current, or gone with it).
    ~GlFrameEnd();
    GlFrameEnd(const GlFrameEnd&) = delete;
    GlFrameEnd& operator=(const GlFrameEnd&) = delete;

    /// Ends the current frame: waits until the previous frame is drawn, marks this one, flushes it.
    /// Called just before the buffer swap (or where a frame would be shown).
    void end();
    /// Waits until every frame ended so far is drawn (before reading the frame back, or when the context
    /// goes away).
    void drain();
    /// Frames ended so far.
    unsigned long long frames() const { return _frames; }

private:
    void waitForFence();

    void* _inFlight = nullptr;  // the GLsync of the last frame ended
    unsigned long long _frames = 0;
};

} // namespace platform
