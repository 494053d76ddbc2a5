#include "platform/GlFrameEnd.h"

#include "platform/Log.h"

#include <epoxy/gl.h>

namespace platform {

namespace {
// A hang guard only: a frame the driver has not drawn after this long is given up waiting for.
constexpr GLuint64 WAIT_NS = 10ull * 1000 * 1000 * 1000;
}

GlFrameEnd::~GlFrameEnd() {
    if (_inFlight) glDeleteSync(static_cast<GLsync>(_inFlight));
}

void GlFrameEnd::waitForFence() {
    if (!_inFlight) return;
    auto fence = static_cast<GLsync>(_inFlight);
    _inFlight = nullptr;
    const GLenum result = glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, WAIT_NS);
    if (result == GL_TIMEOUT_EXPIRED || result == GL_WAIT_FAILED)
        Log::warn("frame end: the driver did not finish a frame (%s)",
                  result == GL_TIMEOUT_EXPIRED ? "timed out" : "wait failed");
    glDeleteSync(fence);
}

void GlFrameEnd::end() {
    waitForFence();
    _inFlight = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    ++_frames;
}

void GlFrameEnd::drain() {
    waitForFence();
    glFinish();
}

} // namespace platform
