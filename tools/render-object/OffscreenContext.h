#pragma once
// An offscreen OpenGL 3.3 core context of its own (SDL's offscreen driver and a
// hidden window) for the picture tools; current while it lives.
struct SDL_Window;

namespace quadrel {

class OffscreenContext {
public:
    OffscreenContext();
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;
    bool ok() const { return _ok; }

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _ok = false;
};

} // namespace quadrel
