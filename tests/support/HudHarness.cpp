/*
 * Steps time by hand: run() splits a span into frame() calls, with the tween engine attached to
 * enterFrame from constructor to destructor.
 */
#include "support/HudHarness.h"

#include "tween/Tween.h"

#include <algorithm>

namespace quadrel {

HudHarness::HudHarness() {
    Tween::Attach(enterFrame, [this] { return _deactivated; });
    root->setId("stage");
    root->setSize(STAGE_WIDTH, STAGE_HEIGHT);
}

HudHarness::~HudHarness() { Tween::Detach(enterFrame); }

void HudHarness::frame(double ms) {
    clock.advance(ms);
    timers.update();
    enterFrame.emit();
}

void HudHarness::run(double ms, double step) {
    // The 1e-9 stops rounding from adding a nearly empty frame; run(100) steps 33, 33, 33 and 1.
    for (double t = 0; t < ms - 1e-9; t += step) frame(std::min(step, ms - t));
}

void HudHarness::render() { recorder.render(*root, STAGE_WIDTH, STAGE_HEIGHT); }

} // namespace quadrel
