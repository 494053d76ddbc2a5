/*
 * Builds an offscreen GL context in stages: SDL video, window, context, version check,
 * framebuffer. The first stage to fail leaves its reason in _error and returns with _ok still
 * false, so the destructor tests each handle before freeing it. The static frame() takes a view
 * from rendering to a saved picture without touching this state.
 */
#include "support/GlTestContext.h"

#include "gfx/View.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <SDL.h>
#include <epoxy/gl.h>

namespace gfx {

GlTestContext::GlTestContext(int width, int height, bool es) : _width(width), _height(height) {
    // SDL picks its video driver during initialisation, so the hint has to come first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        _error = std::string("SDL video: ") + SDL_GetError();
        return;
    }
    // The attributes count for windows and contexts made afterwards, so they precede
    // SDL_CreateWindow().
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    _window = SDL_CreateWindow("gl test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!_window) {
        _error = std::string("SDL window: ") + SDL_GetError();
        return;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        _error = std::string("GL context: ") + SDL_GetError();
        return;
    }
    SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context));
    // Both epoxy calls need a current context. The version is ten times major plus minor, so 3.3
    // reads 33; the equality turns down desktop GL when ES was asked for, and the reverse.
    if (epoxy_is_desktop_gl() == es || epoxy_gl_version() < (es ? 30 : 33)) {
        _error = es ? "GL ES 3.0 not available" : "GL 3.3 core not available";
        return;
    }
    glGenFramebuffers(1, &_fbo);
    glGenRenderbuffers(1, &_color);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        _error = "framebuffer incomplete";
        return;
    }
    _ok = true;
}

GlTestContext::~GlTestContext() {
    if (_context) {
        // Everything that may call GL runs before the context is deleted.
        _frameEnd.drain();
        if (_fbo) glDeleteFramebuffers(1, &_fbo);
        if (_color) glDeleteRenderbuffers(1, &_color);
        if (_depth) glDeleteRenderbuffers(1, &_depth);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    }
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlTestContext::bind() {
    if (_ok) glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
}

bool GlTestContext::save(const platform::Bitmap& picture, const std::string& name) {
    std::error_code ec;
    // With ec a failure here does not throw; the result comes from writePng() alone.
    std::filesystem::create_directories(QUADREL_TEST_OUTPUT, ec);
    return picture.writePng(std::string(QUADREL_TEST_OUTPUT) + "/" + name + ".png");
}

platform::Bitmap GlTestContext::frame(View& view, const std::string& name) {
    // EXPECT_TRUE records a failure and goes on, so the pixels are read even after a failed
    // render.
    EXPECT_TRUE(view.render());
    auto picture = view.readPixels();
    EXPECT_TRUE(picture.has_value());
    if (!picture) return platform::Bitmap(view.width(), view.height());
    save(*picture, name);
    return *picture;
}

} // namespace gfx
