#include "support/TweenHarness.h"

#include "tween/Tween.h"

namespace quadrel {

TweenHarness::TweenHarness() {
    app.errorLog().setViewCreated();
    screen.setQuadrel(&app);
    view.setGameScreen(&screen);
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
