#pragma once
// An offscreen OpenGL 3.3 core (or OpenGL ES 3.0) context for GL tests: SDL's
// offscreen video driver (EGL on Mesa, no display needed), a hidden window, and a framebuffer
// of the asked size with colour and depth that stays bound for drawing and
// reading back. One per test; the context is current while it lives.
#include <string>

#include "platform/Bitmap.h"
#include "platform/GlFrameEnd.h"

struct SDL_Window;

namespace gfx {

class View;

class GlTestContext {
public:
    /// Makes the context (ES 3.0 when es is set) and a width x height framebuffer; ok() tells whether it worked.
    GlTestContext(int width, int height, bool es = false);
    ~GlTestContext();
    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;

    bool ok() const { return _ok; }
    /// Why the context could not be made.
    const std::string& error() const { return _error; }
    int width() const { return _width; }
    int height() const { return _height; }
    /// Binds the test framebuffer again (after code that bound another).
    void bind();
    /// Ends a frame drawn into the test framebuffer as the stage ends its frames before the swap.
    void endFrame() { _frameEnd.end(); }
    /// Frames ended so far.
    unsigned long long framesEnded() const { return _frameEnd.frames(); }
    /// Saves a picture as QUADREL_TEST_OUTPUT/name.png; false on failure.
    static bool save(const platform::Bitmap& picture, const std::string& name);
    /// Renders view, reads the frame back and saves it as name.png; a failed render or read
    /// fails the test and gives a blank frame of the view's size.
    static platform::Bitmap frame(View& view, const std::string& name);

private:
    int _width, _height;
    bool _ok = false;
    std::string _error;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    unsigned _fbo = 0, _color = 0, _depth = 0;
    platform::GlFrameEnd _frameEnd;
};

} // namespace gfx
