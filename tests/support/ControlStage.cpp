/*
 * Input and time run synchronously here: a pointer helper goes straight to the router, and tweens
 * see time pass only when frame() advances the manual clock and emits enterFrame. The constructor
 * hands that clock and event to the global tween engine, and the destructor takes them back.
 */
#include "support/ControlStage.h"

#include "platform/MouseEvent.h"
#include "platform/TouchEvent.h"
#include "tween/Tween.h"
#include "ui/Event.h"

namespace quadrel {

namespace {
constexpr int FINGER = 3;
}

ControlStage::ControlStage() : root(std::make_shared<ui::Group>()), router(root) {
    root->setId("stage");
    root->setSize(WIDTH, HEIGHT);
    Tween::SetClock(&clock);
    Tween::Attach(enterFrame, [] { return false; });
}

ControlStage::~ControlStage() {
    // The engine would otherwise keep pointers to the clock and event, which are members of this
    // object and die with it.
    Tween::Reset();
    Tween::Detach(enterFrame);
    Tween::SetClock(nullptr);
}

void ControlStage::frame(double ms) {
    // The clock moves first so that enterFrame's listeners read the new time.
    clock.advance(ms);
    enterFrame.emit();
}

void ControlStage::run(double seconds) {
    const double end = clock.nowMs() + seconds * 1000;
    // From 1000 ms, run(0.1) ends near 1100 after three frames; the tolerance keeps rounding from
    // adding a fourth.
    do frame();
    while (clock.nowMs() < end - 1e-6);
}

void ControlStage::press(double x, double y) { router.mouseDown({x, y, platform::MouseEvent::LEFT}); }

void ControlStage::move(double x, double y) { router.mouseMove({x, y, platform::MouseEvent::NONE}); }

void ControlStage::release(double x, double y) { router.mouseUp({x, y, platform::MouseEvent::LEFT}); }

void ControlStage::click(double x, double y) {
    press(x, y);
    release(x, y);
}

void ControlStage::touchDown(double x, double y) { router.touchBegin({FINGER, x, y}); }

void ControlStage::touchMove(double x, double y) { router.touchMove({FINGER, x, y}); }

void ControlStage::touchUp(double x, double y) { router.touchEnd({FINGER, x, y}); }

void ControlStage::listen(std::string_view type) {
    root->addEventListener(type, [this](ui::Event& e) {
        _heard.push_back(e.type() + "@" + (e.target() ? e.target()->id() : std::string("-")));
        // Raw pointers are kept, so a node must outlive any use of heardTargets().
        _targets.push_back(e.target());
    });
}

const ui::RecordingRenderer& ControlStage::render() {
    _renderer.render(*root, WIDTH, HEIGHT);
    return _renderer;
}

} // namespace quadrel
