#pragma once
// The real stage: one resizable SDL window (minimum 800 x 480, high-DPI aware)
// with an OpenGL 3.3 core context (OpenGL ES 3.0 on phones and tablets), vsync
// off because the loop paces itself. Works under SDL_VIDEODRIVER=offscreen,
// where EGL renders without a display.
#include "platform/Bitmap.h"
#include "platform/Clock.h"
#include "platform/FramePacer.h"
#include "platform/GlFrameEnd.h"
#include "platform/SdlEventTranslator.h"
#include "platform/Stage.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class SdlStage : public Stage {
public:
    static constexpr int MIN_WIDTH = 800;
    static constexpr int MIN_HEIGHT = 480;

    struct Config {
        int width = MIN_WIDTH;     // window size; smaller values are raised to the minimum
        int height = MIN_HEIGHT;
        /// Every frame advances a manual clock by exactly one fixed step, without sleeping.
        bool fixedStep = false;
        /// Whether the window has a GL context (false: a window that nothing draws into, for the null device).
        bool openGl = true;
        std::string title = "Quadrel";
    };

    /// Opens the window and its GL context; nothing (and the reason in error) when that fails.
    static std::unique_ptr<SdlStage> create(const Config& config, std::string* error = nullptr);
    ~SdlStage() override;

    /// Runs the main loop until exit(); returns the exit code. Each iteration:
    /// window events, main queue, timers, enterFrame, buffer swap, pacing.
    int run();
    /// One iteration of run() without the pacing (tests drive frames with it).
    void runOnce();

    /// Called in every iteration after the window's events and before the frame's work, with the number of
    /// iterations before it (0 for the first): an automation aid dispatches its own input there.
    void setInputSource(std::function<void(uint64_t frame)> source) { _inputSource = std::move(source); }

    /// Reads the frame drawn so far (before its swap) into a picture of the stage size; an empty picture
    /// without a GL context.
    Bitmap captureFrame() const;

    int stageWidth() const override { return _width; }
    int stageHeight() const override { return _height; }
    void setFrameRate(double fps) override;
    DisplayState displayState() const override;
    void setDisplayState(DisplayState state) override;
    void maximize() override;
    bool hasTouch() const override;

protected:
    bool applySize(int width, int height) override;

private:
    SdlStage(std::unique_ptr<Clock> clock, ManualClock* manual, SDL_Window* window, SDL_GLContext context);
    void pumpEvents();
    void updatePixelScale();
    // The size in pixels that is drawn into (the window's own without a GL context).
    void drawableSize(int& width, int& height) const;

    std::unique_ptr<Clock> _ownedClock;
    FramePacer _pacer;
    SDL_Window* _window;
    SDL_GLContext _context;
    GlFrameEnd _frameEnd;  // drained while the context still exists
    SdlEventTranslator _translator;
    int _width = 0, _height = 0;
    std::function<void(uint64_t)> _inputSource;
    uint64_t _iterations = 0;
};

} // namespace platform
