#pragma once
// A game view on the real scene layer with the null device, for tests of the
// game's set-up and frame loop: a manual clock driving the tween engine and
// the platform timers, a fake application, a game screen holding the HUD
// controls the view drives, the sound table over a recording audio device,
// settings in a memory store, a seeded random source, the fake mode with a
// layout and a scripted object. frame(ms) moves the clock and fires one
// frame event of the view (the view is on a fake stage, which only hands it
// its size and takes its frame rate).
#include <memory>
#include <string>

#include "view/Quadrel3D.h"
#include "platform/Timers.h"
#include "view/GameScreen.h"
#include "support/WorldViewSettings.h"
#include "support/FakeApplication.h"
#include "support/GameViewRig.h"
#include "support/LayoutGameMode.h"
#include "support/ScriptedPadDesc.h"

namespace quadrel {

class GameViewHarness : public GameViewRig {
public:
    /// Frames of this many milliseconds, unless a test says otherwise.
    static constexpr double FRAME_MS = 10;

    /// A view of width × height pixels with its scene made; the game screen has its HUD controls.
    explicit GameViewHarness(int width = 1024, int height = 768);
    ~GameViewHarness();
    GameViewHarness(const GameViewHarness&) = delete;
    GameViewHarness& operator=(const GameViewHarness&) = delete;

    /// Advances the clock by ms and fires one frame event (the timers run first, as in the main loop).
    void frame(double ms = FRAME_MS);
    /// Frames of FRAME_MS until seconds have passed.
    void run(double seconds);
    /// Frames of FRAME_MS until done() holds or seconds have passed; whether done() held.
    bool runUntil(const std::function<bool()>& done, double seconds = 5);
    /// The road into a game: reset, load (the content arrives at once), mode, level; then frames until the
    /// figure is built (objectLoaded).
    bool setUp(uint32_t level = 2);
    /// setUp, the countdown and the start of play; frames until the game is active.
    bool start(uint32_t level = 2);
    /// The error log's text so far.
    const std::string& errors() const { return keptErrors(); }

    platform::Timers timers{clock};
    FakeApplication app;
    TestView view;  // on the test world's settings and results; outlives the screen that is handed it
    GameScreen screen;
    LayoutGameMode mode;
    std::shared_ptr<ScriptedPadDesc> desc = std::make_shared<ScriptedPadDesc>();
};

} // namespace quadrel
