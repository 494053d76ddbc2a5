/*
 * Brings up SDL video, a hidden window and a GL context in that order, stopping at the first
 * failure, so ok() is true only once the context is current.
 */
#include "render-object/OffscreenContext.h"

#include <SDL.h>

namespace quadrel {

OffscreenContext::OffscreenContext() {
    // Must precede SDL_Init, which picks the driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    _window = SDL_CreateWindow("render-object", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!_window) return;
    _context = SDL_GL_CreateContext(_window);
    if (!_context) return;
    _ok = SDL_GL_MakeCurrent(_window, _context) == 0;
}

OffscreenContext::~OffscreenContext() {
    // Undoes the steps in reverse; the null tests cover a constructor that stopped early.
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_Quit();
}

} // namespace quadrel
