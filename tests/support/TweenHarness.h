#pragma once
// Drives the tween engine by hand in tests: a manual clock, the application
// object, the game screen and the game view wired together; frame(ms) moves
// the clock and fires the view's frame event. The engine is reset when the
// harness goes, so every test starts with an empty engine.
#include "support/WorldViewSettings.h"
#include "support/WorldServices.h"
#include "shell/Quadrel.h"
#include "view/Quadrel3D.h"
#include "platform/Clock.h"
#include "platform/Timers.h"
#include "view/GameScreen.h"

namespace quadrel {

class TweenHarness {
public:
    TweenHarness();
    ~TweenHarness();
    TweenHarness(const TweenHarness&) = delete;
    TweenHarness& operator=(const TweenHarness&) = delete;

    /// Advances the clock by ms (may be 0 or negative) and fires one frame event.
    void frame(double ms);

    platform::ManualClock clock{1000};
    /// What a HUD made on the screen runs its timers on; it outlives the screen.
    platform::Timers hudTimers{clock};
    Quadrel app{WorldServices()};
    GameScreen screen;
    TestView view;
};

} // namespace quadrel
