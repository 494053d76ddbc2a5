/*
 * Wires application, screen and view together and lends the tween engine the harness's clock,
 * which is withdrawn again before that clock is destroyed.
 */
#include "support/TweenHarness.h"

#include "tween/Tween.h"
#include "view/Quadrel3DSetup.h"

namespace quadrel {

TweenHarness::TweenHarness() {
    app.errorLog().setViewCreated();
    screen.setQuadrel(&app);
    view.setup().setGameScreen(&screen);
    Tween::SetClock(&clock);
}

TweenHarness::~TweenHarness() {
    Tween::Reset();
    Tween::SetClock(nullptr);
}

void TweenHarness::frame(double ms) {
    clock.advance(ms);
    view.enterFrame.emit();
}

} // namespace quadrel
