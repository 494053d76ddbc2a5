/*
 * Wires one stage's input signals to the view's pointer and touch handlers and takes them off
 * again. Each handler runs inside guardInput. The connection ids are stored by position, so
 * connect and disconnect must list the signals in the same order.
 */
#include "view/Quadrel3DStageInput.h"

#include <utility>

#include "hud/IViewInputHost.h"
#include "view/InputGuard.h"
#include "view/Quadrel3DPointer.h"
#include "view/Quadrel3DTouch.h"
#include "platform/Stage.h"

namespace quadrel {

void Quadrel3DStageInput::connect(platform::Stage& stage) {
    if (_stage == &stage) return;
    disconnect();
    _stage = &stage;
    // Capturing these references by reference binds the lambdas to the handlers themselves, not to
    // the locals, so the connections still work after connect returns. onView is copied in and
    // asks host() at each event, so a later setInputHost takes effect without connecting again.
    Quadrel3DPointer& p = _pointer;
    Quadrel3DTouch& t = _touch;
    // Whether the topmost thing under the event's point is the 3D view.
    const auto onView = [this](const auto& e) { return host().hitsView(e.x, e.y); };
    using platform::KeyEvent, platform::MouseEvent, platform::TouchEvent;
    _ids = {
        stage.mouseDown.connect([&p, onView](const MouseEvent& e) { guardInput([&] { p.onMouseDown(e, onView(e)); }); }),
        stage.mouseMove.connect([&p](const MouseEvent& e) { guardInput([&] { p.onMouseMove(e); }); }),
        stage.mouseUp.connect([&p, onView](const MouseEvent& e) { guardInput([&] { p.onMouseUp(e, onView(e)); }); }),
        stage.mouseWheel.connect([&p](const MouseEvent& e) { guardInput([&] { p.onMouseWheel(e.delta); }); }),
        stage.keyDown.connect([&p](const KeyEvent& e) { guardInput([&] { p.onKeyDown(e); }); }),
        stage.keyUp.connect([&p](const KeyEvent& e) { guardInput([&] { p.onKeyUp(e); }); }),
        stage.touchBegin.connect([&t, onView](const TouchEvent& e) { guardInput([&] { t.onTouchBegin(e, onView(e)); }); }),
        stage.touchMove.connect([&t](const TouchEvent& e) { guardInput([&] { t.onTouchMove(e); }); }),
        stage.touchEnd.connect([&t, onView](const TouchEvent& e) { guardInput([&] { t.onTouchEnd(e, onView(e)); }); }),
    };
}

void Quadrel3DStageInput::disconnect() {
    // Emptying _stage first makes a second call, such as the destructor's after an explicit
    // disconnect, return at the next line.
    platform::Stage* stage = std::exchange(_stage, nullptr);
    if (!stage || _ids.size() != 9) return;
    stage->mouseDown.disconnect(_ids[0]);
    stage->mouseMove.disconnect(_ids[1]);
    stage->mouseUp.disconnect(_ids[2]);
    stage->mouseWheel.disconnect(_ids[3]);
    stage->keyDown.disconnect(_ids[4]);
    stage->keyUp.disconnect(_ids[5]);
    stage->touchBegin.disconnect(_ids[6]);
    stage->touchMove.disconnect(_ids[7]);
    stage->touchEnd.disconnect(_ids[8]);
    _ids.clear();
}

} // namespace quadrel
