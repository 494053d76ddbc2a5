/*
 * Opens an SDL window, with a GL context if asked, and drives the stage's main loop on it.
 * create() takes the steps that can fail and hands the finished handles to the private
 * constructor; the destructor undoes those steps in reverse order. In the loop, SDL events pass
 * through the translator to dispatch(), then the frame's work runs, then the buffers are swapped.
 * The stage size is kept in drawable pixels, and both the resize check and captureFrame() rely on
 * it.
 */
#include "platform/SdlStage.h"

#include "platform/Log.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace platform {

namespace {

#if defined(__ANDROID__) || defined(__IPHONEOS__)
constexpr bool GLES = true;
#else
constexpr bool GLES = false;
#endif

std::string sdlFailure(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

} // namespace

std::unique_ptr<SdlStage> SdlStage::create(const Config& config, std::string* error) {
    auto fail = [&](const std::string& message) -> std::unique_ptr<SdlStage> {
        Log::error("stage: %s", message.c_str());
        if (error) *error = message;
        return nullptr;
    };
    // Phones and tablets send their back key to the application instead of closing it.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // SDL counts subsystem starts, so this one must be paired with one SDL_QuitSubSystem: the
    // failure paths below and the destructor each do that.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(sdlFailure("SDL video init failed"));

    // SDL applies these attributes to windows and contexts created later, so they must be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, GLES ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, GLES ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    // Each side is raised on its own: a request for 640 x 600 opens 800 x 600.
    const int width = std::max(config.width, MIN_WIDTH);
    const int height = std::max(config.height, MIN_HEIGHT);
    if (width != config.width || height != config.height)
        Log::warn("stage: window size %dx%d raised to the minimum %dx%d", config.width, config.height, width, height);
    const Uint32 glFlag = config.openGl ? SDL_WINDOW_OPENGL : 0;
    SDL_Window* window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, glFlag | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        // The error text is taken before the cleanup, whose own SDL calls could replace it.
        std::string message = sdlFailure("window creation failed");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail(message);
    }
    SDL_SetWindowMinimumSize(window, MIN_WIDTH, MIN_HEIGHT);
    SDL_GLContext context = config.openGl ? SDL_GL_CreateContext(window) : nullptr;
    if (config.openGl && !context) {
        std::string message = sdlFailure("OpenGL 3.3 context creation failed");
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail(message);
    }
    // A refusal is not fatal: frames still appear, but a swap may then wait for the display in
    // addition to the pacer's sleep.
    if (context && SDL_GL_SetSwapInterval(0) != 0)
        Log::warn("stage: vsync could not be switched off: %s", SDL_GetError());

    std::unique_ptr<Clock> clock;
    ManualClock* manual = nullptr;
    if (config.fixedStep) {
        auto m = std::make_unique<ManualClock>(FramePacer::FIXED_STEP_START_MS);
        // The typed pointer is taken before the move; it tells the constructor to pace by the
        // manual clock, while ownership travels in clock.
        manual = m.get();
        clock = std::move(m);
    } else {
        clock = std::make_unique<SystemClock>();
    }
    if (context)
        Log::info("stage: %s on %s", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                  reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    else
        Log::info("stage: no GL context, nothing is drawn");
    return std::unique_ptr<SdlStage>(new SdlStage(std::move(clock), manual, window, context));
}

// The base keeps a reference to *clock, which _ownedClock then keeps alive;
// moving the pointer does not move the clock.
SdlStage::SdlStage(std::unique_ptr<Clock> clock, ManualClock* manual, SDL_Window* window, SDL_GLContext context)
    : Stage(*clock),
      _ownedClock(std::move(clock)),
      _pacer(manual ? FramePacer(*manual) : FramePacer(*_ownedClock, DEFAULT_FRAME_RATE)),
      _window(window),
      _context(context) {
    // The size is stored directly, without a resize signal, so a later Resize event with this same
    // size emits nothing.
    updatePixelScale();
    drawableSize(_width, _height);
}

SdlStage::~SdlStage() {
    if (_context) {
        // Members are destroyed after this body, when the context is already gone, so the pending
        // frame ends have to be drained here.
        _frameEnd.drain();
        SDL_GL_DeleteContext(_context);
    }
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlStage::drawableSize(int& width, int& height) const {
    if (_context) SDL_GL_GetDrawableSize(_window, &width, &height);
    else SDL_GetWindowSizeInPixels(_window, &width, &height);
}

void SdlStage::updatePixelScale() {
    int windowW = 0, windowH = 0, drawableW = 0, drawableH = 0;
    SDL_GetWindowSize(_window, &windowW, &windowH);
    drawableSize(drawableW, drawableH);
    _translator.setDrawableSize(drawableW, drawableH);
    // A window side of 0 would divide by zero, so the last scale is kept then. With a window of
    // 800 x 480 and a drawable of 1600 x 960, both scales are 2 and a click at (100, 50) lands on
    // stage pixel (200, 100).
    if (windowW > 0 && windowH > 0)
        _translator.setPixelScale(static_cast<double>(drawableW) / windowW, static_cast<double>(drawableH) / windowH);
}

// The new size is stored before true is returned, so resize listeners, which dispatch() calls
// afterwards, already read it from the stage.
bool SdlStage::applySize(int width, int height) {
    if (width == _width && height == _height) return false;
    _width = width;
    _height = height;
    return true;
}

void SdlStage::pumpEvents() {
    _translator.setModifiers(static_cast<uint16_t>(SDL_GetModState()));
    std::vector<StageEvent> events;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // One SDL event can yield no stage event or several; the vector is emptied each time so
        // that none is dispatched twice.
        events.clear();
        _translator.translate(event, events);
        for (StageEvent& e : events) {
            if (e.type == StageEvent::Type::Resize) {
                // The drawable is the truth: the window's own size misses the
                // high-DPI scale when the window moved to another screen.
                updatePixelScale();
                drawableSize(e.width, e.height);
            }
            dispatch(e);
        }
    }
}

void SdlStage::runOnce() {
    // Runs ahead of the events, so invoke listeners are called before the first input arrives.
    invokeOnce();
    pumpEvents();
    if (_inputSource) _inputSource(_iterations);
    ++_iterations;
    runFrame();
    if (_context) {
        _frameEnd.end();
        SDL_GL_SwapWindow(_window);
    }
}

int SdlStage::run() {
    _pacer.start();
    while (!exiting()) {
        runOnce();
        // An exit requested during the iteration still lets its frame finish and swap; this check
        // only skips the final sleep.
        if (exiting()) break;
        const double sleepMs = _pacer.endFrame();
        if (sleepMs > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(sleepMs));
    }
    return exitCode();
}

void SdlStage::setFrameRate(double fps) {
    Stage::setFrameRate(fps);
    // The pacer gets the accepted rate, not the argument: after a refused 5000 it is simply given
    // the previous rate again.
    _pacer.setFrameRate(frameRate());
}

DisplayState SdlStage::displayState() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test covers
    // both kinds of full screen.
    return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) ? DisplayState::FullScreen : DisplayState::Window;
}

void SdlStage::setDisplayState(DisplayState state) {
    const Uint32 flags = state == DisplayState::FullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    if (SDL_SetWindowFullscreen(_window, flags) != 0) Log::error("stage: display state not changed: %s", SDL_GetError());
}

void SdlStage::maximize() { SDL_MaximizeWindow(_window); }

bool SdlStage::hasTouch() const { return SDL_GetNumTouchDevices() > 0; }

// Must run before the swap, since the back buffer's content is undefined afterwards. The read
// framebuffer binding and the pack alignment set here stay in force after the call.
Bitmap SdlStage::captureFrame() const {
    if (!_context || _width <= 0 || _height <= 0) return Bitmap();
    const size_t rowBytes = static_cast<size_t>(_width) * 4;
    std::vector<uint8_t> rows(rowBytes * static_cast<size_t>(_height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows must follow each other without padding to match rowBytes: at width 801 a row is 3204
    // bytes, which an alignment of 8 would stretch to 3208.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL counts rows from the bottom, pictures from the top.
    Bitmap picture(_width, _height);
    // At height 480, picture row 0 comes from GL row 479 and picture row 479 from GL row 0.
    for (int y = 0; y < _height; ++y)
        std::memcpy(picture.data() + static_cast<size_t>(y) * rowBytes,
                    rows.data() + static_cast<size_t>(_height - 1 - y) * rowBytes, rowBytes);
    return picture;
}

} // namespace platform
