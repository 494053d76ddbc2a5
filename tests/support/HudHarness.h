#pragma once
// Drives HUD components by hand in tests: a manual clock, the platform's
// one-shot timers on it, the tween engine attached to a frame event of its
// own, a root group standing for the stage, a recording renderer, and the
// sound table over a recording audio device with sound switched on. frame(ms)
// moves the clock, runs the due timers and fires one frame event, in the
// order of the main loop. Error-log messages are kept in log. The engine and
// the sound table are reset when the harness goes.
#include "platform/Clock.h"
#include "platform/Signal.h"
#include "platform/Timers.h"
#include "support/GameGlobals.h"
#include "support/RecordingAudio.h"
#include "ui/Group.h"
#include "ui/RecordingRenderer.h"

#include <memory>
#include <string>
#include <vector>

namespace quadrel {

class HudHarness {
public:
    static constexpr int STAGE_WIDTH = 1280, STAGE_HEIGHT = 720;

    HudHarness();
    ~HudHarness();
    HudHarness(const HudHarness&) = delete;
    HudHarness& operator=(const HudHarness&) = delete;

    /// Advances the clock by ms, runs the timers that are due and fires one frame event.
    void frame(double ms = 33);
    /// Frames of step ms (the last one shorter) until exactly ms have passed.
    void run(double ms, double step = 33);
    /// Records a frame of the root on a stage of 1280 x 720 pixels.
    void render();
    /// Whether the application counts as deactivated (then only volume fades go on).
    void setDeactivated(bool deactivated) { _deactivated = deactivated; }

    platform::ManualClock clock{1000};
    platform::Signal<> enterFrame;
    platform::Timers timers{clock};
    platform::RecordingAudio audio;
    std::shared_ptr<ui::Group> root = std::make_shared<ui::Group>();
    ui::RecordingRenderer recorder;
    std::vector<std::string> log;

private:
    bool _deactivated = false;
    GameGlobals _globals{clock, audio, [this](const std::string& msg) { log.push_back(msg); }};
};

} // namespace quadrel
